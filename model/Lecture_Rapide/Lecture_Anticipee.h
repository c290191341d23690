#pragma once
// Reads the next block of a file on a helper thread while the caller works on the current one,
// so that the copy out of the page cache runs beside the parsing. One read at a time; the caller
// owns the buffers and does not touch the one being filled until Attends returns.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <sys/types.h>
#include <thread>

class Lecture_Anticipee {
  public:
    // Starts the helper over an open descriptor, which must outlive this object.
    explicit Lecture_Anticipee(int fd);
    // Waits for a read in progress, then stops the helper.
    ~Lecture_Anticipee();
    Lecture_Anticipee(const Lecture_Anticipee&) = delete;
    Lecture_Anticipee& operator=(const Lecture_Anticipee&) = delete;

    // Starts one read(2) of up to `taille` bytes into `tampon`, from the file's current offset.
    void Demande(char* tampon, std::size_t taille);
    // Waits for the read asked for: the bytes read, 0 at the end of the file, -1 on an error.
    ssize_t Attends();

  private:
    void Travaille();

    const int fd_;
    std::mutex verrou_;
    std::condition_variable signal_;
    char* tampon_ = nullptr;
    std::size_t taille_ = 0;
    bool demandee_ = false;
    bool finie_ = false;
    bool arret_ = false;
    ssize_t resultat_ = 0;
    std::thread aide_;
};
