/*
 * Turns touches and trigger contacts into the state of the board. A plug entering a socket records
 * it as its seat and compares colours; the board's count goes up when the second plug of a pair
 * arrives and down when either leaves. Sockets share isFree between the pieces: plugs write it,
 * and the pointer object reads it to offer the board a place to drop. Bolts work apart from this,
 * turning out under a drag and reporting to the game.
 */
#include "game/games/passenger/color_link/color_link_pieces.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/core/random.h"
#include "game/core/sub_game.h"
#include "game/games/common/fx_replay.h"
#include "game/games/passenger/color_link/color_link_controller.h"
#include "game/games/passenger/color_link/color_link_game.h"

namespace airside::game {

namespace {

void Haptic(HapticTypes type) {
  if (SubGame* game = SubGame::current()) game->Haptic(type);
}

// The tag filters out the other triggers on a board, such as those of plugs and the pointer
// object.
ColorLinkSlot* SlotOf(Collider* other) {
  if (!other || !other->CompareTag(ColorLinkSlot::kTag)) return nullptr;
  return other->GetComponent<ColorLinkSlot>();
}

}  // namespace

void ColorLinkSlot::SetColor(int index, Color color) {
  colorIndex = index;
  if (meshRenderer) meshRenderer->material()->color = color;
}

// An index outside the board's colours leaves the materials as they were.
void ColorLinkPlug::SetColors() {
  ColorLinkController* board = colorLinkController.Get();
  if (!board || colorIndex < 0 || colorIndex >= int(board->colors.size())) return;
  for (auto& r : meshRenderers)
    if (r) r->material()->color = board->colors[size_t(colorIndex)];
}

void ColorLinkPlug::OnMouseDown() {
  if (ColorLinkController* board = colorLinkController.Get()) board->PickUp(*this);
}

void ColorLinkPlug::OnTriggerEnter(Collider* other) {
  ColorLinkSlot* slot = SlotOf(other);
  if (!slot) return;
  // A plug of the wrong colour fills the socket too, so the pointer object will not offer it.
  slot->isFree = false;
  seat_ = slot;
  if (slot->colorIndex == colorIndex) {
    isCorrect = true;
    // The pair counts when its second plug arrives; a buddy that is carried or still flying down is not in.
    if (plugBuddy && plugBuddy->IsSeatedRight())
      if (ColorLinkController* board = colorLinkController.Get()) board->AddGoalAmount();
    props::Replay(connectFx.Get());
    Haptic(HapticTypes::HeavyImpact);
  } else {
    isCorrect = false;
    Haptic(HapticTypes::LightImpact);
  }
}

void ColorLinkPlug::OnTriggerExit(Collider* other) {
  ColorLinkSlot* slot = SlotOf(other);
  if (!slot) return;
  slot->isFree = true;
  Haptic(HapticTypes::MediumImpact);
  // Worked out before seat_ is cleared, because IsSeatedRight reads it. If the buddy is not seated
  // right, the pair was not counted and nothing is taken off.
  bool wasLinked = IsSeatedRight() && seat_.Get() == slot && plugBuddy && plugBuddy->IsSeatedRight();
  // If the plug has already entered another socket, seat_ names that one and must outlast the exit
  // from the old one.
  if (seat_.Get() == slot) seat_.Reset();
  if (wasLinked)
    if (ColorLinkController* board = colorLinkController.Get()) board->RemoveGoalAmount();
}

void ColorLinkCable::Lay() {
  Rope* r = rope.Get();
  if (!r || !r->fixedEnd || !r->connection.tied()) return;
  vec3 a = r->fixedEnd->position();
  vec3 b = r->connection.body->TransformPoint(r->connection.localPoint);
  // The floor keeps the division below from hitting zero when both ends coincide.
  float span = std::max(glm::distance(a, b), 0.01f);
  // Slack is a ratio of rope length to span: a span of 2 gives 2.4 / 2 = 1.2, while a span of 1 is
  // raised to the shortest cable and gives 1.6.
  r->slack = std::max(1.2f * span, kShortestCable) / span;
  r->Build(a, b);
}

void ColorLinkTarget::OnTriggerEnter(Collider* other) {
  ColorLinkSlot* slot = SlotOf(other);
  ColorLinkController* board = colorLinkController.Get();
  // Passing over an occupied socket keeps the last free position.
  if (slot && board && slot->isFree) board->activeSlotPosition = slot->transform()->position();
}

// Restarts the pulse clock; left in the past, it would fire on successive drag calls until it
// caught up.
void ColorLinkBolt::OnMouseDown() { nextHapticTime = Time::time(); }

void ColorLinkBolt::OnMouseDrag() {
  if (isOff || !bolt) return;
  Transform* body = bolt->transform();
  // Height is measured in the holder's space: at 0.1 a call, 6.5 takes about 65 drag calls and
  // some 325 degrees of turn.
  if (body->localPosition().y < boltLength) {
    body->SetLocalPosition(body->localPosition() + vec3(0, moveAmount, 0));
    body->SetLocalRotation(body->localRotation() * glm::angleAxis(glm::radians(-rotateAmount), vec3(0, 1, 0)));
    if (Time::time() > nextHapticTime) {
      nextHapticTime += hapticInterval;
      Haptic(HapticTypes::LightImpact);
    }
    return;
  }
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  // The loose bolt tumbles down in front of the cover and may come to rest before a bolt still in: it must
  // not take the touches meant for that one.
  bolt->SetLayer(kIgnorePointerLayer);
  if (Rigidbody* r = rb.Get()) {
    // Must come before the impulses, since a kinematic body does not respond to forces.
    r->isKinematic = false;
    r->useGravity = true;
    SubGame* game = SubGame::current();
    RandomSource& random = game ? game->context.Random() : Engine::Current().random;
    r->AddRelativeTorque({random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f)}, ForceMode::Impulse);
    r->AddRelativeForce({0, 0.1f, 0}, ForceMode::Impulse);
  }
  if (auto* game = ColorLinkGame::current()) game->AddBoltAmount();
  // Ends the drag handling for good, so one bolt is counted once.
  isOff = true;
}

}  // namespace airside::game
