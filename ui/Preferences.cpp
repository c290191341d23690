#include "ui/Preferences.h"

#include <QSettings>

namespace {

// A QSettings opened for each access: cheap, and always the store's current path, so that a test
// that moves the store is followed at once.
QSettings Magasin() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Nubrik"),
                     QStringLiteral("Nubrik"));
}

} // namespace

QVariant Lit_Preference(const QString& cle, const QVariant& defaut) {
    return Magasin().value(cle, defaut);
}

void Ecrit_Preference(const QString& cle, const QVariant& valeur) {
    QSettings magasin = Magasin();
    magasin.setValue(cle, valeur);
    magasin.sync();
}

void Retire_Preference(const QString& cle) {
    QSettings magasin = Magasin();
    magasin.remove(cle);
    magasin.sync();
}
