#pragma once
namespace airside::game {

// The air dodge sub-game with its plane and finish gate, and its skies.
void RegisterAirdodgeTemplates();

}  // namespace airside::game
