#include "ui/Titre_Fenetre.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

QString Titre_Fenetre(const std::string& chemin) {
    const QString titre = QStringLiteral("Nubrik OpenGL By Ostrel");
    if (chemin.empty()) {
        return titre;
    }
    QString nom =
        QFileInfo(QFile::decodeName(QByteArray(chemin.data(), static_cast<qsizetype>(chemin.size()))))
            .fileName();
    // "[*]" in a caption is Qt's place for the modified mark; doubled, it shows as written.
    nom.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return nom + QStringLiteral(" - ") + titre;
}

void Nomme_Fenetre(QWidget& fenetre, const std::string& chemin) {
    fenetre.setWindowTitle(Titre_Fenetre(chemin));
}
