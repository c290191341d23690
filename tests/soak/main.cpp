// nubrik-soak: the real viewer window under a seeded random stream of user actions and hostile
// files, with a watchdog, for SECONDS seconds. Prints what it did and exits 0 when every check
// held; any sanitizer report ends the process on its own.
//
//   nubrik-soak SEED SECONDS [--watchdog-ms N] [--rss-tolerance-mib M] [--heap-tolerance-mib M]
//               [--pointer-pause-ms N] [--only ACTION]
//
// After each reopen of the reference file, the resident size may exceed its value after the first
// reopen by --rss-tolerance-mib (8 by default), and the bytes held allocated theirs by
// --heap-tolerance-mib (4 by default; by display mode, the least of its last three reopens).
// --pointer-pause-ms spaces the pointer moves (4 ms by default, a 250 Hz pointer; 0 sends them as
// fast as the window takes them). --only keeps one kind of action (move, drag, double-click, key, option,
// grid, slider, bar, resize, minimise, top, colour, open), to narrow down a finding.

#include "render/Surface_GL.h"
#include "tests/soak/Chien_De_Garde.h"
#include "tests/soak/Controles_Soak.h"
#include "tests/soak/Fichiers_Soak.h"
#include "tests/soak/Pilote_Soak.h"
#include "ui/Demarrage.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// The suppressions of reports raised inside the system libraries, and a small quarantine: freed
// memory held back by the sanitizer would otherwise grow the resident size the soak watches. The
// environment's ASAN_OPTIONS set other flags and keep these.
extern "C" const char* __asan_default_options() {
    return "suppressions=" NUBRIK_ASAN_SUPPRESSIONS ":quarantine_size_mb=16";
}
#endif

