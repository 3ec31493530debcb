/*
 * Fills one cabin when the level starts and judges the tray against the order. Start draws the
 * ordering traveller first, because that traveller's sign supplies the two places CreateOrder
 * spawns dishes under, and because its look is recorded in usedTemplates_ before the other seats
 * draw theirs. The order is not kept as names: CheckOrder reads them back from whatever dish
 * stands under each sign place and tray place, so the object tree itself is the state being
 * compared.
 */
#include "game/games/passenger/hostess/hostess_level.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/kits/outline.h"
#include "engine/tween/tweens.h"
#include "game/games/common/unused_draw.h"
#include "game/games/passenger/hostess/hostess_food.h"
#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/passenger_order_control.h"

namespace airside::game {

namespace {

// Looks at the first child alone, so a dish counts only when it is parented straight under the
// place. A null place, an empty one and a child without HostessFood all give "".
std::string FirstDishName(const Ref<Transform>& place) {
  Transform* t = place.Get();
  if (!t || t->childCount() == 0) return "";
  auto* food = t->GetChild(0)->gameObject()->GetComponent<HostessFood>();
  return food ? food->foodName : "";
}

}  // namespace

HostessLevel* HostessLevel::current() { return ComponentAs<HostessLevel>(Mirel::Runtime::Level::current()); }

void HostessLevel::Start() {
  game = ComponentAs<HostessGame>(SubGame::current());
  if (!game) {
    Log::Error("Hostess level " + gameObject()->name + " has no hostess game: no order");
    return;
  }
  // The model is one of the three children, so trayPointCount - 1 is how many dishes the tray
  // takes. A wrong count is logged and the setup still goes on.
  trayPointCount = tray ? tray->childCount() : 0;
  if (trayPointCount != 3)
    Log::Error("The tray needs two dish places and its model (three children); it has " +
               std::to_string(trayPointCount));
  AuthorTrayPulse();
  CreateOrderCharacter();
  CreatePassengers();
  CreateOrder();
}

void HostessLevel::AuthorTrayPulse() {
  Transform* t = tray.Get();
  if (!t) return;
  Tweens::Kill(HostessGame::kTrayScaleTween);
  // An endless swing up to 1.08 and back, 0.35 s each way. Without SetAutoKill(false) and the id,
  // later code could not count on finding this same tween to restart or rewind it.
  Tween pulse = Tweens::Scale(t, 1.08f, 0.35f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutSine)
                    .SetId(HostessGame::kTrayScaleTween)
                    .SetAutoKill(false);
  pulse.Pause();
}

void HostessLevel::CreateOrderCharacter() {
  const std::vector<std::string>& looks = game->orderCharacters;
  int pick = DrawUnused(game->context.Random(), int(looks.size()), [](int) { return false; }, "the traveller looks");
  if (pick < 0) return;
  GameObject* copy = Templates::Instantiate(looks[size_t(pick)], transform());
  if (!copy) {
    Log::Error("Traveller look '" + looks[size_t(pick)] + "' could not be spawned");
    return;
  }
  usedTemplates_.push_back(pick);
  Transform* at = characterPos.Get();
  copy->transform()->SetPositionAndRotation(at ? at->position() : vec3(0), at ? at->rotation() : quat(1, 0, 0, 0));
  auto* control = copy->GetComponent<PassengerOrderControl>();
  if (control) {
    myCharacter = control;
    if (control->pancart) {
      control->pancart->SetActive(true);
      // The order is shown on the sign this traveller holds, unless the cabin has places of its own.
      if (!rawFood1) rawFood1 = control->pancart->transform()->Find("RawFood1");
      // A place that is already set is kept; otherwise the child name must match the one the
      // traveller template gives its marker.
      if (!rawFood2) rawFood2 = control->pancart->transform()->Find("RawFood2");
    }
    passengers.push_back(control);
  }
}

void HostessLevel::CreatePassengers() {
  const std::vector<std::string>& looks = game->orderCharacters;
  for (const Ref<Transform>& seat : passengersPos) {
    if (!seat) continue;
    // Looks already handed out are ruled out, the ordering traveller's included. A negative pick
    // ends the loop and leaves the remaining seats empty.
    int pick = DrawUnused(
        game->context.Random(), int(looks.size()),
        [&](int i) { return std::find(usedTemplates_.begin(), usedTemplates_.end(), i) != usedTemplates_.end(); },
        "the traveller looks of the cabin");
    if (pick < 0) return;
    usedTemplates_.push_back(pick);
    GameObject* copy = Templates::Instantiate(looks[size_t(pick)], seat.Get());
    if (!copy) continue;
    copy->transform()->SetLocalPosition(vec3(0));
    copy->transform()->SetLocalEulerAngles(vec3(0));
    if (auto* control = copy->GetComponent<PassengerOrderControl>()) {
      if (control->rig) control->rig->SetEnabled(false);
      if (control->pancart) control->pancart->SetActive(false);
      passengers.push_back(control);
    }
  }
}

void HostessLevel::CreateOrder() {
  const std::vector<std::string>& dishes = game->foodArray;
  Transform* places[2] = {rawFood1.Get(), rawFood2.Get()};
  for (Transform* place : places) {
    int pick = DrawUnused(
        game->context.Random(), int(dishes.size()),
        [&](int i) { return std::find(orderedFoodIndex.begin(), orderedFoodIndex.end(), i) != orderedFoodIndex.end(); },
        "the dishes of the order");
    if (pick < 0) return;
    // Recorded before the spawn, so the second draw rules this dish out even if its copy fails.
    // The place then stays empty and CheckOrder returns false.
    orderedFoodIndex.push_back(pick);
    GameObject* copy = Templates::Instantiate(dishes[size_t(pick)], place);
    if (!copy) {
      Log::Error("Dish '" + dishes[size_t(pick)] + "' could not be spawned on the order sign");
      continue;
    }
    copy->transform()->SetLocalPosition(vec3(0));
    copy->transform()->SetLocalRotation(quat(1, 0, 0, 0));
    // The sign shows a picture of the dish: it is not something to carry.
    if (auto* collider = copy->GetComponent<BoxCollider>()) collider->SetEnabled(false);
  }
}

std::string HostessLevel::OrderedName(int i) const { return FirstDishName(i == 0 ? rawFood1 : rawFood2); }
std::string HostessLevel::PlacedName(int i) const { return FirstDishName(i == 0 ? trayPoint1 : trayPoint2); }

bool HostessLevel::CheckOrder() const {
  std::string p1 = PlacedName(0), p2 = PlacedName(1), o1 = OrderedName(0), o2 = OrderedName(1);
  // Without this check an empty tray place would match a sign place whose dish failed to spawn,
  // since both names are "".
  if (p1.empty() || p2.empty() || o1.empty() || o2.empty()) return false;
  // Both ordered dishes must be served: {A, A} for an order {A, B} is wrong.
  return (p1 == o1 && p2 == o2) || (p1 == o2 && p2 == o1);
}

}  // namespace airside::game
