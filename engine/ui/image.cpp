/*
 * Builds the triangles of a sprite or plain shape: an optional outline first, then an optional
 * bottom edge, then the body over both. Populate fits the area to the sprite's aspect and calls
 * Body once, or twice when there is a bottom edge. The polygons live in the mesh builder's scratch
 * vectors: Body uses 0 and 1, the outline 2 and 3, so a new use must not overlap one still being
 * read.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_mesh.h"

namespace airside::ui {

namespace {
constexpr int kCornerSegments = 8;
constexpr float kEdgeDarken = 0.3f;
}  // namespace

// Scales the colour channels only and keeps alpha: f = 0.3 turns 1.0 into 0.7.
Color Darker(Color c, float f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const ::airside::Image* img = Engine::Current().System<ImageRegistry>().Get(sprite);
  if (!rt || !img || sprite == 0) return;
  // Only the part of the sprite inside uvRect counts: a 256 x 128 image with a uvRect half as wide
  // gives 128 x 128.
  vec2 size{float(img->width) * uvRect.width, float(img->height) * uvRect.height};
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

Rect Image::AspectFitted(const Rect& r) {
  if (!preserveAspect || sprite == 0) return r;
  const ::airside::Image* img = Engine::Current().System<ImageRegistry>().Get(sprite);
  if (!img || img->width <= 0 || img->height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = (float(img->width) * uvRect.width) / std::max(1e-6f, float(img->height) * uvRect.height);
  Rect out = r;
  // The side that is too long is shortened and the result centred: aspect 1 in a 200 x 100 box
  // gives width 100, moved right by 50.
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

void Image::Body(UiMeshBuilder& mesh, const Rect& area, const Rect& uvArea, vec4 color) {
  std::vector<vec2>& poly = mesh.scratch(0);
  RoundedRectOutline(area, cornerRadius, kCornerSegments, poly);
  mesh.SetUvMapping(uvArea, uvRect);
  vec2 centre = area.center();
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (type == ImageType::Filled && amount < 1) {
    if (amount <= 0) return;
    std::vector<vec2>& tmp = mesh.scratch(1);
    switch (fillMethod) {
      case FillMethod::Horizontal:
        // The clip line is given as a normal and a distance. Filling 0.3 of a 100 wide area at x =
        // 0 from the right uses normal (-1, 0) and -70, which keeps x >= 70; the other side keeps
        // x <= 30.
        if (fillOrigin == int(OriginHorizontal::Right)) ClipConvex(poly, {-1, 0}, -(area.x + area.width * (1 - amount)), tmp);
        else ClipConvex(poly, {1, 0}, area.x + area.width * amount, tmp);
        break;
      case FillMethod::Vertical:
        if (fillOrigin == int(OriginVertical::Top)) ClipConvex(poly, {0, -1}, -(area.y + area.height * (1 - amount)), tmp);
        else ClipConvex(poly, {0, 1}, area.y + area.height * amount, tmp);
        break;
      case FillMethod::Radial360: {
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        float start = kStart[std::clamp(fillOrigin, 0, 3)];
        RadialSector(poly, centre, vec2(area.width, area.height) * 0.5f, start, amount, fillClockwise, tmp);
        // A sector fans out from the centre of the area, which stays its tip at any amount.
        mesh.Fan(tmp, centre, color, sprite, false);
        return;
      }
    }
    if (poly.size() >= 3) {
      // The fan starts at the average of the remaining corners, since the area's centre can lie
      // outside a clipped shape, as it does at a fill of 0.3.
      vec2 c{0};
      for (vec2 p : poly) c += p;
      mesh.Fan(poly, c / float(poly.size()), color, sprite);
    }
    return;
  }
  if (cornerRadius <= 0) {
    // Without a radius the outline is read as four plain corners, in the same order as the uvs
    // below.
    const vec2 corners[4] = {poly[0], poly[1], poly[2], poly[3]};
    const vec2 uvs[4] = {{uvRect.x, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                         {uvRect.x + uvRect.width, uvRect.y},
                         {uvRect.x, uvRect.y}};
    mesh.Quad(corners, uvs, color, sprite);
    return;
  }
  mesh.Fan(poly, centre, color, sprite);
}

void Image::Populate(UiMeshBuilder& mesh, const Rect& rect, float alpha) {
  Rect area = AspectFitted(rect);
  if (area.width <= 0 || area.height <= 0) return;
  if (outline && outlineWidth > 0) {
    std::vector<vec2>& outer = mesh.scratch(2);
    std::vector<vec2>& inner = mesh.scratch(3);
    const float w = outlineWidth;
    // The outer radius grows with the width so that the ring stays even round the corners; square
    // corners stay square.
    RoundedRectOutline({area.x - w, area.y - w, area.width + 2 * w, area.height + 2 * w},
                       cornerRadius > 0 ? cornerRadius + w : 0, kCornerSegments, outer);
    RoundedRectOutline(area, cornerRadius, kCornerSegments, inner);
    // The ring needs both outlines to have the same number of points; otherwise no outline is
    // drawn.
    if (outer.size() == inner.size()) mesh.Ring(outer, inner, DrawColor(outlineColor, alpha));
  }
  // The edge takes at most half the height, so the raised body never shrinks below the other half.
  float edge = std::clamp(bottomEdge, 0.0f, area.height * 0.5f);
  if (edge > 0) {
    // The whole shape in the edge colour, then the body raised by the edge height over it.
    Color edgeColor = bottomEdgeColor ? *bottomEdgeColor : Darker(color, kEdgeDarken);
    ImageType keep = type;
    // The edge shape is drawn whole even for a Filled image. The type must be restored before the
    // second Body call, or the fill would be lost there too.
    type = ImageType::Simple;
    Body(mesh, area, area, DrawColor(edgeColor, alpha));
    type = keep;
    Rect raised{area.x, area.y + edge, area.width, area.height - edge};
    Body(mesh, raised, raised, DrawColor(color, alpha));
    return;
  }
  Body(mesh, area, area, DrawColor(color, alpha));
}

}  // namespace airside::ui
