/*
 * Darkens a colour by converting it to HSV, scaling only the value and converting back, so hue and
 * saturation hold.
 */
#include "game/core/dark_color.h"

#include <algorithm>
#include <cmath>

namespace MR::Mirel {

namespace {

struct Hsv { float h, s, v; };

Hsv ToHsv(const airside::Color& c) {
  float maxC = std::max({c.r, c.g, c.b});
  float minC = std::min({c.r, c.g, c.b});
  float delta = maxC - minC;
  Hsv out{0, 0, maxC};
  if (maxC > 0) out.s = delta / maxC;
  if (delta > 0) {
    float h;
    if (maxC == c.r) h = (c.g - c.b) / delta;
    else if (maxC == c.g) h = 2 + (c.b - c.r) / delta;
    else h = 4 + (c.r - c.g) / delta;
    h /= 6;
    // Reds leaning to blue come out negative: {1, 0, 0.5} gives -0.5 / 6 = -0.083, wrapped to
    // 0.917.
    if (h < 0) h += 1;
    out.h = h;
  }
  return out;
}

airside::Color FromHsv(Hsv hsv) {
  float h = hsv.h * 6;
  // The remainder folds a hue of exactly 1 back to sector 0.
  int sector = int(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float v = hsv.v, s = hsv.s;
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace

airside::Color DarkColor(airside::Color getColor, int percantage) {
  Hsv hsv = ToHsv(getColor);
  if (hsv.v < 0.001f) return getColor;
  // With 20 percent, {1, 0.5, 0} drops from value 1 to 0.8 and returns as {0.8, 0.4, 0}.
  hsv.v *= 1 - float(percantage) / 100.f;
  return FromHsv(hsv);
}

}  // namespace MR::Mirel
