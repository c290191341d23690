// "Recharger automatiquement": the file shown is read again once it has changed on disk and
// stopped changing, as real programs change files. Each case runs a writer of its own, a child
// process that writes in steps, renames over the file, removes it and writes it again.

#include "tests/ui/Montage_Fichier_Extra.h"

#include "tests/support/Change_A_La_Lecture.h"
#include "ui/Preferences.h"
#include "ui/Surveillance_Fichier.h"

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>

namespace {

// A load the watch is expected to run: the half-width of the cube read, 0 for a failed read.
using Charges = std::vector<int>;

struct Cas_Surveillance {
    const char* Nom;
    // The writer's steps; "{piece}" stands for the watched file, "{tmp}" for a file beside it,
    // "{cubeN}" and "{unix}" for source files the test writes first.
    std::vector<std::string> Etapes;
    Charges Attendus;
};

// Named in the test's listing by its name alone.
void PrintTo(const Cas_Surveillance& cas, std::ostream* sortie) {
    *sortie << cas.Nom;
}

class Montage_Surveillance : public Montage_Fichier_Extra {
  protected:
    void SetUp() override {
        Montage_Fichier_Extra::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        piece = Ecrit_Fichier("piece.stl", Cube(50));
        for (int a : {80, 120}) {
            sources["{cube" + std::to_string(a) + "}"] =
                source.Ecrit("cube" + std::to_string(a) + ".stl", Cube(a));
        }
        sources["{unix}"] = source.Ecrit("unix.stl", Cube(80, "\n"));
        sources["{piece}"] = piece;
        sources["{tmp}"] = dossier.Chemin(".piece.stl.tmp");
    }

    // Runs the writer with the steps and waits for it to end.
    void Ecrivain(const std::vector<std::string>& etapes) {
        QStringList arguments;
        for (const std::string& e : etapes) {
            const auto s = sources.find(e);
            arguments.append(QString::fromStdString(s != sources.end() ? s->second : e));
        }
        QProcess ecrivain;
        ecrivain.start(QStringLiteral(NUBRIK_ECRIVAIN), arguments);
        ASSERT_TRUE(ecrivain.waitForStarted());
        // The window's events run meanwhile: the watch sees the changes as they come.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ecrivain.state() == QProcess::NotRunning; }, 30000));
        ASSERT_EQ(ecrivain.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(ecrivain.exitCode(), 0) << ecrivain.readAllStandardError().toStdString();
    }

    // The loads seen: each one's half-width, 0 when it failed.
    Charges Vus() const {
        Charges vus;
        for (const Lecture& l : lectures) {
            vus.push_back(l.Echec ? 0 : static_cast<int>(l.Max.X));
        }
        return vus;
    }

    // Long enough for a load to have come if one would.
    static void Attend_Rien() { QTest::qWait(5 * static_cast<int>(Surveillance_Fichier::Repos.count())); }

    // Waits until `n` loads have run, then long enough for one more to have come if it would.
    void Attend_Chargements(std::size_t n) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return lectures.size() >= n; }, 15000))
            << lectures.size() << " of " << n;
        QTest::qWait(3 * static_cast<int>(Surveillance_Fichier::Repos.count()));
    }

    // The cube of half-width 80 with 50 000 small facets inside: a read long enough to be changed
    // during it.
    static std::string Gros_Cube() {
        std::string gros = Cube(80);
        gros.resize(gros.size() - std::string("endsolid cube\r\n").size());
        for (int i = 0; i < 50'000; ++i) {
            const std::string x = std::to_string(i % 50);
            gros += "facet normal 0 0 1\r\nouter loop\r\nvertex " + x + " 0 0\r\nvertex 0 " + x +
                    " 0\r\nvertex 0 0 1\r\nendloop\r\nendfacet\r\n";
        }
        return gros + "endsolid cube\r\n";
    }

    Dossier_Temporaire source; // the sources live elsewhere: their writes are not the watched folder's
    std::string piece;
    std::map<std::string, std::string> sources;
};

