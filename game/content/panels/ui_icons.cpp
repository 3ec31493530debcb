/*
 * Draws the game's UI icons from formulas instead of image files. An icon is a list of layers,
 * each pairing a colour with a function that is negative inside the shape and positive outside,
 * over a unit square with y pointing up. Union merges shapes, Cut removes one from another and
 * taking the maximum intersects them. Layers are painted in order, so later ones cover earlier
 * ones. RegisterUiIcons at the end binds the drawing functions to the names by which the layouts
 * ask for sprites.
 */
#include "game/content/panels/ui_icons.h"

#include "game/content/panels/icon_paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/ui/ui_sprites.h"

namespace airside::game {

namespace {

using namespace paint;

constexpr float kPi = 3.14159265f;

// Icons painted in plain white take their colour from the image that shows them, as the offer's
// countdown does with a green ring.
const Color kWhite = Color::White();
const Color kGold = Color::FromHex(0xFFC83D);
const Color kGoldDark = Color::FromHex(0xD99A1E);
const Color kGoldLight = Color::FromHex(0xFFE58A);

// The face is smaller than the rim and sits 0.03 higher, so the dark rim shows 0.02 at the top and
// 0.08 at the bottom, which gives the coin its thickness.
Image CoinIcon() {
  return Paint({{[](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.47f); }, kGoldDark},
                {[](vec2 p) { return Circle(p, {0.5f, 0.53f}, 0.42f); }, kGold},
                {[](vec2 p) { return Cut(Circle(p, {0.5f, 0.53f}, 0.30f), Circle(p, {0.5f, 0.53f}, 0.24f)); }, kGoldDark},
                {[](vec2 p) { return Box(p, {0.5f, 0.53f}, {0.045f, 0.15f}); }, kGoldDark},
                {[](vec2 p) { return Circle(p, {0.36f, 0.70f}, 0.06f); }, kGoldLight}});
}

Image KeyIcon() {
  auto key = [](vec2 p) {
    float ring = Cut(Circle(p, {0.30f, 0.62f}, 0.20f), Circle(p, {0.30f, 0.62f}, 0.09f));
    float shaft = Box(p, {0.62f, 0.45f}, {0.25f, 0.06f});
    shaft = Union(shaft, Segment(p, {0.38f, 0.55f}, {0.50f, 0.45f}, 0.06f));
    float teeth = Union(Box(p, {0.76f, 0.35f}, {0.04f, 0.08f}), Box(p, {0.86f, 0.33f}, {0.035f, 0.1f}));
    return Union(Union(ring, shaft), teeth);
  };
  // Adding 0.03 to the sampled y moves the dark copy down by 0.03, so it shows as a lower edge
  // under the gold key.
  return Paint({{[key](vec2 p) { return key(p + vec2(0, 0.03f)); }, kGoldDark}, {key, kGold}});
}

Image PlayIcon() {
  // Subtracting from a distance moves the outline outwards, here by 0.03. Other icons use the same
  // step to fatten their triangles.
  return Paint({{[](vec2 p) { return Triangle(p, {0.28f, 0.15f}, {0.85f, 0.5f}, {0.28f, 0.85f}) - 0.03f; }, kWhite}});
}

Image GearIcon() {
  auto gear = [](vec2 p) {
    vec2 d = p - vec2(0.5f);
    float angle = std::atan2(d.y, d.x);
    // The outline's radius swings with the angle, eight times a turn. Multiplying by 3 and
    // clamping flattens the wave into teeth: at 0 degrees the radius is 0.43, at 22.5 degrees it
    // is 0.29.
    float teeth = 0.36f + 0.07f * std::clamp(std::cos(angle * 8) * 3, -1.0f, 1.0f);
    return Cut(glm::length(d) - teeth, Circle(p, {0.5f, 0.5f}, 0.14f));
  };
  return Paint({{gear, kWhite}});
}

Image HouseIcon() {
  auto house = [](vec2 p) {
    float roof = Triangle(p, {0.1f, 0.52f}, {0.9f, 0.52f}, {0.5f, 0.9f}) - 0.02f;
    float body = Box(p, {0.5f, 0.33f}, {0.3f, 0.2f});
    // The roof starts at 0.52 and the body ends at 0.53, so the overlap leaves no seam. The door
    // reaches down to 0.12, below the body's bottom at 0.13, so it is open at the floor.
    return Cut(Union(roof, body), Box(p, {0.5f, 0.24f}, {0.08f, 0.12f}));
  };
  return Paint({{house, kWhite}});
}

Image StarIcon() {
  auto star = [](vec2 p) {
    vec2 d = p - vec2(0.5f, 0.47f);
    // The swapped arguments measure the angle from straight up, which puts one point of the star
    // at the top.
    float angle = std::atan2(d.x, d.y);
    // Folds the angle into one of five 72 degree sectors, with k running from -36 to 36 degrees
    // about a tip. The absolute value keeps fmod's input positive, since fmod takes the sign of
    // its first argument; the star is symmetric, so nothing is lost.
    float k = std::fmod(std::fabs(angle) + kPi / 5, 2 * kPi / 5) - kPi / 5;
    // The radius is 0.44 at a tip (k = 0) and 0.2 in a notch (k = 36 degrees). The power makes the
    // points slender: halfway, at 18 degrees, it is about 0.25 rather than 0.32.
    float r = glm::mix(0.2f, 0.44f, std::pow(1 - std::fabs(k) / (kPi / 5), 2.2f));
    return glm::length(d) - r;
  };
  return Paint({{star, kWhite}});
}

Image SkipIcon() {
  return Paint({{[](vec2 p) {
                   // The second triangle starts at 0.48, just left of the first one's tip at 0.5,
                   // so the two arrows join.
                   return Union(Triangle(p, {0.12f, 0.2f}, {0.5f, 0.5f}, {0.12f, 0.8f}),
                                Triangle(p, {0.48f, 0.2f}, {0.86f, 0.5f}, {0.48f, 0.8f})) - 0.02f;
                 },
                 kWhite}});
}

Image PhoneIcon(bool on) {
  std::vector<Layer> layers;
  layers.push_back({[](vec2 p) {
                      return Cut(RoundBox(p, {0.5f, 0.5f}, {0.17f, 0.3f}, 0.06f),
                                 RoundBox(p, {0.5f, 0.52f}, {0.12f, 0.22f}, 0.02f));
                    },
                    kWhite});
  if (on) {
    // Mirrors a pair of vibration bars to both sides, the outer one shorter. The lambda must copy
    // `side`, because it is called after the loop variable is gone.
    for (float side : {-1.0f, 1.0f})
      layers.push_back({[side](vec2 p) {
                          float a = Segment(p, {0.5f + side * 0.26f, 0.38f}, {0.5f + side * 0.26f, 0.62f}, 0.025f);
                          float b = Segment(p, {0.5f + side * 0.35f, 0.42f}, {0.5f + side * 0.35f, 0.58f}, 0.025f);
                          return Union(a, b);
                        },
                        kWhite});
  } else {
    // The same two bars as in AddSlash, written out here; a change to the slash has to be made in
    // both places to keep the icons alike.
    layers.push_back({[](vec2 p) { return Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.05f); }, Color::FromHex(0x3A4A5C)});
    layers.push_back({[](vec2 p) { return Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.03f); }, kWhite});
  }
  return Paint(layers);
}

