#pragma once
// The viewer's settings, kept across runs: one store, QSettings under the organisation and the
// application "Nubrik" in the platform's native format (an INI file under XDG_CONFIG_HOME on
// Linux). A test points it at a scratch folder with QSettings::setPath or XDG_CONFIG_HOME.
// Nothing of the specified behaviour reads a setting; only the additions do.

#include <QString>
#include <QVariant>

// The value kept under `cle`, or `defaut` when none is.
QVariant Lit_Preference(const QString& cle, const QVariant& defaut = {});
// Keeps `valeur` under `cle`, written out at once.
void Ecrit_Preference(const QString& cle, const QVariant& valeur);
// Forgets the value under `cle`.
void Retire_Preference(const QString& cle);
