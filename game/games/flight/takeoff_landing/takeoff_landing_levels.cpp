// Takeoff and landing level templates: a loop of countryside pieces either side of the flight line, the
// runway, and obstacles on the flight line that a careless flight runs into.
#include <cmath>

#include "engine/content/templates.h"
#include "engine/physics/box_collider.h"
#include "game/games/common/prop_builder.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_templates.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_level.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

constexpr float kPieceLength = 1000;
constexpr int kPieces = 6;
constexpr float kRunwayLength = 3000;

enum class Scenery { Meadow, City, Coast };

struct ObstaclePlace {
  float z;       // along the runway object, from its near end
  float height;
  float width;   // across the flight line
  bool buildings;
};

struct LevelLayout {
  const char* name;
  PlaneGameType type;
  Scenery scenery;
  float runwayStart;  // world z of the runway's near end
  std::vector<ObstaclePlace> obstacles;
};

// Cheap deterministic scatter, so every copy of a piece looks the same.
float Hash(int a, int b) {
  float v = std::sin(float(a) * 12.9898f + float(b) * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}

void BuildPiece(Transform* level, int index, Scenery scenery, TakeoffLandingLevel& out) {
  GameObject* piece = GameObject::Create("Background" + std::to_string(index), level);
  piece->transform()->SetLocalPosition({0, 0, kPieceLength * float(index)});
  Transform* t = piece->transform();
  // Slightly longer than a piece so no seam opens between neighbours.
  props::PalettePiece(P::Cube, "Ground", t, {0, -1, kPieceLength / 2}, {5000, 2, kPieceLength + 40},
                      PaletteSlot::ground);
  const Color fieldA = scenery == Scenery::Coast ? Color::FromHex(0x4FA3C7) : Color::FromHex(0xA8D98A);
  const Color fieldB = Color::FromHex(0xD9C27A);
  for (int f = 0; f < 4; ++f) {
    float side = f % 2 == 0 ? -1.f : 1.f;
    float x = side * (260 + 500 * Hash(index, f));
    props::Piece(P::Cube, "Field", t, {x, 0.05f, 120 + f * 220.f}, {340, 0.2f, 180}, f % 3 == 0 ? fieldB : fieldA);
  }
  for (int k = 0; k < 10; ++k) {
    float side = k % 2 == 0 ? -1.f : 1.f;
    float x = side * (110 + 900 * Hash(index, k + 10));
    float z = 1000 * Hash(index, k + 30);
    if (scenery == Scenery::City && k % 2 == 0) {
      float h = 40 + 120 * Hash(index, k + 50);
      props::Piece(P::Cube, "Tower", t, {x, h / 2, z}, {50, h, 50}, Color::FromHex(k % 4 == 0 ? 0xE8E2D0 : 0xB9C4D0));
    } else {
      float h = 14 + 14 * Hash(index, k + 60);
      props::Piece(P::Cylinder, "Trunk", t, {x, h / 2, z}, {4, h / 2, 4}, Color::FromHex(0x8A5A33));
      props::Piece(P::Sphere, "Crown", t, {x, h + 10, z}, vec3(28), Color::FromHex(0x4FAF7A));
    }
  }
  // Hills far to the sides, fading into the fog.
  for (int h = 0; h < 2; ++h) {
    float side = h == 0 ? -1.f : 1.f;
    props::PalettePiece(P::Sphere, "Hill", t, {side * (1300 + 400 * Hash(index, h + 70)), -60, 500},
                        {900, 380, 700}, PaletteSlot::obstacle);
  }
  out.backgrounds.push_back(t);
}

void BuildObstacle(Transform* runway, const ObstaclePlace& o, int index) {
  GameObject* go = GameObject::Create("Obstacle" + std::to_string(index), runway);
  go->tag = PlaneController::kObstacleTag;
  go->transform()->SetLocalPosition({0, 0, o.z});
  auto* collider = go->AddComponent<BoxCollider>();
  collider->center = {0, o.height / 2, 0};
  collider->size = {o.width, o.height, 40};
  Transform* t = go->transform();
  // Mounds are broader than blocks: a row of round hills is the costliest thing on the screen near them.
  const float step = o.buildings ? 60.f : 100.f;
  int parts = int(o.width / step);
  for (int i = 0; i < parts; ++i) {
    float x = -o.width / 2 + step / 2 + float(i) * step;
    float h = o.height * (0.75f + 0.25f * Hash(index, i));
    if (o.buildings) {
      props::PalettePiece(P::Cube, "Block", t, {x, h / 2, 0}, {52, h, 36}, PaletteSlot::obstacle);
      props::Piece(P::Cube, "Roof", t, {x, h + 1, 0}, {54, 2, 38}, Color::FromHex(0xF4F1EA));
    } else {
      props::PalettePiece(P::Sphere, "Mound", t, {x, 0, 0}, {130, h * 2, 60}, PaletteSlot::obstacle);
    }
  }
  // A red-and-white mast marks the top so the danger reads from afar.
  props::Piece(P::Cylinder, "Mast", t, {0, o.height / 2, 0}, {6, o.height / 2, 6}, Color::FromHex(0xE2574C));
  props::Piece(P::Sphere, "Beacon", t, {0, o.height + 4, 0}, vec3(10), Color::FromHex(0xFFFFFF));
}

void BuildRunway(Transform* level, const LevelLayout& info, TakeoffLandingLevel& out) {
  GameObject* runway = GameObject::Create("Runway", level);
  runway->transform()->SetLocalPosition({0, 0, info.runwayStart});
  Transform* r = runway->transform();
  props::Piece(P::Cube, "Apron", r, {0, 0.05f, kRunwayLength / 2}, {120, 0.1f, kRunwayLength + 200},
               Color::FromHex(0x9AA3AE));
  props::Piece(P::Cube, "Asphalt", r, {0, 0.12f, kRunwayLength / 2}, {60, 0.1f, kRunwayLength},
               Color::FromHex(0x3A3F4A));
  for (int i = 0; i < 30; ++i)
    props::PalettePiece(P::Cube, "Dash", r, {0, 0.2f, 40 + i * 100.f}, {1.5f, 0.05f, 40}, PaletteSlot::safe);
  for (int i = 0; i < 8; ++i)
    props::PalettePiece(P::Cube, "Threshold", r, {-21 + i * 6.f, 0.2f, 12}, {3, 0.05f, 24}, PaletteSlot::safe);
  for (int i = 0; i < 16; ++i) {
    for (float side : {-32.f, 32.f})
      props::GlowPiece(P::Sphere, "EdgeLight", r, {side, 1, i * 200.f}, vec3(2.5f), Color::FromHex(0xFFE08A));
  }
  props::Piece(P::Cube, "Tower", r, {-140, 40, 600}, {24, 80, 24}, Color::FromHex(0xE8E2D0));
  props::Piece(P::Cube, "TowerCab", r, {-140, 86, 600}, {40, 14, 40}, Color::FromHex(0x5BA4D9));
  props::Piece(P::Cube, "Hangar", r, {150, 20, 900}, {120, 40, 90}, Color::FromHex(0xC9CED8));
  int n = 0;
  for (const ObstaclePlace& o : info.obstacles) BuildObstacle(r, o, n++);
  out.runway = r;
}

void RegisterLevel(const LevelLayout& info) {
  Templates::Register(info.name, [info](GameObject& root) {
    auto* level = root.AddComponent<TakeoffLandingLevel>();
    level->planeGameType = info.type;
    level->backgroundPieceLength = kPieceLength;
    for (int i = 0; i < kPieces; ++i) BuildPiece(root.transform(), i, info.scenery, *level);
    BuildRunway(root.transform(), info, *level);
  });
}

}  // namespace

void RegisterTakeoffLandingLevels() {
  // Takeoffs roll from the runway's near end; a ridge past its far end catches a plane that never climbs.
  RegisterLevel({"TakeoffLevel_Meadow", PlaneGameType::TAKEOFF, Scenery::Meadow, -200,
                 {{3700, 130, 600, false}}});
  RegisterLevel({"TakeoffLevel_City", PlaneGameType::TAKEOFF, Scenery::City, -200,
                 {{3400, 150, 600, true}, {4700, 175, 700, true}}});
  RegisterLevel({"TakeoffLevel_Coast", PlaneGameType::TAKEOFF, Scenery::Coast, -200,
                 {{3900, 160, 800, false}}});
  // Landings start high with the runway ahead: approach masts catch a dive, a building past the far end
  // catches a plane that never brakes.
  RegisterLevel({"LandingLevel_Airport", PlaneGameType::LANDING, Scenery::Meadow, 2600,
                 {{-250, 30, 300, false}, {kRunwayLength + 600, 60, 500, true}}});
  RegisterLevel({"LandingLevel_Island", PlaneGameType::LANDING, Scenery::Coast, 3000,
                 {{-300, 25, 300, false}, {kRunwayLength + 500, 70, 500, true}}});
}

}  // namespace airside::game
