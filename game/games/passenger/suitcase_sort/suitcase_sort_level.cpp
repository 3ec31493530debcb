/*
 * Fills the seats around the hatch with travellers and gives other classes access to the running
 * level and its bags. Start has to find the game first, because CreatePassengers reads the list of
 * looks through it without a test.
 */
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/games/common/unused_draw.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"

namespace airside::game {

SuitcaseSortLevel* SuitcaseSortLevel::current() {
  return ComponentAs<SuitcaseSortLevel>(Mirel::Runtime::Level::current());
}

void SuitcaseSortLevel::Start() {
  game = ComponentAs<SuitcaseSortGame>(SubGame::current());
  if (!game) {
    Log::Error("Suitcase level " + gameObject()->name + " has no suitcase game: no travellers");
    return;
  }
  CreatePassengers();
}

void SuitcaseSortLevel::CreatePassengers() {
  const std::vector<std::string>& looks = game->passengers;
  for (const Ref<Transform>& seat : passengersPos) {
    if (!seat) continue;
    // The test marks looks already in myPassengers as used, so no index is drawn for a second
    // seat. A negative pick ends the seating and leaves the remaining seats empty.
    int pick = DrawUnused(
        game->context.Random(), int(looks.size()),
        [&](int i) { return std::find(myPassengers.begin(), myPassengers.end(), looks[size_t(i)]) != myPassengers.end(); },
        "the decorative traveller looks");
    if (pick < 0) return;
    myPassengers.push_back(looks[size_t(pick)]);
    GameObject* copy = Templates::Instantiate(looks[size_t(pick)], seat.Get());
    if (!copy) continue;
    copy->transform()->SetLocalPosition(vec3(0));
    copy->transform()->SetLocalEulerAngles(vec3(0));
  }
}

std::vector<Transform*> SuitcaseSortLevel::Suitcases() const {
  std::vector<Transform*> out;
  Transform* group = bags.Get();
  if (!group) return out;
  // Stops one short of the end to leave out the trolley: four children give three bags, and an
  // empty group gives none.
  for (int i = 0; i + 1 < group->childCount(); ++i) out.push_back(group->GetChild(i));
  return out;
}

}  // namespace airside::game
