/*
 * Checks that an image has a positive size and enough RGBA bytes, then has stb encode and write
 * it.
 */
#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace airside {

bool WritePng(const std::string& path, const Image& image) {
  // The size_t casts keep the product out of int arithmetic; a 2x2 image needs 16 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
    Log::Error("PNG '" + path + "' not written: the image is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("PNG '" + path + "' could not be written");
    return false;
  }
  return true;
}

}  // namespace airside
