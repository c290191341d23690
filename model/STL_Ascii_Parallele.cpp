#include "model/STL_Ascii_Parallele.h"

#include "geometry/Fonction.h"
#include "model/Fils_Paralleles.h"
#include "model/Lecture_Rapide/Lecteur_Blocs.h"
#include "model/Lecture_Rapide/Lecteur_Lignes.h"
#include "model/Lecture_Rapide/Recherche_Mot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint64_t Morceau_Standard = std::uint64_t{2} << 20;
// A step has at most five lines.
constexpr std::uint64_t Marge_Standard = 5 * (Ligne_Lue::Longueur_Max + 2);
// Bytes after the data in a thread's buffer: a NUL, then what the word and number searches may read.
constexpr std::size_t Apres = 32;
// Values up to this size keep every difference the box takes finite (the empty box is 9E+99).
constexpr double Valeur_Max = 8e307;

bool Mesurable(const Point3D& P) {
    return std::fabs(P.X) <= Valeur_Max && std::fabs(P.Y) <= Valeur_Max && std::fabs(P.Z) <= Valeur_Max;
}

// The lines of a thread's buffer, which holds the file's bytes [debut, fin) followed by a NUL.
class Lignes_Tampon {
  public:
    Lignes_Tampon(const char* octets, std::uint64_t debut, std::uint64_t fin, std::uint64_t taille)
        : octets_(octets), debut_(debut), fin_(fin), taille_(taille) {}

    char A(std::uint64_t position) const { return octets_[position - debut_]; }

    // The first line start at or after `position` (>= debut + 2 unless debut is 0); fin_ when none
    // is known in the buffer.
    std::uint64_t Debut_Ligne(std::uint64_t position) const {
        if (position == 0) {
            return 0;
        }
        for (std::uint64_t p = position - 1; p < fin_; ++p) {
            const void* cr = std::memchr(octets_ + (p - debut_), '\r', static_cast<std::size_t>(fin_ - p));
            if (cr == nullptr) {
                return fin_;
            }
            p = debut_ + static_cast<std::uint64_t>(static_cast<const char*>(cr) - octets_);
            if (p + 1 == fin_ && fin_ < taille_) {
                return fin_; // whether an LF follows is not known
            }
            const std::uint64_t debut = p + 1 + (p + 1 < fin_ && A(p + 1) == '\n' ? 1 : 0);
            if (debut >= position) {
                return debut;
            }
        }
        return fin_;
    }

    // The line at `position`: false when it is not whole in the buffer or is longer than the
    // reader holds; otherwise its text and the offset of the next line.
    bool Ligne(std::uint64_t position, std::string_view& texte, std::uint64_t& suivante) const {
        if (position >= fin_) {
            return false;
        }
        const std::size_t reste = static_cast<std::size_t>(std::min<std::uint64_t>(
            fin_ - position, static_cast<std::uint64_t>(Ligne_Lue::Longueur_Max) + 1));
        const char* p = octets_ + (position - debut_);
        const void* cr = std::memchr(p, '\r', reste);
        if (cr == nullptr) {
            if (fin_ == taille_ && reste == fin_ - position && reste <= Ligne_Lue::Longueur_Max) {
                texte = {p, reste}; // the last line of the file, followed by the NUL
                suivante = taille_;
                return true;
            }
            return false;
        }
        const auto n = static_cast<std::size_t>(static_cast<const char*>(cr) - p);
        const std::uint64_t apres = position + n + 1;
        if (apres == fin_ && fin_ < taille_) {
            return false; // whether an LF follows is not known
        }
        texte = {p, n};
        suivante = apres + (apres < fin_ && A(apres) == '\n' ? 1 : 0);
        return true;
    }

  private:
    const char* octets_;
    std::uint64_t debut_, fin_, taille_;
};

// Reads one step at `position` as the reader would from a line read as a possible facet line.
// False when the step is one the thread leaves to the reader.
bool Lit_Pas(const Lignes_Tampon& lignes, std::uint64_t& position, Morceau_Ascii& m, Boite_Facettes& boite) {
    std::string_view ligne;
    std::uint64_t suivante = 0;
    if (!lignes.Ligne(position, ligne, suivante)) {
        return false;
    }
    Point3D P;
    bool triplet = false;
    Facette_Ascii f{};
    const bool facette = Contient_Mot(ligne, "facet normal");
    if (facette) {
        Lire_Coordonnees_Tampon(ligne, P);
        triplet = true;
        f.Normale = Normalise(P);
        if (!lignes.Ligne(suivante, ligne, suivante)) {
            return false;
        }
    }
    if (Contient_Mot(ligne, "outer loop")) {
        if (!facette) {
            return false; // stored over the facet before: the reader's own business
        }
        Triangle T;
        for (int j = 0; j < 3; ++j) {
            if (!lignes.Ligne(suivante, ligne, suivante) ||
                !(Contient_Mot(ligne, "vertex") || Contient_Mot(ligne, "normal"))) {
                return false;
            }
            Lire_Coordonnees_Tampon(ligne, P);
            if (!Mesurable(P)) {
                return false;
            }
            T.Sommet[static_cast<std::size_t>(j)] = P;
            f.Sommets[j] = P;
        }
        f.Centre = Centre_Facette(T);
        f.Avec_Sommets = true;
    }
    if (facette) {
        m.Facettes.push_back(f);
        if (f.Avec_Sommets) {
            for (const Point3D& S : f.Sommets) {
                boite.Ajoute(S);
            }
        }
    }
    if (triplet) {
        m.Triplets += 1;
        m.Dernier = P;
    }
    position = suivante;
    return true;
}

} // namespace

