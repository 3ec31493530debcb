#pragma once
namespace airside::game {

// The commuters sub-game, its stops, the vehicle, the commuters' looks and the key.
void RegisterCommutersTemplates();

}  // namespace airside::game
