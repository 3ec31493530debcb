/*
 * Stores CPU images under ids that are their positions in a list, and turns image data into RGBA8
 * pixels with stb_image. Add grows the images and their alive flags together, and removed images
 * keep their slots, so the two lists must stay the same length. LoadFile puts a path cache on top
 * of Add, while DecodeImage touches no registry and leaves storing the result to its caller.
 */
#include "engine/render/image.h"

#include <stb_image.h>

#include "engine/core/log.h"

namespace airside {

// Has to make the first Add, so that the white pixel takes id 0; the next image gets id 1.
ImageRegistry::ImageRegistry() {
  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  Add(std::move(white));
}

TextureId ImageRegistry::Add(Image image) {
  // Ids are never reused, so a stale id can never show someone else's pixels.
  images_.push_back(std::move(image));
  alive_.push_back(true);
  return TextureId(images_.size() - 1);
}

// The pointer goes into the vector, so it must not be kept across an Add, which may move the
// images.
Image* ImageRegistry::Get(TextureId id) {
  if (id >= images_.size() || !alive_[id]) return nullptr;
  return &images_[id];
}

void ImageRegistry::Touch(TextureId id) {
  if (Image* img = Get(id)) ++img->version;
}

void ImageRegistry::Remove(TextureId id) {
  if (id == 0 || id >= images_.size() || !alive_[id]) return;  // the white image stays
  alive_[id] = false;
  images_[id] = Image{};
  // Drops the path as well; otherwise LoadFile would keep returning the dead id instead of loading
  // the file again.
  for (size_t i = 0; i < byPath_.size(); ++i)
    if (byPath_[i].second == id) {
      byPath_.erase(byPath_.begin() + long(i));
      break;
    }
}

TextureId ImageRegistry::LoadFile(const std::string& path) {
  for (auto& [p, id] : byPath_)
    if (p == path) return id;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  // A failure is not cached, so the next call for this path tries the file again.
  if (!pixels) {
    Log::Warning("Image '" + path + "' could not be loaded: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return 0;
  }
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  TextureId id = Add(std::move(img));
  byPath_.push_back({path, id});
  return id;
}

std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes, int maxSide, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // stb_image takes the length as an int, hence the upper limit.
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return fail("no image data");
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n))
    return fail(std::string("not an image (") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
    return fail("image of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                std::to_string(maxSide) + "x" + std::to_string(maxSide));
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!pixels)
    return fail(std::string("damaged image (") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return img;
}

}  // namespace airside
