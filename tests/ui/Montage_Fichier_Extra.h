#pragma once
// The fixture of the suites of the "&Fichier" menu's added commands: the window of Montage_Fenetre
// with a settings store emptied before and after each test, every file the window reads recorded,
// the added items found by name, keys pressed where the user's keyboard sends them, and the window
// made again as the next run of the viewer would make it.

#include "tests/ui/Montage_Fenetre.h"

#include "tests/support/Attente.h"
#include "ui/Demarrage.h"

#include <QAction>
#include <QGuiApplication>
#include <QSettings>

#include <stdexcept>
#include <string>
#include <vector>

class Montage_Fichier_Extra : public Montage_Fenetre {
  protected:
    void SetUp() override {
        Efface_Preferences();
        Montage_Fenetre::SetUp();
        Ecoute();
    }

    void TearDown() override {
        Montage_Fenetre::TearDown();
        Efface_Preferences();
    }

    static void Efface_Preferences() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Nubrik"),
                  QStringLiteral("Nubrik"))
            .clear();
    }

    // An added item of the window, by its object name; the test fails when there is none.
    QAction& Action(const char* nom) {
        auto* action = fenetre->findChild<QAction*>(QString::fromLatin1(nom));
        if (action == nullptr) {
            throw std::runtime_error(std::string("no item ") + nom);
        }
        return *action;
    }

    // A key pressed as the keyboard sends it: to the view's surface when it has the focus, else to
    // the focused control, else to the window.
    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        if (QGuiApplication::focusWindow() == &Surface()) {
            QTest::keyClick(&Surface(), touche, modificateurs);
        } else {
            QWidget* cible =
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : fenetre.get();
            QTest::keyClick(cible, touche, modificateurs);
        }
    }

    // The window closed and made again as the next run of the viewer makes it, given `fichier` on
    // its command line ("" for none); waits until that file is read.
    void Relance(const std::string& fichier = {}) {
        fenetre.reset();
        Etat_De_Depart();
        lectures.clear();
        fenetre = std::make_unique<FrmVisu>();
        Ecoute();
        Demarre_Visionneuse(*fenetre, fichier);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        if (!fichier.empty()) {
            ATTEND_QUE(!lectures.empty());
        }
        Attend_Calme();
    }

    // A file read by the window: its name, whether the reader failed, the bounding box then.
    struct Lecture {
        std::string Nom;
        bool Echec = false;
        Point3D Min, Max;
    };
    std::vector<Lecture> lectures;

  private:
    void Ecoute() {
        QObject::connect(fenetre.get(), &FrmVisu::fichier_lu, fenetre.get(),
                         [this](const std::string& nom, bool echec) {
                             lectures.push_back({nom, echec, Enc_Min, Enc_Max});
                         });
    }
};
