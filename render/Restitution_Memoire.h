#pragma once
// Memory the renderer frees after a frame given back to the system once the view is idle. A frame
// of a large mesh makes the software renderer allocate tens of megabytes of command lists in small
// blocks and free them again; they stay in the heap among blocks still in use, counted in the
// process's resident size, until the heap is trimmed. Trimming after every frame would make the
// next one fault the pages in again: it is done once no frame has been drawn for a second.

#include <QObject>
#include <QTimer>

class Restitution_Memoire : public QObject {
    Q_OBJECT
  public:
    Restitution_Memoire();

    // A frame was drawn: the heap is trimmed a second after the last one.
    void Apres_Trame();

  private:
    QTimer minuterie_;
};
