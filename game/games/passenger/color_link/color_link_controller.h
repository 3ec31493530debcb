#pragma once
// One wiring board: colours its sockets, shuffles the plugs so none starts in its own colour, carries the
// plug under the finger and counts the pairs linked. When every colour is linked the level is won.
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace airside::game {

class ColorLinkSlot;
class ColorLinkPlug;
class ColorLinkCable;

class ColorLinkController : public Component {
 public:
  bool isLocked = true;
  std::vector<Ref<GameObject>> slots;
  std::vector<Ref<GameObject>> plugs;
  std::vector<Ref<ColorLinkCable>> cables;
  std::vector<Ref<GameObject>> fillIndicators;
  std::vector<Color> colors;
  vec3 activeSlotPosition{0};
  Ref<Transform> activePlug;
  Ref<Transform> targetTransform;
  float verticalOffset = 0.25f;
  float plugDistance = 0.8f;
  float zDistance = 1;
  float moveDuration = 1;
  Ref<Camera> mainCamera;
  vec3 newPosition{0};
  vec3 lookPosition{0};
  int currentGoalAmount = 0;

  void OnEnable() override;
  void Update() override;

  // Colours the sockets and shuffles the plugs; false (logged) for a board that can never be finished.
  bool GenerateLevel();
  // Fisher-Yates over the list with the game's random source.
  void RandomizeList(std::vector<Ref<GameObject>>& list);
  void SetSlotColor(int colorIndex, std::vector<Ref<GameObject>>& list, int firstIndex);
  void ShufflePlugs();
  void AddGoalAmount();
  void RemoveGoalAmount();

  // The press on a plug: picks it up unless the board is locked.
  void PickUp(ColorLinkPlug& plug);
  // How many indicators are lit now.
  int ShownIndicators() const;

 private:
  bool PlacePlugs();
};

}  // namespace airside::game
