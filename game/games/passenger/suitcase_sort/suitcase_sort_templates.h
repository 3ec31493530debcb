#pragma once
namespace airside::game {
// Registers the packing game, its bags and its hold levels.
void RegisterSuitcaseSortTemplates();
}  // namespace airside::game
