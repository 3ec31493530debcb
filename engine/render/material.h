#pragma once
// Material: how a surface is shaded (main colour, emission, transparency, optional texture). Materials are
// shared through std::shared_ptr; MeshRenderer::material() hands out a private copy so that recolouring one
// object never recolours the others sharing the asset.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside {

class Material {
 public:
  Material() = default;
  explicit Material(Color c, std::string materialName = "Material") : color(c), name(std::move(materialName)) {}
  static std::shared_ptr<Material> Create(Color c, std::string materialName = "Material") {
    return std::make_shared<Material>(c, std::move(materialName));
  }

  Color color = Color::White();
  Color emissionColor = Color::Black();  // added on top of the lit colour
  TextureId mainTexture = 0;             // 0: plain white
  bool transparent = false;              // blend and draw back to front (also when color.a < 1)
  bool lit = true;                       // false: flat colour, no light (unlit screens, glows)
  std::string name = "Material";

  bool isTransparent() const { return transparent || color.a < 0.999f; }

  // Named colour properties: "_Color" / "_BaseColor" are the main colour, "_EmissionColor" the emission;
  // other names are kept so content can read back what it stored.
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  std::vector<std::pair<std::string, Color>> extraColors_;
};

}  // namespace airside
