#pragma once
namespace airside::game {
// Registers the service game, its dishes, its travellers and its cabin levels.
void RegisterHostessTemplates();
}  // namespace airside::game
