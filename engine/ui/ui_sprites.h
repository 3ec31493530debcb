#pragma once
// Interface pictures by resource name ("vibrate_on", "coin"): a PNG at <resources>/<name>.png when one is
// shipped, otherwise a picture drawn by a generator that the content registered under that name. Each name
// is made once per engine; an unknown name is logged once and shows as a plain shape (id 0).
#include <functional>
#include <map>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/render/image.h"

namespace airside::ui {

class UiSprites : public EngineSystem {
 public:
  using Generator = std::function<airside::Image()>;

  static UiSprites& Current();
  static TextureId Load(const std::string& name);
  static void RegisterGenerator(const std::string& name, Generator generator);

 private:
  std::map<std::string, Generator> generators_;
  std::map<std::string, TextureId> loaded_;
};

}  // namespace airside::ui
