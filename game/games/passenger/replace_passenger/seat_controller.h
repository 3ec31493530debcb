#pragma once
// One named cabin seat: its tilt, where a traveller sits, the glow shown when the right traveller sits down,
// and the renderers that light up while a traveller is carried over it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class SeatController : public Component {
 public:
  std::string SeatName;
  float SeatAngle = 0;
  Ref<GameObject> truePassengerFX;
  Ref<Transform> passengerPos;
  std::vector<Ref<MeshRenderer>> renderers;

  void SetColor(Color c);
  Color color() const;
};

}  // namespace airside::game
