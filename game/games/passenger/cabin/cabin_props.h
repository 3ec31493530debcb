#pragma once
// The cabin pieces the cabin mini-games share: seated travellers of distinct looks, seats, and the cabin
// shell (floor, side walls with windows, overhead bins). Travellers face the front of the cabin (-Z), where
// the galley is.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace airside::game::cabin {

// The parts of a seated traveller a game animates.
struct Figure {
  Transform* model = nullptr;  // everything visible
  Transform* neck = nullptr;   // the head turns about it
  Transform* handR = nullptr;  // where a held sign goes
};

// How many distinct traveller looks there are.
int LookCount();
const std::string& LookName(int look);
// Builds a seated traveller of a look under the root, its seat point at the root's origin.
Figure BuildSeatedFigure(Transform* root, int look);

// Plain seated travellers, one template per look, for cabins that only need people in their seats.
void RegisterSeatedTravellers();
std::string SeatedTravellerTemplate(int look);
std::vector<std::string> SeatedTravellerTemplates();

// A cabin seat at a local position: cushion and back in the palette's seat colour, a light headrest and grey
// armrests; returns the seat object. Its back faces +Z (the row behind).
GameObject* BuildSeat(Transform* parent, const std::string& name, vec3 position);

// The two win bursts of a cabin game, built switched off; the game switches them on when it is won.
void BuildWinConfetti(Transform* root, vec3 left, vec3 right, Ref<GameObject>& conf1, Ref<GameObject>& conf2);

// Floor, side walls with windows and overhead bins for a cabin section from z0 to z1, half-width halfWidth.
void BuildCabinShell(Transform* parent, float z0, float z1, float halfWidth, Color wall, Color carpet,
                     bool bins = true);

}  // namespace airside::game::cabin
