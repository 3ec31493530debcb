// A key placed in a level: collected by the touch of a tool or body, lighting the HUD slot of the key being
// earned, and banked only when that level is won.
#include "game/games/common/key_object.h"

#include "engine/physics/box_collider.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

class KeyObjectTest : public PanelScene {
 protected:
  // A body with the tag that walks into the key.
  void Touch(KeyObject* key, const char* tag) {
    GameObject* body = GameObject::Create("Toucher");
    body->tag = tag;
    body->AddComponent<BoxCollider>()->size = vec3(0.4f);
    body->transform()->SetPosition(key->transform()->position() + vec3(4, 0, 0));
    engine.StepFrames(3);
    body->transform()->SetPosition(key->transform()->position());
    engine.StepFrames(3);
  }
  KeyObject* PlaceKey() {
    KeyObject* key = BuildKey(Mirel::Runtime::Level::current()->transform(), {0, 1, 3});
    engine.StepFrames(2);
    return key;
  }
};

TEST_F(KeyObjectTest, OnlyTheGamesToolsAndBodiesCollectIt) {
  Load(1);
  PressStart();
  KeyObject* key = PlaceKey();
  EXPECT_FALSE(key->collectFX->activeSelf());
  Touch(key, "Untagged");
  EXPECT_FALSE(key->collected());
  EXPECT_FALSE(Current()->gotKey);

  data->SetKeyCount(1);
  Touch(key, "Cleaner");
  EXPECT_TRUE(key->collected());
  EXPECT_TRUE(Current()->gotKey);
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_TRUE(key->collectFX->activeInHierarchy()) << "the burst outlives the key";
  EXPECT_TRUE(log.Contains("KeyDestroyed"));
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->keys[1])) << "the slot of the key being earned";
  EXPECT_EQ(data->GetKeyCount(), 1) << "nothing is banked before the win";
}

TEST_F(KeyObjectTest, AKeyIsBankedByAWinAndForfeitedByALoss) {
  for (bool win : {false, true}) {
    Load(1);
    PressStart();
    Touch(PlaceKey(), "Player");
    if (win) Current()->Win();
    else Current()->GameOver();
    engine.StepFrames(2);
    EXPECT_EQ(data->GetKeyCount(), win ? 1 : 0) << (win ? "won" : "lost");
  }
}

}  // namespace
}  // namespace airside::game::test
