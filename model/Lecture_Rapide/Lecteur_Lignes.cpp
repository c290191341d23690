#include "model/Lecture_Rapide/Lecteur_Lignes.h"

#include "geometry/Echec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr Mot Tous_Mots[] = {Mot::Solid, Mot::Facet_Normal, Mot::Outer_Loop, Mot::Normal, Mot::Vertex};
constexpr std::size_t Mot_Le_Plus_Long = 12; // "facet normal"

// Notes which words occur in a line given piece by piece, also across the pieces.
class Recherche_Mots {
  public:
    void Ajoute(std::string_view morceau) {
        if (morceau.empty()) {
            return;
        }
        if (queue_taille_ > 0) {
            // A word split between the pieces lies within the last characters of the one and the
            // first of the other.
            char jonction[2 * (Mot_Le_Plus_Long - 1)];
            const std::size_t tete = std::min(morceau.size(), Mot_Le_Plus_Long - 1);
            std::memcpy(jonction, queue_, queue_taille_);
            std::memcpy(jonction + queue_taille_, morceau.data(), tete);
            Cherche({jonction, queue_taille_ + tete});
        }
        Cherche(morceau);
        // Keep the last characters of the line so far.
        if (morceau.size() >= Mot_Le_Plus_Long - 1) {
            queue_taille_ = Mot_Le_Plus_Long - 1;
            std::memcpy(queue_, morceau.data() + morceau.size() - queue_taille_, queue_taille_);
        } else {
            const std::size_t garde = std::min(queue_taille_, Mot_Le_Plus_Long - 1 - morceau.size());
            std::memmove(queue_, queue_ + queue_taille_ - garde, garde);
            std::memcpy(queue_ + garde, morceau.data(), morceau.size());
            queue_taille_ = garde + morceau.size();
        }
    }

    unsigned Trouves() const { return trouves_; }

  private:
    void Cherche(std::string_view texte) {
        for (Mot mot : Tous_Mots) {
            const auto bit = static_cast<unsigned>(mot);
            if ((trouves_ & bit) == 0 && texte.find(Texte_Mot(mot)) != std::string_view::npos) {
                trouves_ |= bit;
            }
        }
    }

    unsigned trouves_ = 0;
    char queue_[Mot_Le_Plus_Long - 1] = {};
    std::size_t queue_taille_ = 0;
};

// Room after the characters read, so that the search for a CR may read whole 16-byte groups.
constexpr std::size_t Marge = 16;
// When reading ahead, a block is read after this much room, which takes the unread start of a
// line (never more than Longueur_Max characters) in front of it.
constexpr std::size_t Tete = Ligne_Lue::Longueur_Max + 1;

// The first CR in [debut, fin), or the first CR or LF when `Avec_LF`; nullptr when there is none.
// Lines are short, so an inline search beats a call to memchr; it may read up to 15 bytes past
// `fin`, inside the buffer's margin, and ignores them.
template <bool Avec_LF> inline const char* Cherche_Fin_Ligne(const char* debut, const char* fin) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    [[maybe_unused]] const __m128i lf = _mm_set1_epi8('\n');
    for (const char* p = debut; p < fin; p += 16) {
        const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i fins = _mm_cmpeq_epi8(octets, cr);
        if constexpr (Avec_LF) {
            fins = _mm_or_si128(fins, _mm_cmpeq_epi8(octets, lf));
        }
        const auto masque = static_cast<unsigned>(_mm_movemask_epi8(fins));
        if (masque != 0) {
            const char* trouve = p + __builtin_ctz(masque);
            return trouve < fin ? trouve : nullptr;
        }
    }
    return nullptr;
#else
    if constexpr (Avec_LF) {
        for (const char* p = debut; p < fin; ++p) {
            if (*p == '\r' || *p == '\n') {
                return p;
            }
        }
        return nullptr;
    } else {
        return static_cast<const char*>(std::memchr(debut, '\r', static_cast<std::size_t>(fin - debut)));
    }
