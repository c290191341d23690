#include "ui/Choix_Plateforme.h"

#include "render/Plateforme_GL.h"
#include "render/Sonde_GL.h"

#include <QByteArray>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Whether Qt may choose its Wayland platform: asked for by name, or left to Qt on a session that
// has a Wayland display.
bool Wayland_Possible() {
    const QByteArray demande = qgetenv("QT_QPA_PLATFORM");
    if (!demande.isEmpty()) {
        return demande.startsWith("wayland");
    }
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

void Tait_Message(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

std::unique_ptr<QApplication> Cree_Application(int& argc, char** argv) {
    // QApplication takes its own options out of argv: a second application needs them again.
    const std::vector<char*> arguments(argv, argv + argc + 1);
    const int nombre = argc;

    if (!Wayland_Possible()) {
        return std::make_unique<QApplication>(argc, argv);
    }
    // What Qt says while the native OpenGL is tried is left unsaid: the one line below tells the
    // outcome. The trial is one small context on the application's own display, which the view's
    // context then shares, so a Wayland start pays little for it.
    const QtMessageHandler precedent = qInstallMessageHandler(Tait_Message);
    auto application = std::make_unique<QApplication>(argc, argv);
    const std::string manque = plateforme::sur_wayland() ? Besoin_GL_Manquant() : std::string();
    qInstallMessageHandler(precedent);
    if (manque.empty()) {
        return application;
    }
    application.reset();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(
            stderr,
            "nubrik: on Wayland %s, and there is no X server to start on instead (DISPLAY is not set)\n",
            manque.c_str());
        return nullptr;
    }
    std::fprintf(stderr, "nubrik: on Wayland %s; starting on XWayland instead\n", manque.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (int i = 0; i <= nombre; ++i) {
        argv[i] = arguments[static_cast<std::size_t>(i)];
    }
    argc = nombre;
    return std::make_unique<QApplication>(argc, argv);
}
