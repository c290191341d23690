// nubrik-bench-rendu: opens each ASCII STL file given in the real window through its own open
// command, then reports for each display mode the median time of one whole redraw (Pic_Paint with
// the view's kept picture forgotten), of one repaint of the same view (the kept picture presented),
// of one pointer move without a button (the selection pass, the tooltip and the redraw) that keeps
// the selected facet and of one that changes it (the two facets drawn again), of the selection
// pass alone, of the selection pass over the whole mesh as the facet-by-facet frame sends it, of
// the floor: the same picture drawn from one vertex buffer object per pass, and of the same arrays
// drawn from client memory. With --info, it also times opening the last file and showing its first
// frame (shaded, and in hidden line, the mode at start), alternating round by round with
// nubrik-info loading the same file (its own reported load time). A file given with --moves (after
// the others, binary or ASCII) has only what a pointer move costs timed: the repaint, the two moves,
// a move onto another facet as a mouse event the window gets (its tooltip's events processed too)
// and the selection pass, for meshes whose whole frames would take minutes to time. A move that
// keeps the selected facet stays where the pointer is; one that changes it goes to the other of two
// positions whose facets differ. Each timed call ends with glFinish, so that the GL work it queued
// is counted.

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/Affichage.h"
#include "render/Ressources_GL.h"
#include "render/Scene.h"
#include "render/Selection.h"
#include "render/Surface_GL.h"
#include "ui/Demarrage.h"
#include "ui/Dialogues_Plateforme.h"
#include "ui/FrmVisu.h"
#include "ui/Vue_Pic.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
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
    std::string Enregistrer_Fichier(std::string_view, std::string_view, std::string_view,
                                    std::string_view) override {
        return {};
    }
    std::int32_t Choisir_Couleur() override { return 0; }

    std::string fichier;
    int boites = 0;
};

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

template <typename Action> double Median_ms(int fois, Action&& action) {
    std::vector<double> ms;
    for (int k = 0; k < fois; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        action();
        glFinish();
        const auto fin = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
    }
    return Mediane(std::move(ms));
}

int Usage() {
    std::fputs(
        "usage: nubrik-bench-rendu [--runs N] [--info NUBRIK-INFO] [--moves FILE.stl]... FILE.stl...\n",
        stderr);
    return 2;
}

// Two pointer positions a little apart over the part, whose selected facets differ: (X, Y) and
// (the second value, Y); the second equals X when no such position was found within 40 pixels.
float Deuxieme_Position(FrmVisu& fenetre, float X, float Y) {
    fenetre.Pic_MouseMove(0, 0, X, Y);
    const std::int32_t premiere = Num_Selection;
    for (float dx = 1; dx < 40; ++dx) {
        fenetre.Pic_MouseMove(0, 0, X + dx, Y);
        if (Num_Selection != premiere && Num_Selection != 0) {
            return X + dx;
        }
    }
    return X;
}

