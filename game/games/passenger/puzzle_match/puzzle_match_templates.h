#pragma once
// The puzzle-match sub-game template (with its kit components and win confetti) and its board level.
namespace airside::game {

void RegisterPuzzleMatchTemplates();

}  // namespace airside::game
