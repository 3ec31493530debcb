/*
 * Holds one sound manager per engine in a slot that the static calls look up. Awake claims the
 * slot and Start fills the name table; a named effect then goes from Effect through the table to a
 * free pool player. The switches are read from the preferences on each use, so turning sound off
 * blocks later effects and does not stop those already playing. Music is muted rather than
 * stopped.
 */
#include "game/core/mirel_sound_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/core/deferred_destroy.h"

namespace Mirel::Runtime {

using airside::PlayerPrefs;

namespace {
struct SoundManagerSlot : airside::EngineSystem {
  airside::Ref<MirelSoundManager> instance;
};
}  // namespace

// Reuses the first player that is not playing and adds one only when none is free, so the pool
// grows to the largest number of overlapping sounds. A returned player still counts as free until
// Play is called on it; a second Take before that would hand out the same one.
airside::AudioSource* SoundPool::Take() {
  for (auto& player : players_)
    if (player && !player->isPlaying()) return player.Get();
  airside::GameObject* go = airside::GameObject::Create("SoundPlayer", transform());
  auto* source = go->AddComponent<airside::AudioSource>();
  source->playOnAwake = false;
  players_.push_back(source);
  return source;
}

MirelSoundManager* MirelSoundManager::instance() {
  airside::Engine* e = airside::Engine::CurrentOrNull();
  auto* slot = e ? e->FindSystem<SoundManagerSlot>() : nullptr;
  return slot ? slot->instance.Get() : nullptr;
}

void MirelSoundManager::Awake() {
  auto& slot = airside::Engine::Current().System<SoundManagerSlot>();
  // The manager that claimed the slot first wins. A later one leaves before it creates a pool, and
  // goes through DestroyFromAwake because its own Awake is still running.
  if (slot.instance && slot.instance.Get() != this) {
    airside::game::DestroyFromAwake(gameObject());
    return;
  }
  slot.instance = this;
  gameObject()->DontDestroyOnLoad();
  // A first launch has sound and music on; a stored choice (either way) is kept.
  if (!PlayerPrefs::HasKey(kSoundEnabledKey)) PlayerPrefs::SetInt(kSoundEnabledKey, 1);
  if (!PlayerPrefs::HasKey(kMusicEnabledKey)) PlayerPrefs::SetInt(kMusicEnabledKey, 1);
  soundPool = GetComponent<SoundPool>();
  if (!soundPool) soundPool = gameObject()->AddComponent<SoundPool>();
}

// Only the slot's owner clears it; otherwise a duplicate being destroyed would unregister the live
// manager.
void MirelSoundManager::OnDestroy() {
  if (airside::Engine* e = airside::Engine::CurrentOrNull())
    if (auto* slot = e->FindSystem<SoundManagerSlot>(); slot && slot->instance.Get() == this) slot->instance.Reset();
}

void MirelSoundManager::Start() {
  AddSounds(sounds);
  if (airside::GameObject* music = airside::GameObject::Find("BackgroundMusic"))
    bgMusic = music->GetComponent<airside::AudioSource>();
  if (bgMusic) bgMusic->mute = !MusicEnabled();
}

bool MirelSoundManager::SoundEnabled() { return PlayerPrefs::GetInt(kSoundEnabledKey, 0) == 1; }
bool MirelSoundManager::MusicEnabled() { return PlayerPrefs::GetInt(kMusicEnabledKey, 0) == 1; }

// Checks the switch before the name lookup, so an unknown name logs no warning while sound is off.
void MirelSoundManager::Effect(std::string_view soundName) {
  MirelSoundManager* manager = instance();
  if (!manager || !SoundEnabled()) return;
  manager->PlaySound(std::string(soundName));
}

// Null clips are skipped, and a later clip with the same name replaces the earlier one.
void MirelSoundManager::AddSounds(const std::vector<std::shared_ptr<airside::AudioClip>>& clips) {
  for (const auto& clip : clips)
    if (clip) nameToSound[clip->name] = clip;
}

void MirelSoundManager::RemoveSounds(const std::vector<std::shared_ptr<airside::AudioClip>>& clips) {
  for (const auto& clip : clips)
    if (clip) nameToSound.erase(clip->name);
}

void MirelSoundManager::PlaySound(const std::shared_ptr<airside::AudioClip>& clip, bool loop) {
  // The switch is checked here as well because callers can reach PlaySound without going through
  // Effect.
  if (PlayerPrefs::GetInt(kSoundEnabledKey, 0) != 1 || !clip || !soundPool) return;
  airside::AudioSource* player = soundPool->Take();
  player->clip = clip;
  player->loop = loop;
  player->Play();
}

void MirelSoundManager::PlaySound(const std::string& soundName, bool loop) {
  auto it = nameToSound.find(soundName);
  if (it == nameToSound.end()) {
    airside::Log::Warning("Sound '" + soundName + "' is not in the sound table");
    return;
  }
  PlaySound(it->second, loop);
}

// Stops every pool player holding a clip of this name, so overlapping copies of one effect end
// together.
void MirelSoundManager::StopSound(const std::string& soundName) {
  if (!soundPool) return;
  for (const auto& player : soundPool->players())
    if (player && player->clip && player->clip->name == soundName) player->Stop();
}

void MirelSoundManager::SetSoundEnabled(bool soundEnabled) { PlayerPrefs::SetInt(kSoundEnabledKey, soundEnabled ? 1 : 0); }

void MirelSoundManager::SetMusicEnabled(bool musicEnabled) {
  PlayerPrefs::SetInt(kMusicEnabledKey, musicEnabled ? 1 : 0);
  if (bgMusic) bgMusic->mute = !musicEnabled;
}

void MirelSoundManager::ToggleSound() {
  PlayerPrefs::SetInt(kSoundEnabledKey, 1 - PlayerPrefs::GetInt(kSoundEnabledKey, 0));
}

void MirelSoundManager::ToggleMusic() {
  int before = PlayerPrefs::GetInt(kMusicEnabledKey, 0);
  PlayerPrefs::SetInt(kMusicEnabledKey, 1 - before);
  // The old value decides: if it was 1, the music has just been switched off (1 - 1 = 0) and must
  // be muted.
  if (bgMusic) bgMusic->mute = before == 1;
}

}  // namespace Mirel::Runtime