// The slash of a switched-off icon: a dark edge under a white bar.
void AddSlash(std::vector<Layer>& layers) {
  // The dark bar has a radius of 0.05 and the white one 0.03, so a dark edge of 0.02 remains all
  // round. The order matters: pushed the other way, the dark bar would hide the white one.
  layers.push_back({[](vec2 p) { return Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.05f); }, Color::FromHex(0x3A4A5C)});
  layers.push_back({[](vec2 p) { return Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.03f); }, kWhite});
}

Image SpeakerIcon(bool on) {
  std::vector<Layer> layers;
  layers.push_back({[](vec2 p) {
                      float box = Box(p, {0.25f, 0.5f}, {0.09f, 0.12f});
                      float cone = Triangle(p, {0.22f, 0.5f}, {0.52f, 0.2f}, {0.52f, 0.8f});
                      return Union(box, cone - 0.01f);
                    },
                    kWhite});
  if (on) {
    // Two sound waves clear of the cone, each a ring cut to the wedge of about 45 degrees either side.
    for (float r : {0.2f, 0.33f})
      layers.push_back({[r](vec2 p) {
                          vec2 d = p - vec2(0.42f, 0.5f);
                          // Distance to a circle of radius r, less 0.03, gives a band 0.06 thick.
                          // Measured from x = 0.42, the inner wave crosses the axis at 0.59 to
                          // 0.65 and the outer at 0.72 to 0.78.
                          float arc = std::fabs(glm::length(d) - r) - 0.03f;
                          // The second term is negative where |y| is less than x, and 0.7071 turns
                          // it into the true distance from the 45 degree line. The maximum keeps
                          // what lies in both the band and the wedge.
                          return std::max(arc, (std::fabs(d.y) - d.x) * 0.7071f);
                        },
                        kWhite});
  } else {
    AddSlash(layers);
  }
  return Paint(layers);
}

