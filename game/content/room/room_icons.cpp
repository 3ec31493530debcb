// Pictures of the room's items for the store, the offer and the chests, and the few pictures of the meta
// panels (chests, page arrows, the fold chevron, the owned tick).
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/ui_sprites.h"
#include "game/content/panels/icon_paint.h"
#include "game/content/room/room_scene.h"
#include "game/meta/room_rules.h"

namespace airside::game {

namespace {

using namespace paint;

// The anonymous namespace keeps this helper and the constants below private to the file. The room
// scene defines its own C, kWood and kInk, and without internal linkage the two definitions of
// C(unsigned) would collide at link time.
Color C(unsigned rgb) { return Color::FromHex(rgb); }
const Color kWood = C(0x9C6B3E), kWoodDark = C(0x6B4226), kLeaf = C(0x5FA35A), kLeafDark = C(0x3E7D43);
const Color kPot = C(0xC8553D), kWarm = C(0xFFE08A), kInk = C(0x2E3A4B), kWhite = Color::White();

// Shapes are functions of a point in the unit square, with y pointing up, that are negative inside
// the figure. Layers are listed back to front: a later layer covers an earlier one, so the order
// within each Paint list is part of the drawing.
Layer L(Shape s, Color c) { return {std::move(s), c}; }

// The second layer is a ring, made by cutting a smaller rounded box out of a larger one, so colour
// a shows again in the middle.
Image Rug(Color a, Color b) {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.44f, 0.3f}, 0.05f); }, a),
                L([](vec2 p) { return Cut(RoundBox(p, {0.5f, 0.5f}, {0.34f, 0.2f}, 0.03f),
                                          RoundBox(p, {0.5f, 0.5f}, {0.28f, 0.14f}, 0.02f)); }, b)});
}
// Box takes a centre and half sizes, which is why the pole uses stand * 0.5 twice: it then runs
// from 0.08 up to 0.08 + stand. With stand 0.5 the pole ends at 0.58.
Image Lamp(float stand, Color shade) {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.08f}, {0.16f, 0.03f}); }, kInk),
                L([stand](vec2 p) { return Box(p, {0.5f, 0.08f + stand * 0.5f}, {0.025f, stand * 0.5f}); }, kInk),
                L([stand](vec2 p) {
                  float y = 0.08f + stand;
                  // The shade starts 0.02 below the pole's top so that no gap shows between them.
                  // Subtracting 0.02 from the distance pushes the outline out by that much and
                  // softens the corners. With stand 0.5 the triangle spans 0.56 to 0.86 before
                  // that growth.
                  return Triangle(p, {0.26f, y - 0.02f}, {0.74f, y - 0.02f}, {0.5f, y + 0.28f}) - 0.02f;
                }, shade)});
}
// The cut box covers the lower half of the 0.3 circle, up to y 0.45, and leaves a dome. The bulb
// reaches from 0.22 to 0.5 and comes before the dome, so its top is hidden and the rest hangs out
// below the shade.
Image Pendant() {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.8f}, {0.015f, 0.2f}); }, kInk),
                L([](vec2 p) { return Circle(p, {0.5f, 0.36f}, 0.14f); }, kWarm),
                L([](vec2 p) { return Cut(Circle(p, {0.5f, 0.45f}, 0.3f), Box(p, {0.5f, 0.2f}, {0.4f, 0.25f})); },
                  C(0x2A9D8F))});
}
// One drawing serves both plants: potY places the pot, and the leaf offsets change sign so the
// leaves rise above a standing pot or trail under a hanging one. size scales the leaf radii but
// not their offsets, so a much smaller size would pull the three circles apart.
Image Plant(float size, Color leaf, bool hanging) {
  std::vector<Layer> l;
  float potY = hanging ? 0.7f : 0.2f;
  // The cord spans y 0.8 to 1.0, from the rim of the hanging pot (0.7 + 0.1) to the picture's top
  // edge. Moving potY means changing these numbers too.
  if (hanging) l.push_back(L([](vec2 p) { return Box(p, {0.5f, 0.9f}, {0.012f, 0.1f}); }, kInk));
  l.push_back(L([size, potY, hanging](vec2 p) {
                float leaves = Circle(p, {0.5f, potY + (hanging ? -0.2f : 0.3f)}, 0.2f * size);
                leaves = Union(leaves, Circle(p, {0.36f, potY + (hanging ? -0.32f : 0.22f)}, 0.14f * size));
                leaves = Union(leaves, Circle(p, {0.64f, potY + (hanging ? -0.3f : 0.24f)}, 0.15f * size));
                return leaves;
              }, leaf));
  l.push_back(L([potY](vec2 p) {
                return Triangle(p, {0.32f, potY + 0.1f}, {0.68f, potY + 0.1f}, {0.6f, potY - 0.12f}) - 0.01f;
              }, kPot));
  // Gives the pot a flat foot. The triangle above narrows to a point near x 0.6, and this box
  // fills the space to the left of it down to the same depth, potY - 0.12.
  l.push_back(L([potY](vec2 p) { return Box(p, {0.45f, potY - 0.06f}, {0.13f, 0.06f}); }, kPot));
  return Paint(l);
}
Image Cactus() {
  return Paint({L([](vec2 p) {
                  float body = RoundBox(p, {0.5f, 0.55f}, {0.12f, 0.28f}, 0.11f);
                  body = Union(body, RoundBox(p, {0.33f, 0.58f}, {0.06f, 0.13f}, 0.05f));
                  return Union(body, RoundBox(p, {0.67f, 0.64f}, {0.06f, 0.12f}, 0.05f));
                }, C(0x2A9D8F)),
                L([](vec2 p) { return Box(p, {0.5f, 0.18f}, {0.2f, 0.1f}); }, kPot)});
}
Image Palm() {
  return Paint({L([](vec2 p) { return Segment(p, {0.5f, 0.2f}, {0.52f, 0.62f}, 0.04f); }, kWood),
                L([](vec2 p) {
                  // Union keeps the smaller distance, so the fold starts from a value larger than
                  // any real distance in the picture.
                  float f = 1e9f;
                  for (int i = 0; i < 5; ++i) {
                    // Fans five fronds over the upper half: the angles run from 0.4 to 2.72
                    // radians, about 23 to 156 degrees. The 0.7 on the sine flattens the crown.
                    // For i = 2 the angle is 1.56, so the tip lies almost straight up at about
                    // (0.52, 0.89).
                    float a = 0.4f + float(i) * 0.58f;
                    vec2 tip = vec2(0.52f, 0.64f) + vec2(std::cos(a), std::sin(a) * 0.7f) * 0.36f;
                    f = Union(f, Segment(p, {0.52f, 0.64f}, tip, 0.05f));
                  }
                  return f;
                }, kLeaf),
                L([](vec2 p) { return Box(p, {0.5f, 0.14f}, {0.17f, 0.1f}); }, kPot)});
}
Image Seat(Color body, float width, bool back) {
  return Paint({L([width, back](vec2 p) {
                  float seat = RoundBox(p, {0.5f, 0.38f}, {width, 0.12f}, 0.05f);
                  if (back) seat = Union(seat, RoundBox(p, {0.5f, 0.6f}, {width - 0.04f, 0.16f}, 0.06f));
                  return seat;
                }, body),
                L([width](vec2 p) {
                  return Union(RoundBox(p, {0.5f - width, 0.45f}, {0.07f, 0.17f}, 0.05f),
                               RoundBox(p, {0.5f + width, 0.45f}, {0.07f, 0.17f}, 0.05f));
                }, Color(body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, 1)),
                L([width](vec2 p) {
                  return Union(Box(p, {0.5f - width + 0.04f, 0.18f}, {0.025f, 0.06f}),
                               Box(p, {0.5f + width - 0.04f, 0.18f}, {0.025f, 0.06f}));
                }, kWoodDark)});
}
Image Pouf() {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.4f}, {0.32f, 0.2f}, 0.12f); }, C(0x90BE6D)),
                L([](vec2 p) { return Box(p, {0.5f, 0.4f}, {0.32f, 0.02f}); }, C(0x6A994E))});
}
Image Cushions() {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.38f, 0.5f}, {0.2f, 0.2f}, 0.08f); }, C(0xF4A261)),
                L([](vec2 p) { return RoundBox(p, {0.64f, 0.46f}, {0.2f, 0.2f}, 0.08f); }, C(0xE76F51))});
}
// Both tables are seen from the side, so round changes the proportions and the legs: a short white
// top on one central stem, or a wide wooden top on two legs.
Image Table(bool round) {
  return Paint({L([round](vec2 p) {
                  return round ? RoundBox(p, {0.5f, 0.62f}, {0.26f, 0.05f}, 0.04f)
                               : Box(p, {0.5f, 0.55f}, {0.4f, 0.05f});
                }, round ? kWhite : kWood),
                L([round](vec2 p) {
                  if (round) return Box(p, {0.5f, 0.38f}, {0.03f, 0.22f});
                  return Union(Box(p, {0.16f, 0.35f}, {0.03f, 0.16f}), Box(p, {0.84f, 0.35f}, {0.03f, 0.16f}));
                }, kWoodDark)});
}
Image Shelf(float height, bool books) {
  std::vector<Layer> l;
  l.push_back(L([height](vec2 p) {
                // The hole's centre sits 0.02 above the frame's, which leaves a bottom board of
                // 0.06 and a top board of 0.02. height must stay above 0.08, or the hole's half
                // height stops being positive.
                return Cut(Box(p, {0.5f, 0.08f + height * 0.5f}, {0.3f, height * 0.5f}),
                           Box(p, {0.5f, 0.1f + height * 0.5f}, {0.25f, height * 0.5f - 0.04f}));
              }, kWoodDark));
  // A tall case gets three boards and a low one gets a single board. For height 0.78 the boards
  // lie at y 0.12, 0.38 and 0.64.
  int rows = height > 0.5f ? 3 : 1;
  for (int r = 0; r < rows; ++r) {
    float y = 0.12f + float(r) * (height / float(rows));
    l.push_back(L([y](vec2 p) { return Box(p, {0.5f, y}, {0.27f, 0.015f}); }, kWoodDark));
    if (!books) continue;
    const unsigned colors[] = {0xE63946, 0x457B9D, 0xF4A261, 0x2A9D8F};
    for (int b = 0; b < 4; ++b) {
      float x = 0.31f + float(b) * 0.11f;
      // The half height cycles through 0.07, 0.09 and 0.11, shifted by one book per row so the
      // rows differ. The tallest book is 0.22 high and still fits under the next board of the 0.78
      // case, 0.26 further up.
      float h = 0.07f + 0.02f * float((b + r) % 3);
      // x, y and h are captured by value because they are locals of the loop, while the layer is
      // first evaluated by Paint after the loop has ended.
      l.push_back(L([x, y, h](vec2 p) { return Box(p, {x, y + 0.015f + h}, {0.04f, h}); }, C(colors[b])));
    }
  }
  return Paint(l);
}
// The ground strip comes last and shares the sky's lower edge, 0.5 - 0.26 = 0.3 - 0.06 = 0.24, so
// it fills the foot of the opening without touching the frame.
Image Picture(Color sky, Color ground, bool jet) {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.42f, 0.32f}); }, kWoodDark),
                L([](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.36f, 0.26f}); }, sky),
                L([jet](vec2 p) {
                  if (jet) return Union(Box(p, {0.5f, 0.52f}, {0.2f, 0.03f}), Triangle(p, {0.42f, 0.52f}, {0.56f, 0.52f}, {0.46f, 0.66f}));
                  return Circle(p, {0.6f, 0.5f}, 0.09f);
                }, jet ? kWhite : C(0xFFD166)),
                L([](vec2 p) { return Box(p, {0.5f, 0.3f}, {0.36f, 0.06f}); }, ground)});
}
// The glazing bars must stay last, since they cross both the sky and the runway strip.
Image Window() {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.5f}, {0.42f, 0.38f}); }, kWhite),
                L([](vec2 p) { return Box(p, {0.5f, 0.52f}, {0.36f, 0.32f}); }, C(0x8FD3FF)),
                L([](vec2 p) { return Box(p, {0.5f, 0.27f}, {0.36f, 0.07f}); }, C(0x5B6573)),
                L([](vec2 p) { return Box(p, {0.5f, 0.27f}, {0.3f, 0.008f}); }, kWhite),
                L([](vec2 p) { return Union(Box(p, {0.5f, 0.5f}, {0.015f, 0.36f}), Box(p, {0.5f, 0.5f}, {0.4f, 0.015f})); }, kWhite)});
}
Image Clock() {
  return Paint({L([](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.4f); }, kInk),
                L([](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.34f); }, kWhite),
                L([](vec2 p) { return Union(Segment(p, {0.5f, 0.5f}, {0.5f, 0.75f}, 0.025f), Segment(p, {0.5f, 0.5f}, {0.66f, 0.44f}, 0.025f)); }, kInk)});
}
// Draws one of two separate items: with stand set just the cabinet, otherwise just the set.
// ItemPainter asks for them under neighbouring indices.
Image Television(bool stand) {
  if (stand)
    return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.35f}, {0.4f, 0.15f}); }, C(0x5C4033)),
                  L([](vec2 p) { return Union(Box(p, {0.3f, 0.35f}, {0.14f, 0.1f}), Box(p, {0.7f, 0.35f}, {0.14f, 0.1f})); }, C(0x7A5A44))});
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.56f}, {0.42f, 0.27f}, 0.03f); }, C(0x1D2433)),
                L([](vec2 p) { return Box(p, {0.5f, 0.56f}, {0.37f, 0.22f}); }, C(0x4DB3F0)),
                L([](vec2 p) { return Box(p, {0.5f, 0.22f}, {0.16f, 0.03f}); }, C(0x1D2433))});
}
Image Globe() {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.12f}, {0.16f, 0.03f}); }, kWoodDark),
                L([](vec2 p) { return Box(p, {0.5f, 0.2f}, {0.02f, 0.08f}); }, kWoodDark),
                L([](vec2 p) { return Circle(p, {0.5f, 0.55f}, 0.3f); }, C(0x3A86FF)),
                L([](vec2 p) { return Union(Circle(p, {0.42f, 0.62f}, 0.1f), Circle(p, {0.6f, 0.45f}, 0.08f)); }, kLeaf)});
}
Image PlaneModel() {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.38f, 0.07f}, 0.07f); }, kWhite),
                L([](vec2 p) { return Triangle(p, {0.4f, 0.5f}, {0.6f, 0.5f}, {0.44f, 0.82f}) - 0.01f; }, C(0x4DB3F0)),
                L([](vec2 p) { return Triangle(p, {0.4f, 0.5f}, {0.6f, 0.5f}, {0.44f, 0.2f}) - 0.01f; }, C(0x4DB3F0)),
                L([](vec2 p) { return Triangle(p, {0.12f, 0.52f}, {0.22f, 0.52f}, {0.13f, 0.7f}); }, C(0xFF7A59))});
}
// The vase is painted after the stems and hides their lower ends, which start at y 0.4, inside its
// body.
Image Vase() {
  return Paint({L([](vec2 p) { return Union(Segment(p, {0.5f, 0.4f}, {0.38f, 0.72f}, 0.015f), Segment(p, {0.5f, 0.4f}, {0.62f, 0.75f}, 0.015f)); }, kLeafDark),
                L([](vec2 p) { return Union(Circle(p, {0.38f, 0.74f}, 0.09f), Circle(p, {0.62f, 0.77f}, 0.09f)); }, C(0xE63946)),
                L([](vec2 p) { return Circle(p, {0.5f, 0.82f}, 0.08f); }, C(0xFFD166)),
                L([](vec2 p) { return RoundBox(p, {0.5f, 0.28f}, {0.14f, 0.2f}, 0.1f); }, C(0x6C63FF))});
}
Image Speaker() {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.22f, 0.4f}, 0.04f); }, C(0x2B2D42)),
                L([](vec2 p) { return Circle(p, {0.5f, 0.38f}, 0.13f); }, C(0x8D99AE)),
                L([](vec2 p) { return Circle(p, {0.5f, 0.7f}, 0.07f); }, C(0x8D99AE))});
}
Image Aquarium() {
  return Paint({L([](vec2 p) { return Box(p, {0.5f, 0.18f}, {0.42f, 0.08f}); }, kWoodDark),
                L([](vec2 p) { return Box(p, {0.5f, 0.52f}, {0.42f, 0.26f}); }, C(0x7FDBDA)),
                L([](vec2 p) { return Union(Circle(p, {0.38f, 0.55f}, 0.06f), Triangle(p, {0.3f, 0.55f}, {0.24f, 0.5f}, {0.24f, 0.6f})); }, C(0xFF9F1C)),
                L([](vec2 p) { return Circle(p, {0.64f, 0.44f}, 0.05f); }, C(0xFFD166)),
                L([](vec2 p) { return Segment(p, {0.74f, 0.3f}, {0.72f, 0.52f}, 0.02f); }, kLeaf)});
}

