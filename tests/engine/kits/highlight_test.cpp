// Outline highlight and bulge deformer.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/kits/bulge_deformer.h"
#include "engine/kits/outline.h"
#include "engine/render/mesh_renderer.h"

using namespace airside;

namespace {

// Checks two visual effects that must change one object without touching assets it shares with
// others. The outline test gives two objects one material and highlights only the first; the bulge
// test keeps a handle to the primitive sphere to compare with the deformed mesh. Outline changes
// show at once, while the deformer needs an engine step after each new factor.
TEST(OutlineTest, OnGlowsInItsColourOffRestoresAndSharedMaterialsStayAlone) {
  Engine engine;
  auto shared = Material::Create(Color(0.2f, 0.4f, 0.8f));
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  for (GameObject* g : {a, b}) {
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshLibrary::Primitive(PrimitiveType::Cube);
    r->SetSharedMaterial(shared);
  }
  auto* outline = a->AddComponent<Outline>();
  outline->SetColor(Color(1, 0, 0));
  outline->SetOn(true);
  EXPECT_TRUE(outline->isOn());
  EXPECT_GT(a->GetComponent<MeshRenderer>()->material()->emissionColor.r, 0.3f);
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->emissionColor, Color::Black());
  outline->SetColor(Color(0, 1, 0));
  EXPECT_GT(a->GetComponent<MeshRenderer>()->material()->emissionColor.g, 0.3f);
  // Exactly zero red shows that a new colour replaces the old glow instead of adding to it.
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->material()->emissionColor.r, 0.0f);
  outline->SetOn(false);
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->material()->emissionColor, Color::Black());
}

TEST(BulgeDeformerTest, FactorSwellsTheMeshAndZeroGivesItBack) {
  Engine engine;
  GameObject* bus = GameObject::Create("bus");
  auto* r = bus->AddComponent<MeshRenderer>();
  auto original = MeshLibrary::Primitive(PrimitiveType::Sphere);
  r->mesh = original;
  auto* d = bus->AddComponent<BulgeDeformer>();
  d->strength = 0.5f;
  d->factor = 1;
  engine.Step(1 / 60.f);
  ASSERT_NE(r->mesh, original);  // its own copy: the shared sphere is untouched
  float before = glm::length(original->vertices[5]);
  // With factor 1 and strength 0.5 the vertex ends 0.5 farther from the mesh origin.
  EXPECT_NEAR(glm::length(r->mesh->vertices[5]), before + 0.5f, 1e-3f);
  d->factor = 0;
  engine.Step(1 / 60.f);
  EXPECT_NEAR(glm::length(r->mesh->vertices[5]), before, 1e-4f);
  EXPECT_NEAR(glm::length(original->vertices[5]), before, 1e-6f);
}

}  // namespace
