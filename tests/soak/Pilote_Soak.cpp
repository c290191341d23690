/*
 * Drives the real window with random input and checks after each step that its state agrees with
 * what was done. Lance first opens each listed file once, then draws weighted actions until the
 * time is up or a check fails; Execute hands each to a Fait_ method, which sends the events,
 * predicts the result and compares. Random draws share one seeded generator. Verifie keeps the
 * first failure, and that ends the run. Boxes are accounted for through boites_vues_: an action
 * that may raise one brings it up to date, and Verifie_Toujours treats a box beyond it as a fault.
 */
#include "tests/soak/Pilote_Soak.h"

#include "model/Etat_Vue.h"
#include "model/Maillage.h"
#include "render/OpenGL.h"
#include "render/Surface_GL.h"
#include "tests/soak/Controles_Soak.h"
#include "ui/FrmVisu.h"
#include "ui/Panneau_Messages.h"
#include "ui/Vue_Pic.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Mio = 1024.0 * 1024.0;

std::string Vers_Texte(const QString& s) {
    return s.toUtf8().toStdString();
}

} // namespace

// The count of files read lets Fait_Touche notice that a key opened a file. The connection is tied
// to the window while its lambda uses the driver, so the driver must still exist whenever the
// window emits the signal.
Pilote_Soak::Pilote_Soak(FrmVisu& fenetre, Dialogues_Test& dialogues, std::vector<Fichier_Soak> fichiers,
                         std::uint32_t graine, std::uint64_t tolerance_rss)
    : fenetre_(fenetre), dialogues_(dialogues), fichiers_(std::move(fichiers)), graine_(graine),
      tolerance_rss_(tolerance_rss), hasard_(graine) {
    QObject::connect(&fenetre_, &FrmVisu::fichier_lu, &fenetre_, [this] { ++fichiers_lus_; });
}

// The table follows the order of the Action enum, as the weights in Lance do; all three have to
// change together. An index outside it, such as the -1 set when no action is running, reads as
// "start-up".
const char* Pilote_Soak::Nom_Action(int a) {
    static const char* const noms[] = {"move", "drag",   "double-click", "key", "option", "grid", "slider",
                                       "bar",  "resize", "minimise",     "top", "colour", "open"};
    return a >= 0 && a < Nombre_Actions ? noms[a] : "start-up";
}

// Limits the random draws to the action with this report name. An unknown name returns false and
// leaves the present choice alone. The first round of Lance still opens the files whatever is
// chosen.
bool Pilote_Soak::Restreint(const std::string& action) {
    for (int a = 0; a < Nombre_Actions; ++a) {
        if (action == Nom_Action(a)) {
            seule_action_ = a;
            return true;
        }
    }
    return false;
}

// Changing values are read through load(), and the seed and file list are not modified after
// construction here, so the text can also be composed from another thread while the driver works.
std::string Pilote_Soak::Decrit() const {
    const int f = fichier_.load();
    return "soak: seed " + std::to_string(graine_) + ", action " + std::to_string(pas_.load()) + " (" +
           Nom_Action(action_.load()) + ")" +
           (f >= 0 ? ", file " + fichiers_[static_cast<std::size_t>(f)].Etiquette : std::string());
}

// Both ends are included and min must not exceed max, which is why callers clamp ranges computed
// from a size. Each call advances the shared generator: adding, dropping or reordering a draw
// changes what a given seed plays from there on.
int Pilote_Soak::Entier(int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(hasard_);
}

bool Pilote_Soak::Chance(double p) {
    return std::bernoulli_distribution(p)(hasard_);
}

// Only the first failure is recorded and printed, with the action and file current at that moment;
// later ones are often its consequences. The action under way still runs to its end, and Lance
// then stops. The condition is returned so that a caller can pass it on.
bool Pilote_Soak::Verifie(bool condition, const std::string& quoi) {
    if (!condition && echec_.empty()) {
        echec_ = Decrit() + ": " + quoi;
        std::fprintf(stderr, "soak: CHECK FAILED: %s\n", echec_.c_str());
    }
    return condition;
}

void Pilote_Soak::Cadence() {
    if (cadence_ms_ > 0) {
        QTest::qWait(cadence_ms_);
    }
}

// Waits while the event loop keeps running, so that resizes, window state changes and paints
// queued by the step are handled before it is checked.
void Pilote_Soak::Laisse_Passer(int ms) {
    QTest::qWait(ms);
}

