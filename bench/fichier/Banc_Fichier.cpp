// nubrik-bench-fichier: the "&Fichier" menu's reload and watch in the real window. For each STL file
// given, alternating round by round: the open command with the file (Ouvrir_Fichier, its redraw
// included) and "Recharger" of the same file (its box unchanged: the view kept), each round in the
// other order than the one before; the ratio of their medians. Then the watch's cost while the file
// does not change: the process's CPU time over an idle period, and the median redraw, with
// "Recharger automatiquement" off and on, alternated. Each timed call ends with glFinish, so that
// the GL work it queued is counted.

#include "model/Maillage.h"
#include "ui/Demarrage.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include "render/Surface_GL.h"

#include <GL/gl.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace {

// Boxes are printed and counted: a file that fails to load is not timed as fast.
class Dialogues_Banc : public Dialogues_Plateforme {
  public:
    void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite) override {
        std::fprintf(stderr, "box [%.*s] %.*s\n", static_cast<int>(titre.size()), titre.data(),
                     static_cast<int>(texte.size()), texte.data());
        ++boites;
    }
    std::string Ouvrir_Fichier(std::string_view, std::string_view, int, std::string_view) override {
        return {};
    }
    std::string Enregistrer_Fichier(std::string_view, std::string_view, std::string_view,
                                    std::string_view) override {
        return {};
    }
    std::int32_t Choisir_Couleur() override { return 0; }

    int boites = 0;
};

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

template <typename Action> double Duree_ms(Action&& action) {
    const auto debut = std::chrono::steady_clock::now();
    action();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// The process's CPU time (user and system), in ms.
double Temps_Processeur_ms() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

// Runs the event loop for `ms` milliseconds, as the window waits for its user.
void Attend(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

int Usage() {
    std::fputs("usage: nubrik-bench-fichier [--runs N] [--idle-ms MS] FILE.stl...\n", stderr);
    return 2;
}

bool Entier(std::string_view v, int& n) {
    const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), n);
    return erreur == std::errc() && fin == v.data() + v.size() && n >= 1;
}

} // namespace

int main(int argc, char** argv) {
    Regle_Memoire();
    // The settings the benchmark toggles live in a scratch folder, never the user's own.
    const QTemporaryDir reglages;
    qputenv("XDG_CONFIG_HOME", reglages.path().toLocal8Bit());
    QApplication application(argc, argv);

    int fois = 7;
    int repos_ms = 3000;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            if (!Entier(argv[++i], fois)) {
                return Usage();
            }
        } else if (a == "--idle-ms" && i + 1 < argc) {
            if (!Entier(argv[++i], repos_ms)) {
                return Usage();
            }
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            fichiers.emplace_back(a);
        }
    }
    if (fichiers.empty()) {
        return Usage();
    }

    Dialogues_Banc dialogues;
    plateforme::installe_dialogues(&dialogues);
    int code = 0;
    {
        FrmVisu fenetre;
        Demarre_Visionneuse(fenetre, {});
        QElapsedTimer attente;
        attente.start();
        while (!fenetre.Pic().Surface().isExposed() && attente.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!fenetre.Pic().Surface().isExposed()) {
            std::fputs("nubrik-bench-fichier: the view was never exposed (no display?)\n", stderr);
            return 2;
        }
        auto* recharger = fenetre.findChild<QAction*>(QStringLiteral("mnuRecharger"));
        auto* automatique = fenetre.findChild<QAction*>(QStringLiteral("mnuRechargerAuto"));
        if (recharger == nullptr || automatique == nullptr) {
            std::fputs("nubrik-bench-fichier: the reload items are missing\n", stderr);
            return 2;
        }

        std::printf("view %d x %d, %d runs per median, times in ms\n", fenetre.Pic().Surface().width(),
                    fenetre.Pic().Surface().height(), fois);
        std::printf("%10s  %8s  %8s  %13s\n", "facets", "open", "reload", "reload/open");
        for (const std::string& f : fichiers) {
            std::vector<double> ouvertures, rechargements;
            const int boites = dialogues.boites;
            const auto ouvre = [&] {
                ouvertures.push_back(Duree_ms([&] { fenetre.Ouvrir_Fichier(f); }));
                QApplication::processEvents();
            };
            const auto recharge = [&] {
                rechargements.push_back(Duree_ms([&] { recharger->trigger(); }));
                QApplication::processEvents();
            };
            // The file read once before the rounds, which take the two commands in turn in either
            // order, so that neither always follows the other.
            fenetre.Ouvrir_Fichier(f);
            QApplication::processEvents();
            for (int k = 0; k < fois; ++k) {
                if (k % 2 == 0) {
                    ouvre();
                    recharge();
                } else {
                    recharge();
                    ouvre();
                }
            }
            if (dialogues.boites != boites || Piece.Geometrie.Nb_Facettes < 1) {
                std::fprintf(stderr, "nubrik-bench-fichier: %s did not load\n", f.c_str());
                code = 2;
                continue;
            }
            const double o = Mediane(ouvertures);
            const double r = Mediane(rechargements);
            std::printf("%10.0f  %8.1f  %8.1f  %13.3f\n", Piece.Geometrie.Nb_Facettes, o, r, r / o);
        }

        // The last file stays shown, unchanged, while the watch is off and on in turn.
        std::printf("\nwatch of the file shown, %d ms idle each time, alternated off and on:\n", repos_ms);
        std::vector<double> cpu[2], dessin[2];
        for (int k = 0; k < fois; ++k) {
            for (int actif = 0; actif < 2; ++actif) {
                if (automatique->isChecked() != (actif == 1)) {
                    automatique->trigger();
                }
                QApplication::processEvents();
                const double debut = Temps_Processeur_ms();
                Attend(repos_ms);
                cpu[actif].push_back(Temps_Processeur_ms() - debut);
                dessin[actif].push_back(Duree_ms([&] { fenetre.Pic_Paint(); }));
            }
        }
        for (int actif = 0; actif < 2; ++actif) {
            std::printf("  %-3s  CPU while idle %7.2f ms (%.3f %% of one core), redraw %8.2f ms\n",
                        actif == 1 ? "on" : "off", Mediane(cpu[actif]),
                        100.0 * Mediane(cpu[actif]) / repos_ms, Mediane(dessin[actif]));
        }
        std::printf("  redraw on/off %.3f\n", Mediane(dessin[1]) / Mediane(dessin[0]));
        if (automatique->isChecked()) {
            automatique->trigger();
        }
    }
    plateforme::installe_dialogues(nullptr);
    return code;
}
