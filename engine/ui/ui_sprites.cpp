/*
 * Turns a picture name into a texture id, trying a file first and a registered generator second.
 * The result is cached under the name even when it is 0, so a generator has to be registered
 * before the first Load of its name.
 */
#include "engine/ui/ui_sprites.h"

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside::ui {

UiSprites& UiSprites::Current() { return Engine::Current().System<UiSprites>(); }

void UiSprites::RegisterGenerator(const std::string& name, Generator generator) {
  Current().generators_[name] = std::move(generator);
}

TextureId UiSprites::Load(const std::string& name) {
  UiSprites& self = Current();
  if (auto it = self.loaded_.find(name); it != self.loaded_.end()) return it->second;
  TextureId id = 0;
  if (Resources::IsSafePath(name) && Resources::Exists(name + ".png")) {
    if (auto path = Resources::ResolvePath(name + ".png")) id = Engine::Current().System<ImageRegistry>().LoadFile(*path);
  }
  // Also reached when a file was found but LoadFile gave 0, so a generator can stand in for it.
  if (id == 0) {
    if (auto gen = self.generators_.find(name); gen != self.generators_.end() && gen->second)
      id = Engine::Current().System<ImageRegistry>().Add(gen->second());
    else
      Log::Warning("Interface picture '" + name + "' not found: shown as a plain shape");
  }
  self.loaded_[name] = id;
  return id;
}

}  // namespace airside::ui