// The floor: the mesh in one buffer object (positions, then the normal at each vertex), drawn in
// one call per pass and one colour, inside the same frame (clear, camera, grid, swap). With
// `client`, the same arrays are drawn from client memory instead, for comparison.
class Plancher {
  public:
    Plancher(const Geometrie& G, bool client) : n_(static_cast<GLsizei>(G.Nb_Facettes)), client_(client) {
        std::vector<float>& v = client_memoire_;
        v.resize(static_cast<std::size_t>(n_) * 18);
        const Point3D* s = G.Sommets.Donnees();
        const Point3D* no = G.Normales.Donnees();
        float* p = v.data();
        float* q = v.data() + static_cast<std::size_t>(n_) * 9;
        for (GLsizei i = 0; i < n_; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Point3D& P = s[3 * i + j];
                *p++ = static_cast<float>(P.X);
                *p++ = static_cast<float>(P.Y);
                *p++ = static_cast<float>(P.Z);
                *q++ = static_cast<float>(no[i].X);
                *q++ = static_cast<float>(no[i].Y);
                *q++ = static_cast<float>(no[i].Z);
            }
            debuts_.push_back(3 * i);
            comptes_.push_back(3);
        }
        glGenBuffers(1, &tampon_);
        glBindBuffer(GL_ARRAY_BUFFER, tampon_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~Plancher() { glDeleteBuffers(1, &tampon_); }
    Plancher(const Plancher&) = delete;
    Plancher& operator=(const Plancher&) = delete;

    void Dessine(Vue_GL& Pic, bool grille, std::int16_t mode) {
        Dessine_Scene_Avec(Pic, grille, [&] {
            // Offsets into the buffer object, or addresses in client memory.
            const std::size_t normales = static_cast<std::size_t>(n_) * 9;
            glBindBuffer(GL_ARRAY_BUFFER, client_ ? 0 : tampon_);
            if (client_) {
                glVertexPointer(3, GL_FLOAT, 0, client_memoire_.data());
                glNormalPointer(GL_FLOAT, 0, client_memoire_.data() + normales);
            } else {
                glVertexPointer(3, GL_FLOAT, 0, nullptr);
                glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normales * sizeof(float)));
            }
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            glColor4f(200 / 255.0F, 100 / 255.0F, 0, Alpha);
            if (Affichage_De(mode) == Affichage::Fil_De_Fer) {
                glMultiDrawArrays(GL_LINE_LOOP, debuts_.data(), comptes_.data(), n_);
            } else {
                glDrawArrays(GL_TRIANGLES, 0, 3 * n_);
            }
            glDisableClientState(GL_NORMAL_ARRAY);
            if (Affichage_De(mode) == Affichage::Trait_Cache) {
                glColor3f(0, 0, 0);
                glMultiDrawArrays(GL_LINE_LOOP, debuts_.data(), comptes_.data(), n_);
            }
            glDisableClientState(GL_VERTEX_ARRAY);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
        });
    }

  private:
    GLsizei n_;
    bool client_;
    GLuint tampon_ = 0;
    std::vector<float> client_memoire_;
    std::vector<GLint> debuts_;
    std::vector<GLsizei> comptes_;
};

// nubrik-info's own load time of `fichier`, in ms; negative when it could not be run.
double Chargement_Info_ms(const std::string& info, const std::string& fichier) {
    QProcess p;
    p.start(QString::fromLocal8Bit(info.c_str()), {"--json", QString::fromLocal8Bit(fichier.c_str())});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        return -1;
    }
    const std::string sortie = p.readAllStandardOutput().toStdString();
    const std::size_t k = sortie.find("\"seconds\":");
    if (k == std::string::npos) {
        return -1;
    }
    const char* debut = sortie.c_str() + k + 10;
    double secondes = 0;
    const auto [fin, erreur] = std::from_chars(debut, sortie.c_str() + sortie.size(), secondes);
    return erreur == std::errc() ? secondes * 1000 : -1;
}

} // namespace

