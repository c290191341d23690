// The huge-page advice, read back from the kernel's map of the process: exactly the whole 2 MiB
// pages inside the block are advised, and the memory around them is left as it was.

#include "model/Grandes_Pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace {

constexpr std::uintptr_t Mio = std::uintptr_t{1} << 20;

struct Plage {
    std::uintptr_t Debut, Fin;
    friend bool operator==(const Plage&, const Plage&) = default;
};

// The mappings of the process within [debut, fin) that carry the huge-page advice ("hg").
std::vector<Plage> Plages_Conseillees(std::uintptr_t debut, std::uintptr_t fin) {
    std::ifstream smaps("/proc/self/smaps");
    std::vector<Plage> plages;
    std::string ligne;
    Plage courante{0, 0};
    while (std::getline(smaps, ligne)) {
        std::uintptr_t a = 0, b = 0;
        char tiret = 0;
        std::istringstream entete(ligne);
        if (entete >> std::hex >> a >> tiret >> b && tiret == '-') {
            courante = {a, b};
        } else if (ligne.rfind("VmFlags:", 0) == 0 && (ligne + " ").find(" hg ") != std::string::npos &&
                   courante.Debut < fin && courante.Fin > debut) {
            plages.push_back(courante);
        }
    }
    return plages;
}

TEST(Grandes_Pages, SeulesLesGrandesPagesEntieresDuBlocSontConseillees) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "no transparent huge pages on this kernel";
    }
    // 16 MiB of our own, then a block that starts 1 MiB past a 2 MiB boundary and ends 1 MiB
    // before another, 3 whole huge pages in between.
    void* zone = ::mmap(nullptr, 16 * Mio, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(zone, MAP_FAILED);
    const auto z = reinterpret_cast<std::uintptr_t>(zone);
    const std::uintptr_t alignee = (z + 2 * Mio - 1) & ~(2 * Mio - 1);
    const std::uintptr_t debut = alignee + Mio;
    Conseille_Grandes_Pages(reinterpret_cast<const void*>(debut), 8 * Mio);
    EXPECT_EQ(Plages_Conseillees(z, z + 16 * Mio),
              (std::vector<Plage>{{alignee + 2 * Mio, alignee + 8 * Mio}}));

    // A block with no whole huge page inside is left alone.
    Conseille_Grandes_Pages(reinterpret_cast<const void*>(alignee + 9 * Mio), 2 * Mio);
    EXPECT_EQ(Plages_Conseillees(alignee + 8 * Mio, alignee + 12 * Mio), std::vector<Plage>{});
    ::munmap(zone, 16 * Mio);
}

} // namespace
