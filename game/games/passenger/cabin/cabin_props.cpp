/*
 * Builds cabin scenery from primitives: seated people, seats, the surrounding shell and the win
 * confetti. People come from a fixed table of looks, and the row number is the key shared by the
 * names, the figure builder and the template names. Registration turns each row into a template,
 * and must have run before a template from the name list is used. The other builders keep no state
 * and simply add pieces under the parent they are given, in its local space.
 */
#include "game/games/passenger/cabin/cabin_props.h"

#include "engine/content/templates.h"
#include "game/games/common/prop_builder.h"

namespace airside::game::cabin {

namespace {

using P = PrimitiveType;

struct Look {
  const char* name;
  unsigned shirt, skin, hair, trousers;
  float height;
  enum class Extra { None, Cap, Glasses, Headphones, Bun, Beard, Scarf, Hat } extra;
};

// A row's position is its look number, so inserting one in the middle changes which traveller
// later numbers mean. Names must stay distinct because they become template names. A row added at
// the end is picked up by the count, the names and the registration without further changes.
const Look kLooks[] = {
    {"Traveller_Orange", 0xF28C28, 0xF1C7A5, 0x3B2A20, 0x2E3A59, 1.0f, Look::Extra::None},
    {"Traveller_Teal", 0x2F8F83, 0xC68E64, 0x1E1A18, 0x3C3C46, 1.03f, Look::Extra::Glasses},
    {"Traveller_Yellow", 0xFFD447, 0x8D5A3B, 0x2A1E1A, 0x5B7DB1, 0.86f, Look::Extra::Cap},
    {"Traveller_Purple", 0x7B4FB0, 0xF1C7A5, 0xD9D9E0, 0x4A4A55, 0.96f, Look::Extra::Bun},
    {"Traveller_Red", 0xD9534F, 0xE8B896, 0x6B4A2E, 0x2B2B33, 1.05f, Look::Extra::Beard},
    {"Traveller_Blue", 0x3D6FB6, 0xC68E64, 0x2A1E1A, 0xE9D18A, 1.0f, Look::Extra::Headphones},
    {"Traveller_Green", 0x4FAF7A, 0xF1C7A5, 0xB5651D, 0x333A45, 0.98f, Look::Extra::Scarf},
    {"Traveller_Pink", 0xEE7FA8, 0x8D5A3B, 0x1E1A18, 0x5A6270, 1.01f, Look::Extra::Hat},
};

}  // namespace

int LookCount() { return int(std::size(kLooks)); }

// The strings are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Numbers past the table wrap round: with eight rows, look 9 gives row 1,
// "Traveller_Teal".
const std::string& LookName(int look) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Look& l : kLooks) out.push_back(l.name);
    return out;
  }();
  return names[size_t(look) % names.size()];
}

