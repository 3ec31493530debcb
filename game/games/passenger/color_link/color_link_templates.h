#pragma once
// The wiring-panel sub-game template (panel, bolts, cover, four boards, cameras, hints) and its levels.
namespace airside::game {

void RegisterColorLinkTemplates();

}  // namespace airside::game
