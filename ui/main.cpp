// The viewer: the one window, loaded, shown and run until it is unloaded.

#include "render/Dialogues_Plateforme.h"
#include "ui/Dialogues_Qt.h"
#include "ui/FrmVisu.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Mesa's threaded dispatch doubles the cost of immediate mode; it must be off before any GL.
    qputenv("mesa_glthread", "false");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nubrik"));

    Dialogues_Qt dialogues;
    plateforme::installe_dialogues(&dialogues);

    int code = 0;
    {
        FrmVisu fenetre;
        fenetre.Form_Load();
        fenetre.show();
        // Without a window manager the window would stay inactive and its access keys do nothing.
        fenetre.activateWindow();
        code = QApplication::exec();
    }
    plateforme::installe_dialogues(nullptr);
    return code;
}
