#pragma once
// The files opened last, most recent first, at most Nombre_Recents, kept across runs; and the
// submenu that lists them. Paths are absolute, in the file system's bytes, kept as such (a name
// that is not valid UTF-8 comes back unchanged).

#include <QMenu>

#include <string>
#include <vector>

inline constexpr std::size_t Nombre_Recents = 8;

std::vector<std::string> Lit_Fichiers_Recents();
// Puts `chemin` (made absolute) first; the oldest beyond Nombre_Recents go.
void Ajoute_Fichier_Recent(const std::string& chemin);
void Retire_Fichier_Recent(const std::string& chemin);
void Efface_Fichiers_Recents();

// `chemin` made absolute against the current folder, "." and ".." resolved by name only (a link
// the user chose stays as chosen).
std::string Chemin_Absolu(const std::string& chemin);

// "Fichiers récents": one item per file ("&1 /dossier/pièce.stl", ...), then "Effacer la liste".
// Its items are made again from the kept list each time it opens, so that what another run of
// the viewer kept meanwhile shows.
class Menu_Recents : public QMenu {
    Q_OBJECT
  public:
    explicit Menu_Recents(QWidget* parent);

    // Makes the items from the kept list.
    void Actualise();

  signals:
    // An item was chosen: the file to open, in the file system's bytes.
    void fichier_choisi(const std::string& chemin);
};
