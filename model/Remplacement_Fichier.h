#pragma once
// The new content of a regular file, written beside it and given the file's name only once
// complete and on disk, in one rename: until then the file is untouched. Where the filesystem
// allows, the new file has no name while it is written (O_TMPFILE), so a save killed on the way
// leaves nothing; it takes a hidden name only for the instant before the rename. Elsewhere it is
// written under that hidden name from the start. The hidden name is ".nubrik-<M>-<R>": M marks the
// target's name (16 hexadecimal digits of its hash), R is random (16 more). The file is locked
// (flock) for as long as its save lives, and each save first removes the hidden files of the same
// target that no live save holds, which are what killed saves left behind.

#include <string>
#include <sys/stat.h>

// How the new file is made: unnamed where the filesystem allows (named elsewhere), or named from
// the start whatever the filesystem, which tests use to reach that path on any machine.
enum class Temporaire { Sans_Nom, Nomme };

class Remplacement_Fichier {
  public:
    // Creates the new file in the folder of `cible` (a path whose last component is not a link),
    // with the owner and permissions of `remplace` when given (as far as the system lets us), else
    // those a plain creation gives (the umask applies). Failures name `chemin`.
    Remplacement_Fichier(const std::string& cible, const struct stat* remplace, const std::string& chemin,
                         Temporaire mode);
    ~Remplacement_Fichier();
    Remplacement_Fichier(const Remplacement_Fichier&) = delete;
    Remplacement_Fichier& operator=(const Remplacement_Fichier&) = delete;

    // The descriptor to write the content to.
    int Fd() const { return fd_; }
    // Puts the file on disk, then in the target's place. Without it, the new file goes away.
    void Installe();

  private:
    void Cree_Sans_Nom();
    void Cree_Nomme();
    void Nomme_Fichier_Sans_Nom();

    const std::string& chemin_;
    std::string nom_cible_;
    std::string marque_; // ".nubrik-<M>-"
    int dossier_ = -1;
    int fd_ = -1;
    std::string nom_; // the hidden name, once the file has one
    bool installe_ = false;
};
