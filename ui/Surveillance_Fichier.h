#pragma once
// The watch of the file shown, for the automatic reload. The file and its folder are watched by
// the system (inotify): nothing runs while nothing changes. A change starts a settle period: the
// file's version (size, modification time, inode) is taken again each Repos; once two takes agree
// and differ from the version shown, `fichier_stable` says so. A program that writes the file in
// steps is waited for, a save by rename (a new inode) is watched again, a file removed is waited
// for until it is written again, and a failed load does not end the watch.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

class QFileSystemWatcher;

// What tells one version of a file from another; a missing file is one version of its own.
struct Version_Fichier {
    bool Existe = false;
    dev_t Peripherique = 0;
    ino_t Inode = 0;
    off_t Taille = 0;
    std::int64_t Modification_ns = 0;

    friend bool operator==(const Version_Fichier&, const Version_Fichier&) = default;
};

// The version of the file at `chemin` now (links followed).
Version_Fichier Version_Actuelle(const std::string& chemin);

class Surveillance_Fichier : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds Repos{300};

    explicit Surveillance_Fichier(QObject* parent);
    ~Surveillance_Fichier() override;

    // Watches `chemin` (the file system's bytes), whose version shown is `montree`; a version on
    // disk that differs already starts a settle period.
    void Surveille(const std::string& chemin, const Version_Fichier& montree);
    // No more watching; the system's watch is released.
    void Arrete();
    bool Active() const { return observateur_ != nullptr; }
    // The window could not reload (a load was running): the settle period starts again.
    void Reporte();

  signals:
    // The file has changed and then kept one version, other than the one shown, for the settle
    // period; said again after Reporte, until Surveille gives the version now shown.
    void fichier_stable();

  private:
    void Sur_Changement();
    void Sur_Repos();
    // Watches the path again when the file there is not the one watched (renamed over, written
    // again after a removal), and its folder when it has come back.
    void Regarde_De_Nouveau();

    std::unique_ptr<QFileSystemWatcher> observateur_;
    QTimer repos_;
    std::string chemin_;
    std::string dossier_;
    Version_Fichier montree_;
    Version_Fichier prise_;      // the version taken at the start of the settle period
    Version_Fichier regardee_{}; // the file the system's watch is on
};
