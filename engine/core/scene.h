#pragma once
// Scenes: a registry of builder functions by build index, loaded by index at the end of a frame.
// Objects marked DontDestroyOnLoad live in a persistent scene that is never unloaded.
#include <functional>
#include <string>
#include <vector>

namespace airside {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

  // Calls fn(root) for every root of every loaded scene, persistent first; stops when fn returns false.
  static void ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneManager {
  static void Register(int buildIndex, std::string name, SceneBuilder builder);
  // Takes effect at the end of the current frame (immediately when no frame is running).
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when unknown
};

}  // namespace airside
