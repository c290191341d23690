// The viewer: the command line read, then the one window loaded, shown and run until it is
// unloaded.

#include "ui/Choix_Plateforme.h"
#include "ui/Demarrage.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/Dialogues_Qt.h"
#include "ui/FrmVisu.h"
#include "ui/Ligne_Commande.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    Regle_Memoire();
    // Mesa's threaded dispatch would double the cost of the frames and of the selection pass. It is
    // off by default for this program (Mesa 22.3 turns it on only for the applications its drirc
    // names), so nothing is set here: setting `mesa_glthread` makes Mesa print a line at each start.

    // A QApplication needs a display: the command line is read first, under a QCoreApplication, so
    // that --help and --version also work without one.
    Ligne_Commande ligne;
    {
        const QCoreApplication lecture(argc, argv);
        ligne = Lit_Ligne_Commande(QCoreApplication::arguments());
    }
    switch (ligne.Demande) {
    case Demande_Visionneuse::Aide:
        std::fputs(Usage_Visionneuse, stdout);
        std::fputs("\n", stdout);
        std::fputs(Aide_Visionneuse, stdout);
        return 0;
    case Demande_Visionneuse::Version:
        std::fputs(Version_Visionneuse, stdout);
        return 0;
    case Demande_Visionneuse::Erreur:
        std::fprintf(stderr, "nubrik: %s\n%s", ligne.Erreur.c_str(), Usage_Visionneuse);
        return 2;
    case Demande_Visionneuse::Ouvrir:
        break;
    }

    // Without a display Qt would abort; say so plainly instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("nubrik: no display to open the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    const std::unique_ptr<QApplication> application = Cree_Application(argc, argv);
    if (!application) {
        return 1;
    }
    Identifie_Application();
    Traduit_Dialogues();
    Dialogues_Qt dialogues;
    plateforme::installe_dialogues(&dialogues);

    int code = 0;
    {
        FrmVisu fenetre;
        Demarre_Visionneuse(fenetre, ligne.Fichier);
        code = QApplication::exec();
    }
    plateforme::installe_dialogues(nullptr);
    return code;
}