unsigned Fils_Lecture_Ascii(const Decoupe_Ascii& decoupe, std::uint64_t taille) {
    const std::uint64_t seuil =
        decoupe.Seuil_Octets == UINT64_MAX ? Seuil_Paralleles_Standard : decoupe.Seuil_Octets;
    return Fils_Paralleles(taille, seuil, decoupe.Fils);
}

std::uint64_t Applique_Morceau(const Morceau_Ascii& m, std::uint64_t position, Geometrie& G,
                               Pages_Avance& pages, Point3D& P) {
    const auto trouvee =
        std::lower_bound(m.Reprises.begin(), m.Reprises.end(), position,
                         [](const Reprise_Ascii& a, std::uint64_t p) { return a.Position < p; });
    if (trouvee == m.Reprises.end() || trouvee->Position != position) {
        return 0;
    }
    const auto r = static_cast<std::size_t>(trouvee - m.Reprises.begin());
    // The box's differences stay finite, and the indices within the arrays' bounds.
    if (!Mesurable(Enc_Min) || !Mesurable(Enc_Max)) {
        return 0;
    }
    const std::size_t premiere = m.Reprises[r].Facettes;
    const std::size_t k = m.Facettes.size() - premiere;
    const double n0 = G.Nb_Facettes;
    if (3.0 * (n0 + static_cast<double>(k)) + 3.0 > 2147483647.0 || n0 < 0.0) {
        return 0;
    }
    if (k > 0) {
        const auto base = static_cast<std::int64_t>(n0);
        const auto n = base + static_cast<std::int64_t>(k);
        pages.Avance(static_cast<std::uint64_t>(n));
        G.Normales.Etend_Sans_Zero(n);
        G.Centres.Etend_Sans_Zero(n);
        Point3D* normales = &G.Normales[base];
        Point3D* centres = &G.Centres[base];
        std::size_t derniere = k; // the last facet with a vertex block, k for none
        for (std::size_t i = 0; i < k; ++i) {
            const Facette_Ascii& f = m.Facettes[premiere + i];
            normales[i] = f.Normale;
            centres[i] = f.Avec_Sommets ? f.Centre : Point3D{};
            if (f.Avec_Sommets) {
                derniere = i;
            }
        }
        normales[k] = Point3D{};
        centres[k] = Point3D{};
        if (derniere != k) {
            // As the reader grows it at each vertex block: facets without one keep (0, 0, 0).
            if (G.Sommets.Borne_Sup() < 3 * base) {
                G.Sommets.Redimensionne(3 * base);
            }
            const std::int64_t borne = 3 * (base + static_cast<std::int64_t>(derniere) + 1);
            G.Sommets.Etend_Sans_Zero(borne);
            Point3D* sommets = &G.Sommets[3 * base];
            for (std::size_t i = 0; i <= derniere; ++i) {
                const Facette_Ascii& f = m.Facettes[premiere + i];
                for (std::size_t j = 0; j < 3; ++j) {
                    sommets[3 * i + j] = f.Sommets[j];
                }
            }
            sommets[3 * (derniere + 1)] = Point3D{};
        }
        G.Nb_Facettes = static_cast<double>(n);
    }
    for (std::size_t b = r; b < m.Boites.size(); ++b) {
        m.Boites[b].Reporte();
    }
    if (m.Triplets > m.Reprises[r].Triplets) {
        P = m.Dernier;
    }
    return m.Fin;
}

Lecture_Ascii_Parallele::Lecture_Ascii_Parallele(int fd, std::uint64_t taille, unsigned fils,
                                                 const Decoupe_Ascii& decoupe)
    : fd_(fd), taille_(taille),
      par_morceau_(decoupe.Octets_Par_Morceau != 0 ? decoupe.Octets_Par_Morceau : Morceau_Standard),
      marge_(decoupe.Marge_Octets != 0 ? decoupe.Marge_Octets : Marge_Standard),
      morceaux_((taille + par_morceau_ - 1) / par_morceau_), fenetre_(std::uint64_t{fils} + 2),
      attente_(decoupe.Attente), prises_(decoupe.Etendues_Prises), faits_(morceaux_),
      prets_(std::make_unique<std::atomic<bool>[]>(morceaux_)) {
    try {
        for (unsigned i = 1; i < fils; ++i) {
            fils_.emplace_back(&Lecture_Ascii_Parallele::Travaille, this);
        }
    } catch (...) {
        // Fewer threads, or none: then the reader reads everything itself.
    }
}

Lecture_Ascii_Parallele::~Lecture_Ascii_Parallele() {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        arret_ = true;
    }
    signal_.notify_all();
    for (std::thread& f : fils_) {
        f.join();
    }
}

