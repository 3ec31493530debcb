#pragma once
// The windscreen-washing sub-game template (front view of the cockpit, hint, tools) and its levels.
namespace airside::game {

void RegisterWindowGameTemplates();

}  // namespace airside::game
