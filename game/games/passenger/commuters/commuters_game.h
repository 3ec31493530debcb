#pragma once
// Boarding mini-game at a stop: hold a finger down to lift the barrier and let the crowd walk into the
// vehicle, lift it to close the door and send the vehicle off. Overfilling bursts the vehicle, sending it
// off less than half full ("MEH") or leaving people after the third vehicle loses the level, with a second
// chance; boarding everybody wins it.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "game/core/sub_game.h"
#include "game/games/passenger/commuters/commuters_vehicle.h"

namespace airside {
class BulgeDeformer;
class NavMeshSurface;
}

namespace airside::game {

class CommutersPassenger;

class CommutersGame : public SubGame {
 public:
  static constexpr const char* kName = "CommutersGame";
  static constexpr const char* kDisplayName = "Commuters";
  static constexpr const char* kDiedEvent = "died_at_commuters";
  static constexpr int kMostVehicles = 3;

  struct Rating {
    const char* word;
    Color color;
    bool fails;
  };
  // The word over a vehicle leaving with n aboard of capacity c, while `waiting` still wait.
  static Rating RatingFor(int n, int c, int waiting);
  // Seats already taken when a vehicle of capacity c arrives with `waiting` at the stop; `random` draws the
  // number when the crowd is larger than the vehicle.
  static int SeatsTakenOnArrival(int c, int waiting, RandomSource& random);

  Ref<NavMeshSurface> navSurface;
  std::string vehicleObject;  // template
  Ref<Transform> vehicleTransform;
  Ref<BulgeDeformer> deformer;
  std::vector<Ref<Transform>> destinations;
  std::vector<Ref<GameObject>> vehicleParts;
  Ref<Transform> vehicleDoor;
  Ref<Transform> explosionCenter;
  int vehicleCapacity = 0;
  Ref<Transform> startTransform;
  Ref<Transform> dockTransform;
  Ref<Transform> endTransform;
  Ref<GameObject> obstacle;  // the barrier at the door
  int waitingAmount = 0;
  int onboardAmount = 0;
  std::vector<Ref<CommutersPassenger>> passengers;
  Ref<GameObject> onboardStatusHolder;
  Ref<TextMesh> onboardStatusText;
  Ref<TextMesh> onboardStatusShadow;  // the same word in dark ink behind it
  Ref<GameObject> winFx;
  Ref<CommutersVehicle> commutersVehicle;
  Ref<GameObject> tutorial;
  std::string key;  // template of the key a commuter may carry
  std::vector<Ref<ui::Image>> availableVehicleImages;
  bool hasFailed = false;
  bool hasBeenPressed = false;
  int tempInitialOnboardPassengerAmount = 0;
  int availableVehicles = 0;
  // The remote switch "commuters_key_on_off": 1 gives one commuter a key.
  int keyOnOff = 0;

  void Awake() override;
  void Start() override { SubGame::Start(); }
  void Update() override;
  void SpawnLevel() override;
  void Win() override;
  void Continue() override;
  void CheckContinue() override;

  void SetupNewVehicle();
  void MovePassengers(bool allowMove);
  void AddPassenger();
  void Explode();
  void CheckOnboardPassengers();

 private:
  // A lost vehicle ends the level a second later; the burst and a rating can both ask for it in one moment,
  // and it is one loss, so the later ask changes nothing.
  void ScheduleLoss();
  void RebuildSurface();
  void OnEnable() override;
  void Depart();

  bool surfacePending_ = false;  // asked for while the level was put away
};

}  // namespace airside::game
