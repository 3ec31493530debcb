/*
 * Keeps builder functions by name in a registry owned by the engine and runs one to fill a fresh
 * root object. Both Instantiate overloads end in Build, which looks up the name, creates and
 * places the root, calls the builder and then activates the result.
 */
#include "engine/content/templates.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace airside {

static TemplateRegistry& Registry() { return Engine::Current().System<TemplateRegistry>(); }

void Templates::Register(const std::string& name, TemplateBuilder builder) {
  AIRSIDE_ASSERT(!name.empty(), "give the template a name");
  AIRSIDE_ASSERT(builder, "Templates::Register needs a builder function");
  Registry().builders[name] = std::make_shared<const TemplateBuilder>(std::move(builder));
}

bool Templates::Exists(const std::string& name) { return Registry().builders.count(name) > 0; }
void Templates::Unregister(const std::string& name) { Registry().builders.erase(name); }

// position and rotation are given together or both null, since only position is tested before both
// are dereferenced.
static GameObject* Build(const std::string& name, Transform* parent, const vec3* position, const quat* rotation) {
  TemplateRegistry& reg = Registry();
  auto it = reg.builders.find(name);
  if (it == reg.builders.end()) {
    Log::Error("Template not found: '" + name + "'");
    return nullptr;
  }
  GameObject* root = GameObject::Create(name + "(Clone)", parent);
  root->SetActive(false);
  Transform* t = root->transform();
  if (position) t->SetPositionAndRotation(*position, *rotation);
  Ref<GameObject> keep(root);
  // Holding the builder here, not through the iterator, matters when it unregisters its own name:
  // that erases the map entry while the function is still running.
  std::shared_ptr<const TemplateBuilder> builder = it->second;
  (*builder)(*root);
  if (!keep) return nullptr;  // the builder destroyed its own root
  root->SetActive(true);
  return root;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
  return Build(name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent, vec3 position, quat rotation) {
  return Build(name, parent, &position, &rotation);
}

}  // namespace airside