Image NoteIcon(bool on) {
  std::vector<Layer> layers;
  layers.push_back({[](vec2 p) {
                      // The right note is the left one raised by 0.06: head, stem and beam end all
                      // share that step, so moving one of them alone would break the joints.
                      float heads = Union(Circle(p, {0.3f, 0.27f}, 0.1f), Circle(p, {0.68f, 0.33f}, 0.1f));
                      float stems = Union(Box(p, {0.375f, 0.52f}, {0.028f, 0.25f}), Box(p, {0.755f, 0.58f}, {0.028f, 0.25f}));
                      float beam = Segment(p, {0.375f, 0.76f}, {0.755f, 0.82f}, 0.05f);
                      return Union(Union(heads, stems), beam);
                    },
                    kWhite});
  if (!on) AddSlash(layers);
  return Paint(layers);
}

Image GiftIcon() {
  auto gift = [](vec2 p) {
    float body = Box(p, {0.5f, 0.36f}, {0.34f, 0.26f});
    float lid = Box(p, {0.5f, 0.66f}, {0.4f, 0.08f});
    float bowL = Cut(Circle(p, {0.4f, 0.82f}, 0.1f), Circle(p, {0.4f, 0.82f}, 0.05f));
    float bowR = Cut(Circle(p, {0.6f, 0.82f}, 0.1f), Circle(p, {0.6f, 0.82f}, 0.05f));
    return Union(Union(body, lid), Union(bowL, bowR));
  };
  return Paint({{gift, kWhite}});
}

Image RaysIcon() {
  auto rays = [](vec2 p) {
    vec2 d = p - vec2(0.5f);
    float angle = std::atan2(d.y, d.x);
    // Positive where the cosine exceeds 0.35, which makes twelve rays, each about 12 degrees wide
    // out of every 30.
    float wedge = std::cos(angle * 12) - 0.35f;
    // The wedge value is not a distance, so it is negated and scaled down before being intersected
    // with a disc of radius 0.5 that ends the rays.
    return std::max(-wedge * 0.1f, glm::length(d) - 0.5f);
  };
  return Paint({{rays, Color(1, 1, 1, 0.55f)}});
}

Image CloseIcon() {
  return Paint({{[](vec2 p) {
                   return Union(Segment(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f),
                                Segment(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.07f));
                 },
                 kWhite}});
}

