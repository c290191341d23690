/*
 * Plays the source side of an XDND drag and drop over its own X connection, so that a target
 * window receives real X events. Depose runs the exchange in protocol order: it claims the
 * selection, sends enter and position, waits for the status, then drops or leaves. A background
 * thread running Sert reads the connection meanwhile, queues client messages for Attend and serves
 * the dragged list when the target requests it. The queue and the list are shared by both threads
 * under verrou_.
 */
#include "tests/ui/Source_Xdnd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t Version_Xdnd = 5;

// xcb replies and events are allocated with malloc, so the pointer must release them with free,
// not delete. A null reply is kept as null for the caller to test.
template <class T> std::unique_ptr<T, decltype(&std::free)> Reponse(T* r) {
    return {r, &std::free};
}

} // namespace

Source_Xdnd::Source_Xdnd() {
    connexion_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connexion_) != 0) {
        throw std::runtime_error("no X display for the drag source");
    }
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data;
    fenetre_ = xcb_generate_id(connexion_);
    // An input-only window draws nothing; it serves as the drag's source identity and receives the
    // target's messages.
    xcb_create_window(connexion_, XCB_COPY_FROM_PARENT, fenetre_, ecran->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    liste_ = Atome("text/uri-list");
    xcb_flush(connexion_);
    // The thread starts last because Sert uses connexion_ and reads liste_ without the lock.
    serveur_ = std::thread([this] { Sert(); });
}

Source_Xdnd::~Source_Xdnd() {
    arret_ = true;
    // Joining first keeps Sert from using the connection after it is closed.
    serveur_.join();
    xcb_destroy_window(connexion_, fenetre_);
    xcb_disconnect(connexion_);
}

std::uint32_t Source_Xdnd::Atome(const char* nom) {
    auto r = Reponse(xcb_intern_atom_reply(
        connexion_, xcb_intern_atom(connexion_, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom),
        nullptr));
    // The intern request creates a name that does not exist yet, so XCB_ATOM_NONE here means that
    // the request got no reply.
    return r ? r->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

std::string Source_Xdnd::Nom_Atome(std::uint32_t atome) {
    auto r = Reponse(xcb_get_atom_name_reply(connexion_, xcb_get_atom_name(connexion_, atome), nullptr));
    if (!r) {
        return {};
    }
    // The name in the reply is not null-terminated, hence the explicit length.
    return std::string(xcb_get_atom_name_name(r.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(r.get())));
}

void Source_Xdnd::Envoie(std::uint32_t cible, std::uint32_t type, std::uint32_t d0, std::uint32_t d1,
                         std::uint32_t d2, std::uint32_t d3, std::uint32_t d4) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = cible;
    message.type = type;
    const std::uint32_t donnees[5] = {d0, d1, d2, d3, d4};
    std::memcpy(message.data.data32, donnees, sizeof donnees);
    // With an empty event mask, the X server delivers the event to the client that created the
    // target window.
    xcb_send_event(connexion_, 0, cible, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connexion_);
}

void Source_Xdnd::Sert() {
    while (!arret_) {
        // Polling rather than blocking lets the loop notice arret_ even when no event arrives.
        auto evenement = Reponse(xcb_poll_for_event(connexion_));
        if (!evenement) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // The top bit marks events sent by another client: 161 (0x80 + 33) becomes 33, a client
        // message.
        const auto sorte = evenement->response_type & 0x7F;
        if (sorte == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(evenement.get());
            Message m{message->type, {}};
            std::memcpy(m.Donnees, message->data.data32, sizeof m.Donnees);
            const std::lock_guard garde(verrou_);
            messages_.push_back(m);
        } else if (sorte == XCB_SELECTION_REQUEST) {
            // The target asks for the dragged data: the list goes into the property it names.
            const auto* demande = reinterpret_cast<const xcb_selection_request_event_t*>(evenement.get());
            xcb_selection_notify_event_t reponse{};
            reponse.response_type = XCB_SELECTION_NOTIFY;
            reponse.time = demande->time;
            reponse.requestor = demande->requestor;
            reponse.selection = demande->selection;
            reponse.target = demande->target;
            // A property left at NONE tells the requestor that the conversion was refused, as for
            // a type other than liste_.
            reponse.property = XCB_ATOM_NONE;
            if (demande->target == liste_) {
                const std::lock_guard garde(verrou_);
                xcb_change_property(connexion_, XCB_PROP_MODE_REPLACE, demande->requestor, demande->property,
                                    liste_, 8, static_cast<std::uint32_t>(uri_list_.size()),
                                    uri_list_.constData());
                reponse.property = demande->property;
            }
            xcb_send_event(connexion_, 0, demande->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&reponse));
            xcb_flush(connexion_);
        }
    }
}

// Takes queued messages in order, discarding other types, until one matches or five seconds pass.
// Qt events are processed before the lock is taken, so a target living in this process can answer
// and its handlers never run under verrou_.
bool Source_Xdnd::Attend(std::uint32_t type, std::uint32_t (&donnees)[5]) {
    QDeadlineTimer fin(5000);
    while (!fin.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::lock_guard garde(verrou_);
        while (!messages_.empty()) {
            const Message m = messages_.front();
            messages_.pop_front();
            if (m.Type == type) {
                std::memcpy(donnees, m.Donnees, sizeof donnees);
                return true;
            }
        }
    }
    return false;
}

Source_Xdnd::Issue Source_Xdnd::Depose(std::uint32_t cible, int x, int y, const QByteArray& uri_list) {
    {
        const std::lock_guard garde(verrou_);
        uri_list_ = uri_list;
        // Answers left from an earlier drop must not pass for answers to this one.
        messages_.clear();
    }
    const std::uint32_t copie = Atome("XdndActionCopy");
    // Ownership comes before the first message, since the target may ask for the data as soon as
    // it knows of the drag.
    xcb_set_selection_owner(connexion_, fenetre_, Atome("XdndSelection"), XCB_CURRENT_TIME);
    // The protocol version sits in the top byte: 5 << 24 is 0x05000000. The clear low bit says
    // that the types are listed in the message itself.
    Envoie(cible, Atome("XdndEnter"), fenetre_, Version_Xdnd << 24, liste_, 0, 0);
    Envoie(cible, Atome("XdndPosition"), fenetre_, 0,
           (static_cast<std::uint32_t>(x) << 16) | static_cast<std::uint32_t>(y), XCB_CURRENT_TIME, copie);

    Issue issue;
    std::uint32_t d[5] = {};
    issue.Statut_Recu = Attend(Atome("XdndStatus"), d);
    // Bit 0 of the second word is the target's acceptance; without it, or without any status, the
    // drag ends with a leave instead of a drop.
    issue.Entree_Acceptee = issue.Statut_Recu && (d[1] & 1U) != 0;
    if (!issue.Entree_Acceptee) {
        Envoie(cible, Atome("XdndLeave"), fenetre_, 0, 0, 0, 0);
        return issue;
    }
    Envoie(cible, Atome("XdndDrop"), fenetre_, 0, XCB_CURRENT_TIME, 0, 0);
    issue.Fin_Recue = Attend(Atome("XdndFinished"), d);
    issue.Depot_Accepte = issue.Fin_Recue && (d[1] & 1U) != 0;
    issue.Action = d[2] != 0 ? Nom_Atome(d[2]) : std::string();
    return issue;
}