void Lecture_Ascii_Parallele::Passe(std::uint64_t k) {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (prets_[k].load(std::memory_order_relaxed)) {
            faits_[k].reset();
        }
        courant_.store(k + 1, std::memory_order_relaxed);
    }
    signal_.notify_all();
}

const Morceau_Ascii* Lecture_Ascii_Parallele::Pour(std::uint64_t position) {
    if (fils_.empty()) {
        return nullptr;
    }
    for (std::uint64_t k = courant_.load(std::memory_order_relaxed); k < morceaux_;
         k = courant_.load(std::memory_order_relaxed)) {
        // Its starting points lie in [k x par_morceau, (k + 1) x par_morceau).
        const bool derriere = position >= (k + 1) * par_morceau_;
        if (!derriere && !prets_[k].load(std::memory_order_acquire)) {
            if (!attente_) {
                return nullptr; // not read yet: the reader reads on meanwhile rather than wait
            }
            std::unique_lock<std::mutex> garde(verrou_);
            pret_.wait(garde, [&] { return prets_[k].load(std::memory_order_relaxed); });
        }
        if (!derriere) {
            const Morceau_Ascii* m = faits_[k].get();
            if (m != nullptr && !m->Reprises.empty() && position <= m->Reprises.back().Position) {
                return m;
            }
        }
        Passe(k);
    }
    return nullptr;
}

void Lecture_Ascii_Parallele::Travaille() {
    std::vector<char> tampon;
    for (;;) {
        std::uint64_t k;
        {
            std::unique_lock<std::mutex> garde(verrou_);
            signal_.wait(garde, [&] {
                prochain_ = std::max(prochain_, courant_.load(std::memory_order_relaxed));
                return arret_ || prochain_ >= morceaux_ ||
                       prochain_ < courant_.load(std::memory_order_relaxed) + fenetre_;
            });
            if (arret_ || prochain_ >= morceaux_) {
                return;
            }
            k = prochain_++;
        }
        // Without a result (memory exhausted, or any failure) the reader reads the run itself.
        std::unique_ptr<Morceau_Ascii> m;
        try {
            m = std::make_unique<Morceau_Ascii>();
            Analyse(k, tampon, *m);
        } catch (...) {
            m.reset();
        }
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            // A run the reader has gone past is of no use any more.
            if (k >= courant_.load(std::memory_order_relaxed)) {
                faits_[k] = std::move(m);
            }
            prets_[k].store(true, std::memory_order_release);
        }
        if (attente_) {
            pret_.notify_one();
        }
    }
}

void Lecture_Ascii_Parallele::Analyse(std::uint64_t k, std::vector<char>& tampon, Morceau_Ascii& m) const {
    const std::uint64_t debut = k * par_morceau_;
    const std::uint64_t fin = std::min(taille_, debut + par_morceau_);
    const std::uint64_t lu_debut = debut < 2 ? 0 : debut - 2;
    const std::uint64_t lu_fin = std::min(taille_, fin + marge_);
    const auto octets = static_cast<std::size_t>(lu_fin - lu_debut);
    tampon.resize(octets + Apres);
    const std::int64_t n = Lit_A(fd_, tampon.data(), octets, lu_debut);
    if (n != static_cast<std::int64_t>(octets)) {
        return; // read error or a file cut meanwhile: the reader meets it
    }
    std::memset(tampon.data() + octets, 0, Apres);
    const Lignes_Tampon lignes(tampon.data(), lu_debut, lu_fin, taille_);
    std::uint64_t position = lignes.Debut_Ligne(debut);
    unsigned sautees = 0; // lines at the run's start where no stretch could start
    m.Facettes.reserve(static_cast<std::size_t>((fin - debut) / 200 + 16));
    while (position < fin && position < taille_) {
        if (m.Reprises.size() < Morceau_Ascii::Reprises_Tete ||
            position >= m.Reprises.back().Position + Morceau_Ascii::Pas_Reprises) {
            m.Reprises.push_back({position, m.Facettes.size(), m.Triplets});
            m.Boites.emplace_back();
        }
        const std::uint64_t avant = position;
        bool lu;
        try {
            lu = Lit_Pas(lignes, position, m, m.Boites.back());
        } catch (...) {
            lu = false;
        }
        if (!lu) {
            position = avant;
            // Before the stretch holds anything (the run may start inside a facet, at its "outer
            // loop"), its start moves on to the next line; afterwards the reader takes over here.
            if (m.Reprises.size() != 1 || m.Reprises[0].Position != avant ||
                sautees >= Morceau_Ascii::Reprises_Tete) {
                break;
            }
            m.Reprises.pop_back();
            m.Boites.pop_back();
            position = lignes.Debut_Ligne(avant + 1);
            ++sautees;
        }
    }
    // A starting point at the stretch's end holds nothing: dropped, so that the reader reads on.
    while (!m.Reprises.empty() && m.Reprises.back().Position >= position) {
        m.Reprises.pop_back();
        m.Boites.pop_back();
    }
    m.Fin = position;
}
