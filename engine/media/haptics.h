#pragma once
// Haptics: plays a haptic pattern as a rumble on the first device that offers one (a haptic device or a game
// controller) and records every call with its frame, so tests and the bot can see what the player felt.
// Without a device (always when headless) the calls are still recorded; the absence is logged once.
// Only the latest kMaxRecords calls are kept: a long session must not grow with every haptic it played.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/media/haptic_types.h"

namespace airside {

struct HapticRecord {
  HapticTypes type = HapticTypes::None;
  long frame = 0;
};

class Haptics : public EngineSystem {
 public:
  // The most recent calls kept in played(); older ones are dropped first.
  static constexpr size_t kMaxRecords = 256;

  static Haptics& Current();
  ~Haptics() override;

  void Play(HapticTypes type);
  // For values from outside: out-of-range values are logged and ignored.
  void Play(int type);

  // Oldest first; at most kMaxRecords.
  const std::vector<HapticRecord>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  int Count(HapticTypes type) const;  // among the records kept
  bool deviceAvailable() const { return rumble_ != Rumble::None; }

  // Rumble strength (0..1) and duration for a pattern; None is silent.
  struct Pulse {
    float strength = 0;
    int milliseconds = 0;
  };
  static Pulse PulseFor(HapticTypes type);

 private:
  enum class Rumble { Unknown, None, Haptic, Controller };
  void OpenDevice();

  std::vector<HapticRecord> played_;
  Rumble rumble_ = Rumble::Unknown;
  void* device_ = nullptr;  // SDL_Haptic* or SDL_GameController*, kept out of this header
  bool sdlInitialised_ = false;
};

}  // namespace airside