// The index is the item's place in the catalogue, the same order as the placements in the room
// scene, so the cases must move together with both. It returns a painter instead of an image, so
// choosing one paints nothing yet.
std::function<Image()> ItemPainter(int index) {
  switch (index) {
    case 0: return [] { return Rug(C(0xE07A5F), C(0xF2CC8F)); };
    case 1: return [] { return Lamp(0.5f, kWarm); };
    case 2: return [] { return Plant(1.0f, kLeaf, false); };
    case 3: return [] { return Seat(C(0x4F83CC), 0.36f, true); };
    case 4: return [] { return Table(false); };
    case 5: return [] { return Shelf(0.78f, true); };
    case 6: return [] { return Picture(C(0xFF9F43), C(0x6A4C93), false); };
    case 7: return [] { return Window(); };
    case 8: return [] { return Seat(C(0xE9C46A), 0.22f, true); };
    case 9: return [] { return Table(true); };
    case 10: return [] { return Lamp(0.22f, C(0xFFD166)); };
    case 11: return [] { return Cactus(); };
    case 12: return [] { return Clock(); };
    case 13: return [] { return Television(true); };
    case 14: return [] { return Television(false); };
    case 15: return [] { return Globe(); };
    case 16: return [] { return PlaneModel(); };
    case 17: return [] { return Picture(C(0x8FD3FF), C(0x5B6573), true); };
    case 18: return [] { return Plant(0.9f, C(0x7BC67B), true); };
    case 19: return [] { return Cushions(); };
    case 20: return [] { return Shelf(0.2f, true); };
    case 21: return [] { return Pendant(); };
    case 22: return [] { return Vase(); };
    case 23: return [] { return Speaker(); };
    case 24: return [] { return Pouf(); };
    case 25: return [] { return Aquarium(); };
    // Index 26, the big palm, is served here, and so is any index without a case of its own. An
    // item added to the catalogue therefore shows a palm until it gets a case.
    default: return [] { return Palm(); };
  }
}

