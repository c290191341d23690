#pragma once
// The one way a failure travels: an exception carrying a number and a French description.
// Numbers follow the classic runtime numbering so that a user who reports "Error #6" is understood.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

enum class Code_Echec : std::int32_t {
    Fichier_Unix = 0,         // LF-only ASCII file, detected by the reader
    Argument_Invalide = 5,    // square root of a negative number, NaN result, bad argument
    Depassement = 6,          // overflow of an integer conversion or of a 64-bit float
    Memoire = 7,              // memory exhausted
    Indice = 9,               // index outside an array
    Division_Zero = 11,       // division by zero
    Fichier_Introuvable = 53, // missing file or folder
    Fichier_Change = 56,      // a file whose size or modification time changed while it was read
    Entree_Sortie = 57,       // device input/output error
    Fichier_Existant = 58,    // a file already exists under that name
    Disque_Plein = 61,        // no space left on the device
    Fin_Fichier = 62,         // reading past the end of a file
    Trop_De_Fichiers = 67,    // the process or the system has too many files open
    Acces_Refuse = 70,        // no permission
    Autre_Disque = 74,        // renaming to another filesystem
    Acces_Chemin = 75,        // path exists but cannot be used as asked (a folder, ...)
    Format_Fichier = 321,     // a file that breaks its own format (binary STL: size, count, values)
};

class Echec : public std::runtime_error {
  public:
    Echec(std::int32_t numero, const std::string& description)
        : std::runtime_error(description), Numero(numero) {}
    std::int32_t Numero;
    std::string_view Description() const noexcept { return what(); }
};

// The standard description of a failure kind, in French.
std::string Description_Echec(Code_Echec code);

// Throws the failure of that kind; `detail` (a file name, say) is appended to the description.
[[noreturn]] void Echoue(Code_Echec code, std::string_view detail = {});

// The one table of system error numbers, for the reader's every step and the writer's: the failure
// kind of an error number and its description, the kind's own or one that says more ("Système de
// fichiers en lecture seule" for EROFS, a permission failure). ENOENT, ENOTDIR and ENAMETOOLONG say
// alike that no file exists at the path (a missing file or folder, a folder that is a file, a name
// no file can have). An error number the table does not hold is an input/output failure, its
// description giving the number.
Code_Echec Code_Errno(int erreur);
std::string Description_Errno(int erreur);

// Throws the failure of that error number, naming the path (except for memory exhausted).
[[noreturn]] void Echoue_Errno(int erreur, std::string_view chemin);

// Turns the exception being handled into an Echec: an Echec stays as it is, std::bad_alloc becomes
// the memory failure, anything else an input/output failure. Call only inside a catch block.
Echec Echec_Courant();
