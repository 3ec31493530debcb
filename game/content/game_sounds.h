#pragma once
// The game scene's sound: the sound manager with the shipped effects, and the looping background music.
namespace Mirel::Runtime {
class MirelSoundManager;
}

namespace airside::game {

// Creates "SoundManager" (effects from assets/resources/Sounds) and "BackgroundMusic" (the music loop,
// muted while "music_enabled" is off). A clip that cannot be read is logged and left out.
Mirel::Runtime::MirelSoundManager* BuildGameSounds();

}  // namespace airside::game
