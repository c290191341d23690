/*
 * Converts to QString through an intermediate UTF-8 string, and paths back through Qt's local
 * 8-bit encoding.
 */
#include "ui/Textes_Qt.h"

#include "model/Texte_Utf8.h"

QString Vers_QString(std::string_view octets) {
    const std::string utf8 = En_Utf8(octets);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Chemin_Local(const QString& chemin) {
    return chemin.toLocal8Bit().toStdString();
}
