#include "game/content/game_sounds.h"

#include "engine/core/game_object.h"
#include "engine/media/audio_source.h"
#include "engine/platform/paths.h"
#include "game/core/mirel_sound_manager.h"

namespace airside::game {

using Mirel::Runtime::MirelSoundManager;

namespace {

std::shared_ptr<AudioClip> LoadSound(const char* name) {
  return AudioClip::LoadWav(Paths::ResourcesPath() + "/Sounds/" + name + ".wav");  // logs when it cannot
}

}  // namespace

MirelSoundManager* BuildGameSounds() {
  GameObject* managerObject = GameObject::Create("SoundManager");
  managerObject->SetActive(false);  // woken with its clips in place
  auto* manager = managerObject->AddComponent<MirelSoundManager>();
  for (const char* name : MirelSoundManager::kEffects)
    if (auto clip = LoadSound(name)) manager->sounds.push_back(std::move(clip));

  // The music lives under the manager, so it survives scene loads with it and a duplicate goes with its own.
  GameObject* music = GameObject::Create("BackgroundMusic", managerObject->transform());
  auto* source = music->AddComponent<AudioSource>();
  source->clip = LoadSound(MirelSoundManager::kMusic);
  source->loop = true;
  source->volume = 0.35f;
  source->mute = !MirelSoundManager::MusicEnabled();
  managerObject->SetActive(true);
  return manager;
}

}  // namespace airside::game
