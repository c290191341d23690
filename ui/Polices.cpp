/*
 * Builds a set of three fonts for the screen's ratio and keeps it for the rest of the run. A font
 * file is registered with Qt, its family name is read back, and a QFont is made from that name.
 * Each set is built on the first call that needs it, which must come after the QApplication
 * exists.
 */
#include "ui/Polices.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The family of the font file, loaded into the application; `repli` when the file cannot be loaded.
QString Famille(const char* fichier, const char* repli) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fichier));
    // A negative id means the load failed; the empty list then leads to the fallback name.
    const QStringList familles = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return familles.isEmpty() ? QString::fromLatin1(repli) : familles.constFirst();
}

QFont Police(const QString& famille, int pixels, QFont::StyleHint genre, int etirement = QFont::Unstretched) {
    QFont police(famille);
    police.setStyleHint(genre);
    police.setPixelSize(pixels);
    police.setStretch(etirement);
    return police;
}

const QString& Tahoma() {
    static const QString famille = Famille("/usr/share/wine/fonts/tahoma.ttf", "Sans Serif");
    return famille;
}

// 8 pt, 6 pt and 6.75 pt at 96 dots per inch.
Polices_Fenetre Charge(const QFont& fenetre) {
    // Pixels are points x 96 / 72: 8 pt gives 10.67, rounded to 11, 6 pt gives 8 and 6.75 pt gives
    // 9.
    return Polices_Fenetre{
        fenetre,
        Police(Famille("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "Serif"), 8,
               QFont::Serif),
        Police(Tahoma(), 9, QFont::SansSerif),
    };
}

} // namespace

const Polices_Fenetre& Polices(double rapport) {
    if (rapport > 1) {
        static const Polices_Fenetre vectorielles = Charge(Police(Tahoma(), 11, QFont::SansSerif, 94));
        return vectorielles;
    }
    static const Polices_Fenetre bitmap = Charge(
        Police(Famille("/usr/share/wine/fonts/ms_sans_serif.ttf", "Sans Serif"), 11, QFont::SansSerif));
    return bitmap;
}
