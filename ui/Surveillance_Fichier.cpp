#include "ui/Surveillance_Fichier.h"

#include <QByteArray>
#include <QFile>
#include <QFileSystemWatcher>

#include <filesystem>
#include <sys/stat.h>

namespace {

QString Chemin_Qt(const std::string& chemin) {
    return QFile::decodeName(QByteArray(chemin.data(), static_cast<qsizetype>(chemin.size())));
}

std::int64_t En_ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

Version_Fichier Version_Actuelle(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) {
        return {};
    }
    return {.Existe = true,
            .Peripherique = etat.st_dev,
            .Inode = etat.st_ino,
            .Taille = etat.st_size,
            .Modification_ns = En_ns(etat.st_mtim)};
}

Surveillance_Fichier::Surveillance_Fichier(QObject* parent) : QObject(parent) {
    repos_.setSingleShot(true);
    repos_.setInterval(Repos);
    connect(&repos_, &QTimer::timeout, this, &Surveillance_Fichier::Sur_Repos);
}

Surveillance_Fichier::~Surveillance_Fichier() = default;

void Surveillance_Fichier::Surveille(const std::string& chemin, const Version_Fichier& montree) {
    Arrete();
    chemin_ = chemin;
    std::filesystem::path dossier = std::filesystem::path(chemin).parent_path();
    dossier_ = dossier.empty() ? std::string(".") : dossier.string();
    montree_ = montree;
    observateur_ = std::make_unique<QFileSystemWatcher>();
    connect(observateur_.get(), &QFileSystemWatcher::fileChanged, this,
            &Surveillance_Fichier::Sur_Changement);
    connect(observateur_.get(), &QFileSystemWatcher::directoryChanged, this,
            &Surveillance_Fichier::Sur_Changement);
    Regarde_De_Nouveau();
    if (Version_Actuelle(chemin_) != montree_) {
        Sur_Changement();
    }
}

void Surveillance_Fichier::Arrete() {
    repos_.stop();
    observateur_.reset();
    regardee_ = {};
}

void Surveillance_Fichier::Reporte() {
    if (Active()) {
        prise_ = Version_Actuelle(chemin_);
        repos_.start();
    }
}

void Surveillance_Fichier::Regarde_De_Nouveau() {
    if (!observateur_) {
        return;
    }
    const QString dossier = Chemin_Qt(dossier_);
    if (!observateur_->directories().contains(dossier) && std::filesystem::is_directory(dossier_)) {
        observateur_->addPath(dossier);
    }
    // The system's watch stays on the inode it was put on: after a rename over the file, or a
    // removal, it must be put on the file the path names now.
    const Version_Fichier ici = Version_Actuelle(chemin_);
    const QString fichier = Chemin_Qt(chemin_);
    const bool regarde = observateur_->files().contains(fichier);
    if (regarde &&
        (!ici.Existe || ici.Inode != regardee_.Inode || ici.Peripherique != regardee_.Peripherique)) {
        observateur_->removePath(fichier);
    }
    if (ici.Existe && !observateur_->files().contains(fichier) && observateur_->addPath(fichier)) {
        regardee_ = ici;
    }
}

void Surveillance_Fichier::Sur_Changement() {
    Regarde_De_Nouveau();
    // A change of the file starts the settle period again; the folder's other files, however busy,
    // do not hold it back.
    const Version_Fichier maintenant = Version_Actuelle(chemin_);
    if (!repos_.isActive() || maintenant != prise_) {
        prise_ = maintenant;
        repos_.start();
    }
}

void Surveillance_Fichier::Sur_Repos() {
    Regarde_De_Nouveau();
    const Version_Fichier maintenant = Version_Actuelle(chemin_);
    if (maintenant != prise_) {
        // Still being written (or a change the system's watch did not report): wait again.
        prise_ = maintenant;
        repos_.start();
        return;
    }
    if (!maintenant.Existe || maintenant == montree_) {
        // Removed (its folder's watch tells when it is back), or back to the version shown.
        return;
    }
    emit fichier_stable();
}
