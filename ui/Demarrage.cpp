#include "ui/Demarrage.h"

#include "ui/FrmVisu.h"

#include <QGuiApplication>
#include <QTimer>

void Identifie_Application() {
    QGuiApplication::setApplicationName(QStringLiteral("Nubrik"));
    QGuiApplication::setApplicationVersion(QStringLiteral(NUBRIK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nubrik"));
}

void Demarre_Visionneuse(FrmVisu& fenetre, const std::string& fichier) {
    fenetre.Form_Load();
    fenetre.show();
    // Without a window manager the window would stay inactive and its access keys do nothing.
    fenetre.activateWindow();
    if (!fichier.empty()) {
        QTimer::singleShot(0, &fenetre, [&fenetre, fichier] { fenetre.Ouvrir_Fichier(fichier); });
    }
}
