#include "render/Tampons_GL.h"

#include "render/Conversion_Compacte.h"
#include "render/Conversion_Tableaux.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace {

bool memoire_cliente_autorisee = true;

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

struct Bloc {
    GLuint* nom;
    const std::byte* debut;
    std::size_t octets;
};

// The values written into memory of ours, in the layout asked: where each buffer's bytes lie.
struct Valeurs {
    Zone_Memoire sommets, indices;
    Bloc blocs[3];
    int nombre = 0;
    Disposition_Compacte compacte;
};

bool Convertit(Valeurs& v, Tampons_GL& t, Disposition disposition, const Geometrie& G, std::int64_t d) {
    const auto n = static_cast<std::size_t>(d);
    if (disposition == Disposition::Par_Facette) {
        const std::size_t octets = 2 * n * Flottants_Par_Facette * sizeof(float);
        v.sommets = Zone_Memoire(octets);
        if (v.sommets.Vide()) {
            return false;
        }
        auto* p = reinterpret_cast<float*>(v.sommets.Debut());
        Remplit_Tableaux(p, p + n * Flottants_Par_Facette, nullptr, nullptr, G, d);
        v.blocs[0] = {&t.sommets, v.sommets.Debut(), octets};
        v.nombre = 1;
        v.compacte.nombre_sommets = 3 * d;
        return true;
    }
    // Room for three vertices a facet, given back past the ones written.
    v.sommets = Zone_Memoire(3 * n * sizeof(Sommet_Compact));
    const std::size_t triangles = 3 * n * sizeof(std::uint16_t);
    const std::size_t a = Zone_Memoire::Arrondi_Page(triangles);
    v.indices = Zone_Memoire(a + 2 * triangles);
    if (v.sommets.Vide() || v.indices.Vide()) {
        return false;
    }
    auto* indices = reinterpret_cast<std::uint16_t*>(v.indices.Debut());
    auto* lignes = reinterpret_cast<std::uint16_t*>(v.indices.Debut() + a);
    try {
        v.compacte =
            Remplit_Compact(reinterpret_cast<Sommet_Compact*>(v.sommets.Debut()), indices, lignes, G, d);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::size_t octets = static_cast<std::size_t>(v.compacte.nombre_sommets) * sizeof(Sommet_Compact);
    v.sommets.Reduit(octets);
    v.blocs[0] = {&t.sommets, v.sommets.Debut(), octets};
    v.blocs[1] = {&t.indices, v.indices.Debut(), triangles};
    v.blocs[2] = {&t.lignes, v.indices.Debut() + a, 2 * triangles};
    v.nombre = 3;
    return true;
}

// The buffers made over memory of ours, filled before GL sees it: the driver then neither
// allocates nor clears storage of its own (with a software renderer, clearing 100 MB of fresh
// pages costs more than filling them).
bool Sur_Memoire_Cliente(Tampons_GL& t, Valeurs& v) {
    Vide_Erreurs();
    for (int k = 0; k < v.nombre; ++k) {
        const Bloc& b = v.blocs[k];
        glGenBuffers(1, b.nom);
        glBindBuffer(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, *b.nom);
        glBufferData(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, static_cast<GLsizeiptr>(b.octets),
                     const_cast<std::byte*>(b.debut), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, 0);
    if (glGetError() != GL_NO_ERROR) {
        Supprime(t);
        glFinish();
        return false;
    }
    t.zone_sommets = std::move(v.sommets);
    t.zone_indices = std::move(v.indices);
    return true;
}

// The values copied into buffers of GL's own; ours are freed afterwards.
bool Sur_Memoire_GL(Tampons_GL& t, const Valeurs& v) {
    Vide_Erreurs();
    for (int k = 0; k < v.nombre; ++k) {
        const Bloc& b = v.blocs[k];
        glGenBuffers(1, b.nom);
        glBindBuffer(GL_ARRAY_BUFFER, *b.nom);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.octets), b.debut, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        Supprime(t);
        return false;
    }
    return true;
}

} // namespace

bool Construit_Tampons(Tampons_GL& t, Disposition disposition, const Geometrie& G, std::int64_t d) {
    Libere_Tampons(t);
    Valeurs v;
    if (!Convertit(v, t, disposition, G, d)) {
        return false;
    }
    if (!((Memoire_Cliente_Acceptee() && Sur_Memoire_Cliente(t, v)) || Sur_Memoire_GL(t, v))) {
        return false;
    }
    t.nombre_sommets = v.compacte.nombre_sommets;
    t.blocs = std::move(v.compacte.blocs);
    return true;
}

void Libere_Tampons(Tampons_GL& t) {
    Supprime(t);
    t.nombre_sommets = 0;
    t.blocs = {};
    if (!t.zone_sommets.Vide() || !t.zone_indices.Vide()) {
        // Frames already sent may still read the memory.
        glFinish();
        t.zone_sommets = Zone_Memoire{};
        t.zone_indices = Zone_Memoire{};
    }
}

void Oublie_Tampons(Tampons_GL& t) {
    t.sommets = t.indices = t.lignes = 0;
    t.nombre_sommets = 0;
    t.blocs = {};
    t.zone_sommets = Zone_Memoire{};
    t.zone_indices = Zone_Memoire{};
}

void Autorise_Memoire_Cliente(bool oui) {
    memoire_cliente_autorisee = oui;
}
