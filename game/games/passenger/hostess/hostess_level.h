#pragma once
// The cabin of one service level: the ordering traveller with the order sign, the seated travellers, the
// tray with its two dish places and drop volume, the drag planes and the seat-back table.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/core/level.h"

namespace airside::game {

class HostessGame;
class PassengerOrderControl;

class HostessLevel : public Mirel::Runtime::Level {
 public:
  Ref<HostessGame> game;
  Ref<Transform> tray;
  Ref<Transform> trayPoint1;
  Ref<Transform> trayPoint2;
  Ref<BoxCollider> totraycollider;
  Ref<Transform> panPlanes;
  Ref<Transform> seatTray;
  Ref<Transform> seatTrayPos;
  Ref<Transform> characterPos;
  std::vector<Ref<Transform>> passengersPos;
  Ref<Transform> rawFood1;
  Ref<Transform> rawFood2;
  int trayPointCount = 0;
  int usedTrayPointCount = 0;
  std::vector<int> orderedFoodIndex;
  std::vector<Ref<PassengerOrderControl>> passengers;
  Ref<PassengerOrderControl> myCharacter;

  static HostessLevel* current();

  void Start() override;
  void CreateOrderCharacter();
  void CreatePassengers();
  void CreateOrder();
  // Right when the two dishes on the tray are the two ordered dishes, in either order.
  bool CheckOrder() const;

  // The dish names shown on the order sign, and those placed on the tray ("" for an empty place).
  std::string OrderedName(int i) const;
  std::string PlacedName(int i) const;
  // The trayscale pulse authored on the tray (restarted on a pick, rewound on a release).
  void AuthorTrayPulse();

 private:
  // Which traveller template each seat got (the ordering traveller first).
  std::vector<int> usedTemplates_;
};

}  // namespace airside::game