// Returns true when no check failed. The duration counts from the start and includes the first
// round, so a short one can leave no time for random actions; the first round is always completed
// unless a check fails.
bool Pilote_Soak::Lance(std::chrono::seconds duree) {
    const auto debut = std::chrono::steady_clock::now();
    Verifie_Toujours();
    // A first round opens every file once, so that every allocation a file can make has been made
    // once before the memory of the reference file is compared.
    for (const Fichier_Soak& f : fichiers_) {
        ++pas_;
        action_ = Ouvre;
        Ouvre_Fichier(&f);
        Fait_Survol();
        Fait_Redimensionne();
        Verifie_Toujours();
        if (!echec_.empty()) {
            return false;
        }
    }
    // From here on, opens of the reference file are measured; its open in the first round belongs
    // to the warm-up.
    echauffe_ = true;

    // Weights of the actions, in the order of the enum.
    std::discrete_distribution<int> tirage({20, 20, 3, 12, 4, 3, 4, 5, 3, 1, 2, 2, 7});
    auto bilan = std::chrono::steady_clock::now();
    while (echec_.empty() && std::chrono::steady_clock::now() - debut < duree) {
        if (std::chrono::steady_clock::now() - bilan > std::chrono::seconds(30)) {
            bilan = std::chrono::steady_clock::now();
            std::printf("soak: %4lld s, %ld actions, RSS %llu MiB\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::seconds>(bilan - debut).count()),
                        compteurs_.Actions,
                        static_cast<unsigned long long>(static_cast<double>(Memoire_Residente()) / Mio));
            std::fflush(stdout);
        }
        ++pas_;
        // The weights add up to 86, so a move comes up in about 23% of the draws (20/86) and an
        // open in about 8% (7/86). With a single action chosen, nothing is drawn here.
        const auto a = static_cast<Action>(seule_action_ >= 0 ? seule_action_ : tirage(hasard_));
        action_ = a;
        Execute(a);
        QApplication::processEvents();
        ++compteurs_.Actions;
        Verifie_Toujours();
    }
    action_ = -1;
    return echec_.empty();
}

void Pilote_Soak::Execute(Action a) {
    switch (a) {
    case Survol:
        return Fait_Survol();
    case Glisser:
        return Fait_Glisser();
    case Double_Clic:
        return Fait_Double_Clic();
    case Touche:
        return Fait_Touche();
    case Option:
        return Fait_Option();
    case Case_Grille:
        return Fait_Case_Grille();
    case Curseur:
        return Fait_Curseur();
    case Barre:
        return Fait_Barre();
    case Redimensionne:
        return Fait_Redimensionne();
    case Minimise:
        return Fait_Minimise();
    case Vue_Dessus:
        return Fait_Vue_Dessus();
    case Couleur_Piece:
        return Fait_Couleur();
    case Ouvre:
        return Ouvre_Fichier(Tire_Fichier());
    // The count is named so that the switch lists the whole enum without a default, which lets the
    // compiler point out a new action that has no case.
    case Nombre_Actions:
        break;
    }
}

// Mostly inside the view, sometimes beyond any of its edges, negative coordinates included.
QPointF Pilote_Soak::Position_Pointeur() {
    const QSize s = fenetre_.Pic().Surface().size();
    // The clamp to 0 keeps the range valid when the view has no width or height.
    if (Chance(0.8)) {
        return QPointF(Entier(0, std::max(s.width() - 1, 0)), Entier(0, std::max(s.height() - 1, 0)));
    }
    return QPointF(Entier(-400, s.width() + 400), Entier(-400, s.height() + 400));
}

// `aucun` is the chance of returning at once with no modifier. Otherwise the three are drawn
// independently and may all miss, with chance 0.4 x 0.65 x 0.75 = 0.195, so callers must test the
// result. For an argument of 0.75, about 80% of the calls end without a modifier.
Qt::KeyboardModifiers Pilote_Soak::Modificateurs(double aucun) {
    Qt::KeyboardModifiers m;
    if (Chance(aucun)) {
        return m;
    }
    m.setFlag(Qt::ShiftModifier, Chance(0.6));
    m.setFlag(Qt::ControlModifier, Chance(0.35));
    m.setFlag(Qt::AltModifier, Chance(0.25));
    return m;
}