class Surveillance : public Montage_Surveillance, public ::testing::WithParamInterface<Cas_Surveillance> {};

TEST_P(Surveillance, RechargeUneFoisLeFichierStable) {
    const Cas_Surveillance& cas = GetParam();
    Ouvre(piece);
    ASSERT_FALSE(Action("mnuRechargerAuto").isChecked());
    Action("mnuRechargerAuto").trigger();
    ASSERT_TRUE(Action("mnuRechargerAuto").isChecked());
    lectures.clear();
    const std::size_t boites = dialogues.boites.size();

    Ecrivain(cas.Etapes);
    Attend_Chargements(cas.Attendus.size());

    EXPECT_EQ(Vus(), cas.Attendus);
    for (const Lecture& l : lectures) {
        EXPECT_EQ(l.Nom, piece);
    }
    // A box for each failed load, and none for a file half written or absent.
    EXPECT_EQ(dialogues.boites.size() - boites,
              static_cast<std::size_t>(std::count(cas.Attendus.begin(), cas.Attendus.end(), 0)));
    // The last good version is the one shown.
    if (!cas.Attendus.empty() && cas.Attendus.back() != 0) {
        EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 12.0);
        EXPECT_EQ(Enc_Max.X, cas.Attendus.back());
    }
}

// Steps 25 ms apart stay well inside the settle period; pauses of 1 s well beyond it.
INSTANTIATE_TEST_SUITE_P(
    Fichier, Surveillance,
    ::testing::Values(
        Cas_Surveillance{"EcritEnPlusieursFois", {"ecrit", "{piece}", "{cube80}", "8", "25"}, {80}},
        Cas_Surveillance{"RenommeSurLuiDeuxFois",
                         {"ecrit", "{tmp}", "{cube80}", "1", "0", "renomme", "{tmp}", "{piece}", "pause",
                          "1000", "ecrit", "{tmp}", "{cube120}", "3", "25", "renomme", "{tmp}", "{piece}"},
                         {80, 120}},
        Cas_Surveillance{"EffacePuisReecrit",
                         {"efface", "{piece}", "pause", "1000", "ecrit", "{piece}", "{cube80}", "4", "25"},
                         {80}},
        Cas_Surveillance{"EchecPuisBonneVersion",
                         {"ecrit", "{piece}", "{unix}", "1", "0", "pause", "1000", "ecrit", "{piece}",
                          "{cube120}", "1", "0"},
                         {0, 120}},
        Cas_Surveillance{"RenommeApresEffacement",
                         {"efface", "{piece}", "pause", "1000", "ecrit", "{tmp}", "{cube80}", "1", "0",
                          "renomme", "{tmp}", "{piece}", "pause", "1000", "ecrit", "{piece}", "{cube120}",
                          "2", "25"},
                         {80, 120}}),
    [](const ::testing::TestParamInfo<Cas_Surveillance>& info) { return std::string(info.param.Nom); });

using Surveillance_Reglage = Montage_Surveillance;

TEST_F(Surveillance_Reglage, InactiveRienNeSeRecharge) {
    Ouvre(piece);
    lectures.clear();
    Ecrivain({"ecrit", "{piece}", "{cube80}", "1", "0"});
    Attend_Rien();
    EXPECT_TRUE(lectures.empty());
    EXPECT_EQ(Enc_Max.X, 50);

    // Switched on, it reads the version written while it was off.
    Action("mnuRechargerAuto").trigger();
    Attend_Chargements(1);
    EXPECT_EQ(Vus(), Charges{80});

    // Switched off again, the watch is gone.
    Action("mnuRechargerAuto").trigger();
    lectures.clear();
    Ecrivain({"ecrit", "{piece}", "{cube120}", "1", "0"});
    Attend_Rien();
    EXPECT_TRUE(lectures.empty());
}

