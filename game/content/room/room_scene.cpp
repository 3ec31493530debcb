/*
 * Builds the furnished room from primitive pieces and returns the level component that runs it.
 * BuildRoom creates the root at kRoomOrigin, adds the shell and the tile floor, then walks the
 * catalogue: the placement with the same index gives each item its position, turn and build
 * function. Pieces are placed relative to their parent, so the room moves as a whole, while the
 * store camera gets world coordinates computed from the same origin. Catalogue, placements and
 * icon names are tied together by index alone, so their orders must agree.
 */
#include "game/content/room/room_scene.h"

#include <cmath>
#include <functional>

#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/ui/ui_sprites.h"
#include "game/core/camera_manager.h"
#include "game/games/common/prop_builder.h"
#include "game/meta/room_rules.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/ui/grid_lottery.h"
#include "game/ui/room_development.h"
#include "game/ui/room_development_panel.h"

namespace airside::game {

namespace {

using props::GlowPiece;
using props::Piece;
using P = PrimitiveType;

Color C(unsigned rgb) { return Color::FromHex(rgb); }
const Color kWood = C(0x9C6B3E), kWoodDark = C(0x6B4226), kLeaf = C(0x5FA35A), kPot = C(0xC8553D);
const Color kInk = C(0x2E3A4B), kWhite = Color::White(), kWarm = C(0xFFE08A);

// The room: floor 6 x 6 at y 0, the back wall at z 3, side walls at x -3 and 3, the ceiling at 3.8.
constexpr float kHalf = 3.0f;
// The walls end at this height and no ceiling slab is built, but the hanging items are placed by
// hand to reach it. The hanging plant sits at 3.3 with a cord of 0.5, which ends at 3.8. A change
// here means moving those items as well.
constexpr float kWallHeight = 3.8f;

using Build = std::function<void(Transform*)>;

// Where an item stands and how it is made. position and turn are relative to the room, and build
// adds the pieces around the item's own origin, so an item can be moved without touching its
// pieces.
struct Placement {
  vec3 position;
  float turn = 0;  // about the vertical axis, degrees
  Build build;
};

// The offsets are multiplied by size, so the clump keeps its form at any scale. With size 0.75 the
// second sphere is shifted by (0.165, 0.15, 0.0375) and is 0.5625 across.
void Leaves(Transform* t, vec3 at, float size, Color c) {
  Piece(P::Sphere, "Leaves", t, at, vec3(size), c);
  Piece(P::Sphere, "Leaves", t, at + vec3(0.22f, 0.2f, 0.05f) * size, vec3(size * 0.75f), c);
  Piece(P::Sphere, "Leaves", t, at + vec3(-0.25f, 0.12f, -0.08f) * size, vec3(size * 0.7f), c);
}

// The seat faces -z, towards the camera, with its back on the +z side. width covers the cushion
// alone and the arms are added outside it. For 2.3 the cushion ends at 1.15, each arm runs from
// 1.14 to 1.36, and the overlap of 0.01 keeps the joint closed.
void Seat(Transform* t, float width, Color body) {
  Color side(body.r * 0.82f, body.g * 0.82f, body.b * 0.82f, 1);
  Piece(P::Cube, "Seat", t, {0, 0.32f, 0}, {width, 0.34f, 0.85f}, body);
  Piece(P::Cube, "Back", t, {0, 0.8f, 0.33f}, {width, 0.7f, 0.22f}, side);
  for (float s : {-1.0f, 1.0f}) Piece(P::Cube, "Arm", t, {s * (width * 0.5f + 0.1f), 0.45f, 0}, {0.22f, 0.58f, 0.85f}, side);
  for (float s : {-1.0f, 1.0f}) Piece(P::Cube, "Foot", t, {s * width * 0.45f, 0.06f, -0.3f}, {0.08f, 0.12f, 0.08f}, kWoodDark);
}

// A cylinder is two units tall at scale 1, so its y scale is half its height, unlike a cube, whose
// scale is the full size. The pole therefore uses height * 0.5 for both centre and scale, to run
// from 0 to height.
void Lamp(Transform* t, float height, Color shade) {
  Piece(P::Cylinder, "Base", t, {0, 0.03f, 0}, {0.32f, 0.03f, 0.32f}, kInk);
  Piece(P::Cylinder, "Pole", t, {0, height * 0.5f, 0}, {0.05f, height * 0.5f, 0.05f}, kInk);
  Piece(P::Cylinder, "Shade", t, {0, height + 0.12f, 0}, {0.48f, 0.16f, 0.48f}, shade);
  // The bulb reaches down to height - 0.1 and the shade to height - 0.04, so 0.06 of the glowing
  // sphere shows under the rim.
  GlowPiece(P::Sphere, "Bulb", t, {0, height - 0.02f, 0}, vec3(0.16f), kWarm);
}

// The picture faces -z, and each layer's front lies a little nearer the viewer than the one behind
// it: frame -0.025, sky -0.04, ground -0.05, jet or sun -0.06. Equal depths would make the
// differently coloured surfaces flicker through each other.
void Picture(Transform* t, Color sky, Color ground, bool jet) {
  Piece(P::Cube, "Frame", t, {0, 0, 0}, {1.05f, 0.78f, 0.05f}, kWoodDark);
  GlowPiece(P::Cube, "Sky", t, {0, 0.05f, -0.02f}, {0.9f, 0.55f, 0.04f}, sky);
  GlowPiece(P::Cube, "Ground", t, {0, -0.26f, -0.03f}, {0.9f, 0.14f, 0.04f}, ground);
  if (jet) {
    GlowPiece(P::Cube, "Jet", t, {0, 0.08f, -0.05f}, {0.42f, 0.06f, 0.02f}, kWhite);
    GlowPiece(P::Cube, "Wing", t, {-0.04f, 0.08f, -0.05f}, {0.12f, 0.28f, 0.02f}, kWhite, {0, 0, 25});
  } else {
    GlowPiece(P::Sphere, "Sun", t, {0.15f, 0.02f, -0.05f}, {0.2f, 0.2f, 0.02f}, C(0xFFD166));
  }
}

// The 27 decorations, in catalogue order; positions are on the room's floor, walls and ceiling.
std::vector<Placement> Placements() {
  // Some entries rest on others without any link in the code. The table lamp's y of 0.63 is the
  // top of the side table, and the cactus and the vase stand at 0.52 on the coffee table. The
  // globe stands at 2.3 on the bookshelf. When a piece of furniture moves or changes height, what
  // stands on it has to be moved by hand.
  return {
      {{0, 0, 0.2f}, 0, [](Transform* t) {  // rug
         // The three slabs have the same thickness and rise by 0.01 each, with tops at 0.04, 0.05
         // and 0.06, so every smaller rectangle shows above the larger one.
         Piece(P::Cube, "Rug", t, {0, 0.02f, 0}, {3.2f, 0.04f, 2.4f}, C(0xE07A5F));
         Piece(P::Cube, "Border", t, {0, 0.03f, 0}, {2.5f, 0.04f, 1.7f}, C(0xF2CC8F));
         Piece(P::Cube, "Middle", t, {0, 0.04f, 0}, {2.1f, 0.04f, 1.3f}, C(0xE07A5F));
       }},
      {{-2.4f, 0, 2.4f}, 0, [](Transform* t) { Lamp(t, 2.1f, kWarm); }},  // floor lamp
      {{2.45f, 0, 2.45f}, 0, [](Transform* t) {  // potted plant
         Piece(P::Cylinder, "Pot", t, {0, 0.28f, 0}, {0.5f, 0.28f, 0.5f}, kPot);
         Leaves(t, {0, 0.95f, 0}, 0.75f, kLeaf);
       }},
      {{0, 0, 2.4f}, 0, [](Transform* t) { Seat(t, 2.3f, C(0x4F83CC)); }},  // sofa
      {{0, 0, 0.2f}, 0, [](Transform* t) {  // coffee table
         Piece(P::Cube, "Top", t, {0, 0.48f, 0}, {1.5f, 0.08f, 0.8f}, kWood);
         for (float x : {-0.65f, 0.65f})
           for (float z : {-0.32f, 0.32f}) Piece(P::Cube, "Leg", t, {x, 0.22f, z}, {0.07f, 0.44f, 0.07f}, kWoodDark);
       }},
      {{-2.72f, 0, 0.9f}, 0, [](Transform* t) {  // bookshelf
         // The case is a solid block without shelves. The books are sunk into its front, which
         // lies at x 0.25, and stick out to 0.28, so just their spines are seen.
         Piece(P::Cube, "Frame", t, {0, 1.15f, 0}, {0.5f, 2.3f, 1.3f}, kWoodDark);
         const unsigned colors[] = {0xE63946, 0x457B9D, 0xF4A261, 0x2A9D8F, 0xFFD166};
         for (int r = 0; r < 3; ++r)
           for (int b = 0; b < 5; ++b) {
             // Heights cycle through 0.36, 0.42 and 0.48, and adding h * 0.5 to the centre keeps
             // the feet of a row level. Rows are 0.7 apart, which leaves at least 0.22 above the
             // tallest book. The row number shifts both height and colour, so no two rows look
             // alike.
             float h = 0.36f + 0.06f * float((b + r) % 3);
             Piece(P::Cube, "Book", t, {0.2f, 0.3f + float(r) * 0.7f + h * 0.5f, -0.45f + float(b) * 0.22f},
                   {0.16f, h, 0.17f}, C(colors[(b + r) % 5]));
           }
       }},
      {{-1.4f, 2.45f, 2.96f}, 0, [](Transform* t) { Picture(t, C(0xFF9F43), C(0x6A4C93), false); }},
      {{1.35f, 2.3f, 2.96f}, 0, [](Transform* t) {  // the window onto the runway
         // The view is stacked towards the room like the pictures: frame front at -0.03, sky at
         // -0.045, runway at -0.055, stripe and plane at -0.06, and the bar in front of them at
         // -0.075.
         Piece(P::Cube, "Frame", t, {0, 0, 0}, {1.5f, 1.25f, 0.06f}, kWhite);
         GlowPiece(P::Cube, "Sky", t, {0, 0.08f, -0.02f}, {1.32f, 0.9f, 0.05f}, C(0x8FD3FF));
         GlowPiece(P::Cube, "Runway", t, {0, -0.45f, -0.03f}, {1.32f, 0.22f, 0.05f}, C(0x5B6573));
         GlowPiece(P::Cube, "Stripe", t, {0, -0.45f, -0.05f}, {1.0f, 0.025f, 0.02f}, kWhite);
         GlowPiece(P::Cube, "Plane", t, {-0.2f, 0.22f, -0.05f}, {0.3f, 0.05f, 0.02f}, kWhite);
         Piece(P::Cube, "Bar", t, {0, 0.08f, -0.06f}, {0.05f, 1.2f, 0.03f}, kWhite);
         Piece(P::Cube, "Sill", t, {0, -0.66f, -0.1f}, {1.6f, 0.08f, 0.22f}, kWhite);
       }},
      {{-1.75f, 0, -0.45f}, 50, [](Transform* t) { Seat(t, 0.9f, C(0xE9C46A)); }},  // armchair
      {{1.75f, 0, 2.45f}, 0, [](Transform* t) {  // side table
         Piece(P::Cylinder, "Top", t, {0, 0.6f, 0}, {0.55f, 0.03f, 0.55f}, kWhite);
         Piece(P::Cylinder, "Stem", t, {0, 0.3f, 0}, {0.07f, 0.3f, 0.07f}, kWoodDark);
         Piece(P::Cylinder, "Foot", t, {0, 0.02f, 0}, {0.3f, 0.02f, 0.3f}, kWoodDark);
       }},
      {{1.75f, 0.63f, 2.45f}, 0, [](Transform* t) { Lamp(t, 0.35f, C(0xFFD166)); }},  // table lamp
      {{0.45f, 0.52f, 0.2f}, 0, [](Transform* t) {  // cactus
         Piece(P::Cylinder, "Pot", t, {0, 0.07f, 0}, {0.2f, 0.07f, 0.2f}, kPot);
         Piece(P::Capsule, "Body", t, {0, 0.3f, 0}, {0.14f, 0.16f, 0.14f}, C(0x2A9D8F));
         Piece(P::Capsule, "Arm", t, {0.09f, 0.33f, 0}, {0.06f, 0.07f, 0.06f}, C(0x2A9D8F), {0, 0, -40});
       }},
      {{-2.96f, 2.75f, -0.6f}, -90, [](Transform* t) {  // wall clock
         // A cylinder stands along y, so the 90 degrees about x turn its round end to the viewer.
         // The clock is built facing -z like the pictures, and the placement's turn of -90 makes
         // it look into the room from the left wall.
         Piece(P::Cylinder, "Rim", t, {0, 0, 0}, {0.62f, 0.03f, 0.62f}, kInk, {90, 0, 0});
         GlowPiece(P::Cylinder, "Face", t, {0, 0, -0.03f}, {0.52f, 0.02f, 0.52f}, kWhite, {90, 0, 0});
         Piece(P::Cube, "Hour", t, {0, 0.07f, -0.06f}, {0.03f, 0.15f, 0.01f}, kInk);
         Piece(P::Cube, "Minute", t, {0.07f, -0.02f, -0.06f}, {0.18f, 0.025f, 0.01f}, kInk, {0, 0, 20});
       }},
      {{2.7f, 0, -0.4f}, 0, [](Transform* t) {  // TV stand
         // Built along z with its doors on the -x side, so it faces the room from the right wall
         // without a turn. The television, the speaker and the wall shelf follow the same layout.
         Piece(P::Cube, "Stand", t, {0, 0.27f, 0}, {0.55f, 0.54f, 1.7f}, C(0x5C4033));
         for (float z : {-0.42f, 0.42f}) Piece(P::Cube, "Door", t, {-0.28f, 0.27f, z}, {0.02f, 0.42f, 0.75f}, C(0x7A5A44));
       }},
      {{2.8f, 0.56f, -0.4f}, 0, [](Transform* t) {  // television
         Piece(P::Cube, "Foot", t, {0, 0.04f, 0}, {0.25f, 0.08f, 0.45f}, C(0x1D2433));
         Piece(P::Cube, "Body", t, {0, 0.55f, 0}, {0.08f, 0.85f, 1.45f}, C(0x1D2433));
         GlowPiece(P::Cube, "Screen", t, {-0.05f, 0.55f, 0}, {0.02f, 0.72f, 1.32f}, C(0x4DB3F0));
       }},
      {{-2.72f, 2.3f, 0.9f}, 0, [](Transform* t) {  // globe
         Piece(P::Cylinder, "Foot", t, {0, 0.03f, 0}, {0.25f, 0.03f, 0.25f}, kWoodDark);
         Piece(P::Cylinder, "Stem", t, {0, 0.12f, 0}, {0.03f, 0.1f, 0.03f}, kWoodDark);
         Piece(P::Sphere, "Globe", t, {0, 0.4f, 0}, vec3(0.42f), C(0x3A86FF));
         Piece(P::Sphere, "Land", t, {-0.1f, 0.45f, -0.12f}, vec3(0.2f), kLeaf);
       }},
      {{0.6f, 3.05f, 0.6f}, 30, [](Transform* t) {  // plane model on a string
         // The string starts at the middle of the body and is 0.8 long, so from 3.05 it reaches
         // 3.85, just past the top of the walls.
         Piece(P::Cylinder, "String", t, {0, 0.4f, 0}, {0.01f, 0.4f, 0.01f}, kInk);
         Piece(P::Capsule, "Body", t, {0, 0, 0}, {0.16f, 0.42f, 0.16f}, kWhite, {0, 0, 90});
         Piece(P::Cube, "Wings", t, {0.02f, 0, 0}, {0.16f, 0.03f, 0.95f}, C(0x4DB3F0));
         Piece(P::Cube, "Tail", t, {-0.36f, 0.12f, 0}, {0.1f, 0.22f, 0.03f}, C(0xFF7A59));
       }},
      {{-2.96f, 2.4f, 2.1f}, -90, [](Transform* t) { Picture(t, C(0x8FD3FF), C(0x5B6573), true); }},
      {{-1.9f, 3.3f, 1.8f}, 0, [](Transform* t) {  // hanging plant
         Piece(P::Cylinder, "Cord", t, {0, 0.25f, 0}, {0.01f, 0.25f, 0.01f}, kInk);
         Piece(P::Sphere, "Pot", t, {0, 0, 0}, {0.34f, 0.26f, 0.34f}, C(0xF2CC8F));
         Leaves(t, {0, -0.22f, 0}, 0.38f, C(0x7BC67B));
       }},
      {{0, 0, 2.4f}, 0, [](Transform* t) {  // cushions on the sofa
         // This item has the sofa's own position, so its offsets can be read against Seat: the
         // cushion's top is at 0.49 and the front of the back at z 0.22. The two cushions lean in
         // that corner, and a moved sofa needs the same move here.
         Piece(P::Cube, "Cushion", t, {-0.65f, 0.68f, 0.12f}, {0.5f, 0.45f, 0.14f}, C(0xF4A261), {-10, 0, 10});
         Piece(P::Cube, "Cushion", t, {0.65f, 0.68f, 0.12f}, {0.5f, 0.45f, 0.14f}, C(0xE76F51), {-10, 0, -8});
       }},
      {{2.86f, 2.2f, 1.6f}, 0, [](Transform* t) {  // wall shelf
         Piece(P::Cube, "Plank", t, {0, 0, 0}, {0.28f, 0.06f, 1.2f}, kWood);
         Piece(P::Cube, "Book", t, {0, 0.17f, -0.35f}, {0.2f, 0.28f, 0.1f}, C(0xE63946));
         Piece(P::Cube, "Book", t, {0, 0.15f, -0.22f}, {0.2f, 0.24f, 0.1f}, C(0x457B9D));
         Piece(P::Cube, "Box", t, {0, 0.1f, 0.3f}, {0.2f, 0.14f, 0.3f}, C(0xF2CC8F));
       }},
      {{0, 3.3f, 0.2f}, 0, [](Transform* t) {  // pendant lamp
         Piece(P::Cylinder, "Cord", t, {0, 0.3f, 0}, {0.015f, 0.3f, 0.015f}, kInk);
         Piece(P::Sphere, "Shade", t, {0, -0.05f, 0}, {0.6f, 0.34f, 0.6f}, C(0x2A9D8F));
         // The bulb hangs to -0.28 and the shade to -0.22, so its glowing tip stays visible from
         // below.
         GlowPiece(P::Sphere, "Bulb", t, {0, -0.18f, 0}, vec3(0.2f), kWarm);
       }},
      {{-0.4f, 0.52f, 0.2f}, 0, [](Transform* t) {  // flower vase
         Piece(P::Capsule, "Vase", t, {0, 0.16f, 0}, {0.18f, 0.14f, 0.18f}, C(0x6C63FF));
         Piece(P::Cylinder, "Stem", t, {0, 0.4f, 0}, {0.015f, 0.14f, 0.015f}, C(0x3E7D43));
         Piece(P::Sphere, "Flower", t, {-0.06f, 0.55f, 0}, vec3(0.12f), C(0xE63946));
         Piece(P::Sphere, "Flower", t, {0.07f, 0.52f, 0.03f}, vec3(0.11f), C(0xFFD166));
       }},
      {{2.6f, 0, 1.1f}, 0, [](Transform* t) {  // speaker
         Piece(P::Cube, "Box", t, {0, 0.5f, 0}, {0.42f, 1.0f, 0.42f}, C(0x2B2D42));
         // Turned 90 degrees about z, the disc faces -x. Its centre is 0.01 outside the box's face
         // at -0.21, so its whole thickness stands proud.
         Piece(P::Cylinder, "Cone", t, {-0.22f, 0.38f, 0}, {0.26f, 0.01f, 0.26f}, C(0x8D99AE), {0, 0, 90});
         Piece(P::Cylinder, "Tweeter", t, {-0.22f, 0.78f, 0}, {0.12f, 0.01f, 0.12f}, C(0x8D99AE), {0, 0, 90});
       }},
      {{0.95f, 0, -1.3f}, 0, [](Transform* t) {  // pouf
         Piece(P::Cylinder, "Pouf", t, {0, 0.22f, 0}, {0.7f, 0.22f, 0.7f}, C(0x90BE6D));
         // Slightly wider than the pouf, 0.72 against 0.7, or the band would vanish inside it.
         Piece(P::Cylinder, "Seam", t, {0, 0.22f, 0}, {0.72f, 0.02f, 0.72f}, C(0x6A994E));
       }},
      {{-2.4f, 0, -2.5f}, 0, [](Transform* t) {  // aquarium
         Piece(P::Cube, "Stand", t, {0, 0.3f, 0}, {1.1f, 0.6f, 0.55f}, kWoodDark);
         GlowPiece(P::Cube, "Water", t, {0, 0.92f, 0}, {1.05f, 0.62f, 0.5f}, C(0x7FDBDA));
         // The fish are centred just outside the water's front face at z -0.25, so that they show
         // on the block instead of being buried in it.
         Piece(P::Sphere, "Fish", t, {-0.2f, 0.95f, -0.26f}, {0.18f, 0.1f, 0.04f}, C(0xFF9F1C));
         Piece(P::Sphere, "Fish", t, {0.25f, 0.82f, -0.26f}, {0.14f, 0.08f, 0.04f}, C(0xFFD166));
         Piece(P::Cube, "Lid", t, {0, 1.25f, 0}, {1.1f, 0.05f, 0.55f}, kInk);
       }},
      {{2.35f, 0, -2.2f}, 0, [](Transform* t) {  // big palm
         Piece(P::Cylinder, "Pot", t, {0, 0.3f, 0}, {0.6f, 0.3f, 0.6f}, kPot);
         Piece(P::Cylinder, "Trunk", t, {0, 1.1f, 0}, {0.1f, 0.6f, 0.1f}, kWood);
         // Position and turn describe the same direction in different units: cos and sin take
         // radians, the rotation takes degrees, and 1.05 radians is about 60 degrees. For i = 2
         // the frond lies at roughly (-0.19, 0.33) and is turned by -120. Changing the number of
         // fronds means changing both steps.
         for (int i = 0; i < 6; ++i)
           Piece(P::Sphere, "Frond", t, {0.38f * std::cos(float(i) * 1.05f), 1.75f, 0.38f * std::sin(float(i) * 1.05f)},
                 {0.75f, 0.08f, 0.3f}, kLeaf, {0, -float(i) * 60.0f, -18});
       }},
  };
}

void BuildShell(Transform* room) {
  // The floor runs on towards the camera, so no sky shows under the room on tall screens.
  Piece(P::Cube, "Ground", room, {0, -0.08f, -6}, {20, 0.1f, 20}, C(0xB89C82));
  // Centred half its thickness below zero, so its top is exactly y 0, the level on which the items
  // are placed. The ground's top lies 0.03 lower and cannot flicker through.
  Piece(P::Cube, "Floor", room, {0, -0.05f, 0}, {kHalf * 2, 0.1f, kHalf * 2}, C(0xD9B48F));
  for (int i = 0; i < 6; ++i)
    Piece(P::Cube, "Board", room, {-kHalf + 0.5f + float(i), 0.001f, 0}, {0.02f, 0.1f, kHalf * 2}, C(0xC9A27E));
  // The walls are shifted out by half their thickness, so their inner faces lie exactly at kHalf.
  // The back wall is 0.2 wider than the floor and reaches the outer faces of the side walls, which
  // closes the corners.
  Piece(P::Cube, "BackWall", room, {0, kWallHeight * 0.5f, kHalf + 0.05f}, {kHalf * 2 + 0.2f, kWallHeight, 0.1f}, C(0xF6E7D0));
  Piece(P::Cube, "LeftWall", room, {-kHalf - 0.05f, kWallHeight * 0.5f, 0}, {0.1f, kWallHeight, kHalf * 2}, C(0xEAD3B5));
  Piece(P::Cube, "RightWall", room, {kHalf + 0.05f, kWallHeight * 0.5f, 0}, {0.1f, kWallHeight, kHalf * 2}, C(0xEAD3B5));
  Piece(P::Cube, "Skirting", room, {0, 0.08f, kHalf - 0.01f}, {kHalf * 2, 0.16f, 0.04f}, kWhite);
}

// A three-by-three floor of light tiles on the left of the room that plays its lottery light.
void BuildLightFloor(Transform* room) {
  GameObject* floor = GameObject::Create("LightFloor");
  floor->transform()->SetParent(room, false);
  floor->transform()->SetLocalPosition({-1.95f, 0, 0.9f});
  auto* lottery = floor->AddComponent<GridLottery>();
  // One material shared by the whole lottery. It is unlit, so a highlighted tile keeps its full
  // colour even while the store light is off.
  lottery->highlightMaterial = Material::Create(C(0xFFD166), "LotteryLit");
  lottery->highlightMaterial->lit = false;
  constexpr float kTile = 0.42f, kGap = 0.06f;
  // Tiles are added row by row, so tile 5 is row 1, column 2, and slots keeps that order.
  // Subtracting 1 centres the grid on its parent: with a pitch of 0.48 the offsets are -0.48, 0
  // and 0.48.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      GameObject* tile = GlowPiece(P::Cube, "Tile" + std::to_string(row * 3 + col), floor->transform(),
                                   {(float(col) - 1) * (kTile + kGap), 0.006f, (float(row) - 1) * (kTile + kGap)},
                                   {kTile, 0.01f, kTile}, C(0x8FB8DE));
      if (auto* renderer = tile->GetComponent<MeshRenderer>()) lottery->slots.push_back(renderer);
    }
}

}  // namespace