#endif
}

} // namespace

Lecteur_Lignes::Lecteur_Lignes(Fichier_Lecture fichier, std::size_t taille_bloc, Fins_Ligne fins)
    : fichier_(std::move(fichier)), fins_(fins), taille_bloc_(std::max<std::size_t>(taille_bloc, 1)),
      capacite_(taille_bloc_ + Ligne_Lue::Longueur_Max + 1) {
    ::posix_fadvise(fichier_.Fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // Zeroed, so that the bytes past the data that the CR search may read are defined.
    tampon_ = std::make_unique<char[]>(capacite_ + Marge);
    if (taille_bloc_ >= Bloc_Anticipe && fichier_.Taille() > taille_bloc_) {
        try {
            suivant_ = std::make_unique<char[]>(capacite_ + Marge);
            anticipee_ = std::make_unique<Lecture_Anticipee>(fichier_.Fd());
            anticipee_->Demande(suivant_.get() + Tete, taille_bloc_);
        } catch (...) {
            // No second buffer or no thread: the blocks are read in turn, as for a small file.
            anticipee_.reset();
            suivant_.reset();
        }
    }
}

Lecteur_Lignes::~Lecteur_Lignes() {
    Ferme();
}

void Lecteur_Lignes::Ferme() {
    anticipee_.reset(); // no read may be in progress on the descriptor when it closes
    fichier_.Ferme();
}

const char* Lecteur_Lignes::Cherche_Fin(const char* debut, const char* fin) const {
    return fins_ == Fins_Ligne::CR ? Cherche_Fin_Ligne<false>(debut, fin)
                                   : Cherche_Fin_Ligne<true>(debut, fin);
}

void Lecteur_Lignes::Remplit_Anticipe() {
    const ssize_t n = anticipee_->Attends();
    if (n < 0) {
        Echoue(Code_Echec::Entree_Sortie, fichier_.Chemin());
    }
    const std::size_t reste = fin_ - debut_; // at most Longueur_Max: see Lit
    std::memcpy(suivant_.get() + Tete - reste, tampon_.get() + debut_, reste);
    std::swap(tampon_, suivant_);
    debut_ = Tete - reste;
    fin_ = Tete + static_cast<std::size_t>(n);
    position_fin_ += static_cast<std::uint64_t>(n);
    tampon_[fin_] = '\0';
    if (n == 0) {
        fin_fichier_ = true;
        anticipee_.reset();
    } else {
        anticipee_->Demande(suivant_.get() + Tete, taille_bloc_);
    }
}

void Lecteur_Lignes::Remplit() {
    if (anticipee_ != nullptr) {
        Remplit_Anticipe();
        return;
    }
    if (fin_ + taille_bloc_ > capacite_) {
        // Only the start of one line (at most Longueur_Max characters) is left unread here.
        std::memmove(tampon_.get(), tampon_.get() + debut_, fin_ - debut_);
        fin_ -= debut_;
        debut_ = 0;
    }
    if (fichier_.Fd() < 0) {
        fin_fichier_ = true;
        tampon_[fin_] = '\0';
        return;
    }
    ssize_t n;
    do {
        n = ::read(fichier_.Fd(), tampon_.get() + fin_, taille_bloc_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        Echoue(Code_Echec::Entree_Sortie, fichier_.Chemin());
    }
    if (n == 0) {
        fin_fichier_ = true;
    }
    fin_ += static_cast<std::size_t>(n);
    position_fin_ += static_cast<std::uint64_t>(n);
    tampon_[fin_] = '\0'; // ends the last line of the file like a line end would
}

bool Lecteur_Lignes::Donnees_Disponibles() {
    for (;;) {
        if (debut_ < fin_) {
            if (lf_possible_) {
                lf_possible_ = false;
                if (tampon_[debut_] == '\n') {
                    ++debut_;
                    continue;
                }
            }
            return true;
        }
        if (fin_fichier_) {
            lf_possible_ = false;
            return false;
        }
        Remplit();
    }
}

void Lecteur_Lignes::Saute_A(std::uint64_t position) {
    lf_possible_ = false;
    if (position <= position_fin_) {
        debut_ = fin_ - static_cast<std::size_t>(position_fin_ - position);
        return;
    }
    anticipee_.reset(); // no read in progress when the offset moves
    if (::lseek(fichier_.Fd(), static_cast<off_t>(position), SEEK_SET) < 0) {
        Echoue(Code_Echec::Entree_Sortie, fichier_.Chemin());
    }
    debut_ = fin_ = 0;
    tampon_[0] = '\0';
    position_fin_ = position;
    fin_fichier_ = false;
}

bool Lecteur_Lignes::Fin() {
    return !Donnees_Disponibles();
}

template <bool Avec_LF>
[[gnu::always_inline]] inline Ligne_Lue Lecteur_Lignes::Lit_Selon(Ecoute_Ligne* ecoute) {
    if (!Donnees_Disponibles()) {
        Echoue(Code_Echec::Fin_Fichier);
    }
    std::size_t cherche = debut_;
    for (;;) {
        const char* base = tampon_.get();
        const char* marque = Cherche_Fin_Ligne<Avec_LF>(base + cherche, base + fin_);
        if (marque != nullptr) {
            const auto position = static_cast<std::size_t>(marque - base);
            const std::string_view texte(base + debut_, position - debut_);
            Passe_Fin<Avec_LF>(position);
            if (ecoute != nullptr) {
                ecoute->Morceau(texte);
            }
            if (texte.size() > Ligne_Lue::Longueur_Max) {
                Recherche_Mots mots;
                mots.Ajoute(texte);
                return Ligne_Lue::Longue(mots.Trouves());
            }
            return Ligne_Lue::Courte(texte);
        }
        const std::size_t longueur = fin_ - debut_;
        if (longueur > Ligne_Lue::Longueur_Max) {
            return Lit_Longue(ecoute);
        }
        if (fin_fichier_) {
            const std::string_view texte(base + debut_, longueur);
            debut_ = fin_;
            if (ecoute != nullptr) {
                ecoute->Morceau(texte);
            }
            return Ligne_Lue::Courte(texte);
        }
        Remplit();
        cherche = debut_ + longueur;
    }
}

Ligne_Lue Lecteur_Lignes::Lit(Ecoute_Ligne* ecoute) {
    return fins_ == Fins_Ligne::CR ? Lit_Selon<false>(ecoute) : Lit_Selon<true>(ecoute);
}

Ligne_Lue Lecteur_Lignes::Lit_Longue(Ecoute_Ligne* ecoute) {
    Recherche_Mots mots;
    const auto donne = [&](std::size_t debut, std::size_t fin) {
        const std::string_view morceau(tampon_.get() + debut, fin - debut);
        mots.Ajoute(morceau);
        if (ecoute != nullptr) {
            ecoute->Morceau(morceau);
        }
    };
    // The line has no end mark in the buffer yet: stream it block by block until it ends.
    donne(debut_, fin_);
    while (!fin_fichier_) {
        debut_ = fin_; // all given: the next block is read with nothing kept
        Remplit();
        const char* marque = Cherche_Fin(tampon_.get() + debut_, tampon_.get() + fin_);
        if (marque != nullptr) {
            const auto position = static_cast<std::size_t>(marque - tampon_.get());
            donne(debut_, position);
            if (fins_ == Fins_Ligne::CR) {
                Passe_Fin<false>(position);
            } else {
                Passe_Fin<true>(position);
            }
            return Ligne_Lue::Longue(mots.Trouves());
        }
        donne(debut_, fin_);
    }
    debut_ = fin_;
    return Ligne_Lue::Longue(mots.Trouves());
}
