#include "render/Image_Vue.h"

#include "render/Plateforme_GL.h"
#include "render/Surface_GL.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

QImage Image_Vue(Surface_GL& surface, const std::function<void()>& dessine) {
    const QSize taille = surface.Taille_Dessinable();
    QImage image;
    plateforme::capture_avant_echange([&] {
        if (taille.isEmpty()) {
            return;
        }
        std::vector<std::uint8_t> octets(static_cast<std::size_t>(taille.width()) *
                                         static_cast<std::size_t>(taille.height()) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, taille.width(), taille.height(), GL_RGBA, GL_UNSIGNED_BYTE, octets.data());
        // What the screen shows has no transparency: the alpha left in the buffer is dropped. GL's
        // rows come bottom first.
        image = QImage(taille, QImage::Format_RGB888);
        const std::size_t ligne = static_cast<std::size_t>(taille.width()) * 4;
        for (int y = 0; y < taille.height(); ++y) {
            const std::uint8_t* source =
                octets.data() + static_cast<std::size_t>(taille.height() - 1 - y) * ligne;
            std::uint8_t* cible = image.scanLine(y);
            for (int x = 0; x < taille.width(); ++x) {
                cible[3 * x] = source[4 * x];
                cible[3 * x + 1] = source[4 * x + 1];
                cible[3 * x + 2] = source[4 * x + 2];
            }
        }
    });
    dessine();
    // A capture left unmade (nothing swapped) must not catch a later frame.
    plateforme::capture_avant_echange({});
    return image;
}
