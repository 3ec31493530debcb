/*
 * Tracks what a dragged bag overlaps, through trigger callbacks. Borders and other bags turn its
 * outline red and clear putable, and the hold sets inside; leaving them reverses this. A separate
 * counter component keeps the level's suitcaseCount in step with the bags in the counter zone.
 */
#include "game/games/passenger/suitcase_sort/suitcase_control.h"

#include "engine/core/game_object.h"
#include "engine/kits/outline.h"
#include "engine/physics/collider.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"

namespace airside::game {

namespace {
bool Blocks(const GameObject& o) {
  return o.CompareTag(SuitcaseSortGame::kBorderTag) || o.CompareTag(SuitcaseSortGame::kSuitcaseTag);
}
bool IsHold(const GameObject& o) { return o.CompareTag(SuitcaseSortGame::kHoldTag); }
}  // namespace

void SuitcaseControl::Start() { startPos = transform()->localPosition(); }

// The outline is looked up on the first child only, so that child must carry it. Otherwise this
// returns null and both setters do nothing.
Outline* SuitcaseControl::outline() const {
  if (transform()->childCount() == 0) return nullptr;
  return transform()->GetChild(0)->gameObject()->GetComponent<Outline>();
}

void SuitcaseControl::SetOutline(bool on) {
  if (Outline* o = outline()) o->SetOn(on);
}

void SuitcaseControl::SetOutlineColor(Color c) {
  // Asked every physics step while bags overlap: repaint only on a change.
  if (Outline* o = outline(); o && !(o->color() == c)) o->SetColor(c);
}

void SuitcaseControl::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (Blocks(*other->gameObject())) {
    SetOutline(true);
    SetOutlineColor(red);
  } else if (IsHold(*other->gameObject())) {
    SetOutline(true);
  }
}

void SuitcaseControl::OnTriggerStay(Collider* other) {
  if (!other) return;
  if (Blocks(*other->gameObject())) {
    SetOutlineColor(red);
    // Repeated in every step of the overlap. After leaving one of two blockers, OnTriggerExit sets
    // putable, and the next stay call for the other clears it again.
    putable = false;
  } else if (IsHold(*other->gameObject())) {
    inside = true;
  }
}

void SuitcaseControl::OnTriggerExit(Collider* other) {
  if (!other) return;
  GameObject& o = *other->gameObject();
  if (Blocks(o)) {
    SetOutlineColor(green);
    putable = true;
    // A bag this one brushed past calms down, unless it is the one in the finger.
    auto* game = ComponentAs<SuitcaseSortGame>(SubGame::current());
    auto* bag = o.GetComponent<SuitcaseControl>();
    if (bag && !(game && game->selectedObj.Get() == o.transform())) bag->SetOutline(false);
  } else if (IsHold(o)) {
    SetOutline(false);
    // Outside the hold a bag cannot be put down, even if nothing blocks it.
    putable = false;
    inside = false;
  }
}

// Entry adds one and exit takes one away: three bags in and one pulled out leaves 2. Without a
// current level nothing is counted.
void SuitcaseCounterControl::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(SuitcaseSortGame::kCounterTag)) return;
  if (SuitcaseSortLevel* level = SuitcaseSortLevel::current()) level->suitcaseCount += 1;
}

void SuitcaseCounterControl::OnTriggerExit(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(SuitcaseSortGame::kCounterTag)) return;
  if (SuitcaseSortLevel* level = SuitcaseSortLevel::current()) level->suitcaseCount -= 1;
}

}  // namespace airside::game
