#pragma once
namespace airside::game {
// Registers the seat-swap game, its travellers and its cabin levels.
void RegisterReplacePassengerTemplates();
}  // namespace airside::game
