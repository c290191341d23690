// libFuzzer target of the STL reader. The first byte chooses the read block size (so that block
// boundaries fall anywhere) and, by its high bit, whether LF line ends are accepted (the reference
// then reads the file's CR LF spelling); the rest is the file. Each input the ASCII reader takes is read by
// the reader and by the literal reference reader of the tests; any difference in the name, the arrays, the
// box, the progress lines or the failure box aborts, as do crashes, hangs and sanitizer reports. An input
// refused as not STL must be one the reference reader fails on too, and must leave the mesh empty.
// Each input the ASCII reader takes is also read on several threads in runs of a few bytes, the
// loading thread mostly waiting for each run so that the runs are taken, and compared with the
// reference the same way. Each input the binary reader takes is read block by block and
// again on several threads in runs of a few facets (the first byte chooses how many, and the threads), so
// that run boundaries fall everywhere; any difference between the two loads aborts.

#include "model/Etat_Vue.h"
#include "model/Examen_STL.h"
#include "model/Fenetre_Sans_Ecran.h"
#include "model/Maillage.h"
#include "model/STL_Ascii.h"
#include "model/STL_Lecture_Blocs.h"
#include "tests/model/Comparaison_Lectures.h"
#include "tests/model/Reference_STL.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One in-memory file, rewritten for every input and opened by path as a regular file.
class Fichier_Memoire {
  public:
    Fichier_Memoire()
        : fd_(memfd_create("stl", MFD_CLOEXEC)), chemin_("/proc/self/fd/" + std::to_string(fd_)) {
        if (fd_ < 0) {
            std::perror("memfd_create");
            std::abort();
        }
    }
    const std::string& Ecrit(const std::string& octets) {
        if (ftruncate(fd_, 0) != 0 ||
            pwrite(fd_, octets.data(), octets.size(), 0) != static_cast<ssize_t>(octets.size())) {
            std::perror("memfd write");
            std::abort();
        }
        return chemin_;
    }

  private:
    int fd_;
    std::string chemin_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static Fichier_Memoire fichier;
    if (taille == 0) {
        return 0;
    }
    const std::size_t bloc = donnees[0] % 4 == 0 ? 0 : 1 + donnees[0] % 61;
    const Options_Lecture options{.Fins_Unix = (donnees[0] & 0x80) != 0};
    const std::string contenu(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    const std::string& chemin = fichier.Ecrit(contenu);

    // A file that looks like binary STL goes to the binary reader, which the reference does not
    // know: those inputs are compared between the reader's two ways of reading them.
    const Examen_STL examen = Examine_STL(chemin);
    const bool binaire = examen.Binaire;
    const bool autre = !examen.Autre_Format.empty();
    Lecture_Reference attendu;
    if (!binaire) {
        Demarre_Vue();
        attendu = Lit_Reference(options.Fins_Unix ? En_CRLF(contenu) : contenu, chemin);
    }

    Demarre_Vue();
    Init_Piece(Piece);
    Fenetre_Sans_Ecran fenetre;
    const std::string nom = bloc == 0 ? Charger_STL(chemin, Piece.Geometrie, fenetre, options)
                                      : Charger_STL_Blocs(chemin, Piece.Geometrie, fenetre, bloc, options);

    // What every load leaves, whichever reader: one failure box or the three progress lines.
    const bool complet = fenetre.Boites().empty();
    if (complet != (fenetre.Lignes().size() == 3) || fenetre.Boites().size() > 1) {
        std::fprintf(stderr, "%zu boxes and %zu progress lines\n", fenetre.Boites().size(),
                     fenetre.Lignes().size());
        std::abort();
    }
    if (autre) {
        // Refused before any reading: a file the ASCII reader would have failed on as well (a
        // binary candidate refused has a size its count does not give, which the binary reader
        // fails on).
        if (!attendu.Titre_Boite || fenetre.Lignes().size() != 1 || Piece.Geometrie.Nb_Facettes != 0.0 ||
            Piece.Geometrie.Sommets.Taille() != 1 || !nom.empty()) {
            std::fprintf(stderr, "refused as %s: reference box %d, %zu lines, %g facets\n",
                         std::string(examen.Autre_Format).c_str(), attendu.Titre_Boite ? 1 : 0,
                         fenetre.Lignes().size(), Piece.Geometrie.Nb_Facettes);
            std::abort();
        }
    } else if (binaire) {
        const std::uint64_t par_morceau = 1 + donnees[0] % 7;
        const unsigned fils = 2 + donnees[0] / 7 % 4;
        const Resultat_Lecture sequentielle = Charge_Decoupe(chemin, Sequentielle());
        const Resultat_Lecture parallele = Charge_Decoupe(chemin, Parallele(par_morceau, fils));
        const std::string difference = Difference_Lectures(sequentielle, parallele);
        if (!difference.empty()) {
            std::fprintf(stderr, "%llu facets a run, %u threads: %s\n",
                         static_cast<unsigned long long>(par_morceau), fils, difference.c_str());
            std::abort();
        }
    } else {
        const std::string difference = Difference_Reference(attendu, nom, Piece, fenetre);
        if (!difference.empty()) {
            std::fprintf(stderr, "block size %zu: %s\n", bloc, difference.c_str());
            std::abort();
        }
        // Again on several threads, in runs and margins of a few bytes that the input's size and
        // first byte choose, so that runs start and end everywhere.
        Decoupe_Lecture decoupe;
        decoupe.Taille_Bloc = bloc;
        decoupe.Options = options;
        decoupe.Ascii.Seuil_Octets = 0;
        decoupe.Ascii.Fils = 2 + donnees[0] % 3;
        decoupe.Ascii.Octets_Par_Morceau = 1 + (donnees[0] * 31u + taille) % 200;
        decoupe.Ascii.Marge_Octets = donnees[0] % 3 == 0 ? 0 : 1 + taille % 150;
        // Mostly the loading thread waits for each run, so that the threads' stretches are taken.
        decoupe.Ascii.Attente = donnees[0] / 4 % 4 != 0;
        Demarre_Vue();
        Init_Piece(Piece);
        Fenetre_Sans_Ecran fenetre_parallele;
        const std::string nom_parallele =
            Charger_STL_Decoupe(chemin, Piece.Geometrie, fenetre_parallele, decoupe);
        const std::string ecart = Difference_Reference(attendu, nom_parallele, Piece, fenetre_parallele);
        if (!ecart.empty()) {
            std::fprintf(stderr, "runs of %llu bytes, margin %llu, %u threads%s: %s\n",
                         static_cast<unsigned long long>(decoupe.Ascii.Octets_Par_Morceau),
                         static_cast<unsigned long long>(decoupe.Ascii.Marge_Octets), decoupe.Ascii.Fils,
                         decoupe.Ascii.Attente ? ", waiting" : "", ecart.c_str());
            std::abort();
        }
    }
    return 0;
}
