/*
 * Turns failures of two origins, the program's own codes and system error numbers, into Echec
 * exceptions carrying a number and a French text. The kind and the description of a system error
 * are both looked up in one table through Cherche_Errno, so they agree with each other.
 * Echec_Courant works in the other direction, from an exception already in flight to an Echec
 * value that can be kept. Apart from the constant table, nothing here is shared between calls.
 */
#include "Echec.h"

#include <cerrno>
#include <exception>
#include <new>

// The switch has no default label, which lets a compiler warn about an enumerator left without a
// text. The return after it serves values cast from a number outside the enumeration.
std::string Description_Echec(Code_Echec code) {
    switch (code) {
    case Code_Echec::Fichier_Unix:
        return "Attention Fichier Ascii UNIX";
    case Code_Echec::Argument_Invalide:
        return "Argument ou appel de procédure incorrect";
    case Code_Echec::Depassement:
        return "Dépassement de capacité";
    case Code_Echec::Memoire:
        return "Mémoire insuffisante";
    case Code_Echec::Indice:
        return "L'indice n'appartient pas à la sélection";
    case Code_Echec::Division_Zero:
        return "Division par zéro";
    case Code_Echec::Fichier_Change:
        return "Le fichier a changé pendant la lecture";
    case Code_Echec::Entree_Sortie:
        return "Erreur d'entrée/sortie";
    case Code_Echec::Fichier_Existant:
        return "Le fichier existe déjà";
    case Code_Echec::Disque_Plein:
        return "Disque plein";
    case Code_Echec::Fin_Fichier:
        return "Tentative de lecture au-delà de la fin du fichier";
    case Code_Echec::Fichier_Introuvable:
        return "Fichier introuvable";
    case Code_Echec::Trop_De_Fichiers:
        return "Trop de fichiers ouverts";
    case Code_Echec::Acces_Refuse:
        return "Permission refusée";
    case Code_Echec::Autre_Disque:
        return "Renommage impossible vers un autre système de fichiers";
    case Code_Echec::Acces_Chemin:
        return "Erreur d'accès au chemin ou au fichier";
    case Code_Echec::Format_Fichier:
        return "Format de fichier non valide";
    }
    return "Erreur inconnue";
}

// With Fichier_Introuvable and the detail "a.stl", the exception carries 53 and "Fichier
// introuvable : a.stl". An empty detail adds no separator.
void Echoue(Code_Echec code, std::string_view detail) {
    std::string texte = Description_Echec(code);
    if (!detail.empty()) {
        texte += " : ";
        texte += detail;
    }
    throw Echec(static_cast<std::int32_t>(code), texte);
}