Image DiscIcon() { return Paint({{[](vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, kWhite}}); }

// The outer radius equals that of the disc, so a ring and a disc shown at the same size line up,
// as in the offer's timer.
Image RingIcon() {
  return Paint({{[](vec2 p) { return Cut(Circle(p, {0.5f, 0.5f}, 0.48f), Circle(p, {0.5f, 0.5f}, 0.38f)); }, kWhite}});
}

// The multiplier dial: the upper half disc cut into the pointer's five bands (angle measured from straight
// up, counter-clockwise positive, as the pointer turns).
Image DialIcon() {
  struct Band { float from, to; unsigned rgb; };
  // Limits in degrees, with neighbours sharing a border so that the bands leave no range uncovered
  // between 85 and -86. The widths differ on purpose of the table: 45, 49, 36, 29 and 12 degrees.
  static const Band bands[] = {{40, 85, 0x6FCF6B}, {-9, 40, 0x4DB3F0}, {-45, -9, 0xFFB340},
                               {-74, -45, 0xFF7A59}, {-86, -74, 0xB77CF2}};
  std::vector<Layer> layers;
  for (const Band& b : bands) {
    Band band = b;
    layers.push_back({[band](vec2 p) {
                        vec2 d = p - vec2(0.5f, 0.04f);
                        // Negating x makes angles to the left positive: a point directly left of
                        // the pivot gives 90, one directly above gives 0.
                        float a = std::atan2(-d.x, d.y) * 180.0f / kPi;
                        // Trims 0.6 degrees from both ends of a band, leaving a gap of 1.2 between
                        // neighbours. At a = 40 both adjoining bands give 0.6 * 0.004 = 0.0024,
                        // which is outside. The factor brings degrees to the scale of the lengths
                        // in `ring`: one degree is about 0.004 at a radius of 0.23.
                        float inside = std::max(band.from + 0.6f - a, a - band.to + 0.6f) * 0.004f;
                        float ring = std::max(glm::length(d) - 0.47f, 0.16f - glm::length(d));
                        return std::max(inside, ring);
                      },
                      Color::FromHex(band.rgb)});
  }
  return Paint(layers, 256);
}

Image NeedleIcon() {
  // The needle points straight up with its wide end at the bottom, which matches the dial's zero
  // angle.
  return Paint({{[](vec2 p) { return Triangle(p, {0.38f, 0.0f}, {0.62f, 0.0f}, {0.5f, 1.0f}) - 0.01f; },
                 Color::FromHex(0x2E3A4B)}});
}

// An airliner climbing away to the right, seen from the side (white, with a blue cheat line and windows).
Image PlaneIcon() {
  // Turn the picture 14 degrees nose-up about its centre.
  auto climb = [](vec2 p) {
    // Cosine and sine of 14 degrees. The sampled point is turned clockwise, so the picture appears
    // turned counter-clockwise: the nose drawn at (0.86, 0.5) shows up near (0.85, 0.59).
    const float c = 0.970f, s = 0.242f;
    vec2 d = p - vec2(0.5f);
    return vec2(c * d.x + s * d.y, -s * d.x + c * d.y) + vec2(0.5f);
  };
  const Color kBlue = Color::FromHex(0x3D6FB6), kGlass = Color::FromHex(0x2E3A4B);
  // The parts are described in level flight, and the layers below pass the point through `climb`
  // before calling them. A part added without it would stay level.
  Shape body = [](vec2 p) { return Segment(p, {0.12f, 0.5f}, {0.86f, 0.5f}, 0.075f); };
  Shape fin = [](vec2 p) { return Triangle(p, {0.08f, 0.52f}, {0.26f, 0.52f}, {0.1f, 0.78f}) - 0.012f; };
  Shape wing = [](vec2 p) { return Triangle(p, {0.38f, 0.47f}, {0.36f, 0.27f}, {0.6f, 0.47f}) - 0.012f; };
  Shape stabiliser = [](vec2 p) { return Triangle(p, {0.08f, 0.49f}, {0.06f, 0.41f}, {0.2f, 0.49f}) - 0.008f; };
  // The fin and stabiliser come first so that the white fuselage covers their roots; the wing
  // comes after it and lies on top.
  return Paint({{[=](vec2 p) { return Union(fin(climb(p)), stabiliser(climb(p))); }, kBlue},
                {[=](vec2 p) { return body(climb(p)); }, kWhite},
                {[=](vec2 p) { return std::max(Box(climb(p), {0.5f, 0.47f}, {0.4f, 0.012f}), body(climb(p))); }, kBlue},
                {[=](vec2 p) { return wing(climb(p)); }, Color::FromHex(0xD5DAE2)},
                {[=](vec2 p) {
                   vec2 q = climb(p);
                   float d = Segment(q, {0.81f, 0.525f}, {0.86f, 0.525f}, 0.018f);
                   // Starts from the cockpit glass and merges in nine round windows, with centres
                   // from x = 0.24 to 0.68 in steps of 0.055.
                   for (int i = 0; i < 9; ++i) d = Union(d, Circle(q, {0.24f + 0.055f * float(i), 0.525f}, 0.013f));
                   return d;
                 },
                 kGlass}},
               256);
}

// A control tower: a tapering shaft, the glass cab with its roof and an aerial.
Image TowerIcon() {
  const Color kShaft = Color::FromHex(0xE9EEF3), kCab = Color::FromHex(0x2E3A4B), kRoof = Color::FromHex(0x6F87A6);
  // The triangle is wider than the box up to y = 0.225, where both are 0.16 wide, so the foot
  // flares out and the shaft runs straight from there up to the cab at 0.62.
  return Paint({{[](vec2 p) { return Union(Triangle(p, {0.34f, 0.0f}, {0.66f, 0.0f}, {0.5f, 0.45f}),
                                          Box(p, {0.5f, 0.31f}, {0.08f, 0.31f})); },
                 kShaft},
                {[](vec2 p) { return Triangle(p, {0.26f, 0.62f}, {0.5f, 0.56f}, {0.74f, 0.62f}); }, kRoof},
                {[](vec2 p) { return RoundBox(p, {0.5f, 0.7f}, {0.22f, 0.08f}, 0.02f); }, kCab},
                {[](vec2 p) { return RoundBox(p, {0.5f, 0.81f}, {0.25f, 0.035f}, 0.02f); }, kRoof},
                {[](vec2 p) { return Union(Box(p, {0.5f, 0.9f}, {0.012f, 0.07f}), Circle(p, {0.5f, 0.97f}, 0.025f)); },
                 Color::FromHex(0xFF4D5E)}});
}

}  // namespace

