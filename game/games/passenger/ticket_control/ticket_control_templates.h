#pragma once
// The boarding-gate sub-game template (keypad-side camera, indicator panel, celebration) and its levels.
namespace airside::game {

void RegisterTicketControlTemplates();

}  // namespace airside::game
