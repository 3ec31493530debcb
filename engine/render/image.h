#pragma once
// CPU images (RGBA8) known to the renderer by id. The GL back end uploads an image the first time it is
// drawn and again whenever its version changes; the null renderer never uploads. Id 0 is plain white.
// Texture coordinates everywhere (meshes, interface, fonts): u to the right, v = 0 at the image's top row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

using TextureId = uint32_t;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, first row at the top
  uint32_t version = 1;       // bump after changing the pixels
  bool renderTarget = false;  // drawn into by the GPU (RenderTexture); pixels may stay empty
};

// Decodes a PNG or JPEG held in memory (stb_image). The size is read from the header first, so a small
// file that declares a huge picture is refused before any pixels are allocated. Empty with a reason on error.
std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes, int maxSide, std::string* error = nullptr);

class ImageRegistry : public EngineSystem {
 public:
  ImageRegistry();
  TextureId Add(Image image);
  Image* Get(TextureId id);  // null for unknown or removed ids
  void Touch(TextureId id);  // pixels changed
  void Remove(TextureId id);
  // Loads a PNG/JPEG once per path (stb_image); 0 with a log line on failure.
  TextureId LoadFile(const std::string& path);
  const std::vector<Image>& images() const { return images_; }

 private:
  std::vector<Image> images_;
  std::vector<bool> alive_;
  std::vector<std::pair<std::string, TextureId>> byPath_;
};

}  // namespace airside
