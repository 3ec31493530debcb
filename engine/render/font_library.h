#pragma once
// The fonts of one engine, loaded on first use from the settings "font.path" and "font.bold_path".
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/render/font.h"

namespace airside::ui {

class FontLibrary : public EngineSystem {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  const Font& Get(bool bold);

 private:
  std::unique_ptr<Font> regular_;
  std::unique_ptr<Font> bold_;
};

}  // namespace airside::ui