TEST_F(Surveillance_Reglage, RetenuDUneExecutionALAutre) {
    EXPECT_FALSE(Action("mnuRechargerAuto").isChecked());
    Action("mnuRechargerAuto").trigger();
    EXPECT_TRUE(Lit_Preference(QStringLiteral("Fichier/Rechargement_Automatique")).toBool());

    // The next run, started on the file, watches it from the start.
    Relance(piece);
    EXPECT_TRUE(Action("mnuRechargerAuto").isChecked());
    lectures.clear();
    Ecrivain({"ecrit", "{tmp}", "{cube80}", "1", "0", "renomme", "{tmp}", "{piece}"});
    Attend_Chargements(1);
    EXPECT_EQ(Vus(), Charges{80});

    Action("mnuRechargerAuto").trigger();
    Relance();
    EXPECT_FALSE(Action("mnuRechargerAuto").isChecked());
}

// The watch follows the file shown: after another file is opened, the first one's changes are not
// read.
TEST_F(Surveillance_Reglage, SuitLeFichierOuvert) {
    Ouvre(piece);
    Action("mnuRechargerAuto").trigger();
    const std::string autre = Ecrit_Fichier("autre.stl", Cube(120));
    Ouvre(autre);
    lectures.clear();
    Ecrivain({"ecrit", "{piece}", "{cube80}", "1", "0"});
    Attend_Rien();
    EXPECT_TRUE(lectures.empty());
    Ecrivain({"ecrit", autre, "{cube80}", "1", "0"});
    Attend_Chargements(1);
    ASSERT_EQ(Vus(), Charges{80});
    EXPECT_EQ(lectures[0].Nom, autre);
}

// A version changed again while the reload reads it: that read fails as an open's would, and the
// watch, which has seen the change, reads the file once more when it has settled.
TEST_F(Surveillance_Reglage, ChangeePendantLaLectureRelueUneFoisStable) {
    Ouvre(piece);
    Action("mnuRechargerAuto").trigger();
    lectures.clear();
    const std::size_t boites = dialogues.boites.size();
    sources["{gros}"] = source.Ecrit("gros.stl", Gros_Cube());
    Ecrivain({"ecrit", "{piece}", "{gros}", "1", "0"});
    // At the reload's first read, its first byte written again: same bytes, a new modification time.
    Change_A_La_Lecture change(piece, Reecrit_A(piece, 0, "s"));
    Attend_Chargements(2);
    EXPECT_TRUE(change.Fait());
    EXPECT_EQ(Vus(), (Charges{0, 80}));
    ASSERT_EQ(dialogues.boites.size(), boites + 1);
    EXPECT_NE(dialogues.boites.back().Texte.find("changé pendant la lecture"), std::string::npos)
        << dialogues.boites.back().Texte;
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 50'012.0);
}

// The same change during the user's own open of another file, the watch on: the version the open
// started from is the one taken as shown, so the version written during the read is read once it
// has settled.
TEST_F(Surveillance_Reglage, ChangeePendantUneOuvertureRelueUneFoisStable) {
    Ouvre(piece);
    Action("mnuRechargerAuto").trigger();
    const std::string autre = Ecrit_Fichier("autre.stl", Gros_Cube());
    Vieillit(autre);
    lectures.clear();
    const std::size_t boites = dialogues.boites.size();
    {
        Change_A_La_Lecture change(autre, Reecrit_A(autre, 0, "s"));
        Ouvre(autre);
        EXPECT_TRUE(change.Fait());
    }
    Attend_Chargements(2);
    EXPECT_EQ(Vus(), (Charges{0, 80}));
    ASSERT_EQ(dialogues.boites.size(), boites + 1);
    EXPECT_NE(dialogues.boites.back().Texte.find("changé pendant la lecture"), std::string::npos)
        << dialogues.boites.back().Texte;
    EXPECT_EQ(lectures.back().Nom, autre);
    EXPECT_EQ(Piece.Geometrie.Nb_Facettes, 50'012.0);
}

} // namespace
