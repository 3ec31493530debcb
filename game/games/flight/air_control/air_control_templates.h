#pragma once
namespace airside::game {

// The air traffic sub-game, its airfields, aircraft, runways and effects.
void RegisterAirControlTemplates();

}  // namespace airside::game
