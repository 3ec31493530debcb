/*
 * Derives the sub-game list, the template registration and the bot strategies from a single
 * include file of module names. That file is expanded twice under different meanings of
 * AIRSIDE_MINI_GAME, first to declare the modules and then to collect their addresses. The order
 * of its entries is thus the order of the rotation.
 */
#include "game/content/default_rotation.h"

#include "game/data/content_readers.h"
#include "game/games/placeholder/placeholder_templates.h"

namespace airside::game {

namespace modules {
#define AIRSIDE_MINI_GAME(id) extern const MiniGameModule id;
#include "game/content/rotation_modules.inc"
#undef AIRSIDE_MINI_GAME
}  // namespace modules

const std::vector<const MiniGameModule*>& RotationModules() {
  // Built at the first call and shared afterwards. It takes addresses alone, so it does not depend
  // on when the modules are initialised.
  static const std::vector<const MiniGameModule*> rotation = {
#define AIRSIDE_MINI_GAME(id) &modules::id,
#include "game/content/rotation_modules.inc"
#undef AIRSIDE_MINI_GAME
  };
  return rotation;
}

const MiniGameModule* FindModule(const std::string& name) {
  for (const MiniGameModule* module : RotationModules())
    if (name == module->name) return module;
  return nullptr;
}

Mirel::Data::SubGamesList DefaultSubGamesList() {
  Mirel::Data::SubGamesList list;
  for (const MiniGameModule* module : RotationModules()) list.all.push_back(module->name);
  return list;
}

void RegisterGameContent() {
  Mirel::Data::RegisterContentReaders();
  for (const MiniGameModule* module : RotationModules()) module->registerTemplates();
  RegisterPlaceholderTemplates();
}

void RegisterBotStrategies() {
  // A module without a strategy maker is skipped.
  for (const MiniGameModule* module : RotationModules())
    if (module->makeBotStrategy) BotStrategies::Register(module->name, module->makeBotStrategy);
}

}  // namespace airside::game
