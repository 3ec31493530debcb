/*
 * Runs a board on which coloured plugs are dragged between coloured sockets. GenerateLevel has to
 * succeed first: it colours the sockets, checks and colours the plugs, seats them away from their
 * own colour and then lays the cables. In play, PickUp chooses the carried plug, and Update makes
 * it follow the pointer and sends it back on release. Links are counted separately through
 * AddGoalAmount and RemoveGoalAmount, and the game is won when the count reaches the number of
 * colours.
 */
#include "game/games/passenger/color_link/color_link_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/fx_replay.h"
#include "game/games/passenger/color_link/color_link_pieces.h"

namespace airside::game {

namespace {

// Falls back to the engine's generator, so a board can also be shuffled when no sub-game is
// current.
RandomSource& GameRandom() {
  SubGame* game = SubGame::current();
  return game ? game->context.Random() : Engine::Current().random;
}

// Gives null for an empty reference as well as for a missing component, so callers need a single
// test before they skip an entry.
template <class T>
T* Piece(const Ref<GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void ColorLinkController::OnEnable() { mainCamera = Camera::main(); }

// Each position swaps with one from itself to the end, including itself, so no entry is lost or
// doubled. An empty list is left alone.
void ColorLinkController::RandomizeList(std::vector<Ref<GameObject>>& list) {
  RandomSource& random = GameRandom();
  int n = int(list.size());
  for (int i = 0; i < n; ++i) std::swap(list[size_t(i)], list[size_t(random.Range(i, n))]);
}

void ColorLinkController::SetSlotColor(int colorIndex, std::vector<Ref<GameObject>>& list, int firstIndex) {
  for (int i = firstIndex; i < firstIndex + 2 && i < int(list.size()); ++i)
    if (auto* slot = Piece<ColorLinkSlot>(list[size_t(i)])) slot->SetColor(colorIndex, colors[size_t(colorIndex)]);
}

// On false the board may be half prepared, with sockets already shuffled and coloured, so it must
// not be played.
bool ColorLinkController::GenerateLevel() {
  currentGoalAmount = 0;
  for (auto& s : slots)
    if (auto* slot = Piece<ColorLinkSlot>(s)) slot->isFree = true;
  RandomizeList(slots);
  // Clears colours from an earlier run. Sockets beyond two per colour keep -1: with 8 sockets and
  // 3 colours, two stay neutral and can hold any plug at the start.
  for (auto& s : slots)
    if (auto* slot = Piece<ColorLinkSlot>(s)) slot->colorIndex = -1;
  // Two sockets and two plugs per colour, and at least two colours: with one, every plug would have to start
  // in a socket of its own colour.
  const int count = int(colors.size());
  if (count < 2 || int(slots.size()) < 2 * count || int(plugs.size()) != 2 * count ||
      int(plugs.size()) > int(slots.size())) {
    Log::Error("Color link board " + gameObject()->name + " cannot be played: " + std::to_string(count) +
               " colours, " + std::to_string(slots.size()) + " sockets and " + std::to_string(plugs.size()) +
               " plugs (it needs two colours or more, two plugs per colour and a socket for each plug)");
    return false;
  }
  for (int k = 0; k < count; ++k) SetSlotColor(k, slots, 2 * k);
  for (auto& p : plugs)
    if (auto* plug = Piece<ColorLinkPlug>(p)) {
      plug->colorLinkController = this;
      // Checked before the plug is coloured and shuffled, since the number has to be a valid index
      // into the colours.
      if (plug->colorIndex < 0 || plug->colorIndex >= count) {
        Log::Error("Color link plug " + p->name + " has colour " + std::to_string(plug->colorIndex) + " of " +
                   std::to_string(count));
        return false;
      }
      plug->SetColors();
    }
  // Needs the colours of both sockets and plugs, which it compares. The cables follow once the
  // plugs have their starting places.
  ShufflePlugs();
  for (auto& c : cables)
    if (c) {
      c->colorLinkController = this;
      if (c->rope && c->colorIndex >= 0 && c->colorIndex < count) c->rope->SetMaterialColor(colors[size_t(c->colorIndex)]);
      c->Lay();
    }
  return true;
}

// Makes one attempt and gives up at the first plug that meets its own colour, leaving the rest
// unplaced; the next attempt frees all sockets again. Local positions are copied, so plugs and
// sockets must share the same parent space.
bool ColorLinkController::PlacePlugs() {
  RandomizeList(slots);
  for (auto& s : slots)
    if (auto* slot = Piece<ColorLinkSlot>(s)) slot->isFree = true;
  for (size_t i = 0; i < plugs.size() && i < slots.size(); ++i) {
    auto* plug = Piece<ColorLinkPlug>(plugs[i]);
    auto* slot = Piece<ColorLinkSlot>(slots[i]);
    if (!plug || !slot) continue;
    plug->transform()->SetLocalPosition(slot->transform()->localPosition());
    slot->isFree = false;
    if (plug->colorIndex == slot->colorIndex) return false;
  }
  return true;
}

// Retries at random, so it ends only if a valid arrangement exists. In the tightest case, two
// colours with two plugs each and four sockets, 4 of 24 orders fit, about one try in six.
void ColorLinkController::ShufflePlugs() {
  if (colors.size() < 2) {
    Log::Error("Color link board " + gameObject()->name + " has fewer than two colours: its plugs are not shuffled");
    return;
  }
  // Start over until no plug sits in a socket of its own colour.
  while (!PlacePlugs()) {
  }
}

void ColorLinkController::PickUp(ColorLinkPlug& plug) {
  if (isLocked) return;
  activePlug = plug.transform();
  // Remembered in world space as the place to return to on release.
  activeSlotPosition = plug.transform()->position();
  props::Replay(plug.disconnectFx.Get());
}

void ColorLinkController::Update() {
  Transform* plug = activePlug.Get();
  // The pointer's ring shows only while a plug is carried.
  if (Transform* target = targetTransform.Get())
    if (target->childCount() > 0 && target->GetChild(0)->gameObject()->activeSelf() != bool(plug))
      target->GetChild(0)->gameObject()->SetActive(bool(plug));
  if (isLocked || !plug) return;
  if (Input::GetMouseButton(0)) {
    Camera* cam = mainCamera ? mainCamera.Get() : Camera::main();
    if (!cam) return;
    vec2 pointer = Input::mousePosition();
    vec3 p = cam->ScreenToWorldPoint({pointer.x, pointer.y, zDistance});
    newPosition = p;
    float boardZ = transform()->localPosition().z;
    // A new short move is issued each frame the button is held, so the plug trails the pointer
    // smoothly. It is held plugDistance off the board's depth, while the ring stays at that depth
    // and follows four times faster.
    Tweens::Move(plug, {p.x, p.y + verticalOffset, boardZ - plugDistance}, moveDuration);
    lookPosition = {p.x, p.y + verticalOffset, boardZ};
    if (Transform* target = targetTransform.Get()) Tweens::Move(target, lookPosition, moveDuration * 0.25f);
    return;
  }
  if (Input::GetMouseButtonUp(0)) {
    // The follow move has to be stopped first, or it would compete with the return to the
    // remembered position.
    Tweens::Kill(plug);
    Tweens::Move(plug, activeSlotPosition, 0.1f).SetEase(Ease::InQuad);
    activePlug.Reset();
  }
}

int ColorLinkController::ShownIndicators() const {
  int n = 0;
  for (const auto& i : fillIndicators) n += i && i->activeSelf();
  return n;
}

// The old count is the index, so the first link lights indicator 0. The count goes up even when
// indicators run out, and the equality test calls Win on the step that reaches the colour count.
void ColorLinkController::AddGoalAmount() {
  if (currentGoalAmount < int(fillIndicators.size()) && fillIndicators[size_t(currentGoalAmount)])
    fillIndicators[size_t(currentGoalAmount)]->SetActive(true);
  ++currentGoalAmount;
  if (currentGoalAmount == int(colors.size()))
    if (SubGame* game = SubGame::current()) game->Win();
}

void ColorLinkController::RemoveGoalAmount() {
  // Never below nothing linked, and only an indicator that is shown goes out.
  if (currentGoalAmount <= 0) return;
  // Lowering the count first makes it the index of the last lit indicator: going from 2 to 1
  // switches off indicator 1.
  --currentGoalAmount;
  if (currentGoalAmount < int(fillIndicators.size()) && fillIndicators[size_t(currentGoalAmount)])
    fillIndicators[size_t(currentGoalAmount)]->SetActive(false);
}

}  // namespace airside::game