// Sends one to five moves with no button down, under one set of modifiers. A plain move must leave
// a facet number within the mesh and a tooltip that agrees with it; a move with a modifier must
// leave the number as it was.
void Pilote_Soak::Fait_Survol() {
    Surface_GL& surface = fenetre_.Pic().Surface();
    // No modifier most of the time: that is the move that runs the selection pass.
    const Qt::KeyboardModifiers modificateurs = Modificateurs(0.75);
    const int n = Entier(1, 5);
    // Far outside the positions that can be drawn, so the first move is not taken for a repeat.
    QPoint precedent(-100000, -100000);
    for (int i = 0; i < n; ++i) {
        QPoint p = Position_Pointeur().toPoint();
        if (p == precedent) {
            p.rx() += 1; // Qt drops a move to where the pointer already is
        }
        precedent = p;
        const std::int32_t avant = Num_Selection;
        QTest::mouseEvent(QTest::MouseMove, &surface, Qt::NoButton, modificateurs, p);
        ++compteurs_.Evenements;
        Cadence();
        if (modificateurs == Qt::NoModifier) {
            const double n_facettes = Piece.Geometrie.Nb_Facettes;
            // The upper bound is the facet count itself because numbers start at 1, with 0 for
            // nothing under the pointer. With an empty mesh only 0 passes.
            Verifie(Num_Selection >= 0 && Num_Selection <= n_facettes,
                    "Num_Selection " + std::to_string(Num_Selection) + " outside 0.." +
                        std::to_string(n_facettes));
            const QString attendu = Num_Selection == 0
                                        ? QString()
                                        : QString::fromUtf8("Selection triangle N°%1").arg(Num_Selection);
            Verifie(fenetre_.Pic().toolTip() == attendu, "tooltip \"" + Vers_Texte(fenetre_.Pic().toolTip()) +
                                                             "\" for Num_Selection " +
                                                             std::to_string(Num_Selection));
        } else {
            Verifie(Num_Selection == avant, "a move with a modifier changed Num_Selection");
        }
    }
}

// Presses one or more buttons at one point, moves up to twelve times, then releases them at the
// last point, checking after each move that the view has recorded the pointer.
void Pilote_Soak::Fait_Glisser() {
    Surface_GL& surface = fenetre_.Pic().Surface();
    // One button most of the time, left or right: the gestures that pan, zoom and turn.
    std::vector<Qt::MouseButton> boutons;
    // Out of ten values, four give the left button, three the right, one the middle, and two a
    // random combination.
    const int tirage = Entier(0, 9);
    if (tirage < 4) {
        boutons = {Qt::LeftButton};
    } else if (tirage < 7) {
        boutons = {Qt::RightButton};
    } else if (tirage < 8) {
        boutons = {Qt::MiddleButton};
    } else {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            // The second test guarantees a button: if left and right were both passed over, the
            // middle one, tried last, is taken whatever its own draw says.
            if (Chance(0.6) || (boutons.empty() && b == Qt::MiddleButton)) {
                boutons.push_back(b);
            }
        }
    }
    const Qt::KeyboardModifiers modificateurs = Modificateurs(0.5);
    QPoint p = Position_Pointeur().toPoint();
    for (Qt::MouseButton b : boutons) {
        QTest::mousePress(&surface, b, modificateurs, p);
        ++compteurs_.Evenements;
    }
    const int n = Entier(1, 12);
    for (int i = 0; i < n; ++i) {
        QPoint suivant =
            Chance(0.7) ? p + QPoint(Entier(-40, 40), Entier(-40, 40)) : Position_Pointeur().toPoint();
        if (suivant == p) {
            // Moved by one pixel for the same reason as in Fait_Survol: a move to the same place
            // would not be delivered.
            suivant.ry() += 1;
        }
        p = suivant;
        QTest::mouseEvent(QTest::MouseMove, &surface, Qt::NoButton, modificateurs, p);
        ++compteurs_.Evenements;
        Cadence();
        // With a button down the view records the pointer, wherever it is.
        Verifie(Old_X == static_cast<float>(p.x()) && Old_Y == static_cast<float>(p.y()),
                "Old_X, Old_Y (" + std::to_string(Old_X) + ", " + std::to_string(Old_Y) +
                    ") after a drag to (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")");
    }
    // The buttons pressed above are all released here, so that none is still down when the next
    // action starts.
    for (Qt::MouseButton b : boutons) {
        QTest::mouseRelease(&surface, b, modificateurs, p);
        ++compteurs_.Evenements;
    }
}

