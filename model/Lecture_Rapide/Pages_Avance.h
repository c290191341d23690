#pragma once
// Faults in the pages of the mesh arrays' reserved storage on helper threads (one per array), a
// bounded distance ahead of the reader. A fresh page must be zeroed by the kernel at its first touch, which
// costs about a fifth of a large load when the reader does it itself; done beside the reading, it costs the
// reader nothing. The helper only asks the kernel to map pages (MADV_POPULATE_WRITE): it never reads or
// writes an element, so the arrays' contents are the reader's alone. It stays within the storage reserved
// when it starts, and stops before the reader grows an array past it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

class Pages_Avance {
  public:
    // One array's reserved storage: `octets` bytes from `debut`, of which a facet uses
    // `octets_par_facette`.
    struct Zone {
        const void* debut;
        std::size_t octets;
        std::size_t octets_par_facette;
    };

    // Facets faulted in ahead of the reader, and how often the reader reports its progress.
    static constexpr std::uint64_t Fenetre = std::uint64_t{1} << 16;
    static constexpr std::uint64_t Pas = std::uint64_t{1} << 14;

    // Starts the helpers over the zones, for facets `premiere` onwards (the count already in the
    // arrays). Too little storage to be worth a thread: does nothing.
    Pages_Avance(std::vector<Zone> zones, std::uint64_t premiere);
    ~Pages_Avance() { Arrete(); }
    Pages_Avance(const Pages_Avance&) = delete;
    Pages_Avance& operator=(const Pages_Avance&) = delete;

    // The reader has `facettes` facets in the arrays and is about to grow them to hold that many.
    // Cheap when called for every facet. Stops the helper before the reserved storage runs out.
    void Avance(std::uint64_t facettes) {
        if (facettes >= prochaine_) {
            Signale(facettes);
        }
    }
    // Stops the helpers and waits for them; idempotent.
    void Arrete();

  private:
    void Signale(std::uint64_t facettes);
    void Travaille(const Zone& zone);

    std::vector<Zone> zones_;
    std::uint64_t limite_ = 0;             // facets the reserved storage holds in every zone
    std::uint64_t prochaine_ = UINT64_MAX; // next count at which the reader reports
    std::atomic<std::uint64_t> avance_{0}; // the reader's count; UINT64_MAX: stop
    std::vector<std::thread> aides_;
};
