#pragma once
// The pieces of a wiring board: sockets (slots), plugs, the cables joining each pair of plugs, the pointer
// object that follows the finger, and the bolts holding the panel's cover.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/kits/rope.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class ColorLinkController;

class ColorLinkSlot : public Component {
 public:
  static constexpr const char* kTag = "Slot";

  int colorIndex = -1;
  Ref<MeshRenderer> meshRenderer;
  bool isFree = true;

  void SetColor(int index, Color color);
};

class ColorLinkPlug : public Component {
 public:
  int colorIndex = 0;
  Ref<GameObject> connectFx;
  Ref<GameObject> disconnectFx;
  std::vector<Ref<MeshRenderer>> meshRenderers;
  Ref<ColorLinkController> colorLinkController;
  Ref<ColorLinkPlug> plugBuddy;
  bool isCorrect = false;

  void SetColors();
  // Sits in a socket of its own colour now (not merely flagged correct while carried or flying down).
  bool IsSeatedRight() const { return isCorrect && seat_; }
  ColorLinkSlot* seat() const { return seat_.Get(); }

  void OnMouseDown() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  Ref<ColorLinkSlot> seat_;
};

class ColorLinkCable : public Component {
 public:
  static constexpr float kShortestCable = 1.6f;

  int colorIndex = 0;
  Ref<ColorLinkController> colorLinkController;
  Ref<Rope> rope;

  // Lays the rope between its two plugs where they are now, with slack to hang and to reach across the board.
  void Lay();
};

// The pointer object that follows the finger over the board: the last free socket it passes over is where
// the carried plug goes down.
class ColorLinkTarget : public Component {
 public:
  Ref<ColorLinkController> colorLinkController;

  void OnTriggerEnter(Collider* other) override;
};

// A bolt of the panel's cover: dragging on it turns it out; once out it drops off with a spin.
class ColorLinkBolt : public Component {
 public:
  Ref<GameObject> bolt;
  Ref<Rigidbody> rb;
  float boltLength = 6.5f;
  float moveAmount = 0.1f;
  float rotateAmount = 5;
  bool isOff = false;
  float hapticInterval = 0.1f;
  float nextHapticTime = 0;

  void OnMouseDown() override;
  void OnMouseDrag() override;
};

}  // namespace airside::game
