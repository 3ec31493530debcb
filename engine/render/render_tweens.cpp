/*
 * Builds tweens that read and write a material value through material() at each access, so no
 * material pointer is held here.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace airside {

Tween RenderTweens::Color(MeshRenderer* r, airside::Color end, float d) {
  return Tweens::To(
      r, [](MeshRenderer& m) { return m.material()->color; },
      [](MeshRenderer& m, airside::Color c) { m.material()->color = c; }, end, d);
}

// Writes alpha alone and leaves rgb as it is; a Color tween on the same renderer writes alpha too,
// so the two would compete.
Tween RenderTweens::Fade(MeshRenderer* r, float endAlpha, float d) {
  return Tweens::To(
      r, [](MeshRenderer& m) { return m.material()->color.a; },
      [](MeshRenderer& m, float a) { m.material()->color.a = a; }, endAlpha, d);
}

Tween RenderTweens::EmissionColor(MeshRenderer* r, airside::Color end, float d) {
  return Tweens::To(
      r, [](MeshRenderer& m) { return m.material()->emissionColor; },
      [](MeshRenderer& m, airside::Color c) { m.material()->emissionColor = c; }, end, d);
}

}  // namespace airside
