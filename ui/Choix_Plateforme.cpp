#include "ui/Choix_Plateforme.h"

#include "render/Plateforme_GL.h"
#include "render/Sonde_GL.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

// Whether Qt may choose its Wayland platform: asked for by name, or left to Qt on a session that
// has a Wayland display. Only then is the native OpenGL tried.
bool Wayland_Possible() {
    const QByteArray demande = qgetenv("QT_QPA_PLATFORM");
    if (!demande.isEmpty()) {
        return demande.startsWith("wayland");
    }
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

void Tait_Message(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

bool Choisit_Plateforme(int& argc, char** argv) {
    if (!Wayland_Possible()) {
        return true;
    }
    std::string manque;
    {
        // An application of its own for the trial, gone before the viewer's is made. What Qt says
        // of a failing trial is left unsaid: the one line below tells the outcome.
        const QtMessageHandler precedent = qInstallMessageHandler(Tait_Message);
        const QGuiApplication essai(argc, argv);
        if (!plateforme::sur_wayland()) {
            qInstallMessageHandler(precedent);
            return true;
        }
        manque = Besoin_GL_Manquant();
        qInstallMessageHandler(precedent);
    }
    if (manque.empty()) {
        return true;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(
            stderr,
            "nubrik: on Wayland %s, and there is no X server to start on instead (DISPLAY is not set)\n",
            manque.c_str());
        return false;
    }
    std::fprintf(stderr, "nubrik: on Wayland %s; starting on XWayland instead\n", manque.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}
