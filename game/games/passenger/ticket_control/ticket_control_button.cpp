/*
 * Turns a touch on a key into a short dip of its cap and runs the key's effect at the bottom of
 * the dip. Digits are appended to the level's display; Enter hands a full display to the level's
 * check. The flag on Enter stays set until the pass next arrives at full size or a second chance
 * clears it.
 */
#include "game/games/passenger/ticket_control/ticket_control_button.h"

#include "engine/tween/tweens.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"
#include "game/core/mirel_sound_manager.h"

namespace airside::game {

void TicketControlButton::Dip(std::function<void()> whenDown) {
  if (!buttonHolder || !pressPoint || !stayPoint) {
    whenDown();
    return;
  }
  Ref<TicketControlButton> self(this);
  Tweens::Move(buttonHolder.Get(), pressPoint->position(), 0.1f).OnComplete([self, whenDown = std::move(whenDown)] {
    whenDown();
    if (self && self->buttonHolder && self->stayPoint)
      Tweens::Move(self->buttonHolder.Get(), self->stayPoint->position(), 0.1f);
  });
}

void TicketControlButton::OnMouseDown() {
  auto* game = ComponentAs<TicketControlGame>(SubGame::current());
  if (!game || game->isGameEnded || !buttonTxt) return;
  game->state = SubGame::State::play;
  Ref<TicketControlButton> self(this);
  Ref<TicketControlGame> owner(game);
  if (!IsEnter()) {
    game->Haptic(HapticTypes::MediumImpact);
    Mirel::Runtime::MirelSoundManager::Effect("beep");
    Dip([self] {
      TicketControlLevel* level = TicketControlLevel::current();
      if (!self || !level || !level->screenText) return;
      // The display is read when the cap is down, not at the touch, so quick taps on 1 and 2 give
      // 12 instead of the later one overwriting the earlier.
      std::string shown = level->screenText->text();
      // Four digits at most; further presses are ignored.
      if (shown.size() < kDigits) level->screenText->SetText(shown + self->buttonTxt->text());
    });
    return;
  }
  Dip([self, owner] {
    TicketControlLevel* level = TicketControlLevel::current();
    if (!self || !owner) return;
    owner->Haptic(HapticTypes::HeavyImpact);
    Mirel::Runtime::MirelSoundManager::Effect("pop");
    if (!level || !level->screenText) return;
    if (level->screenText->text().size() >= kDigits && !self->isPressed) {
      // Set before the check so that another tap on Enter cannot start a second one and advance
      // the queue twice.
      self->isPressed = true;
      level->CheckTicket();
    }
  });
}

}  // namespace airside::game
