// The failure a system error number gives, for the reader and the writer alike: its number and a
// French text that says what went wrong, then the path.

#include "geometry/Echec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Turns the raised failure into a value, so that a test can check both its number and its text.
// The copy outlives the handler; an exception of another type passes through and fails the test.
Echec Echec_De(int erreur, const std::string& chemin) {
    try {
        Echoue_Errno(erreur, chemin);
    } catch (const Echec& e) {
        return e;
    }
    // Reached only if Echoue_Errno returns. No row expects -1 or this text, so a missing failure
    // shows up as a mismatch.
    return Echec(-1, "aucun échec");
}

// Several system errors share a number but may keep distinct texts: EACCES and EROFS both give 70.
// EHOSTDOWN takes the text of EIO with its own error number added, which is built at run time
// because errno values differ between platforms.
TEST(Echec_Errno, ChaqueErreurDonneSonNumeroEtUnTexteClair) {
    const struct {
        int erreur;
        std::int32_t numero;
        std::string texte;
    } cas[] = {
        {ENOENT, 53, "Fichier introuvable"},
        {ENOTDIR, 53, "Fichier introuvable"},
        {ENAMETOOLONG, 53, "Fichier introuvable"},
        {EACCES, 70, "Permission refusée"},
        {EPERM, 70, "Permission refusée"},
        {EROFS, 70, "Système de fichiers en lecture seule"},
        {ETXTBSY, 70, "Fichier d'un programme en cours d'exécution"},
        {ENOSPC, 61, "Disque plein"},
        {EDQUOT, 61, "Quota d'espace disque dépassé"},
        {EFBIG, 61, "Fichier trop volumineux pour le système de fichiers"},
        {EIO, 57, "Erreur d'entrée/sortie"},
        {EPIPE, 57, "Le programme qui lisait ce tube l'a fermé"},
        {ESTALE, 57, "Fichier réseau qui n'existe plus sur le serveur"},
        {EEXIST, 58, "Le fichier existe déjà"},
        {EMFILE, 67, "Trop de fichiers ouverts"},
        {ENFILE, 67, "Trop de fichiers ouverts"},
        {EXDEV, 74, "Renommage impossible vers un autre système de fichiers"},
        {EISDIR, 75, "Erreur d'accès au chemin ou au fichier"},
        {ELOOP, 75, "Trop de liens symboliques dans le chemin"},
        {EBUSY, 75, "Fichier ou dossier occupé par le système"},
        {EAGAIN, 75, "Fichier verrouillé par un autre programme"},
        {ENXIO, 75, "Aucun programme ne lit ce tube, ou le périphérique est absent"},
        {ENODEV, 75, "Périphérique absent"},
        {EINVAL, 75, "Nom ou opération refusés par le système de fichiers"},
        {EOPNOTSUPP, 75, "Opération non prise en charge par le système de fichiers"},
        {EHOSTDOWN, 57, "Erreur d'entrée/sortie (erreur système " + std::to_string(EHOSTDOWN) + ")"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.erreur);
        const Echec e = Echec_De(c.erreur, "/tmp/x.stl");
        EXPECT_EQ(e.Numero, c.numero);
        EXPECT_EQ(e.Description(), c.texte + " : /tmp/x.stl");
        // Code_Errno, called alone, must agree with the number raised above, so the two cannot
        // drift apart.
        EXPECT_EQ(static_cast<std::int32_t>(Code_Errno(c.erreur)), c.numero);
    }
}

// Kept out of the table because each row there expects the path after the text. Here a path is
// passed too, but the whole description must be the bare message.
TEST(Echec_Errno, LaMemoireEpuiseeNeNommePasLeChemin) {
    const Echec e = Echec_De(ENOMEM, "/tmp/x.stl");
    EXPECT_EQ(e.Numero, 7);
    EXPECT_EQ(e.Description(), "Mémoire insuffisante");
}

} // namespace
