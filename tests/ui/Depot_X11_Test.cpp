// Drops from another client of the display, as a file manager makes them: the XDND protocol on a
// connection of its own, through the X server and Qt's platform layer to the window.

#include "tests/support/Attente.h"
#include "tests/ui/Montage_Fenetre.h"
#include "tests/ui/Source_Xdnd.h"

#include "ui/Panneau_Messages.h"

#include <QUrl>
#include <QWindow>

namespace {

class Depot_X11 : public Montage_Fenetre {
  protected:
    // `chemins` as a file manager lists them, one file URL a line.
    static QByteArray Liste(const QStringList& chemins) {
        QByteArray liste;
        for (const QString& c : chemins) {
            liste += QUrl::fromLocalFile(c).toEncoded() + "\r\n";
        }
        return liste;
    }
    // Drops on the X window of `fenetre` at `point` of it.
    Source_Xdnd::Issue Depose_Sur(QWindow& fenetre, QPoint point, const QStringList& chemins) {
        const QPoint ecran = fenetre.mapToGlobal(point);
        return source.Depose(static_cast<std::uint32_t>(fenetre.winId()), ecran.x(), ecran.y(),
                             Liste(chemins));
    }
    Source_Xdnd source;
};

} // namespace

TEST_F(Depot_X11, UnFichierSurLaVueOuSurLaFenetreEstOuvert) {
    const struct {
        const char* Nom;
        bool Sur_La_Vue;
    } cas[] = {{"vue.stl", true}, {"FENETRE.STL", false}};
    for (const auto& c : cas) {
        const QString chemin = QString::fromStdString(Ecrit_Fichier(c.Nom, Cube(50)));
        Init_Piece(Piece);
        const Source_Xdnd::Issue issue = c.Sur_La_Vue
                                             ? Depose_Sur(Surface(), QPoint(100, 100), {chemin})
                                             : Depose_Sur(*F().windowHandle(), QPoint(600, 560), {chemin});
        EXPECT_TRUE(issue.Entree_Acceptee) << c.Nom;
        EXPECT_TRUE(issue.Depot_Accepte) << c.Nom;
        EXPECT_EQ(issue.Action, "XdndActionCopy") << c.Nom;
        ATTEND_EGAL(Piece.Geometrie.Nb_Facettes, 12.0);
        EXPECT_EQ(F().Nom_Fichier(), chemin.toStdString()) << c.Nom;
        EXPECT_EQ(F().MessageLOG().Lignes().value(0), QStringLiteral("CHARGEMENT DE ") + chemin) << c.Nom;
    }
    EXPECT_GT(Dessine().Compte(Teinte_Piece), 500);
    EXPECT_TRUE(dialogues.boites.empty());
}

TEST_F(Depot_X11, DeuxFichiersSontRefusesAvecUnMessage) {
    const QString a = QString::fromStdString(Ecrit_Fichier("a.stl", Cube(50)));
    const QString b = QString::fromStdString(Ecrit_Fichier("b.stl", Cube(50)));
    const Source_Xdnd::Issue issue = Depose_Sur(Surface(), QPoint(100, 100), {a, b});
    EXPECT_TRUE(issue.Entree_Acceptee);
    EXPECT_TRUE(issue.Fin_Recue);
    EXPECT_FALSE(issue.Depot_Accepte);
    EXPECT_EQ(F().MessageLOG().Lignes(),
              QStringList{QString::fromUtf8("Un seul fichier à la fois : 2 fichiers déposés")});
    Attend_Calme();
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 0.0);
}
