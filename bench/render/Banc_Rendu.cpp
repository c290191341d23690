// nubrik-bench-rendu: opens each ASCII STL file given in the real window through its own open
// command, then reports for each display mode the median time of one redraw (Pic_Paint) and of one
// pointer move without a button (the selection pass, the tooltip and the redraw), and of the
// selection pass alone. Each timed call ends with glFinish, so that the GL work it queued is counted.

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/Dialogues_Plateforme.h"
#include "render/Selection.h"
#include "render/Surface_GL.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#include <GL/gl.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Answers the open dialog with the file to load; boxes are printed.
class Dialogues_Banc : public Dialogues_Plateforme {
  public:
    void Boite_Message(std::string_view titre, std::string_view texte, Icone_Boite) override {
        std::fprintf(stderr, "box [%.*s] %.*s\n", static_cast<int>(titre.size()), titre.data(),
                     static_cast<int>(texte.size()), texte.data());
        ++boites;
    }
    std::string Ouvrir_Fichier(std::string_view, std::string_view, int, std::string_view) override {
        return fichier;
    }
    std::int32_t Choisir_Couleur() override { return 0; }

    std::string fichier;
    int boites = 0;
};

template <typename Action> double Median_ms(int fois, Action&& action) {
    std::vector<double> ms;
    for (int k = 0; k < fois; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        action();
        glFinish();
        const auto fin = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t m = ms.size() / 2;
    return ms.size() % 2 == 1 ? ms[m] : (ms[m - 1] + ms[m]) / 2;
}

int Usage() {
    std::fputs("usage: nubrik-bench-rendu [--runs N] FILE.stl...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("mesa_glthread", "false");
    QApplication application(argc, argv);

    int fois = 7;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), fois);
            if (erreur != std::errc() || fin != v.data() + v.size() || fois < 1) {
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
        fenetre.Form_Load();
        fenetre.show();
        fenetre.activateWindow();
        QElapsedTimer attente;
        attente.start();
        while (!fenetre.Pic().Surface().isExposed() && attente.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QApplication::processEvents();
        if (!fenetre.Pic().Surface().isExposed()) {
            std::fputs("nubrik-bench-rendu: the view was never exposed (no display?)\n", stderr);
            return 2;
        }
        const float X = static_cast<float>(fenetre.Pic().Surface().width()) / 2;
        const float Y = static_cast<float>(fenetre.Pic().Surface().height()) / 2;

        std::printf("view %d x %d, %d runs per median, times in ms\n", fenetre.Pic().Surface().width(),
                    fenetre.Pic().Surface().height(), fois);
        std::printf("%10s  %-12s  %10s  %12s  %10s  %11s  %s\n", "facets", "mode", "redraw", "pointer move",
                    "pick pass", "move/redraw", "picked");
        const char* noms[] = {"hidden line", "wireframe", "shaded"};
        for (const std::string& f : fichiers) {
            dialogues.fichier = f;
            const int boites = dialogues.boites;
            fenetre.mnuCharger_Click();
            QApplication::processEvents();
            const double n = Piece.Geometrie.Nb_Facettes;
            if (dialogues.boites != boites || !(n > 0)) {
                std::fprintf(stderr, "nubrik-bench-rendu: %s did not load\n", f.c_str());
                code = 2;
                continue;
            }
            for (int mode = 1; mode <= 3; ++mode) {
                fenetre.OPT(mode - 1).setChecked(true);
                fenetre.Pic_Paint(); // warm-up
                glFinish();
                const double redraw = Median_ms(fois, [&] { fenetre.Pic_Paint(); });
                const double deplacement = Median_ms(fois, [&] { fenetre.Pic_MouseMove(0, 0, X, Y); });
                const bool grille = fenetre.CHK().checkState() != Qt::Unchecked;
                const std::int16_t m = fenetre.Mode_Affichage();
                const double passe =
                    Median_ms(fois, [&] { Selection_Facette(fenetre.Pic(), X, Y, grille, m); });
                std::printf("%10.0f  %-12s  %10.1f  %12.1f  %10.1f  %11.2f  %d\n", n, noms[mode - 1], redraw,
                            deplacement, passe, deplacement / redraw, Num_Selection);
                std::fflush(stdout);
                QApplication::processEvents();
            }
        }
    }
    plateforme::installe_dialogues(nullptr);
    return code;
}
