#include "Echec.h"

#include <cerrno>
#include <exception>
#include <new>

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
    case Code_Echec::Entree_Sortie:
        return "Erreur d'entrée/sortie";
    case Code_Echec::Disque_Plein:
        return "Disque plein";
    case Code_Echec::Fin_Fichier:
        return "Tentative de lecture au-delà de la fin du fichier";
    case Code_Echec::Fichier_Introuvable:
        return "Fichier introuvable";
    case Code_Echec::Acces_Refuse:
        return "Permission refusée";
    case Code_Echec::Acces_Chemin:
        return "Erreur d'accès au chemin ou au fichier";
    case Code_Echec::Format_Fichier:
        return "Format de fichier non valide";
    }
    return "Erreur inconnue";
}

void Echoue(Code_Echec code, std::string_view detail) {
    std::string texte = Description_Echec(code);
    if (!detail.empty()) {
        texte += " : ";
        texte += detail;
    }
    throw Echec(static_cast<std::int32_t>(code), texte);
}

Code_Echec Code_Errno(int erreur) {
    switch (erreur) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return Code_Echec::Fichier_Introuvable;
    case EACCES:
    case EPERM:
    case EROFS:
        return Code_Echec::Acces_Refuse;
    case ENOSPC:
    case EDQUOT:
        return Code_Echec::Disque_Plein;
    case EISDIR:
    case ELOOP:
    case EEXIST:
    case EBUSY:
    case ETXTBSY:
    case ENXIO:
    case EINVAL:
        return Code_Echec::Acces_Chemin;
    case ENOMEM:
        return Code_Echec::Memoire;
    default:
        return Code_Echec::Entree_Sortie;
    }
}

void Echoue_Errno(int erreur, std::string_view chemin) {
    const Code_Echec code = Code_Errno(erreur);
    Echoue(code, code == Code_Echec::Memoire ? std::string_view() : chemin);
}

Echec Echec_Courant() {
    try {
        throw;
    } catch (const Echec& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Echec(static_cast<std::int32_t>(Code_Echec::Memoire), Description_Echec(Code_Echec::Memoire));
    } catch (const std::exception& e) {
        return Echec(static_cast<std::int32_t>(Code_Echec::Entree_Sortie),
                     Description_Echec(Code_Echec::Entree_Sortie) + " : " + e.what());
    }
}