// open changes the lid alone: a thick one resting on the body, or a thin one lifted clear of it.
// The gold bands run from y 0.12 to 0.72 in both states, so they bridge the gap of the open chest.
Image ChestIcon(bool open) {
  return Paint({L([](vec2 p) { return RoundBox(p, {0.5f, 0.36f}, {0.38f, 0.22f}, 0.04f); }, C(0xB5651D)),
                L([open](vec2 p) {
                  return open ? RoundBox(p, {0.5f, 0.7f}, {0.38f, 0.06f}, 0.03f)
                              : RoundBox(p, {0.5f, 0.62f}, {0.4f, 0.12f}, 0.08f);
                }, C(0x8B4513)),
                L([](vec2 p) { return Union(Box(p, {0.26f, 0.42f}, {0.03f, 0.3f}), Box(p, {0.74f, 0.42f}, {0.03f, 0.3f})); }, C(0xFFC83D)),
                L([](vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.07f, 0.09f}, 0.02f); }, C(0xFFC83D))});
}
Image Arrow(bool right) {
  return Paint({L([right](vec2 p) {
                  // The left arrow is the right one sampled at a mirrored x. A point at x 0.34
                  // reads the shape at 0.66, where the tip is.
                  vec2 q = right ? p : vec2(1 - p.x, p.y);
                  return Union(Segment(q, {0.36f, 0.22f}, {0.66f, 0.5f}, 0.07f), Segment(q, {0.36f, 0.78f}, {0.66f, 0.5f}, 0.07f));
                }, kWhite)});
}
// Points down: both strokes fall from y 0.62 at the sides to 0.36 in the middle.
Image Chevron() {
  return Paint({L([](vec2 p) { return Union(Segment(p, {0.22f, 0.62f}, {0.5f, 0.36f}, 0.07f), Segment(p, {0.78f, 0.62f}, {0.5f, 0.36f}, 0.07f)); }, kWhite)});
}
Image Tick() {
  // The two strokes share the point (0.43, 0.33), which closes the elbow of the tick.
  return Paint({L([](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.46f); }, C(0x3CC85A)),
                L([](vec2 p) { return Union(Segment(p, {0.27f, 0.5f}, {0.43f, 0.33f}, 0.07f), Segment(p, {0.43f, 0.33f}, {0.74f, 0.68f}, 0.07f)); }, kWhite)});
}

}  // namespace

// The names are a contract with the code that loads the sprites. BuildRoom composes "room_item_"
// and the index in the same way, so a changed prefix has to change in both places.
void RegisterRoomIcons() {
  using airside::ui::UiSprites;
  for (int i = 0; i < room::kItemCount; ++i) UiSprites::RegisterGenerator("room_item_" + std::to_string(i), ItemPainter(i));
  // A generator takes no arguments, so painters with a flag are wrapped in a lambda that fixes it,
  // while Chevron and Tick can be passed as they are.
  UiSprites::RegisterGenerator("chest", [] { return ChestIcon(false); });
  UiSprites::RegisterGenerator("chest_open", [] { return ChestIcon(true); });
  UiSprites::RegisterGenerator("arrow_left", [] { return Arrow(false); });
  UiSprites::RegisterGenerator("arrow_right", [] { return Arrow(true); });
  UiSprites::RegisterGenerator("fold", Chevron);
  UiSprites::RegisterGenerator("tick", Tick);
}

}  // namespace airside::game
