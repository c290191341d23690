// The viewer run as a user starts it, as a process of its own on the test's display: it shows the
// part of the file it is given, closes when the window manager asks it to, and writes nothing on
// its standard error on the way (no line from Qt or from the GL driver at each start).
// NUBRIK_LANCEMENT names another program to run the same way: the package's install check runs
// the viewer installed from the package through it.

#include "tests/support/Dossier_Temporaire.h"
#include "tests/ui/Montage_Fenetre.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A connection of the test's own to the display, to find and close another client's window.
class Client_X {
  public:
    Client_X() : connexion_(xcb_connect(nullptr, nullptr)) {}
    ~Client_X() { xcb_disconnect(connexion_); }
    Client_X(const Client_X&) = delete;
    Client_X& operator=(const Client_X&) = delete;

    bool Ouvert() const { return xcb_connection_has_error(connexion_) == 0; }

    // The viewable top-level window of process `pid` whose title is `titre`; 0 when none yet.
    std::uint32_t Fenetre_De(std::int64_t pid, const std::string& titre) {
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data->root;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> arbre(
            xcb_query_tree_reply(connexion_, xcb_query_tree(connexion_, racine), nullptr), &std::free);
        if (!arbre) {
            return 0;
        }
        const xcb_window_t* enfants = xcb_query_tree_children(arbre.get());
        for (int i = 0; i < xcb_query_tree_children_length(arbre.get()); ++i) {
            const xcb_window_t w = enfants[i];
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributs(
                xcb_get_window_attributes_reply(connexion_, xcb_get_window_attributes(connexion_, w),
                                                nullptr),
                &std::free);
            if (attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE && Pid(w) == pid &&
                Propriete(w, "_NET_WM_NAME") == titre) {
                return w;
            }
        }
        return 0;
    }

    // Asks the window to close, as a window manager's close button does.
    void Demande_Fermeture(std::uint32_t fenetre) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = fenetre;
        message.type = Atome("WM_PROTOCOLS");
        message.data.data32[0] = Atome("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connexion_, 0, fenetre, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connexion_);
    }

  private:
    xcb_atom_t Atome(const char* nom) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(
                connexion_, xcb_intern_atom(connexion_, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom),
                nullptr),
            &std::free);
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // The process that owns the window, as it says in _NET_WM_PID (a 32-bit cardinal); -1 when unsaid.
    std::int64_t Pid(xcb_window_t fenetre) {
        const std::string octets = Propriete(fenetre, "_NET_WM_PID");
        std::uint32_t pid = 0;
        if (octets.size() != sizeof pid) {
            return -1;
        }
        std::memcpy(&pid, octets.data(), sizeof pid);
        return pid;
    }
    // The bytes of the property `nom` of `fenetre`, whatever its type; empty when it has none.
    std::string Propriete(xcb_window_t fenetre, const char* nom) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(
                connexion_,
                xcb_get_property(connexion_, 0, fenetre, Atome(nom), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr),
            &std::free);
        if (!r) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
    }

    xcb_connection_t* connexion_;
};

// Pixels of the image in the lit part colour.
int Pixels_Piece(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            n += Teinte_Piece(Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                  static_cast<std::uint8_t>(qBlue(p))})
                     ? 1
                     : 0;
        }
    }
    return n;
}

} // namespace

TEST(Lancement, LaPieceSAfficheEtRienNEstEcritSurLaSortieDErreur) {
    Client_X x;
    ASSERT_TRUE(x.Ouvert());
    const Dossier_Temporaire dossier;
    // As a desktop session starts it: Qt's runtime folder exists (without it Qt says so on the
    // standard error), and nothing of the test's own environment is set for Mesa.
    const std::filesystem::path execution = dossier.Chemin() / "execution";
    std::filesystem::create_directory(execution);
    std::filesystem::permissions(execution, std::filesystem::perms::owner_all);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(execution.string()));
    environnement.remove(QStringLiteral("mesa_glthread"));
    // The sanitized viewer with the display suites' own settings: the reports that the system
    // libraries raise suppressed, and no leak check at exit (see the display suites' entry point).
    environnement.insert(QStringLiteral("ASAN_OPTIONS"),
                         environnement.value(QStringLiteral("ASAN_OPTIONS")) +
                             QStringLiteral(":detect_leaks=0:suppressions=" NUBRIK_ASAN_SUPPRESSIONS));

    QProcess viewer;
    viewer.setProcessEnvironment(environnement);
    viewer.setWorkingDirectory(QString::fromStdString(dossier.Chemin().string()));
    const QString programme = qEnvironmentVariable("NUBRIK_LANCEMENT", QStringLiteral(NUBRIK_VISIONNEUSE));
    viewer.start(programme, {QStringLiteral(NUBRIK_ECHANTILLONS "/engrenage.stl")});
    ASSERT_TRUE(viewer.waitForStarted());

    // Its window, and in it the part, within a minute (the sanitized build starts slowly).
    std::uint32_t fenetre = 0;
    int piece = 0;
    for (int i = 0; i < 600 && piece < 1000 && viewer.state() == QProcess::Running; ++i) {
        QTest::qWait(100);
        if (fenetre == 0) {
            // The caption names the file once it is read.
            fenetre = x.Fenetre_De(viewer.processId(), "engrenage.stl - Nubrik OpenGL By Ostrel");
        }
        if (fenetre != 0) {
            piece = Pixels_Piece(QGuiApplication::primaryScreen()->grabWindow(fenetre).toImage());
        }
    }
    EXPECT_NE(fenetre, 0U) << "no viewable window of the viewer";
    EXPECT_GE(piece, 1000) << "the gear was not drawn";

    if (fenetre != 0) {
        x.Demande_Fermeture(fenetre);
    }
    const bool fini = viewer.waitForFinished(30000);
    if (!fini) {
        viewer.kill();
        viewer.waitForFinished();
    }
    EXPECT_TRUE(fini) << "the viewer did not close when asked";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    EXPECT_EQ(viewer.readAllStandardError().toStdString(), "");
}
