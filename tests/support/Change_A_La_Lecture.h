#pragma once
// Changes a file from a thread of its own as soon as it is first read (inotify IN_ACCESS): the
// reader has then opened it and taken its size, and goes on reading while the file changes under
// it, as when another program writes it.

#include <functional>
#include <string>
#include <thread>

class Change_A_La_Lecture {
  public:
    // `change` runs on the thread, once, at the first read of the file; it returns true when done.
    Change_A_La_Lecture(const std::string& chemin, std::function<bool()> change);
    ~Change_A_La_Lecture();
    Change_A_La_Lecture(const Change_A_La_Lecture&) = delete;
    Change_A_La_Lecture& operator=(const Change_A_La_Lecture&) = delete;

    // Waits for the thread; true when the change was made.
    bool Fait();

  private:
    int inotify_;
    std::thread fil_;
    bool fait_ = false;
};

// Changes for Change_A_La_Lecture: bytes added at the end, the file cut to a size, bytes written
// over those at an offset (the size stays, the modification time moves).
std::function<bool()> Ajoute_A_La_Fin(const std::string& chemin, std::string octets);
std::function<bool()> Tronque_A(const std::string& chemin, long taille);
std::function<bool()> Reecrit_A(const std::string& chemin, long position, std::string octets);

// Sets the file's modification time far in the past, so that any write moves it, however coarse the
// filesystem's clock.
void Vieillit(const std::string& chemin);
