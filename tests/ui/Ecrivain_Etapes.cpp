// nubrik-test-ecrivain: a program that changes files as editors, exporters and build scripts do,
// for the watch tests. It runs its steps in order and exits 0, or 1 at the first that fails:
//
//   ecrit CIBLE SOURCE MORCEAUX PAUSE_MS   empties CIBLE, then writes SOURCE's bytes into it in
//                                          MORCEAUX pieces, PAUSE_MS apart
//   renomme DE VERS                        renames DE over VERS (an atomic save)
//   efface CIBLE                           removes CIBLE
//   pause MS                               waits

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool Nombre(const char* texte, long& valeur) {
    const std::string_view t(texte);
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
    return erreur == std::errc() && fin == t.data() + t.size() && valeur >= 0;
}

void Attend(long ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Ecrit(const char* cible, const char* source, long morceaux, long pause) {
    std::ifstream entree(source, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
    if (!entree.good() && !entree.eof()) {
        return false;
    }
    const int fd = ::open(cible, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    morceaux = std::max(morceaux, 1L);
    const std::size_t taille =
        (octets.size() + static_cast<std::size_t>(morceaux) - 1) / static_cast<std::size_t>(morceaux);
    bool bon = true;
    for (std::size_t debut = 0; bon && debut < octets.size(); debut += taille) {
        if (debut > 0) {
            Attend(pause);
        }
        const std::size_t n = std::min(taille, octets.size() - debut);
        bon = ::write(fd, octets.data() + debut, n) == static_cast<ssize_t>(n);
    }
    return ::close(fd) == 0 && bon;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc;) {
        const std::string_view etape = argv[i];
        long a = 0;
        long b = 0;
        bool bon = false;
        if (etape == "ecrit" && i + 4 < argc && Nombre(argv[i + 3], a) && Nombre(argv[i + 4], b)) {
            bon = Ecrit(argv[i + 1], argv[i + 2], a, b);
            i += 5;
        } else if (etape == "renomme" && i + 2 < argc) {
            bon = std::rename(argv[i + 1], argv[i + 2]) == 0;
            i += 3;
        } else if (etape == "efface" && i + 1 < argc) {
            bon = std::remove(argv[i + 1]) == 0;
            i += 2;
        } else if (etape == "pause" && i + 1 < argc && Nombre(argv[i + 1], a)) {
            Attend(a);
            bon = true;
            i += 2;
        }
        if (!bon) {
            std::fprintf(stderr, "nubrik-test-ecrivain: step \"%.*s\" failed\n",
                         static_cast<int>(etape.size()), etape.data());
            return 1;
        }
    }
    return 0;
}
