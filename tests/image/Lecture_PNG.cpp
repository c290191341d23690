/*
 * Reads a PNG with libpng's simplified API in two steps, header then pixels, and returns nothing
 * if either fails.
 */
#include "tests/image/Lecture_PNG.h"

#include <png.h>

std::optional<Png_Lue> Lit_Png(const std::string& chemin) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, chemin.c_str()) == 0) {
        return std::nullopt;
    }
    Png_Lue lue;
    lue.Largeur = static_cast<int>(image.width);
    lue.Hauteur = static_cast<int>(image.height);
    lue.Alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // This overwrites the format read from the file, so Alpha has to be taken before it.
    image.format = PNG_FORMAT_RGBA;
    lue.Octets.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, lue.Octets.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return lue;
}
