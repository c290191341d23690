#include "ui/Demarrage.h"

#include "ui/FrmVisu.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <malloc.h>

void Regle_Memoire() {
    constexpr int Bloc_A_Part = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, Bloc_A_Part);
    mallopt(M_TRIM_THRESHOLD, Bloc_A_Part);
}

void Identifie_Application() {
    QGuiApplication::setApplicationName(QStringLiteral("Nubrik"));
    QGuiApplication::setApplicationVersion(QStringLiteral(NUBRIK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nubrik"));
}

void Traduit_Dialogues() {
    // Owned by the application, so that it lives as long as the dialogs that use it.
    auto* traduction = new QTranslator(QCoreApplication::instance());
    if (traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(traduction);
    } else {
        delete traduction;
    }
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
