#include "game/games/passenger/commuters/commuters_strategy.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/games/common/bot_touch.h"
#include "game/games/passenger/commuters/commuters_game.h"

namespace airside::game {

namespace {

enum class Mistake { None, Overfill, Underfill };

class CommutersStrategy : public BotStrategy {
 public:
  ~CommutersStrategy() override {
    if (holding_) InputInjector::Release(Spot());
  }

  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    if (!LevelPlayedWrongly(random)) return;
    mistake_ = random.Range(0, 2) == 0 ? Mistake::Overfill : Mistake::Underfill;
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    auto* game = ComponentAs<CommutersGame>(&subGame);
    // The start button may set play before the vehicle has arrived: the crowd only goes once it has docked.
    if (!game || game->state != SubGame::State::play || !Docked(*game)) {
      ready_ = false;
      if (holding_) LetGo(touch);
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    int c = game->vehicleCapacity, n = game->onboardAmount;
    if (!holding_) {
      touch.Press(Spot());
      holding_ = true;
      return;
    }
    if (mistake_ == Mistake::Overfill) return;
    if (mistake_ == Mistake::Underfill) {
      if (n > game->tempInitialOnboardPassengerAmount) LetGo(touch);
      return;
    }
    // Everybody left fits: hold on, the vehicle leaves by itself once the stop is empty.
    if (game->waitingAmount <= c - n) return;
    if (n >= int(std::ceil(0.85f * float(c)))) LetGo(touch);
  }

 private:
  // Docked and told where to walk: the hold-to-board hint comes up the moment the vehicle has arrived.
  bool Docked(const CommutersGame& game) {
    const CommutersVehicle* vehicle = game.commutersVehicle.Get();
    if (vehicle != vehicle_) {
      vehicle_ = vehicle;
      ready_ = false;
    }
    if (game.tutorial && game.tutorial->activeSelf()) ready_ = true;
    return vehicle && ready_;
  }
  // Over the street, clear of the interface.
  static vec2 Spot() { return {float(Screen::width()) * 0.5f, float(Screen::height()) * 0.45f}; }
  void LetGo(BotTouch& touch) {
    touch.Release(Spot());
    holding_ = false;
    wait_ = 20;
  }

  Mistake mistake_ = Mistake::None;
  bool holding_ = false;
  int wait_ = 0;
  const CommutersVehicle* vehicle_ = nullptr;
  bool ready_ = false;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeCommutersStrategy() { return std::make_unique<CommutersStrategy>(); }

}  // namespace airside::game
