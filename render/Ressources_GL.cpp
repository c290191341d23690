#include "render/Ressources_GL.h"

#include "render/OpenGL.h"

#include <QOpenGLContext>

#include <utility>

Ressources_GL::~Ressources_GL() {
    Libere();
}

void Ressources_GL::Adopte(Contexte_GL contexte) {
    Libere();
    contexte_ = contexte;
    if (contexte_ != nullptr) {
        contexte_->setParent(this);
    }
}

void Ressources_GL::Libere() {
    if (contexte_ == nullptr) {
        return;
    }
    // The buffers live in the context, not in the view: they go with it at each resize and at the
    // unload, deleted while it is still current, and the next context starts without them.
    Tableaux_Piece tableaux = std::exchange(tableaux_, Tableaux_Piece{});
    Libere_Tableaux(tableaux);
    Libere_Trame(trame_);
    plateforme::make_current(nullptr, nullptr);
    plateforme::delete_context(contexte_);
    if (hRC == contexte_) {
        hRC = nullptr;
    }
    contexte_ = nullptr;
    // Memory the buffers may have been made over is freed here, once no context can read it.
}

Ressources_GL* Ressources_GL::Proprietaire(Contexte_GL contexte) {
    return contexte != nullptr ? qobject_cast<Ressources_GL*>(contexte->parent()) : nullptr;
}
