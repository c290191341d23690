// Entry point of the Wayland suite: a weston of its own started first, with --compositeur=
//   sans-ecran  its headless backend, the viewer on Qt's wayland platform;
//   imbrique    its X11 backend over the X server of DISPLAY, whose pointer the tests move;
//   repli       its headless backend with no EGL for Wayland clients, the platform then chosen as
//               the viewer chooses it (XWayland being the X server of DISPLAY).
// When weston cannot start at all, every test is skipped and says why.

#include "tests/wayland/Compositeur.h"
#include "tests/wayland/Session_Essai.h"
#include "ui/Choix_Plateforme.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// As in the other display suites: the system libraries' reports suppressed, no leak check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:suppressions=" NUBRIK_ASAN_SUPPRESSIONS;
}
#endif

Session_Essai& Session() {
    static Session_Essai session;
    return session;
}

namespace {

// Makes the viewer's application with its standard error written to a file, and gives what it wrote.
std::string Cree_Application_Ecoute(int& argc, char** argv, std::unique_ptr<QApplication>& application) {
    std::FILE* fichier = std::tmpfile();
    std::fflush(stderr);
    const int ancien = ::dup(2);
    ::dup2(::fileno(fichier), 2);
    application = Cree_Application(argc, argv);
    std::fflush(stderr);
    ::dup2(ancien, 2);
    ::close(ancien);
    std::string texte;
    std::rewind(fichier);
    for (int c = std::fgetc(fichier); c != EOF; c = std::fgetc(fichier)) {
        texte += static_cast<char>(c);
    }
    std::fclose(fichier);
    return texte;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string_view mode = "sans-ecran";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, 14) == "--compositeur=") {
            mode = argument.substr(14);
        }
    }

    Compositeur compositeur;
    Session().Saut = compositeur.Demarre(mode == "imbrique" ? Compositeur::Genre::Imbrique
                                                            : Compositeur::Genre::Sans_Ecran);
    if (mode == "repli" && Session().Saut.empty() && qEnvironmentVariableIsEmpty("DISPLAY")) {
        Session().Saut = "no X server to fall back on (DISPLAY is not set)";
    }
    if (!Session().Saut.empty()) {
        // The tests only say why they are skipped; they need no window system for that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        compositeur.Designe();
        qputenv("QT_QPA_PLATFORM", "wayland");
        if (mode == "repli") {
            // The vendor library that gives EGL to Wayland clients is nowhere: Qt's Wayland client
            // has no OpenGL at all, as on a compositor or driver without it.
            qputenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl-vendor.json");
        }
    }
    // The settings the window keeps go to a scratch folder of this run, never to the user's own.
    const QTemporaryDir reglages;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(reglages.path()));
    int code = 0;
    {
        std::unique_ptr<QApplication> application;
        if (mode == "repli" && Session().Saut.empty()) {
            Session().Erreurs_Choix = Cree_Application_Ecoute(argc, argv, application);
        } else {
            application = std::make_unique<QApplication>(argc, argv);
        }
        code = RUN_ALL_TESTS();
    }
    compositeur.Arrete();
    return code;
}