// Registers functions, not finished images. The names must match the strings the layouts pass to
// Icon and UiSprites::Load. Icons with two states are wrapped in lambdas that fix the flag, so
// they fit among the generators without arguments.
void RegisterUiIcons() {
  using airside::ui::UiSprites;
  UiSprites::RegisterGenerator("coin", CoinIcon);
  UiSprites::RegisterGenerator("key", KeyIcon);
  UiSprites::RegisterGenerator("play", PlayIcon);
  UiSprites::RegisterGenerator("gear", GearIcon);
  UiSprites::RegisterGenerator("house", HouseIcon);
  UiSprites::RegisterGenerator("star", StarIcon);
  UiSprites::RegisterGenerator("skip", SkipIcon);
  UiSprites::RegisterGenerator("vibrate_on", [] { return PhoneIcon(true); });
  UiSprites::RegisterGenerator("vibrate_off", [] { return PhoneIcon(false); });
  UiSprites::RegisterGenerator("sound_on", [] { return SpeakerIcon(true); });
  UiSprites::RegisterGenerator("sound_off", [] { return SpeakerIcon(false); });
  UiSprites::RegisterGenerator("music_on", [] { return NoteIcon(true); });
  UiSprites::RegisterGenerator("music_off", [] { return NoteIcon(false); });
  UiSprites::RegisterGenerator("gift", GiftIcon);
  UiSprites::RegisterGenerator("rays", RaysIcon);
  UiSprites::RegisterGenerator("close", CloseIcon);
  UiSprites::RegisterGenerator("disc", DiscIcon);
  UiSprites::RegisterGenerator("ring", RingIcon);
  UiSprites::RegisterGenerator("dial", DialIcon);
  UiSprites::RegisterGenerator("needle", NeedleIcon);
  UiSprites::RegisterGenerator("plane", PlaneIcon);
  UiSprites::RegisterGenerator("tower", TowerIcon);
}

}  // namespace airside::game
