#pragma once
// Reads a run of a file's bytes block by block, by position; with more than one block, the next one
// is read ahead on a helper thread while the caller works on the current one.

#include "model/Lecture_Rapide/Lecture_Anticipee.h"

#include <cstdint>
#include <memory>

// Reads up to `taille` bytes at `position`; fewer only at the end of the file. -1 on a read error.
std::int64_t Lit_A(int fd, char* tampon, std::uint64_t taille, std::uint64_t position);

class Lecteur_Blocs {
  public:
    // The `octets` bytes from `debut` of an open descriptor, which must outlive the reader, in
    // blocks of `taille_bloc` bytes. No memory for the second buffer or no thread: the blocks are
    // read in turn.
    Lecteur_Blocs(int fd, std::uint64_t debut, std::uint64_t octets, std::uint64_t taille_bloc);
    Lecteur_Blocs(const Lecteur_Blocs&) = delete;
    Lecteur_Blocs& operator=(const Lecteur_Blocs&) = delete;

    // The next block's bytes in `octets`, valid until the next call: a whole block, fewer only at
    // the end of the file. -1 on a read error.
    std::int64_t Suivant(const unsigned char*& octets);

  private:
    void Demande();

    int fd_;
    std::uint64_t position_; // offset of the next block handed out
    std::uint64_t restants_; // bytes not yet handed out
    std::uint64_t taille_bloc_;
    std::unique_ptr<unsigned char[]> tampons_[2];
    int courant_ = 0;                              // the buffer of the next block
    std::unique_ptr<Lecture_Anticipee> anticipee_; // stopped before the buffers are released
};
