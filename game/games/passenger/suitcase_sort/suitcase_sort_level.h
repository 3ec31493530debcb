#pragma once
// The hold of one packing level: its grid points, the waiting group of bags and where it slides to, the
// count of bags lying in the hold, and the seats of the decorative travellers around the hatch.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/core/level.h"

namespace airside::game {

class SuitcaseSortGame;

class SuitcaseSortLevel : public Mirel::Runtime::Level {
 public:
  Ref<SuitcaseSortGame> game;
  std::vector<Ref<Transform>> gridPositions;
  // All children but the last are bags; the last is the group's trolley.
  Ref<Transform> bags;
  Ref<Transform> bagspoint;
  int suitcaseCount = 0;
  std::vector<Ref<Transform>> passengersPos;
  std::vector<std::string> myPassengers;

  static SuitcaseSortLevel* current();

  void Start() override;
  void CreatePassengers();
  // The bags of the group, in child order.
  std::vector<Transform*> Suitcases() const;
};

}  // namespace airside::game