namespace {

Pilote_Soak* pilote_actif = nullptr;
QtMessageHandler gestionnaire_qt = nullptr;

// Qt's test library warns of each pointer event beyond its window's edges, which the soak sends
// on purpose; every other message goes through.
void Filtre_Messages(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (type == QtWarningMsg && message.contains(QStringLiteral("occurs outside target window"))) {
        return;
    }
    gestionnaire_qt(type, contexte, message);
}

#if defined(__SANITIZE_ADDRESS__)
// Named in the sanitizer's report: which seed and action to replay.
void Sur_Rapport_Sanitizer() {
    if (pilote_actif != nullptr) {
        std::fprintf(stderr, "%s\n", pilote_actif->Decrit().c_str());
    }
}
#endif

template <typename T> bool Lit(std::string_view texte, T& valeur) {
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

int Usage() {
    std::fprintf(stderr, "usage: nubrik-soak SEED SECONDS [--watchdog-ms N] [--rss-tolerance-mib M] "
                         "[--heap-tolerance-mib M] [--pointer-pause-ms N] [--only ACTION]\n");
    return 2;
}

double Mio(std::uint64_t octets) {
    return static_cast<double>(octets) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t graine = 0;
    long secondes = 0;
    long chien_ms = 10000;
    long tolerance_mio = 8;
    long tolerance_tas_mio = 4;
    std::string seule_action;
    int cadence_ms = 4;
    if (argc < 3 || !Lit(argv[1], graine) || !Lit(argv[2], secondes) || secondes < 0) {
        return Usage();
    }
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        if (option == "--watchdog-ms" && Lit(argv[i + 1], chien_ms) && chien_ms > 0) {
            continue;
        }
        if (option == "--heap-tolerance-mib" && Lit(argv[i + 1], tolerance_tas_mio) &&
            tolerance_tas_mio >= 0) {
            continue;
        }
        if (option == "--rss-tolerance-mib" && Lit(argv[i + 1], tolerance_mio) && tolerance_mio >= 0) {
            continue;
        }
        if (option == "--pointer-pause-ms" && Lit(argv[i + 1], cadence_ms) && cadence_ms >= 0) {
            continue;
        }
        if (option == "--only") {
            seule_action = argv[i + 1];
            continue;
        }
        return Usage();
    }

    Regle_Memoire();
    // As the display suites do: Mesa's driver kept mapped so that the leak report can name it.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    qputenv("QT_QPA_PLATFORM", "xcb");
    gestionnaire_qt = qInstallMessageHandler(Filtre_Messages);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nubrik"));

    QTemporaryDir dossier;
    if (!dossier.isValid()) {
        std::fprintf(stderr, "soak: cannot make a temporary folder\n");
        return 1;
    }
    // The settings the window keeps go to the scratch folder, never to the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.filePath(QStringLiteral("reglages"))));
    std::vector<Fichier_Soak> fichiers = Ecrit_Fichiers_Soak(dossier.path().toStdString());
    std::printf("soak: seed %u, %ld s, %zu files in %s\n", graine, secondes, fichiers.size(),
                dossier.path().toLocal8Bit().constData());
    std::fflush(stdout);

    Dialogues_Test dialogues;
    bool bon = false;
    const auto debut = std::chrono::steady_clock::now();
    std::chrono::milliseconds plus_longue_attente{0};
    Compteurs_Soak compteurs;
    {
        // The real pointer away from the window, so that only the driver's events reach it.
        QCursor::setPos(QPoint(0, 0));
        FrmVisu fenetre;
        fenetre.Form_Load();
        fenetre.show();
        fenetre.activateWindow();
        if (!QTest::qWaitForWindowExposed(&fenetre) ||
            !QTest::qWaitForWindowExposed(static_cast<QWindow*>(&fenetre.Pic().Surface()))) {
            std::fprintf(stderr, "soak: the window was never shown\n");
            return 1;
        }

        Pilote_Soak pilote(fenetre, dialogues, std::move(fichiers), graine,
                           static_cast<std::uint64_t>(tolerance_mio) * 1024 * 1024);
        if (!seule_action.empty() && !pilote.Restreint(seule_action)) {
            return Usage();
        }
        pilote.Fixe_Cadence(cadence_ms);
        pilote.Fixe_Tolerance_Tas(static_cast<std::uint64_t>(tolerance_tas_mio) * 1024 * 1024);
        pilote_actif = &pilote;
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(Sur_Rapport_Sanitizer);
#endif
        {
            Chien_De_Garde chien(fenetre, std::chrono::milliseconds(chien_ms),
                                 [&pilote] { return pilote.Decrit(); });
            bon = pilote.Lance(std::chrono::seconds(secondes));
            plus_longue_attente = chien.Plus_Longue_Attente();
        }
        bon = pilote.Quitte() && bon;
        compteurs = pilote.Compteurs();
        if (!bon) {
            std::fprintf(stderr, "soak: FAILED: %s\n", pilote.Echec().c_str());
        }
        pilote_actif = nullptr;
    }
    const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

    std::printf("soak: %s after %.0f s, seed %u\n", bon ? "passed" : "FAILED", duree, graine);
    std::printf("  actions:             %ld\n", compteurs.Actions);
    std::printf("  events sent:         %ld input events, %ld commands\n", compteurs.Evenements,
                compteurs.Commandes);
    std::printf("  files opened:        %ld good, %ld hostile, %ld cancelled\n", compteurs.Ouvertures_Bonnes,
                compteurs.Ouvertures_Hostiles, compteurs.Ouvertures_Annulees);
    std::printf("  boxes answered:      %ld (and %ld colour dialogs)\n", compteurs.Boites,
                compteurs.Couleurs);
    std::printf("  reference reopens:   %ld, RSS first %.1f MiB, highest %.1f MiB\n",
                compteurs.Reouvertures_Reference, Mio(compteurs.Rss_Reference_Premiere),
                Mio(compteurs.Rss_Reference_Max));
    for (int mode = 1; mode <= 3; ++mode) {
        std::printf(
            "  allocated at reopens in mode %d: first %.2f MiB, highest %.2f MiB, highest least of three "
            "%.2f MiB\n",
            mode, Mio(compteurs.Tas_Reference_Premier[mode]), Mio(compteurs.Tas_Reference_Max[mode]),
            Mio(compteurs.Tas_Reference_Plancher_Max[mode]));
    }
    std::printf("  RSS:                 peak %.1f MiB, final %.1f MiB\n", Mio(compteurs.Rss_Pic),
                Mio(Memoire_Residente()));
    std::printf("  longest GUI silence: %lld ms (watchdog limit %ld ms)\n",
                static_cast<long long>(plus_longue_attente.count()), chien_ms);
    return bon ? 0 : 1;
}
