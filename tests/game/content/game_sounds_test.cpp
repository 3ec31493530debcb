// The game scene's sounds come from the shipped WAV files: every effect, and the music looping under them.
#include "game/content/game_sounds.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "game/core/mirel_sound_manager.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::game {
namespace {

TEST(GameSounds, TheShippedEffectsAndTheMusicLoopAreLoadedAndPlayed) {
  test_support::TempDataDir dir;
  Engine engine;
  dir.Use();
  engine.headless = true;
  // Capturing starts before the sounds are built, so that a failed load is seen by the check at
  // the end.
  LogCapture log;
  Mirel::Runtime::MirelSoundManager* manager = BuildGameSounds();
  engine.Step(1 / 60.f);
  for (const char* name : Mirel::Runtime::MirelSoundManager::kEffects) {
    SCOPED_TRACE(name);
    // The presence check must come first and stop the test, because the lookups below would insert
    // an empty entry for a missing name.
    ASSERT_TRUE(manager->nameToSound.count(name));
    EXPECT_GT(manager->nameToSound[name]->length(), 0.03f);
    EXPECT_EQ(manager->nameToSound[name]->frequency(), AudioClip::kFrequency);
  }
  ASSERT_TRUE(manager->bgMusic);
  EXPECT_TRUE(manager->bgMusic->loop);
  EXPECT_TRUE(manager->bgMusic->isPlaying());
  EXPECT_FALSE(manager->bgMusic->mute);
  EXPECT_GE(manager->bgMusic->clip->length(), 7.9f);
  engine.StepSeconds(9);  // past the end of the loop: still playing
  EXPECT_TRUE(manager->bgMusic->isPlaying());
  Mirel::Runtime::MirelSoundManager::Effect("whoosh");
  bool whoosh = false;
  // An effect plays on one of the pool's players and which one is not fixed, so all are searched.
  // No frame is stepped after the request: the player has to be running at once.
  for (auto& p : manager->soundPool->players()) whoosh = whoosh || (p->isPlaying() && p->clip->name == "whoosh");
  EXPECT_TRUE(whoosh);
  manager->SetMusicEnabled(false);
  // Switching music off is seen here as a mute on the source.
  EXPECT_TRUE(manager->bgMusic->mute);
  EXPECT_FALSE(log.Contains("cannot load"));
  EXPECT_FALSE(AudioMixer::Current().deviceOpen()) << "headless stays silent";
}

}  // namespace
}  // namespace airside::game
