#pragma once
// The cockpit sub-game template (plane, lever, buttons, read-outs, overlays) and its takeoff and landing
// level templates.
namespace airside::game {

void RegisterTakeoffLandingTemplates();
// Level templates: looping background pieces, runway and obstacles (takeoff_landing_levels.cpp).
void RegisterTakeoffLandingLevels();

}  // namespace airside::game
