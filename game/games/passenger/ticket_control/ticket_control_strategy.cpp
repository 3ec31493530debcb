#include "game/games/passenger/ticket_control/ticket_control_strategy.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/games/common/bot_touch.h"
#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_button.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"

namespace airside::game {

namespace {

// Frames between key taps: a key's digit lands when its cap is down, 0.1 s after the touch.
constexpr int kKeyPause = 10;

class TicketControlStrategy : public BotStrategy {
 public:
  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    mistake_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource& random) override {
    if (wait_ > 0 && --wait_ > 0) return;
    auto* game = ComponentAs<TicketControlGame>(&subGame);
    TicketControlLevel* level = TicketControlLevel::current();
    if (!game || game->isGameEnded || !level || !level->enterButton || !level->screenText || !level->ticket) return;
    if (level->enterButton->isPressed) return;  // a check, or the queue moving up
    // Only a pass at its reading point can be read.
    if (!level->ticket->AtReadingPoint() || !level->ticket->ticketNo) return;
    std::string number = level->ticket->ticketNo->text();
    if (number.size() != TicketControlButton::kDigits) return;
    if (mistake_) number[0] = number[0] == '9' ? '1' : char(number[0] + 1);
    const std::string shown = level->screenText->text();
    std::string label;
    if (shown.size() >= number.size()) {
      label = TicketControlButton::kEnter;
      mistake_ = false;  // after a second chance, the number is typed right
    } else {
      label = std::string(1, number[shown.size()]);
    }
    keys_.clear();
    level->gameObject()->GetComponentsInChildren<TicketControlButton>(keys_);  // kept: no list per tap
    for (auto* key : keys_) {
      if (!key->buttonTxt || key->buttonTxt->text() != label) continue;
      if (touch.TapWorld(key->transform()->position())) wait_ = kKeyPause + random.Range(0, 4);
      return;
    }
  }

 private:
  bool mistake_ = false;
  int wait_ = 0;
  std::vector<TicketControlButton*> keys_;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeTicketControlStrategy() { return std::make_unique<TicketControlStrategy>(); }

}  // namespace airside::game
