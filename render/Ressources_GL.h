#pragma once
// What a view's GL context holds, in one object that the view owns and that goes with it: the
// context itself (hRC while it lives), the buffers the mesh is drawn from in it, the boxes the
// selection pass sorts the facets with, the picture of the last frame, and the trimming of the heap
// after frames. The context is this object's Qt child, so that its release finds its owner from hRC
// alone.

#include "render/Blocs_Facettes.h"
#include "render/Dessin_Tableaux.h"
#include "render/Plateforme_GL.h"
#include "render/Restitution_Memoire.h"
#include "render/Trame_Gardee.h"

#include <QObject>

class Ressources_GL : public QObject {
    Q_OBJECT
  public:
    Ressources_GL() = default;
    // Releases the context, when the view still has one.
    ~Ressources_GL() override;

    // The context just made for the view (null when none could be) becomes its own.
    void Adopte(Contexte_GL contexte);
    // The context release: no context current, then the context deleted, and hRC 0 if it was hRC.
    void Libere();

    Tableaux_Piece& Tableaux() { return tableaux_; }
    Blocs_Piece& Blocs() { return blocs_; }
    Trame_Gardee& Trame() { return trame_; }
    Restitution_Memoire& Restitution() { return restitution_; }

    // The resources that own a context; null for a context no view adopted.
    static Ressources_GL* Proprietaire(Contexte_GL contexte);

  private:
    Contexte_GL contexte_ = nullptr;
    Tableaux_Piece tableaux_;
    Blocs_Piece blocs_;
    Trame_Gardee trame_;
    Restitution_Memoire restitution_;
};
