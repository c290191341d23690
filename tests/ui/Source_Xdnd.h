#pragma once
// A drag source as a file manager is one: another client of the X display, on a connection of its
// own, speaking the XDND protocol to a target window and serving the dragged file list from its
// selection. The selection is served from a thread of its own: the target asks for the data from
// inside its drop handler, on the test's thread, and waits for it there. The test's Qt event loop
// runs while the source waits for the target's answers.

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct xcb_connection_t;

class Source_Xdnd {
  public:
    // Opens its own connection to the display Qt uses.
    Source_Xdnd();
    ~Source_Xdnd();
    Source_Xdnd(const Source_Xdnd&) = delete;
    Source_Xdnd& operator=(const Source_Xdnd&) = delete;

    struct Issue {
        bool Statut_Recu = false; // the target answered the position
        bool Entree_Acceptee = false;
        bool Fin_Recue = false; // the target said it was done with the drop
        bool Depot_Accepte = false;
        std::string Action; // the action the target performed, as an atom name
    };
    // Drags `uri_list` (text/uri-list) from a copy-proposing source onto the X window `cible` at the
    // root position (x, y), then drops it there.
    Issue Depose(std::uint32_t cible, int x, int y, const QByteArray& uri_list);

  private:
    std::uint32_t Atome(const char* nom);
    std::string Nom_Atome(std::uint32_t atome);
    void Envoie(std::uint32_t cible, std::uint32_t type, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2,
                std::uint32_t d3, std::uint32_t d4);
    // Runs Qt's events until the target sends a client message of `type`, or the wait ends; gives
    // its five data words.
    bool Attend(std::uint32_t type, std::uint32_t (&donnees)[5]);
    // The thread: answers the selection requests, queues the client messages.
    void Sert();

    struct Message {
        std::uint32_t Type;
        std::uint32_t Donnees[5];
    };

    xcb_connection_t* connexion_ = nullptr;
    std::uint32_t fenetre_ = 0;
    std::uint32_t liste_ = 0; // the atom text/uri-list
    std::mutex verrou_;
    QByteArray uri_list_;
    std::deque<Message> messages_;
    std::atomic<bool> arret_{false};
    std::thread serveur_;
};
