#include "render/Trame_En_Parties.h"

#include "model/Etat_Vue.h"
#include "render/Affichage.h"
#include "render/Trame.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <exception>

namespace {

// A part of fewer facets than this (counting a facet's outline as one more) costs less to send than
// its context costs to make; at least so many make the frame worth sending in parts at all.
constexpr double Facettes_Par_Partie = 50'000;
constexpr int Parties_Max = 6;
// The parts' bounds over what the frame sends, of about equal cost: a facet's outline, three
// segments, costs the renderer about two and a half of its triangle.
std::vector<Part_Envoi> Decoupe(const Tableaux_Piece& tableaux, const std::int16_t& mode,
                                std::size_t parties) {
    const std::int64_t d = tableaux.etendue.Dessinables;
    const std::int64_t longueur = Longueur_Envoi(tableaux, mode);
    const double poids_facettes = 2.0 * static_cast<double>(d);
    const double total = poids_facettes + (longueur > d ? 5.0 * static_cast<double>(d) : 0.0);
    // The position in what is sent where the cost reaches `cout`.
    const auto position = [&](double cout) -> std::int64_t {
        if (cout <= poids_facettes) {
            return static_cast<std::int64_t>(cout / 2.0);
        }
        return d + static_cast<std::int64_t>((cout - poids_facettes) / 5.0);
    };
    std::vector<Part_Envoi> bornes;
    std::int64_t debut = 0;
    for (std::size_t i = 0; i < parties; ++i) {
        const std::int64_t fin =
            i + 1 == parties
                ? longueur
                : std::clamp(position(total * static_cast<double>(i + 1) / static_cast<double>(parties)),
                             debut, longueur);
        bornes.push_back({debut, fin});
        debut = fin;
    }
    return bornes;
}

// Into parties[0]: each pixel from the nearest drawn of the parts, the later one of equally near
// ones; where none drew, the cleared pixel.
void Fusionne(std::vector<std::vector<std::uint8_t>*> couleurs,
              const std::vector<const std::vector<std::uint32_t>*>& profondeurs) {
    std::vector<std::uint8_t>& sortie = *couleurs[0];
    const std::size_t n = profondeurs[0]->size();
    const std::size_t aucune = couleurs.size();
    for (std::size_t p = 0; p < n; ++p) {
        std::size_t meilleure = aucune;
        for (std::size_t i = 0; i < couleurs.size(); ++i) {
            // Alpha 0 is the clear colour's, never a fragment's.
            if ((*couleurs[i])[4 * p + 3] != 0 &&
                (meilleure == aucune || (*profondeurs[i])[p] <= (*profondeurs[meilleure])[p])) {
                meilleure = i;
            }
        }
        if (meilleure != 0 && meilleure != aucune) {
            std::copy_n(couleurs[meilleure]->begin() + static_cast<std::ptrdiff_t>(4 * p), 4,
                        sortie.begin() + static_cast<std::ptrdiff_t>(4 * p));
        }
    }
}

} // namespace

struct Trame_En_Parties::Travail {
    const std::function<void()>& etat;
    const Tableaux_Piece& tableaux;
    const Maillage& M;
    const std::int16_t& mode;
    std::vector<Part_Envoi> bornes;
};

struct Trame_En_Parties::Partie {
    std::vector<std::uint8_t> couleurs;
    std::vector<std::uint32_t> profondeurs;
    std::exception_ptr echec;

    // The frame's part in the current context `contexte`, read back before anything else is drawn.
    void Dessine(const Contexte_Hors_Ecran& contexte, const bool& grille, const Travail& t, Part_Envoi part) {
        Dessine_Trame(
            grille, [&] { Envoie_Tableaux(t.tableaux, t.M, t.mode, part); },
            [&] {
                couleurs = contexte.Lit_Couleurs();
                profondeurs = contexte.Lit_Profondeurs();
            });
    }
};

bool Profondeur_Normalisee() {
    GLint type = 0;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                          &type);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits);
    return type == GL_UNSIGNED_NORMALIZED && bits == 32;
}

int Parties_Utiles(const Maillage& M, const std::int16_t& mode, unsigned processeurs) {
    const double n = M.Geometrie.Nb_Facettes;
    const double envoi = Affichage_De(mode) == Affichage::Trait_Cache ? 2 * n : n;
    if (Alpha != 1.0F || !(envoi >= Facettes_Par_Partie)) {
        return 0;
    }
    // Half the processors: the others fill the pixels the parts set up.
    const auto par_envoi = static_cast<std::int64_t>(std::min(envoi / Facettes_Par_Partie, 1e6));
    const std::int64_t par_processeurs = std::max(1U, processeurs / 2);
    return static_cast<int>(
        std::clamp<std::int64_t>(par_envoi, 1, std::min<std::int64_t>(Parties_Max, par_processeurs)));
}

Trame_En_Parties::Trame_En_Parties(const Contexte_Hors_Ecran& principal, int parties)
    : principal_(principal), parties_(static_cast<std::size_t>(std::max(parties, 1))) {
    std::shared_future<const Travail*> travail = travail_.get_future().share();
    try {
        for (std::size_t i = 1; i < parties_.size(); ++i) {
            fils_.emplace_back([this, i, travail] {
                Partie& partie = parties_[i];
                try {
                    const Contexte_Hors_Ecran contexte(principal_.Largeur(), principal_.Hauteur(),
                                                       &principal_);
                    const Travail* t = travail.get();
                    if (t == nullptr) {
                        return;
                    }
                    t->etat();
                    const bool sans_grille = false;
                    partie.Dessine(contexte, sans_grille, *t, t->bornes[i]);
                } catch (...) {
                    partie.echec = std::current_exception();
                }
            });
        }
    } catch (...) {
        Arrete();
        throw;
    }
}

Trame_En_Parties::~Trame_En_Parties() {
    Arrete();
}

void Trame_En_Parties::Arrete() noexcept {
    if (!donne_) {
        donne_ = true;
        travail_.set_value(nullptr);
    }
    for (std::thread& f : fils_) {
        if (f.joinable()) {
            f.join();
        }
    }
}

std::vector<std::uint8_t> Trame_En_Parties::Dessine(const std::function<void()>& etat, const bool& grille,
                                                    const Tableaux_Piece& tableaux, const Maillage& M,
                                                    const std::int16_t& mode) {
    const Travail travail{etat, tableaux, M, mode, Decoupe(tableaux, mode, parties_.size())};
    // The buffers' contents are complete before other contexts draw from them.
    glFinish();
    donne_ = true;
    travail_.set_value(&travail);
    parties_[0].Dessine(principal_, grille, travail, travail.bornes[0]);
    Arrete();
    const std::size_t pixels =
        static_cast<std::size_t>(principal_.Largeur()) * static_cast<std::size_t>(principal_.Hauteur());
    std::vector<std::vector<std::uint8_t>*> couleurs;
    std::vector<const std::vector<std::uint32_t>*> profondeurs;
    for (Partie& p : parties_) {
        if (p.echec) {
            std::rethrow_exception(p.echec);
        }
        if (p.couleurs.size() != 4 * pixels || p.profondeurs.size() != pixels) {
            throw Echec_Contexte("the picture could not be read back");
        }
        couleurs.push_back(&p.couleurs);
        profondeurs.push_back(&p.profondeurs);
    }
    Fusionne(couleurs, profondeurs);
    return std::move(parties_[0].couleurs);
}
