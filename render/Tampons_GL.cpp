#include "render/Tampons_GL.h"

#include "render/Conversion_Tableaux.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

bool memoire_cliente_autorisee = true;

struct Tailles {
    std::size_t sommets, indices, lignes;
};

Tailles Tailles_De(std::int64_t d) {
    const auto n = static_cast<std::size_t>(d);
    return {2 * n * Flottants_Par_Facette * sizeof(float), 3 * n * sizeof(std::uint32_t),
            6 * n * sizeof(std::uint32_t)};
}

// Errors are looked at only around the making of the buffers, where running out of memory must not
// leave a buffer half made; frames never query them.
void Vide_Erreurs() {
    for (int k = 0; k < 32 && glGetError() != GL_NO_ERROR; ++k) {
    }
}

void Supprime(Tampons_GL& t) {
    const GLuint noms[] = {t.sommets, t.indices, t.lignes};
    glDeleteBuffers(3, noms);
    t.sommets = t.indices = t.lignes = 0;
}

bool Memoire_Cliente_Acceptee() {
    if (!memoire_cliente_autorisee) {
        return false;
    }
    const auto* e = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return e != nullptr && std::strstr(e, "GL_AMD_pinned_memory") != nullptr;
}

// The buffers made over memory of ours, filled before GL sees it: the driver then neither
// allocates nor clears storage of its own (with a software renderer, clearing 100 MB of fresh
// pages costs more than filling them).
bool Construit_Sur_Memoire_Cliente(Tampons_GL& t, const Geometrie& G, std::int64_t d) {
    const Tailles s = Tailles_De(d);
    const std::size_t a = Zone_Memoire::Arrondi_Page(s.sommets);
    const std::size_t b = Zone_Memoire::Arrondi_Page(s.indices);
    Zone_Memoire zone(a + b + s.lignes);
    if (zone.Vide()) {
        return false;
    }
    std::byte* p = zone.Debut();
    auto* sommets = reinterpret_cast<float*>(p);
    Remplit_Tableaux(sommets, sommets + static_cast<std::size_t>(d) * Flottants_Par_Facette,
                     reinterpret_cast<std::uint32_t*>(p + a), reinterpret_cast<std::uint32_t*>(p + a + b), G,
                     d);
    const std::pair<GLuint*, std::pair<std::byte*, std::size_t>> tampons[] = {
        {&t.sommets, {p, s.sommets}}, {&t.indices, {p + a, s.indices}}, {&t.lignes, {p + a + b, s.lignes}}};
    Vide_Erreurs();
    for (const auto& [nom, memoire] : tampons) {
        glGenBuffers(1, nom);
        glBindBuffer(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, *nom);
        glBufferData(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, static_cast<GLsizeiptr>(memoire.second),
                     memoire.first, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, 0);
    if (glGetError() != GL_NO_ERROR) {
        Supprime(t);
        glFinish();
        return false;
    }
    t.zone = std::move(zone);
    return true;
}

// Makes buffer `nom` hold `octets` bytes of GL's own, bound to `cible`, mapped for writing;
// nullptr when it cannot be made or mapped.
void* Ouvre_Tampon(GLenum cible, GLuint& nom, std::size_t octets) {
    glGenBuffers(1, &nom);
    glBindBuffer(cible, nom);
    glBufferData(cible, static_cast<GLsizeiptr>(octets), nullptr, GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        return nullptr;
    }
    // Filled in place: no second copy of the arrays is made in client memory.
    return glMapBufferRange(cible, 0, static_cast<GLsizeiptr>(octets),
                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
}

bool Construit_Sur_Memoire_GL(Tampons_GL& t, const Geometrie& G, std::int64_t d) {
    const Tailles s = Tailles_De(d);
    Vide_Erreurs();
    auto* p = static_cast<float*>(Ouvre_Tampon(GL_ARRAY_BUFFER, t.sommets, s.sommets));
    // Three buffers mapped at once: the third is bound on the copy-write target, which no draw reads.
    auto* q = p == nullptr
                  ? nullptr
                  : static_cast<std::uint32_t*>(Ouvre_Tampon(GL_ELEMENT_ARRAY_BUFFER, t.indices, s.indices));
    auto* r = q == nullptr
                  ? nullptr
                  : static_cast<std::uint32_t*>(Ouvre_Tampon(GL_COPY_WRITE_BUFFER, t.lignes, s.lignes));
    bool bon = r != nullptr;
    if (bon) {
        Remplit_Tableaux(p, p + static_cast<std::size_t>(d) * Flottants_Par_Facette, q, r, G, d);
        bon = glUnmapBuffer(GL_COPY_WRITE_BUFFER) == GL_TRUE;
    }
    if (q != nullptr) {
        bon = glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) == GL_TRUE && bon;
    }
    if (p != nullptr) {
        bon = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE && bon;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!bon) {
        Supprime(t);
    }
    return bon;
}

} // namespace

bool Construit_Tampons(Tampons_GL& t, const Geometrie& G, std::int64_t d) {
    Libere_Tampons(t);
    return (Memoire_Cliente_Acceptee() && Construit_Sur_Memoire_Cliente(t, G, d)) ||
           Construit_Sur_Memoire_GL(t, G, d);
}

void Libere_Tampons(Tampons_GL& t) {
    Supprime(t);
    if (!t.zone.Vide()) {
        // Frames already sent may still read the memory.
        glFinish();
        t.zone = Zone_Memoire{};
    }
}

void Oublie_Tampons(Tampons_GL& t) {
    t.sommets = t.indices = t.lignes = 0;
    t.zone = Zone_Memoire{};
}

void Autorise_Memoire_Cliente(bool oui) {
    memoire_cliente_autorisee = oui;
}
