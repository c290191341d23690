#pragma once
// Reads a text file line by line in large blocks, with no copy of the whole file and no allocation
// per line. A line ends at a CR or at a CR LF; an LF alone stays in the line, or, when asked, ends
// it too (a file then reads as it would with a CR LF for each LF alone); a last line without an end
// mark is a line too. A file of more than one block is read ahead on a helper thread, so
// that the copy out of the page cache runs beside the parsing.
//
// A line of at most Longueur_Max characters is returned whole, as a view into the block buffer
// (valid until the next read). In memory the view is followed by its CR (or the LF that ended it),
// or by a NUL for the last line, and the 16 bytes from its end are readable, so that numbers and words can be
// looked for in it without bounds checks. A longer line can never be cut as a text (the cuts fail on it), so
// it is not held: it is streamed through, and only the words the STL reader looks for are noted, together
// with whatever an optional listener (the header cleaner) takes from it.

#include "model/Lecture_Rapide/Fichier_Lecture.h"
#include "model/Lecture_Rapide/Lecture_Anticipee.h"
#include "model/Lecture_Rapide/Recherche_Mot.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The words that give an STL line its role.
enum class Mot : unsigned {
    Solid = 1u << 0,        // "solid"
    Facet_Normal = 1u << 1, // "facet normal"
    Outer_Loop = 1u << 2,   // "outer loop"
    Normal = 1u << 3,       // "normal"
    Vertex = 1u << 4,       // "vertex"
};

constexpr std::string_view Texte_Mot(Mot mot) {
    switch (mot) {
    case Mot::Solid:
        return "solid";
    case Mot::Facet_Normal:
        return "facet normal";
    case Mot::Outer_Loop:
        return "outer loop";
    case Mot::Normal:
        return "normal";
    case Mot::Vertex:
        return "vertex";
    }
    return {};
}

class Ligne_Lue {
  public:
    static constexpr std::size_t Longueur_Max = 32767;

    // More than Longueur_Max characters: the text is not held.
    bool Longue() const { return longue_; }
    // The whole line; empty for a long line.
    std::string_view Texte() const { return texte_; }
    // Whether the line contains the word, exactly as written.
    bool Contient(Mot mot) const {
        if (longue_) {
            return (mots_ & static_cast<unsigned>(mot)) != 0;
        }
        return Contient_Mot(texte_, Texte_Mot(mot));
    }

  private:
    // Made by the reader only: a short line's text lies in its buffer.
    friend class Lecteur_Lignes;
    static Ligne_Lue Courte(std::string_view texte) { return Ligne_Lue(texte, false, 0); }
    static Ligne_Lue Longue(unsigned mots) { return Ligne_Lue({}, true, mots); }
    Ligne_Lue(std::string_view texte, bool longue, unsigned mots)
        : texte_(texte), longue_(longue), mots_(mots) {}
    std::string_view texte_;
    bool longue_;
    unsigned mots_;
};

// Receives a line piece by piece, in order (the whole line in one piece when it is short).
class Ecoute_Ligne {
  public:
    virtual void Morceau(std::string_view morceau) = 0;

  protected:
    ~Ecoute_Ligne() = default;
};

// Where lines end: at a CR or a CR LF only, or also at an LF alone.
enum class Fins_Ligne { CR, CR_Ou_LF };

class Lecteur_Lignes {
  public:
    static constexpr std::size_t Bloc_Standard = std::size_t{1} << 20;
    // From this block size on, a file of more than one block is read ahead on a helper thread.
    static constexpr std::size_t Bloc_Anticipe = std::size_t{256} << 10;

    // Reads the opened file from its start; it is closed with the reader.
    explicit Lecteur_Lignes(Fichier_Lecture fichier, std::size_t taille_bloc = Bloc_Standard,
                            Fins_Ligne fins = Fins_Ligne::CR);
    ~Lecteur_Lignes();
    Lecteur_Lignes(const Lecteur_Lignes&) = delete;
    Lecteur_Lignes& operator=(const Lecteur_Lignes&) = delete;

    // The file's size when it was opened.
    std::uint64_t Taille() const { return fichier_.Taille(); }
    const Fichier_Lecture& Fichier() const { return fichier_; }
    // True when no character is left to read.
    bool Fin();
    // Reads the next line; at the end of the file, the failure "reading past the end".
    Ligne_Lue Lit(Ecoute_Ligne* ecoute = nullptr);
    // Closes the file (also done by the destructor).
    void Ferme();
    // The file offset of the next line, once Fin() has said that one is left.
    std::uint64_t Position() const { return position_fin_ - (fin_ - debut_); }
    // Goes on reading from the line that starts at `position` (after a line end, at or past
    // Position()), as though the lines before it had been read. Reading ahead, if any, stops.
    void Saute_A(std::uint64_t position);

  private:
    // Resolves an LF that may follow a CR ending the previous block; false at the end of the file.
    bool Donnees_Disponibles();
    // Keeps the unread characters at the front of the buffer and reads a block after them.
    void Remplit();
    // The same with a block read ahead into the other buffer: the unread characters are put just
    // before it, and the buffers change places.
    void Remplit_Anticipe();
    // Lit for one kind of line ends, so that each reads its lines with no test of the kind.
    template <bool Avec_LF> [[gnu::always_inline]] Ligne_Lue Lit_Selon(Ecoute_Ligne* ecoute);
    // Streams a line longer than the buffer holds, noting its words.
    Ligne_Lue Lit_Longue(Ecoute_Ligne* ecoute);
    // The first line end in [debut, fin), or nullptr.
    const char* Cherche_Fin(const char* debut, const char* fin) const;
    // Moves past the line end at `position`: a CR and the LF right after it, or an LF alone.
    template <bool Avec_LF> void Passe_Fin(std::size_t position) {
        if (!Avec_LF || tampon_[position] == '\r') {
            Passe_Fin_De_Ligne(position);
        } else {
            debut_ = position + 1;
        }
    }
    // Moves past the CR at `cr` and the LF right after it; an LF in the next block is skipped later.
    void Passe_Fin_De_Ligne(std::size_t cr) {
        debut_ = cr + 1;
        if (debut_ < fin_) {
            if (tampon_[debut_] == '\n') {
                ++debut_;
            }
        } else {
            lf_possible_ = true;
        }
    }

    Fichier_Lecture fichier_;
    Fins_Ligne fins_;
    std::size_t taille_bloc_;
    std::size_t capacite_;
    std::unique_ptr<char[]> tampon_;
    std::unique_ptr<char[]> suivant_; // read ahead into, from Tete on, when reading ahead
    std::unique_ptr<Lecture_Anticipee> anticipee_;
    std::size_t debut_ = 0; // first unread character
    std::size_t fin_ = 0;   // one past the last character read from the file
    bool fin_fichier_ = false;
    std::uint64_t position_fin_ = 0; // the file offset of the character at fin_
    bool lf_possible_ = false;       // the last line ended with a CR that was the last character read
};
