#pragma once
// The "&Fichier" menu's commands added after the designed ones: reload (F5), automatic reload,
// recent files, the folder's previous and next STL file (Page Up, Page Down), the picture of the
// view (Ctrl+S), the part in ASCII STL; and Ctrl+O, Ctrl+Q for the designed open and quit. The
// designed items, their texts and access letters stay as they are; the added keys go through
// Raccourcis_Clavier so that the key preview still sees every key.

class FrmVisu;

// Adds the commands to `fenetre`'s menu; what they keep lives as long as the window.
void Ajoute_Menu_Fichier_Extra(FrmVisu& fenetre);
