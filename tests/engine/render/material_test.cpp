/*
 * Checks that changing one renderer's material leaves other renderers on the same material alone,
 * whether the change comes through direct access or a colour tween. Two renderers are given one
 * shared material, one of them is changed, and the other is read back. Colours set by property
 * name are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace airside {
namespace {

TEST(MaterialTest, MaterialAccessCopiesOnceAndLeavesSharersAlone) {
  Engine engine;
  auto asset = Material::Create(Color(0.2f, 0.4f, 0.6f), "Seat");
  auto* a = CreatePrimitive(PrimitiveType::Cube, "A")->GetComponent<MeshRenderer>();
  auto* b = CreatePrimitive(PrimitiveType::Cube, "B")->GetComponent<MeshRenderer>();
  a->SetSharedMaterial(asset);
  b->SetSharedMaterial(asset);

  // This first access makes the copy and puts it in the renderer's slot, which is why
  // sharedMaterial() returns the copy too from here on.
  Material* own = a->material();
  own->SetColor("_Color", Color(1, 0, 0));
  own->SetColor("_EmissionColor", Color(0.5f, 0, 0));
  EXPECT_EQ(a->material(), own) << "a second access must not copy again";
  EXPECT_EQ(a->sharedMaterial().get(), own);
  EXPECT_EQ(own->name, "Seat (Instance)");
  EXPECT_EQ(asset->color, Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(asset->emissionColor, Color::Black());
  EXPECT_EQ(b->sharedMaterial(), asset);

  // Assigning a shared material again drops the private copy.
  a->SetSharedMaterial(asset);
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_EQ(a->sharedMaterial()->color, Color(0.2f, 0.4f, 0.6f));
}

TEST(MaterialTest, NamedColourProperties) {
  Material m;
  // "_BaseColor" reaches the same main colour as "_Color"; "_RimColor" below is kept under its own
  // name.
  m.SetColor("_BaseColor", Color(0, 1, 0));
  EXPECT_EQ(m.color, Color(0, 1, 0));
  m.SetColor("_RimColor", Color(1, 1, 0));
  EXPECT_TRUE(m.HasProperty("_RimColor"));
  EXPECT_EQ(m.GetColor("_RimColor"), Color(1, 1, 0));
  EXPECT_FALSE(m.HasProperty("_Missing"));
  EXPECT_FALSE(m.isTransparent());
  // Written straight to the field, so transparency has to follow the current alpha, not a flag set
  // in SetColor.
  m.color.a = 0.5f;
  EXPECT_TRUE(m.isTransparent());
}

}  // namespace
}  // namespace airside

#include "engine/render/render_tweens.h"

namespace {

TEST(RenderTweensTest, ColourTweenChangesOnlyThisRenderersMaterial) {
  airside::Engine engine;
  using namespace airside;
  auto shared = Material::Create(Color(1, 1, 1));
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  RenderTweens::Color(a, Color(1, 0, 0), 0.5f);
  // Runs past the 0.5 s tween so it has finished; green is checked because it goes from 1 to 0
  // while red stays at 1.
  engine.StepSeconds(0.6f);
  EXPECT_NEAR(a->material()->color.g, 0.0f, 1e-4f);
  EXPECT_EQ(b->sharedMaterial()->color, Color(1, 1, 1));
  // Still running when its object is destroyed below, since no time is stepped in between.
  RenderTweens::Fade(a, 0, 0.2f);
  GameObject::Destroy(a->gameObject());
  engine.StepSeconds(0.3f);  // the target is gone: the tween ends quietly
}

}  // namespace