int main(int argc, char** argv) {
    // Started as the viewer starts.
    Regle_Memoire();
    QApplication application(argc, argv);

    int fois = 7;
    std::string info;
    std::vector<std::string> fichiers;
    std::vector<std::string> deplacements; // files whose pointer moves alone are timed
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto [fin, erreur] = std::from_chars(v.data(), v.data() + v.size(), fois);
            if (erreur != std::errc() || fin != v.data() + v.size() || fois < 1) {
                return Usage();
            }
        } else if (a == "--info" && i + 1 < argc) {
            info = argv[++i];
        } else if (a == "--moves" && i + 1 < argc) {
            deplacements.emplace_back(argv[++i]);
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            fichiers.emplace_back(a);
        }
    }
    if (fichiers.empty() && deplacements.empty()) {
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
        if (!fichiers.empty()) {
            std::printf("%10s  %-12s  %8s  %8s  %8s  %8s  %8s  %8s  %8s  %9s  %11s  %12s  %s\n", "facets",
                        "mode", "redraw", "repaint", "floor", "client", "move", "move sel", "pick",
                        "full pick", "move/redraw", "redraw/floor", "picked");
        }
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
                const bool grille = fenetre.CHK().checkState() != Qt::Unchecked;
                const std::int16_t m = fenetre.Mode_Affichage();
                // Each round times the redraw, the pointer move and the floor one after the other, so
                // that their ratios compare runs made on the same machine load.
                Plancher p(Piece.Geometrie, false);
                Plancher pc(Piece.Geometrie, true);
                p.Dessine(fenetre.Pic(), grille, m); // warm-up
                fenetre.Pic_MouseMove(0, 0, X, Y);
                glFinish();
                pc.Dessine(fenetre.Pic(), grille, m);
                const float X2 = Deuxieme_Position(fenetre, X, Y);
                Trame_Gardee& trame = fenetre.Pic().Ressources().Trame();
                std::vector<double> redraws, repaints, deplacements, selections, planchers, clients;
                float ici = X; // where the pointer is
                fenetre.Pic_MouseMove(0, 0, ici, Y);
                for (int k = 0; k < fois; ++k) {
                    // A whole frame: the kept picture forgotten first.
                    redraws.push_back(Median_ms(1, [&] {
                        Oublie_Trame(trame);
                        fenetre.Pic_Paint();
                    }));
                    // The same view repainted: the kept picture presented.
                    repaints.push_back(Median_ms(1, [&] { fenetre.Pic_Paint(); }));
                    // A move that keeps the selected facet, then one onto the other facet: the
                    // selection changes, the view does not.
                    deplacements.push_back(Median_ms(1, [&] { fenetre.Pic_MouseMove(0, 0, ici, Y); }));
                    ici = ici == X ? X2 : X;
                    selections.push_back(Median_ms(1, [&] { fenetre.Pic_MouseMove(0, 0, ici, Y); }));
                    planchers.push_back(Median_ms(1, [&] { p.Dessine(fenetre.Pic(), grille, m); }));
                }
                // Apart: freeing what a frame from client memory uploaded slows the frame after it.
                for (int k = 0; k < fois; ++k) {
                    clients.push_back(Median_ms(1, [&] { pc.Dessine(fenetre.Pic(), grille, m); }));
                }
                const double redraw = Mediane(redraws);
                const double repaint = Mediane(repaints);
                const double selection = Mediane(selections);
                const double deplacement = Mediane(deplacements);
                const double plancher = Mediane(planchers);
                const double client = Mediane(clients);
                const double passe =
                    Median_ms(fois, [&] { Selection_Facette(fenetre.Pic(), X, Y, grille, m); });
                const std::int32_t choisie = Num_Selection;
                std::array<std::uint32_t, 512> tampon{};
                const double complete = Median_ms(std::min(fois, 3), [&] {
                    Passe_Selection(fenetre.Pic(), X, Y, grille, m, Passe::Complete, tampon);
                });
                std::printf("%10.0f  %-12s  %8.1f  %8.1f  %8.1f  %8.1f  %8.1f  %8.1f  %8.1f  %9.1f  %11.2f  "
                            "%12.2f  %d%s\n",
                            n, noms[mode - 1], redraw, repaint, plancher, client, deplacement, selection,
                            passe, complete, deplacement / redraw, redraw / plancher, choisie,
                            X2 == X ? " (no second facet found)" : "");
                std::fflush(stdout);
                QApplication::processEvents();
            }
        }
        if (!deplacements.empty()) {
            std::printf("pointer moves alone: %d runs per median, times in ms\n", fois);
            std::printf("%10s  %-12s  %8s  %8s  %8s  %8s  %8s  %s\n", "facets", "mode", "repaint", "move",
                        "move sel", "event", "pick", "picked");
        }
        for (const std::string& f : deplacements) {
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
                fenetre.Pic_Paint();
                glFinish();
                const bool grille = fenetre.CHK().checkState() != Qt::Unchecked;
                const std::int16_t m = fenetre.Mode_Affichage();
                const float X2 = Deuxieme_Position(fenetre, X, Y);
                std::vector<double> repaints, deplacements_ms, selections, evenements, passes;
                // A move onto the other facet as the window gets it: the mouse event sent to the
                // view, then every event it leaves behind (the tooltip's) processed.
                const auto evenement = [&](float x) {
                    const QPointF la(x, Y);
                    QMouseEvent e(QEvent::MouseMove, la, la, fenetre.Pic().Surface().mapToGlobal(la),
                                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(&fenetre.Pic().Surface(), &e);
                    QApplication::processEvents();
                };
                float ici = X; // where the pointer is
                fenetre.Pic_MouseMove(0, 0, ici, Y);
                QApplication::processEvents();
                for (int k = 0; k < fois; ++k) {
                    repaints.push_back(Median_ms(1, [&] { fenetre.Pic_Paint(); }));
                    deplacements_ms.push_back(Median_ms(1, [&] { fenetre.Pic_MouseMove(0, 0, ici, Y); }));
                    ici = ici == X ? X2 : X;
                    selections.push_back(Median_ms(1, [&] { fenetre.Pic_MouseMove(0, 0, ici, Y); }));
                    ici = ici == X ? X2 : X;
                    evenements.push_back(Median_ms(1, [&] { evenement(ici); }));
                }
                for (int k = 0; k < fois; ++k) {
                    passes.push_back(
                        Median_ms(1, [&] { Selection_Facette(fenetre.Pic(), X, Y, grille, m); }));
                }
                const std::int32_t choisie = Num_Selection;
                std::printf("%10.0f  %-12s  %8.1f  %8.1f  %8.1f  %8.1f  %8.1f  %d%s\n", n, noms[mode - 1],
                            Mediane(repaints), Mediane(deplacements_ms), Mediane(selections),
                            Mediane(evenements), Mediane(passes), choisie,
                            X2 == X ? " (no second facet found)" : "");
                std::fflush(stdout);
                QApplication::processEvents();
            }
        }
        if (!info.empty() && code == 0 && !fichiers.empty()) {
            dialogues.fichier = fichiers.back();
            // Opening the last file and showing its first frame, shaded and in hidden line (the mode
            // at start), against nubrik-info's load of the same file, alternated round by round so
            // that all see the same machine.
            std::vector<double> ouverture, ouverture_lignes, trame, reconstruction, chargement;
            for (int k = 0; k < fois; ++k) {
                const auto ouvre_ms = [&](int option) {
                    fenetre.OPT(option).setChecked(true);
                    QApplication::processEvents();
                    const auto debut = std::chrono::steady_clock::now();
                    fenetre.mnuCharger_Click();
                    glFinish();
                    const auto fin = std::chrono::steady_clock::now();
                    return std::chrono::duration<double, std::milli>(fin - debut).count();
                };
                ouverture_lignes.push_back(ouvre_ms(0));
                ouverture.push_back(ouvre_ms(2));
                trame.push_back(Median_ms(1, [&] {
                    Oublie_Trame(fenetre.Pic().Ressources().Trame());
                    fenetre.Pic_Paint();
                }));
                // A write to the arrays (of the same value) makes the next frame rebuild the buffers.
                reconstruction.push_back(Median_ms(1, [&] {
                    Piece.Geometrie.Normales[0] = Point3D(Piece.Geometrie.Normales[0]);
                    fenetre.Pic_Paint();
                }));
                chargement.push_back(Chargement_Info_ms(info, fichiers.back()));
                QApplication::processEvents();
            }
            const double o = Mediane(ouverture), ol = Mediane(ouverture_lignes), c = Mediane(chargement);
            const double t = Mediane(trame), r = Mediane(reconstruction);
            std::printf("open to first frame %.0f facets: %.1f ms; nubrik-info load %.1f ms; ratio %.2f\n",
                        Piece.Geometrie.Nb_Facettes, o, c, o / c);
            std::printf("  the same in hidden line (the mode at start): %.1f ms; ratio %.2f\n", ol, ol / c);
            std::printf("  a shaded frame alone after it %.1f ms; a frame rebuilding the buffers %.1f ms\n",
                        t, r);
        }
    }
    plateforme::installe_dialogues(nullptr);
    return code;
}
