/*
 * Keeps the engine's table of scene builders and walks the roots of the loaded scenes. Loading by
 * name resolves to a build index first, then hands the request to the engine, which does the
 * actual load.
 */
#include "engine/core/scene.h"

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace airside {

// The size is read again on each step, so roots appended by fn to the scene being walked are
// visited too.
void Scene::ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn) {
  Engine& e = Engine::Current();
  for (Scene* s : {e.persistentScene(), e.activeScene()}) {
    // Index loop: lookups must not be disturbed by objects created meanwhile.
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!fn(s->roots_[i])) return;
  }
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  auto& reg = Engine::Current().sceneRegistry;
  // Registering an index again replaces its entry in place, which keeps build indices unique.
  // Names are not checked, so BuildIndexOf returns the first match.
  for (auto& e : reg)
    if (e.buildIndex == buildIndex) {
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  reg.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestSceneLoad(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  LoadScene(index);
}

int SceneManager::BuildIndexOf(std::string_view name) {
  for (auto& e : Engine::Current().sceneRegistry)
    if (e.name == name) return e.buildIndex;
  return -1;
}

Scene& SceneManager::GetActiveScene() { return *Engine::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return int(Engine::Current().sceneRegistry.size()); }

}  // namespace airside
