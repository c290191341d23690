#pragma once
// "Informations sur la pièce" (Ctrl+I), after a separator at the end of the "&Affichage" menu: it
// opens the part information window, or brings it forward. Nothing is computed while the window
// is not open.

class FrmVisu;

void Ajoute_Menu_Informations(FrmVisu& fenetre);

// To call after each load into Piece (the open command, a reload): an open information window
// shows the new part.
void Informations_Apres_Chargement(FrmVisu& fenetre);
