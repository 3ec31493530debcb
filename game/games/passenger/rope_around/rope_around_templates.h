#pragma once
// The rope-laying sub-game template (rope with its post, character, joystick) and its yards.
namespace airside::game {

void RegisterRopeAroundTemplates();

}  // namespace airside::game
