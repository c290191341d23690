#include "tools/info/Ecriture_PNG.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Texte_Errno(int numero) {
    return std::strerror(numero);
}

// A new file beside `chemin`, with the permissions a plain creation gives; -1 with errno set when
// none can be made.
int Cree_Temporaire(const std::string& chemin, std::string& nom) {
    const std::size_t barre = chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
    unsigned long graine = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                           static_cast<unsigned long>(std::time(nullptr));
    for (int essai = 0; essai < 100; ++essai) {
        graine = graine * 6364136223846793005UL + 1442695040888963407UL;
        nom = dossier + ".nubrik-png-" + std::to_string(graine >> 16);
        const int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

struct Erreur_Png {
    std::string texte;
};

void Sur_Erreur(png_structp png, png_const_charp message) {
    static_cast<Erreur_Png*>(png_get_error_ptr(png))->texte = message;
    png_longjmp(png, 1);
}

void Sur_Avertissement(png_structp, png_const_charp) {}

// The libpng calls, under its error jump: nothing here but plain values, which the jump leaves
// alone. False when libpng reported an error.
bool Ecrit_Sous_Saut(png_structp png, png_infop info, std::FILE* fichier, const Image_PNG& image,
                     png_bytepp lignes) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, fichier);
    // Pictures of flat-shaded parts: the fastest deflate level makes files about as small as the
    // default level, in a fraction of the time; and the one row filter "sub" (each byte less the
    // pixel's to its left) as small as trying the five on every row, in a third of the time.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Largeur), static_cast<png_uint_32>(image.Hauteur),
                 8, image.Alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!image.Alpha) {
        // The rows hold RGBA: the fourth byte of each pixel is left out of the file.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    png_write_rows(png, lignes, static_cast<png_uint_32>(image.Hauteur));
    png_write_end(png, info);
    return true;
}

// Encodes into the open file; false with `erreur` set when libpng or a write fails.
bool Encode(std::FILE* fichier, const Image_PNG& image, std::string& erreur) {
    Erreur_Png rapport;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &rapport, Sur_Erreur, Sur_Avertissement);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        erreur = "out of memory";
        return false;
    }
    // The rows top first: GL gives them bottom first.
    std::vector<png_bytep> lignes(static_cast<std::size_t>(image.Hauteur));
    const std::size_t pas = static_cast<std::size_t>(image.Largeur) * 4;
    for (int y = 0; y < image.Hauteur; ++y) {
        lignes[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.Rgba.data() + static_cast<std::size_t>(image.Hauteur - 1 - y) * pas);
    }
    errno = 0;
    const bool bon = Ecrit_Sous_Saut(png, info, fichier, image, lignes.data());
    const int numero = errno;
    png_destroy_write_struct(&png, &info);
    if (!bon) {
        // A failed write says "Write Error"; the system's reason says more.
        erreur = numero != 0 ? Texte_Errno(numero) : rapport.texte;
    }
    return bon;
}

} // namespace

bool Ecrit_PNG(const std::string& chemin, const Image_PNG& image, std::string& erreur) {
    if (chemin.empty() || chemin.back() == '/') {
        erreur = Texte_Errno(chemin.empty() ? ENOENT : EISDIR);
        return false;
    }
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0 && S_ISDIR(etat.st_mode)) {
        erreur = Texte_Errno(EISDIR);
        return false;
    }
    std::string temporaire;
    const int fd = Cree_Temporaire(chemin, temporaire);
    if (fd < 0) {
        erreur = Texte_Errno(errno);
        return false;
    }
    std::FILE* fichier = ::fdopen(fd, "wb");
    if (fichier == nullptr) {
        erreur = Texte_Errno(errno);
        ::close(fd);
        ::unlink(temporaire.c_str());
        return false;
    }
    bool bon = Encode(fichier, image, erreur);
    if (bon && (std::fflush(fichier) != 0 || ::fsync(fd) != 0)) {
        erreur = Texte_Errno(errno);
        bon = false;
    }
    if (std::fclose(fichier) != 0 && bon) {
        erreur = Texte_Errno(errno);
        bon = false;
    }
    if (bon && ::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        erreur = Texte_Errno(errno);
        bon = false;
    }
    if (!bon) {
        ::unlink(temporaire.c_str());
    }
    return bon;
}
