#include "ui/Textes_Qt.h"

#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to themselves.
constexpr std::array<char16_t, 32> Plage_80_9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString Depuis_Windows_1252(std::string_view octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (const char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        texte.append(octet >= 0x80 && octet <= 0x9F ? QChar(Plage_80_9F[octet - 0x80]) : QChar(octet));
    }
    return texte;
}

} // namespace

QString Vers_QString(std::string_view octets) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texte = utf8.decode(QByteArrayView(octets.data(), static_cast<qsizetype>(octets.size())));
    if (!utf8.hasError()) {
        return texte;
    }
    return Depuis_Windows_1252(octets);
}

std::string Chemin_Local(const QString& chemin) {
    return chemin.toLocal8Bit().toStdString();
}
