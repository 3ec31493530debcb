/*
 * Builds the travellers from primitive shapes, driven by one table. Each row of kLooks is
 * registered as a template under its name, and the same rows supply the list of names the game
 * draws from, so the two cannot drift apart. BuildLook makes a common body, adds the props chosen
 * by the row's Extra, then connects an animator to the passenger component, which plays its clips
 * through it.
 */
#include "game/games/passenger/ticket_control/ticket_control_passengers.h"

#include "engine/content/templates.h"
#include "engine/media/animator.h"
#include "game/games/common/prop_builder.h"
#include "game/games/passenger/ticket_control/ticket_control_passenger.h"

namespace airside::game {

namespace {

using P = PrimitiveType;

enum class Extra { PilotCap, Briefcase, SunHat, KidCap, Cane, CrewScarf, Headphones };

// The body colour covers torso and arms, skin the head and hands, and band the hair or cap crown;
// accent is left to the props chosen by extra.
struct Look {
  const char* name;
  float height;  // 1 = adult
  float girth;
  unsigned body, skin, band, accent;
  Extra extra;
};

// Order matters: the queue draws from all rows but the last. Seven rows leave six for five places,
// and a row appended at the end would bring Passenger_Student into the draw.
const Look kLooks[] = {
    {"Passenger_Pilot", 1.08f, 0.95f, 0x2B3A67, 0xF1C7A5, 0x1E2747, 0xF2C14E, Extra::PilotCap},
    {"Passenger_Business", 1.04f, 1.05f, 0x5A6270, 0xC68E64, 0x2E211A, 0x8A5A33, Extra::Briefcase},
    {"Passenger_Tourist", 0.98f, 1.15f, 0xF28C28, 0xE8B896, 0x6B4A2E, 0xE9D18A, Extra::SunHat},
    {"Passenger_Kid", 0.68f, 0.9f, 0xFFD447, 0x8D5A3B, 0x2A1E1A, 0xE2574C, Extra::KidCap},
    {"Passenger_Elderly", 0.94f, 1.0f, 0x9C88C9, 0xF1C7A5, 0xD9D9E0, 0x6E4B2A, Extra::Cane},
    {"Passenger_Crew", 1.02f, 0.9f, 0x8E2C48, 0xC68E64, 0x2A1E1A, 0xF5B700, Extra::CrewScarf},
    {"Passenger_Student", 0.96f, 1.0f, 0x4FAF7A, 0xE8B896, 0x3B2A20, 0x333A45, Extra::Headphones},
};

void BuildLook(GameObject& root, const Look& look) {
  // Built facing +Z; the copy at the desk is turned to face the agent.
  root.transform()->SetLocalEulerAngles({0, 180, 0});
  auto* passenger = root.AddComponent<TicketControlPassenger>();
  GameObject* model = GameObject::Create("model", root.transform());
  Transform* m = model->transform();
  // Scaling the child leaves the root's own scale alone, and every piece below is placed in
  // unscaled units: the kid's head centre at 1.42 ends up at 1.42 * 0.68, about 0.97.
  m->SetLocalScale(vec3(look.girth, look.height, look.girth));
  Color body = Color::FromHex(look.body), skin = Color::FromHex(look.skin);
  Color band = Color::FromHex(look.band), accent = Color::FromHex(look.accent);

  props::Piece(P::Capsule, "Body", m, {0, 0.62f, 0}, {0.5f, 0.6f, 0.42f}, body);
  props::Piece(P::Capsule, "ArmL", m, {-0.3f, 0.7f, 0}, {0.13f, 0.28f, 0.13f}, body, {0, 0, -10});
  props::Piece(P::Capsule, "ArmR", m, {0.3f, 0.7f, 0}, {0.13f, 0.28f, 0.13f}, body, {0, 0, 10});
  props::Piece(P::Sphere, "HandL", m, {-0.34f, 0.42f, 0}, vec3(0.12f), skin);
  props::Piece(P::Sphere, "HandR", m, {0.34f, 0.42f, 0}, vec3(0.12f), skin);
  props::Piece(P::Sphere, "Head", m, {0, 1.42f, 0}, vec3(0.44f), skin);
  props::Piece(P::Sphere, "EyeL", m, {-0.08f, 1.46f, 0.2f}, vec3(0.06f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "EyeR", m, {0.08f, 1.46f, 0.2f}, vec3(0.06f), Color::FromHex(0x1E1E28));
  // The darker band: hair, or the crown of a cap.
  props::Piece(P::Sphere, "Band", m, {0, 1.53f, -0.02f}, {0.47f, 0.3f, 0.47f}, band);

  switch (look.extra) {
    case Extra::PilotCap:
      props::Piece(P::Cylinder, "CapBrim", m, {0, 1.62f, 0.06f}, {0.5f, 0.02f, 0.52f}, band);
      // Turned 90 degrees about X so that the flat side of the disc faces forward instead of up.
      props::Piece(P::Cylinder, "CapBadge", m, {0, 1.68f, 0.2f}, {0.08f, 0.02f, 0.08f}, accent, {90, 0, 0});
      props::Piece(P::Cube, "Stripes", m, {0, 0.95f, 0.2f}, {0.3f, 0.05f, 0.02f}, accent);
      break;
    case Extra::Briefcase:
      props::Piece(P::Cube, "Briefcase", m, {0.42f, 0.32f, 0}, {0.08f, 0.28f, 0.36f}, accent);
      props::Piece(P::Cube, "Tie", m, {0, 0.95f, 0.21f}, {0.06f, 0.28f, 0.02f}, Color::FromHex(0xC0392B));
      break;
    case Extra::SunHat:
      props::Piece(P::Cylinder, "HatBrim", m, {0, 1.62f, 0}, {0.78f, 0.015f, 0.78f}, accent);
      props::Piece(P::Cylinder, "HatTop", m, {0, 1.7f, 0}, {0.4f, 0.08f, 0.4f}, accent);
      props::Piece(P::Cube, "Backpack", m, {0, 0.75f, -0.26f}, {0.38f, 0.45f, 0.16f}, Color::FromHex(0x2F8F83));
      break;
    case Extra::KidCap:
      props::Piece(P::Sphere, "Cap", m, {0, 1.57f, 0}, {0.48f, 0.26f, 0.48f}, accent);
      props::Piece(P::Cube, "CapPeak", m, {0, 1.57f, 0.24f}, {0.3f, 0.03f, 0.2f}, accent);
      break;
    case Extra::Cane:
      props::Piece(P::Cylinder, "Cane", m, {0.42f, 0.38f, 0.08f}, {0.04f, 0.38f, 0.04f}, accent);
      // One flat bar serves as both lenses: it is 0.26 wide and lies just in front of the eyes,
      // which sit 0.08 to either side.
      props::Piece(P::Sphere, "Glasses", m, {0, 1.46f, 0.21f}, {0.26f, 0.05f, 0.02f}, Color::FromHex(0x3A3A3A));
      break;
    case Extra::CrewScarf:
      props::Piece(P::Cylinder, "Scarf", m, {0, 1.14f, 0}, {0.32f, 0.04f, 0.3f}, accent);
      props::Piece(P::Sphere, "Bun", m, {0, 1.62f, -0.18f}, vec3(0.18f), band);
      props::Piece(P::Cube, "Trolley", m, {-0.48f, 0.28f, 0}, {0.28f, 0.4f, 0.18f}, Color::FromHex(0x2E2E38));
      break;
    case Extra::Headphones:
      props::Piece(P::Cylinder, "Headband", m, {0, 1.62f, 0}, {0.5f, 0.02f, 0.08f}, accent, {0, 0, 0});
      props::Piece(P::Sphere, "EarL", m, {-0.23f, 1.45f, 0}, vec3(0.14f), accent);
      props::Piece(P::Sphere, "EarR", m, {0.23f, 1.45f, 0}, vec3(0.14f), accent);
      break;
  }

  auto* animator = root.AddComponent<Animator>();
  animator->AddState("idle", "idle");
  animator->AddState("walk", "walk");
  animator->AddState("cheer", "cheer");
  animator->AddState("angry", "angry");
  // These names must match the strings sent by the passenger and the level: walk while moving, win
  // or lose after a check.
  animator->PlayWhileBool("walk", "walk");
  animator->PlayOnTrigger("win", "cheer");
  animator->PlayOnTrigger("lose", "angry");
  // SetBool and SetTrigger reach only the animators in this list.
  passenger->animators.push_back(animator);
}

}  // namespace

const std::vector<std::string>& TicketControlPassengerLooks() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Look& look : kLooks) out.push_back(look.name);
    return out;
  }();
  return names;
}

void RegisterTicketControlPassengers() {
  // Each lambda keeps its own copy of the row for when the template is built later; copying name
  // as a bare pointer is enough, because it points to a string literal.
  for (const Look& look : kLooks)
    Templates::Register(look.name, [look](GameObject& root) { BuildLook(root, look); });
}

}  // namespace airside::game
