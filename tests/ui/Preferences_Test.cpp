// The settings store: values kept under the program's own organisation and name, in the folder a
// test points it at, read back by a fresh store as the next run would.

#include "tests/support/Dossier_Temporaire.h"
#include "ui/Preferences.h"

#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Preferences : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dossier.Chemin().string()));
    }
    Dossier_Temporaire dossier;
};

TEST_F(Preferences, ValeursRelues) {
    EXPECT_EQ(Lit_Preference(QStringLiteral("absente"), 7).toInt(), 7);
    EXPECT_FALSE(Lit_Preference(QStringLiteral("absente")).isValid());

    // A path in the file system's bytes, not valid UTF-8, comes back as the same bytes.
    const QByteArray chemin("/tmp/pi\xe8"
                            "ce.stl");
    Ecrit_Preference(QStringLiteral("Fichier/Recents"), QVariantList{chemin, QByteArray("/b.stl")});
    Ecrit_Preference(QStringLiteral("Fichier/Rechargement_Auto"), true);
    EXPECT_TRUE(std::filesystem::is_regular_file(dossier.Chemin() / "Nubrik" / "Nubrik.conf"));

    // Another store reads the same file: what the next run of the viewer finds.
    const QSettings relu(QString::fromStdString((dossier.Chemin() / "Nubrik" / "Nubrik.conf").string()),
                         QSettings::IniFormat);
    EXPECT_TRUE(relu.value(QStringLiteral("Fichier/Rechargement_Auto")).toBool());
    const QVariantList liste = Lit_Preference(QStringLiteral("Fichier/Recents")).toList();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].toByteArray(), chemin);
    EXPECT_EQ(liste[1].toByteArray(), QByteArray("/b.stl"));

    Retire_Preference(QStringLiteral("Fichier/Recents"));
    EXPECT_FALSE(Lit_Preference(QStringLiteral("Fichier/Recents")).isValid());
    EXPECT_TRUE(Lit_Preference(QStringLiteral("Fichier/Rechargement_Auto")).toBool());
}

} // namespace