// All pieces go under a "model" child that carries the height scale, so the root keeps its own
// scale and the figure grows or shrinks about the seat point. For the 0.86 look the head's centre
// drops from 0.68 + 0.16 = 0.84 to about 0.72. The look number wraps as in LookName, which keeps
// name and appearance in step.
Figure BuildSeatedFigure(Transform* root, int lookIndex) {
  const Look& look = kLooks[size_t(lookIndex) % std::size(kLooks)];
  Figure f;
  GameObject* model = GameObject::Create("model", root);
  f.model = model->transform();
  f.model->SetLocalScale(vec3(look.height));
  Transform* m = f.model;
  const Color shirt = Color::FromHex(look.shirt), skin = Color::FromHex(look.skin);
  const Color hair = Color::FromHex(look.hair), legs = Color::FromHex(look.trousers);
  // Seated: the thighs run forward (-Z) from the cushion, the shins hang down in front of the seat.
  props::Piece(P::Cube, "Thighs", m, {0, 0.08f, -0.2f}, {0.38f, 0.16f, 0.42f}, legs);
  props::Piece(P::Cube, "Shins", m, {0, -0.18f, -0.38f}, {0.34f, 0.4f, 0.14f}, legs);
  props::Piece(P::Capsule, "Body", m, {0, 0.42f, 0.02f}, {0.44f, 0.3f, 0.32f}, shirt);
  props::Piece(P::Capsule, "ArmL", m, {-0.25f, 0.4f, -0.06f}, {0.12f, 0.2f, 0.12f}, shirt, {20, 0, -8});
  props::Piece(P::Capsule, "ArmR", m, {0.25f, 0.4f, -0.06f}, {0.12f, 0.2f, 0.12f}, shirt, {20, 0, 8});
  props::Piece(P::Sphere, "HandL", m, {-0.26f, 0.24f, -0.16f}, vec3(0.1f), skin);
  GameObject* hand = props::Piece(P::Sphere, "HandR", m, {0.26f, 0.24f, -0.16f}, vec3(0.1f), skin);
  f.handR = hand->transform();
  GameObject* neck = GameObject::Create("Neck", m);
  // Head pieces are placed relative to this point, so turning the neck carries the face, hair and
  // headwear together.
  neck->transform()->SetLocalPosition({0, 0.68f, 0});
  f.neck = neck->transform();
  Transform* n = f.neck;
  props::Piece(P::Sphere, "Head", n, {0, 0.16f, 0}, vec3(0.34f), skin);
  props::Piece(P::Sphere, "EyeL", n, {-0.07f, 0.19f, -0.155f}, vec3(0.05f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "EyeR", n, {0.07f, 0.19f, -0.155f}, vec3(0.05f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "Hair", n, {0, 0.25f, 0.03f}, {0.36f, 0.22f, 0.36f}, hair);
  // There is no default case, so compilers that check enum switches can point out a newly added
  // extra that has no pieces.
  switch (look.extra) {
    case Look::Extra::None: break;
    case Look::Extra::Cap:
      // Slightly wider than the hair, 0.37 against 0.36, and set higher, so the cap covers the top
      // of it.
      props::Piece(P::Sphere, "Cap", n, {0, 0.28f, 0}, {0.37f, 0.2f, 0.37f}, Color::FromHex(0xE2574C));
      props::Piece(P::Cube, "Peak", n, {0, 0.27f, -0.18f}, {0.24f, 0.025f, 0.16f}, Color::FromHex(0xE2574C));
      break;
    case Look::Extra::Glasses:
      props::Piece(P::Cube, "Glasses", n, {0, 0.19f, -0.165f}, {0.26f, 0.05f, 0.02f}, Color::FromHex(0x222222));
      break;
    case Look::Extra::Headphones:
      props::Piece(P::Cube, "Band", n, {0, 0.34f, 0}, {0.4f, 0.03f, 0.06f}, Color::FromHex(0x333A45));
      props::Piece(P::Sphere, "EarL", n, {-0.18f, 0.16f, 0}, vec3(0.12f), Color::FromHex(0x333A45));
      props::Piece(P::Sphere, "EarR", n, {0.18f, 0.16f, 0}, vec3(0.12f), Color::FromHex(0x333A45));
      break;
    case Look::Extra::Bun:
      props::Piece(P::Sphere, "Bun", n, {0, 0.36f, 0.08f}, vec3(0.14f), hair);
      break;
    case Look::Extra::Beard:
      props::Piece(P::Sphere, "Beard", n, {0, 0.07f, -0.1f}, {0.26f, 0.14f, 0.16f}, hair);
      break;
    case Look::Extra::Scarf:
      // The scarf hangs on the model and not on the neck, so it stays still on the shoulders when
      // the head turns.
      props::Piece(P::Cylinder, "Scarf", m, {0, 0.66f, 0}, {0.3f, 0.04f, 0.28f}, Color::FromHex(0xF2C14E));
      break;
    case Look::Extra::Hat:
      props::Piece(P::Cylinder, "Brim", n, {0, 0.3f, 0}, {0.5f, 0.015f, 0.5f}, Color::FromHex(0xE9D18A));
      props::Piece(P::Cylinder, "Crown", n, {0, 0.36f, 0}, {0.28f, 0.06f, 0.28f}, Color::FromHex(0xE9D18A));
      break;
  }
  return f;
}

// The look's own name already starts with "Traveller_", so look 0 becomes
// "SeatedTraveller_Traveller_Orange".
std::string SeatedTravellerTemplate(int look) { return "SeatedTraveller_" + LookName(look); }

std::vector<std::string> SeatedTravellerTemplates() {
  std::vector<std::string> out;
  for (int i = 0; i < LookCount(); ++i) out.push_back(SeatedTravellerTemplate(i));
  return out;
}

void RegisterSeatedTravellers() {
  // The look number is captured by value because the builder can run long after the loop variable
  // is gone.
  for (int look = 0; look < LookCount(); ++look)
    Templates::Register(SeatedTravellerTemplate(look),
                        [look](GameObject& root) { BuildSeatedFigure(root.transform(), look); });
}

// The cushion's top is at 0.42 + 0.14 / 2 = 0.49 above the seat's origin. A seated figure's thighs
// start at its own origin, so that is the height at which it rests on the cushion.
GameObject* BuildSeat(Transform* parent, const std::string& name, vec3 position) {
  GameObject* seat = GameObject::Create(name, parent);
  seat->transform()->SetLocalPosition(position);
  Transform* s = seat->transform();
  const Color frame = Color::FromHex(0x8A93A6);
  props::PalettePiece(P::Cube, "Cushion", s, {0, 0.42f, -0.02f}, {0.58f, 0.14f, 0.55f}, props::PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "Back", s, {0, 0.85f, 0.26f}, {0.58f, 0.8f, 0.14f}, props::PaletteSlot::obstacle,
                      {-8, 0, 0});
  // Leans by the same 8 degrees as the back, so the two stay in line; change both together.
  props::Piece(P::Cube, "Headrest", s, {0, 1.22f, 0.3f}, {0.5f, 0.08f, 0.16f}, Color::FromHex(0xF4F1EA), {-8, 0, 0});
  props::Piece(P::Cube, "ArmL", s, {-0.31f, 0.56f, 0}, {0.05f, 0.06f, 0.48f}, frame);
  props::Piece(P::Cube, "ArmR", s, {0.31f, 0.56f, 0}, {0.05f, 0.06f, 0.48f}, frame);
  props::Piece(P::Cube, "Leg", s, {0, 0.17f, 0}, {0.5f, 0.34f, 0.06f}, frame);
  return seat;
}

void BuildWinConfetti(Transform* root, vec3 left, vec3 right, Ref<GameObject>& conf1, Ref<GameObject>& conf2) {
  GameObject* c1 = props::Confetti("Confetti1", root, left, {-90, 0, 0})->gameObject();
  GameObject* c2 = props::Confetti("Confetti2", root, right, {-90, 0, 0})->gameObject();
  c1->SetActive(false);
  c2->SetActive(false);
  conf1 = c1;
  conf2 = c2;
}

void BuildCabinShell(Transform* parent, float z0, float z1, float halfWidth, Color wall, Color carpet, bool bins) {
  float length = z1 - z0, mid = (z0 + z1) / 2;
  props::Piece(P::Cube, "Floor", parent, {0, -0.05f, mid}, {halfWidth * 2 + 0.4f, 0.1f, length}, Color::FromHex(0xD8D2C4));
  props::Piece(P::Cube, "Carpet", parent, {0, 0.005f, mid}, {0.7f, 0.01f, length}, carpet);
  // side is -1 and then +1; subtracting a multiple of it from x moves a piece inwards on either
  // side.
  for (int side = -1; side <= 1; side += 2) {
    float x = side * (halfWidth + 0.1f);
    props::Piece(P::Cube, side < 0 ? "WallL" : "WallR", parent, {x, 1.2f, mid}, {0.2f, 2.4f, length}, wall);
    if (bins) {
      // The bin runs from the wall's centre to 0.6 inside its inner face, and the lip, 0.7 in from
      // the wall's centre, sits right on that edge.
      props::Piece(P::Cube, side < 0 ? "BinL" : "BinR", parent, {x - side * 0.35f, 2.15f, mid},
                   {0.7f, 0.45f, length}, Color::FromHex(0xF4F1EA));
      props::Piece(P::Cube, side < 0 ? "BinLipL" : "BinLipR", parent, {x - side * 0.7f, 1.95f, mid},
                   {0.03f, 0.06f, length}, Color::FromHex(0xB8BCC6));
    }
    // Windows start 0.6 in and repeat every 1.1, so a section from 0 to 6 has five, the last at
    // 5.0. Each stands 0.015 proud of the wall, which keeps the two surfaces from coinciding.
    for (float z = z0 + 0.6f; z < z1; z += 1.1f)
      props::Piece(P::Cube, "Window", parent, {x - side * 0.105f, 1.25f, z}, {0.02f, 0.4f, 0.3f},
                   Color::FromHex(0x9FD3F2));
  }
}

}  // namespace airside::game::cabin