namespace {

// One row of the table: several error numbers may share a kind, and Texte then tells them apart
// for the user.
struct Cas_Errno {
    int Erreur;
    Code_Echec Code;
    const char* Texte; // nullptr: the kind's own description
};

// Every error number a file's open, read, write, sync, link or rename can give.
constexpr Cas_Errno Table_Errno[] = {
    {ENOENT, Code_Echec::Fichier_Introuvable, nullptr},
    {ENOTDIR, Code_Echec::Fichier_Introuvable, nullptr},
    {ENAMETOOLONG, Code_Echec::Fichier_Introuvable, nullptr},
    {EACCES, Code_Echec::Acces_Refuse, nullptr},
    {EPERM, Code_Echec::Acces_Refuse, nullptr},
    {EROFS, Code_Echec::Acces_Refuse, "Système de fichiers en lecture seule"},
    {ETXTBSY, Code_Echec::Acces_Refuse, "Fichier d'un programme en cours d'exécution"},
    {ENOSPC, Code_Echec::Disque_Plein, nullptr},
    {EDQUOT, Code_Echec::Disque_Plein, "Quota d'espace disque dépassé"},
    {EFBIG, Code_Echec::Disque_Plein, "Fichier trop volumineux pour le système de fichiers"},
    {EIO, Code_Echec::Entree_Sortie, nullptr},
    {EPIPE, Code_Echec::Entree_Sortie, "Le programme qui lisait ce tube l'a fermé"},
    {ESTALE, Code_Echec::Entree_Sortie, "Fichier réseau qui n'existe plus sur le serveur"},
    {EEXIST, Code_Echec::Fichier_Existant, nullptr},
    {EMFILE, Code_Echec::Trop_De_Fichiers, nullptr},
    {ENFILE, Code_Echec::Trop_De_Fichiers, nullptr},
    {EXDEV, Code_Echec::Autre_Disque, nullptr},
    {EISDIR, Code_Echec::Acces_Chemin, nullptr},
    {ELOOP, Code_Echec::Acces_Chemin, "Trop de liens symboliques dans le chemin"},
    {EBUSY, Code_Echec::Acces_Chemin, "Fichier ou dossier occupé par le système"},
    {EAGAIN, Code_Echec::Acces_Chemin, "Fichier verrouillé par un autre programme"},
    {ENXIO, Code_Echec::Acces_Chemin, "Aucun programme ne lit ce tube, ou le périphérique est absent"},
    {ENODEV, Code_Echec::Acces_Chemin, "Périphérique absent"},
    {EINVAL, Code_Echec::Acces_Chemin, "Nom ou opération refusés par le système de fichiers"},
    {EOPNOTSUPP, Code_Echec::Acces_Chemin, "Opération non prise en charge par le système de fichiers"},
    {ENOMEM, Code_Echec::Memoire, nullptr},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or nullptr for a
// number it does not hold. The first matching row wins.
const Cas_Errno* Cherche_Errno(int erreur) {
    for (const Cas_Errno& c : Table_Errno) {
        if (c.Erreur == erreur) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

// The fallback kind must stay the same as the one Description_Errno uses, or the number and the
// text of an unknown error would disagree.
Code_Echec Code_Errno(int erreur) {
    const Cas_Errno* c = Cherche_Errno(erreur);
    return c != nullptr ? c->Code : Code_Echec::Entree_Sortie;
}

std::string Description_Errno(int erreur) {
    const Cas_Errno* c = Cherche_Errno(erreur);
    if (c == nullptr) {
        // The number is kept in the text because the fallback kind no longer identifies the error:
        // 999 gives "Erreur d'entrée/sortie (erreur système 999)".
        return Description_Echec(Code_Echec::Entree_Sortie) + " (erreur système " + std::to_string(erreur) +
               ")";
    }
    return c->Texte != nullptr ? std::string(c->Texte) : Description_Echec(c->Code);
}

// The error number comes as an argument rather than from errno, which the string building done
// here could overwrite.
void Echoue_Errno(int erreur, std::string_view chemin) {
    const Code_Echec code = Code_Errno(erreur);
    std::string texte = Description_Errno(erreur);
    // A memory failure does not concern the file, so its text stays "Mémoire insuffisante" even
    // when a path is given.
    if (code != Code_Echec::Memoire && !chemin.empty()) {
        texte += " : ";
        texte += chemin;
    }
    throw Echec(static_cast<std::int32_t>(code), texte);
}

Echec Echec_Courant() {
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type.
        // With none being handled, this statement ends the program through std::terminate.
        throw;
    } catch (const Echec& e) {
        // This handler must come before the one for std::exception, from which Echec derives;
        // otherwise the original number would be replaced by 57. The copy returned outlives the
        // handler.
        return e;
    } catch (const std::bad_alloc&) {
        return Echec(static_cast<std::int32_t>(Code_Echec::Memoire), Description_Echec(Code_Echec::Memoire));
    } catch (const std::exception& e) {
        // The original message is kept after the standard description, so the cause can still be
        // read.
        return Echec(static_cast<std::int32_t>(Code_Echec::Entree_Sortie),
                     Description_Echec(Code_Echec::Entree_Sortie) + " : " + e.what());
    }
}
