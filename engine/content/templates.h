#pragma once
// Templates: named builder functions that make a copy of a piece of content (a sub-game, a level, a coin
// icon). Instantiate creates the root "<name>(Clone)", parents and places it, and lets the builder fill it.
// The root stays inactive while the builder runs, so every component of the copy wakes (Awake, OnEnable)
// only once the whole copy exists, whatever order the builder added things in. Builders therefore must not
// start routines; a builder's own SetActive(false) on the root is overridden (deactivate after Instantiate).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace airside {

class GameObject;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;

class TemplateRegistry : public EngineSystem {
 public:
  // Shared so a builder stays alive while it runs, even if it re-registers its own name.
  std::unordered_map<std::string, std::shared_ptr<const TemplateBuilder>> builders;
};

struct Templates {
  // Registering a name again replaces its builder.
  static void Register(const std::string& name, TemplateBuilder builder);
  static bool Exists(const std::string& name);
  static void Unregister(const std::string& name);
  // A copy under parent (or at the scene root) at local position zero and no local rotation.
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  // A copy under parent (or at the scene root) at the given world position and rotation.
  static GameObject* Instantiate(const std::string& name, Transform* parent, vec3 position,
                                 quat rotation = quat(1, 0, 0, 0));
};

}  // namespace airside