// Expects Placements to hold at least room::kItemCount entries, as the loop indexes both lists
// without a check. cameras may be null, in which case the room is built in full and just the
// camera is left alone.
RoomDevelopmentLevel* BuildRoom(RoomDevelopmentPanel* store, CameraManager* cameras) {
  GameObject* go = GameObject::Create("RoomDevelopment");
  go->transform()->SetPosition(kRoomOrigin);
  auto* level = go->AddComponent<RoomDevelopmentLevel>();
  level->rooomDevelopmentPanel = store;
  BuildShell(go->transform());
  BuildLightFloor(go->transform());

  const auto& catalog = room::Catalog();
  std::vector<Placement> places = Placements();
  for (int i = 0; i < room::kItemCount; ++i) {
    GameObject* item = GameObject::Create(catalog[size_t(i)].name);
    // With false the child keeps its local values under the new parent, so the position set next
    // is an offset from the room's origin.
    item->transform()->SetParent(go->transform(), false);
    item->transform()->SetLocalPosition(places[size_t(i)].position);
    item->transform()->SetLocalEulerAngles({0, places[size_t(i)].turn, 0});
    places[size_t(i)].build(item->transform());
    auto* decoration = item->AddComponent<RoomDevelopmentItem>();
    decoration->itemImage = ui::UiSprites::Load("room_item_" + std::to_string(i));
    decoration->itemCost = catalog[size_t(i)].cost;
    decoration->displayName = catalog[size_t(i)].name;
    // Items start switched off, so a new room shows just its shell and the tile floor. They still
    // go into RoomItems, at the same index as in the catalogue.
    item->SetActive(false);
    level->RoomItems.push_back(item->transform());
  }
  // Grows past its size and settles back: a piece of furniture popping into place.
  level->animCurve = [](float t) {
    // At t = 0, u is -1 and the terms give 1 - (s + 1) + s = 0; at t = 1, u is 0 and the result is
    // 1. In between it peaks at about 1.14 near t = 0.55. A larger s raises the overshoot, and the
    // factor 1.2 lifts it from the usual 10 percent.
    float s = 1.70158f * 1.2f, u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
  };

  // Shines from over the camera's left shoulder, down into the room: the floor, the back wall and the fronts
  // of the furniture the camera sees are lit, the left wall a little less than the right so the corners read.
  // Steep enough that the cream back wall, met at an angle, stays cream instead of white.
  GameObject* light = GameObject::Create("StoreLight");
  light->transform()->SetParent(go->transform(), false);
  light->transform()->SetLocalEulerAngles({50, 20, 0});
  auto* sun = light->AddComponent<Light>();
  sun->color = Color::FromHex(0xFFE7C2);
  sun->intensity = 0.8f;
  // Starts off like the items. The level holds the object, so it can be found and switched on
  // later.
  light->SetActive(false);
  level->storeLight = light;

  if (VirtualCamera* camera = cameras ? cameras->storeCamera.Get() : nullptr) {
    // Far enough back that the whole width of the room fits the narrowest (tallest) screens.
    camera->transform()->SetPosition(kRoomOrigin + vec3(0, 8.4f, -13.5f));
    // Looking down 28 degrees from 8.4 up, the centre of the view meets the floor 8.4 / tan(28) =
    // 15.8 further on, at about z 2.3, just before the back wall. Height, distance and angle have
    // to be changed together to keep the room framed.
    camera->transform()->SetEulerAngles({28, 0, 0});
  }
  return level;
}

}  // namespace airside::game
