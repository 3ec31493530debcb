#pragma once
// The interface pictures of the level panels, drawn at start from simple shapes and registered by name
// ("coin", "key", "vibrate_on", ...).
namespace airside::game {

void RegisterUiIcons();

}  // namespace airside::game
