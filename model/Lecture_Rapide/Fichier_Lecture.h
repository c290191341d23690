#pragma once
// A file opened once for a load: the examination of its first bytes and whichever reader takes it
// read through the same descriptor.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class Fichier_Lecture {
  public:
    // Opens the regular file at `chemin` for reading. A missing file or folder, no permission, a
    // folder or anything but a regular file (a device, a pipe) is a failure naming the path. The
    // open does not block, so that a FIFO without a writer cannot hold the window.
    explicit Fichier_Lecture(std::string_view chemin);
    ~Fichier_Lecture() { Ferme(); }
    Fichier_Lecture(Fichier_Lecture&& autre) noexcept;
    Fichier_Lecture& operator=(Fichier_Lecture&&) = delete;
    Fichier_Lecture(const Fichier_Lecture&) = delete;
    Fichier_Lecture& operator=(const Fichier_Lecture&) = delete;

    // The descriptor; -1 once closed.
    int Fd() const { return fd_; }
    // The file's size when it was opened.
    std::uint64_t Taille() const { return taille_; }
    const std::string& Chemin() const { return chemin_; }
    // Fails ("Le fichier a changé pendant la lecture") when the file's size or modification time
    // is no longer what it was at the open: another program wrote it meanwhile, and what was read
    // may be no version of the file at all. A file replaced under its name (a save by rename) is
    // not this file: what was read is the whole of the one opened.
    void Verifie_Inchange() const;
    // Closes the file; idempotent.
    void Ferme() noexcept;

  private:
    std::string chemin_;
    int fd_ = -1;
    std::uint64_t taille_ = 0;
    timespec modification_{};
};