// Predicts from the bounding box whether the fit will fail, double-clicks, and compares. A failure
// must show one box and restore the view; a success must reset the angles and the pan.
void Pilote_Soak::Fait_Double_Clic() {
    Surface_GL& surface = fenetre_.Pic().Surface();
    bool incertain = false;
    const bool echoue = Ajustement_Echoue(incertain);
    // Taken before the click, since this is what a failed fit has to return to.
    const float rx = Rot_X, ry = Rot_Y, rz = Rot_Z, th = Trans_H, tv = Trans_V, e = Echelle;
    const std::size_t boites = dialogues_.boites.size();
    QTest::mouseDClick(&surface, Chance(0.8) ? Qt::LeftButton : Qt::RightButton, Modificateurs(0.7),
                       Position_Pointeur().toPoint());
    compteurs_.Evenements += 4;
    const bool boite = dialogues_.boites.size() > boites;
    // Too close to the limit, rounding decides, so either outcome is accepted; the checks below
    // still follow the outcome that occurred.
    if (!incertain) {
        Verifie(boite == echoue, std::string("the double-click's fit ") + (boite ? "failed" : "held") +
                                     " where it should have " + (echoue ? "failed" : "held"));
    }
    if (boite) {
        // Accounts for the box, which Verifie_Toujours would otherwise report as unexpected.
        boites_vues_ = dialogues_.boites.size();
        Verifie(dialogues_.boites.size() == boites + 1 && dialogues_.boites.back().Titre == "Error #6",
                "the double-click's failure box is \"" + dialogues_.boites.back().Titre + "\"");
        Verifie(Rot_X == rx && Rot_Y == ry && Rot_Z == rz && Trans_H == th && Trans_V == tv && Echelle == e,
                "a failed double-click did not put the view back");
    } else {
        // Echelle is not compared here: unlike the angles and the pan, it has no fixed value after
        // a fit.
        Verifie(Rot_Y == 30.0F && Rot_X == 0.0F && Rot_Z == 45.0F && Trans_H == 0.0F && Trans_V == 0.0F,
                "the double-click did not reset the view");
    }
}

