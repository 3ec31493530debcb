#pragma once
// The cabin-service game's own screen layer; the service itself needs no controls on it.
#include "game/ui/ui_panel.h"

namespace airside::game {

class HostessPanel : public Mirel::UI::UIPanel {};

}  // namespace airside::game