// Presses one key wherever the focus happens to be. The arrows are listed twice, making them 8 of
// the 24 entries, a third of the presses. An arrow must move the pan by exactly one unit, and a
// key that reads no file must otherwise leave it alone.
void Pilote_Soak::Fait_Touche() {
    static const Qt::Key touches[] = {
        Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,      Qt::Key_Right,
        Qt::Key_Up,   Qt::Key_Down,  Qt::Key_A,      Qt::Key_Z,        Qt::Key_5,         Qt::Key_Minus,
        Qt::Key_F5,   Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape,   Qt::Key_Tab,       Qt::Key_Backtab,
        Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete,
    };
    // The view takes back the focus now and then, as a user clicking into it would.
    if (Chance(0.4)) {
        fenetre_.Pic().Conteneur().setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    const Qt::Key touche = touches[Entier(0, static_cast<int>(std::size(touches)) - 1)];
    // Works out at 80% without a modifier, 14% with Shift and 6% with Control.
    const Qt::KeyboardModifiers modificateurs =
        Chance(0.8) ? Qt::NoModifier : (Chance(0.7) ? Qt::ShiftModifier : Qt::ControlModifier);
    const float th = Trans_H, tv = Trans_V;
    const long lus = fichiers_lus_;
    // Read before the press, because a key such as Tab can move the focus. The view's surface is a
    // window of its own, so its keys are sent to that window and not to a widget.
    const bool vue = QGuiApplication::focusWindow() == &fenetre_.Pic().Surface();
    if (vue) {
        QTest::keyClick(&fenetre_.Pic().Surface(), touche, modificateurs);
    } else {
        QWidget* cible = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &fenetre_;
        QTest::keyClick(cible, touche, modificateurs);
    }
    compteurs_.Evenements += 2;
    // F5, Page Up and Page Down that the focused control leaves unused read the file again or the
    // folder's next one: as an open, they may show the reader's box and fit the view again.
    if (fichiers_lus_ != lus) {
        // The read may have shown a box, which is accounted for here, and may have changed the
        // pan, so the comparison below would mean nothing.
        boites_vues_ = dialogues_.boites.size();
        ++compteurs_.Commandes;
        return;
    }
    // The arrows pan by one unit, whichever control has the focus.
    const float dh = touche == Qt::Key_Right ? 1.0F : touche == Qt::Key_Left ? -1.0F : 0.0F;
    const float dv = touche == Qt::Key_Down ? 1.0F : touche == Qt::Key_Up ? -1.0F : 0.0F;
    // Other keys give dh = dv = 0, so this also checks that they do not pan. It is skipped when
    // neither the view nor a widget has the focus.
    if (vue || QApplication::focusWidget() != nullptr) {
        Verifie(Trans_H == th + dh && Trans_V == tv + dv, "a key press moved the pan by (" +
                                                              std::to_string(Trans_H - th) + ", " +
                                                              std::to_string(Trans_V - tv) + ")");
    }
}

void Pilote_Soak::Fait_Option() {
    const int i = Entier(0, 2);
    QTest::mouseClick(&fenetre_.OPT(i), Qt::LeftButton);
    compteurs_.Evenements += 2;
    // The buttons count from 0 and the display modes from 1: OPT(2) must give mode 3.
    Verifie(fenetre_.OPT(i).isChecked() && fenetre_.Mode_Affichage() == i + 1,
            "option " + std::to_string(i) + " gives display mode " +
                std::to_string(fenetre_.Mode_Affichage()));
}

void Pilote_Soak::Fait_Case_Grille() {
    const bool avant = fenetre_.CHK().isChecked();
    QTest::mouseClick(&fenetre_.CHK(), Qt::LeftButton);
    compteurs_.Evenements += 2;
    Verifie(fenetre_.CHK().isChecked() != avant, "a click on \"Grille\" did not change it");
}

// The slider's position after the mouse events is not predicted: its own value is read back, and
// Alpha must match that.
void Pilote_Soak::Fait_Curseur() {
    QSlider& s = fenetre_.sldAlpha();
    // A click anywhere on it, or a drag from one place to another, released on the slider.
    const QPoint depart(Entier(0, s.width() - 1), s.height() / 2);
    const QPoint arrivee(Entier(-20, s.width() + 20), s.height() / 2 + Entier(-3, 3));
    QTest::mousePress(&s, Qt::LeftButton, {}, depart);
    int n = 2;
    if (Chance(0.5)) {
        QTest::mouseMove(&s, arrivee);
        ++n;
    }
    QTest::mouseRelease(&s, Qt::LeftButton, {}, Chance(0.5) ? depart : arrivee);
    compteurs_.Evenements += n;
    // The slider shows transparency in percent and Alpha is the opposite: a value of 30 gives 0.7,
    // 100 gives 0. The comparison is exact, so the division has to stay in double before the
    // conversion to float.
    const float attendu = static_cast<float>((100 - s.value()) / 100.0);
    Verifie(Alpha == attendu,
            "slider at " + std::to_string(s.value()) + " gives Alpha " + std::to_string(Alpha));
}

// Works one of the three bars by click, by dragging or by key, then checks that the text box with
// the same index follows. As with the slider, the bar's resulting value is read back, not
// predicted.
void Pilote_Soak::Fait_Barre() {
    const int i = Entier(0, 2);
    QScrollBar& b = fenetre_.HScroll(i);
    const int avant = b.value();
    if (Chance(0.7)) {
        // The arrows at the ends, the trough, or the thumb dragged.
        const QPoint p(Entier(0, b.width() - 1), b.height() / 2);
        if (Chance(0.7)) {
            QTest::mouseClick(&b, Qt::LeftButton, {}, p);
            compteurs_.Evenements += 2;
        } else {
            QTest::mousePress(&b, Qt::LeftButton, {}, p);
            QTest::mouseMove(&b, QPoint(Entier(-50, b.width() + 50), b.height() / 2));
            QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(Entier(0, b.width() - 1), b.height() / 2));
            compteurs_.Evenements += 3;
        }
    } else {
        b.setFocus(Qt::TabFocusReason);
        // Lets the change of focus take effect before the key is sent.
        QApplication::processEvents();
        static const Qt::Key touches[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                          Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
        QTest::keyClick(&b, touches[Entier(0, 5)]);
        compteurs_.Evenements += 2;
    }
    // The box shows the bar's value again only when the value changes: text typed into it stays
    // while the bar is pushed against the end it already stands at.
    if (b.value() != avant) {
        Verifie(fenetre_.Light(i).text() == QString::number(b.value()),
                "Light(" + std::to_string(i) + ") shows \"" + Vers_Texte(fenetre_.Light(i).text()) +
                    "\" for the bar at " + std::to_string(b.value()));
    }
}

// Asks for a random size, then checks the layout against the inner size the window really took,
// since its minimum or the window system may not grant the request.
void Pilote_Soak::Fait_Redimensionne() {
    // Tiny sizes too: the window keeps its minimum size.
    const int w = Chance(0.2) ? Entier(1, 80) : Entier(200, 1280);
    const int h = Chance(0.2) ? Entier(1, 80) : Entier(150, 1000);
    fenetre_.resize(w, h);
    compteurs_.Evenements += 1;
    Laisse_Passer(30);
    const QSize interieur = fenetre_.centralWidget()->size();
    const int W = interieur.width();
    const int H = interieur.height();
    // The view takes the full width and leaves 189 pixels below; the message list is 250 narrower
    // than the window. An inner size of 800 x 600 gives a view of 800 x 411 and a list 550 wide.
    // At 200 x 150 both differences are negative, so the view is 1 high and the list 0 wide.
    Verifie(fenetre_.Pic().width() == std::max(W, 1) && fenetre_.Pic().height() == std::max(H - 189, 1) &&
                fenetre_.MessageLOG().width() == std::max(W - 250, 0),
            "layout for the inner size " + std::to_string(W) + " x " + std::to_string(H) + ": view " +
                std::to_string(fenetre_.Pic().width()) + " x " + std::to_string(fenetre_.Pic().height()));
}

void Pilote_Soak::Fait_Minimise() {
    fenetre_.showMinimized();
    // The minimised state needs a moment to be handled; restoring at once could leave it untested.
    Laisse_Passer(20);
    fenetre_.showNormal();
    fenetre_.activateWindow();
    compteurs_.Evenements += 2;
    Laisse_Passer(20);
    Verifie(fenetre_.isVisible(), "the window is not visible after minimise and restore");
}

// The top view sets the angles and centres the pan but must keep the scale, hence the copy taken
// first.
void Pilote_Soak::Fait_Vue_Dessus() {
    const float e = Echelle;
    fenetre_.mnuVueTop().trigger();
    ++compteurs_.Commandes;
    Verifie(Rot_X == 0.0F && Rot_Y == 90.0F && Rot_Z == 0.0F && Trans_H == 0.0F && Trans_V == 0.0F &&
                Echelle == e,
            "\"Vue Dessus\" did not give the top view");
}

// The answer is placed in the test dialogs before the command runs, because the dialog is asked
// for during the trigger.
void Pilote_Soak::Fait_Couleur() {
    const std::int32_t c = Entier(0, 0xFFFFFF);
    dialogues_.couleur = c;
    const int avant = dialogues_.couleurs_demandees;
    fenetre_.mnuCouleur().trigger();
    ++compteurs_.Commandes;
    ++compteurs_.Couleurs;
    Verifie(dialogues_.couleurs_demandees == avant + 1, "the colour command did not show its dialog");
    // The colour is packed with red in the low byte: 0x1E90FF must give R = 255, G = 144, B = 30.
    Verifie(Piece.Couleur == (Couleur{c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}),
            "the colour " + std::to_string(c) + " gives the part colour (" + std::to_string(Piece.Couleur.R) +
                ", " + std::to_string(Piece.Couleur.G) + ", " + std::to_string(Piece.Couleur.B) + ")");
}

// Returns null in one draw out of ten, which stands for a cancelled dialog. Otherwise the
// reference file has its own 15% chance, and failing that a good or a hostile file is drawn with
// equal chance, however many each group holds. The pointer refers into fichiers_, so that vector
// must not be changed while it is in use.
const Fichier_Soak* Pilote_Soak::Tire_Fichier() {
    if (Chance(0.1)) {
        return nullptr;
    }
    std::vector<const Fichier_Soak*> bons;
    std::vector<const Fichier_Soak*> hostiles;
    for (const Fichier_Soak& f : fichiers_) {
        // The largest mesh makes every pointer move slow: drawn more rarely.
        if (f.Facettes > 50000 && !Chance(0.3)) {
            continue;
        }
        (f.Bon ? bons : hostiles).push_back(&f);
    }
    // The reference file often, so that its memory is compared many times.
    if (Chance(0.15)) {
        for (const Fichier_Soak& f : fichiers_) {
            if (f.Etiquette == Fichier_Reference) {
                return &f;
            }
        }
    }
    const auto& liste = Chance(0.5) ? bons : hostiles;
    // Both groups need at least one file left after the large mesh has been passed over: an empty
    // one would ask Entier for a range from 0 to -1.
    return liste[static_cast<std::size_t>(Entier(0, static_cast<int>(liste.size()) - 1))];
}

// Opens `f` through the menu command, or cancels the dialog when it is null, and compares the
// window with the file's expectations. With `mesure`, once the warm-up is over, an open of the
// reference file also ends with the memory comparison.
void Pilote_Soak::Ouvre_Fichier(const Fichier_Soak* f, bool mesure) {
    // The index comes from the pointer's offset, so a non-null `f` has to be an element of
    // fichiers_ and not a copy.
    fichier_ = f != nullptr ? static_cast<int>(f - fichiers_.data()) : -1;
    const bool reference = f != nullptr && f->Etiquette == Fichier_Reference;
    if (reference) {
        // The drawing buffers' memory follows the window's size: the memory of the reference file
        // is compared at one size, the designed one.
        fenetre_.resize(FrmVisu::Taille_Initiale.width(),
                        FrmVisu::Taille_Initiale.height() + fenetre_.menuBar()->height());
        ++compteurs_.Evenements;
        Laisse_Passer(30);
        // Opened once before the measure, so that the memory is compared in the same state each
        // time: the reference mesh replaced by itself.
        if (mesure && echauffe_) {
            // Passing false keeps this inner open from measuring and from calling itself again.
            Ouvre_Fichier(f, false);
        }
    }
    // The dialog's answer must be ready before the trigger; the empty string is the cancelled
    // case. The copies below are what a cancelled open must leave unchanged.
    dialogues_.fichiers.assign(1, f != nullptr ? f->Chemin : std::string());
    const double facettes = Piece.Geometrie.Nb_Facettes;
    const QStringList lignes = fenetre_.MessageLOG().Lignes();
    const std::size_t boites = dialogues_.boites.size();
    const std::size_t ouvertures = dialogues_.ouvertures.size();

    fenetre_.mnuCharger().trigger();
    ++compteurs_.Commandes;
    Verifie(dialogues_.ouvertures.size() == ouvertures + 1, "the open command did not show its dialog");
    const std::size_t nouvelles = dialogues_.boites.size() - boites;
    // Any box raised by this open is judged below against the file's expectation, so it is no
    // longer left for Verifie_Toujours.
    boites_vues_ = dialogues_.boites.size();

    if (f == nullptr) {
        ++compteurs_.Ouvertures_Annulees;
        // The mesh, the message lines and the boxes must be as before, while the file name is
        // expected to be empty after a cancel.
        Verifie(fenetre_.Nom_Fichier().empty() && Piece.Geometrie.Nb_Facettes == facettes && nouvelles == 0 &&
                    fenetre_.MessageLOG().Lignes() == lignes,
                "a cancelled open changed something");
        fichier_ = -1;
        return;
    }
    ++(f->Bon ? compteurs_.Ouvertures_Bonnes : compteurs_.Ouvertures_Hostiles);
    const std::string quoi = f->Etiquette + ": ";
    Verifie(fenetre_.Nom_Fichier() == f->Chemin, quoi + "Nom_Fichier is \"" + fenetre_.Nom_Fichier() + "\"");
    Verifie(Piece.Geometrie.Nb_Facettes == f->Facettes, quoi + std::to_string(Piece.Geometrie.Nb_Facettes) +
                                                            " facets, expected " +
                                                            std::to_string(f->Facettes));
    Verifie(Piece.Nom == f->Nom_Solide,
            quoi + "name \"" + Piece.Nom + "\", expected \"" + f->Nom_Solide + "\"");
    // An earlier Fait_Couleur may have recoloured the part, so this shows that an open resets it,
    // for hostile files as well.
    Verifie(Piece.Couleur == (Couleur{200, 100, 0}), quoi + "the colour was not set back to (200, 100, 0)");
    const QStringList apres = fenetre_.MessageLOG().Lignes();
    Verifie(!apres.isEmpty() && apres.front() == QString::fromLocal8Bit("CHARGEMENT DE " + f->Chemin),
            quoi + "the first progress line is missing");
    if (f->Titre.empty()) {
        Verifie(nouvelles == 0,
                quoi + "unexpected box \"" +
                    (nouvelles > 0 ? dialogues_.boites.back().Titre + "\" \"" + dialogues_.boites.back().Texte
                                   : std::string()) +
                    "\"");
        Verifie(apres.size() == 3, quoi + std::to_string(apres.size()) + " progress lines, expected 3");
    } else {
        Verifie(nouvelles == 1, quoi + std::to_string(nouvelles) + " boxes, expected one");
        if (nouvelles == 1) {
            const Dialogues_Test::Boite& b = dialogues_.boites.back();
            // The text is compared only when the list fixes one; otherwise the title and the error
            // icon are enough.
            Verifie(b.Titre == f->Titre && (f->Texte.empty() || b.Texte == f->Texte) &&
                        b.Icone == Icone_Boite::Erreur,
                    quoi + "box \"" + b.Titre + "\" \"" + b.Texte + "\", expected \"" + f->Titre + "\"");
        }
    }

    if (reference && echauffe_ && mesure) {
        // Memory after each reopen of the same file comes back to where the first reopen left it:
        // the resident size, within what the allocators keep of freed memory, and the bytes held
        // allocated, closely. Objects deleted later (closed dialogs, tooltips) go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::uint64_t rss = Memoire_Residente();
        const std::uint64_t tas = Tas_Vivant();
        // The mode indexes the arrays below, so it is held to 1..3. Allocated bytes are tracked
        // separately for each mode and compared only with readings taken in the same one.
        const int mode = std::clamp<int>(fenetre_.Mode_Affichage(), 1, 3);
        ++compteurs_.Reouvertures_Reference;
        // Zero means that no reference has been taken yet; the first measured reopen supplies it.
        // The resident size has one reference for the three modes.
        if (compteurs_.Rss_Reference_Premiere == 0) {
            compteurs_.Rss_Reference_Premiere = rss;
        }
        if (compteurs_.Tas_Reference_Premier[mode] == 0) {
            compteurs_.Tas_Reference_Premier[mode] = tas;
        }
        compteurs_.Rss_Reference_Max = std::max(compteurs_.Rss_Reference_Max, rss);
        compteurs_.Tas_Reference_Max[mode] = std::max(compteurs_.Tas_Reference_Max[mode], tas);
        auto& recents = tas_recents_[static_cast<std::size_t>(mode)];
        int& nombre = tas_nombre_[static_cast<std::size_t>(mode)];
        // A ring of the last three readings in this mode: the fourth overwrites the first.
        recents[static_cast<std::size_t>(nombre % 3)] = tas;
        ++nombre;
        // A lasting leak raises all the readings, a passing allocation only some, so the lowest of
        // the three is compared. Readings of 40.0, 42.5 and 40.1 MiB give 40.0. With fewer than
        // three the floor is 0, which cannot fail the check.
        const std::uint64_t plancher = nombre >= 3 ? *std::min_element(recents.begin(), recents.end()) : 0;
        compteurs_.Tas_Reference_Plancher_Max[mode] =
            std::max(compteurs_.Tas_Reference_Plancher_Max[mode], plancher);
        std::printf("soak: reopen %ld of %s, RSS %.1f MiB, allocated %.2f MiB in mode %d\n",
                    compteurs_.Reouvertures_Reference, Fichier_Reference, static_cast<double>(rss) / Mio,
                    static_cast<double>(tas) / Mio, mode);
        Verifie(rss <= compteurs_.Rss_Reference_Premiere + tolerance_rss_,
                quoi + "resident memory " + std::to_string(static_cast<double>(rss) / Mio) +
                    " MiB after a reopen, " +
                    std::to_string(static_cast<double>(compteurs_.Rss_Reference_Premiere) / Mio) +
                    " MiB after the first");
        Verifie(plancher <= compteurs_.Tas_Reference_Premier[mode] + tolerance_tas_,
                quoi + "memory allocated: at least " + std::to_string(static_cast<double>(plancher) / Mio) +
                    " MiB after each of the last three reopens in mode " + std::to_string(mode) + ", " +
                    std::to_string(static_cast<double>(compteurs_.Tas_Reference_Premier[mode]) / Mio) +
                    " MiB after the first");
    }
    fichier_ = -1;
}

// Holds the conditions that must be true after any action, and updates the peak resident size and
// the box count for the report. It has to run after the action has accounted for its own boxes.
void Pilote_Soak::Verifie_Toujours() {
    const std::string non_finies = Valeurs_Non_Finies();
    Verifie(non_finies.empty(), "view state not finite: " + non_finies);
    Verifie(hRC != nullptr, "no rendering context");
    Verifie(fenetre_.Mode_Affichage() >= 1 && fenetre_.Mode_Affichage() <= 3,
            "display mode " + std::to_string(fenetre_.Mode_Affichage()));
    Verifie(Grille_Taille != 0, "Grille_Taille is 0");
    // Boxes come only from opens, the keys that read a file and double-clicks, which account for
    // theirs.
    if (dialogues_.boites.size() > boites_vues_) {
        const Dialogues_Test::Boite& b = dialogues_.boites.back();
        Verifie(false, "unexpected box \"" + b.Titre + "\" \"" + b.Texte + "\"");
        // Marks the box as seen, so that the same one is not reported at the next call.
        boites_vues_ = dialogues_.boites.size();
    }
    compteurs_.Boites = static_cast<long>(dialogues_.boites.size());
    compteurs_.Rss_Pic = std::max(compteurs_.Rss_Pic, Memoire_Residente());
}

// Meant as the last step, since it closes the window and must leave no rendering context. The
// result covers this check alone: a failure recorded earlier stays in echec_ and does not make it
// false.
bool Pilote_Soak::Quitte() {
    action_ = -1;
    fenetre_.mnuQuiter().trigger();
    ++compteurs_.Commandes;
    QApplication::processEvents();
    return Verifie(!fenetre_.isVisible() && hRC == nullptr, "\"&Quiter\" left the window or its context");
}
