/*
 * Turns a haptic type into a short rumble and keeps a bounded record of the calls. Play records
 * first, opens a device on the first call, then looks up the pulse and sends it through SDL's
 * haptic or controller interface. The kind kept in rumble_ tells how the untyped device_ must be
 * cast, both for playing and for closing. OpenDevice leaves rumble_ with a value other than
 * Unknown on every path, so the search for a device is not repeated.
 */
#include "engine/media/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/recent_list.h"
#include "engine/core/time.h"

namespace airside {

std::optional<HapticTypes> HapticTypeFromInt(int value) {
  // The test relies on the values running without gaps from Selection (0) to None (7): 7 gives
  // None, while 8 and -1 give null. A value added after None would be refused until this bound
  // moves.
  if (value < int(HapticTypes::Selection) || value > int(HapticTypes::None)) return std::nullopt;
  return HapticTypes(value);
}

std::string_view HapticTypeName(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::None: return "None";
  }
  // Reached only by a value outside the enumerators, which a cast from an integer can produce.
  return "None";
}

Haptics& Haptics::Current() { return Engine::Current().System<Haptics>(); }

Haptics::Pulse Haptics::PulseFor(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return {0.2f, 15};
    case HapticTypes::Success: return {0.5f, 80};
    case HapticTypes::Warning: return {0.65f, 100};
    case HapticTypes::Failure: return {0.85f, 150};
    case HapticTypes::LightImpact: return {0.3f, 20};
    case HapticTypes::MediumImpact: return {0.55f, 35};
    case HapticTypes::HeavyImpact: return {0.9f, 50};
    // The empty pulse lasts 0 milliseconds, which Play takes as nothing to send.
    case HapticTypes::None: return {};
  }
  return {};
}

Haptics::~Haptics() {
  // The device is closed before its SDL subsystem is shut down below.
  if (rumble_ == Rumble::Haptic) SDL_HapticClose(static_cast<SDL_Haptic*>(device_));
  if (rumble_ == Rumble::Controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(device_));
  // SDL counts subsystem starts, so the quit is made only when the start succeeded.
  if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

int Haptics::Count(HapticTypes type) const {
  return int(std::count_if(played_.begin(), played_.end(), [&](const HapticRecord& r) { return r.type == type; }));
}

void Haptics::Play(int type) {
  std::optional<HapticTypes> t = HapticTypeFromInt(type);
  if (!t) {
    Log::Warning("Haptics: unknown haptic type " + std::to_string(type) + " ignored");
    return;
  }
  Play(*t);
}

void Haptics::Play(HapticTypes type) {
  // Recorded before any early return, so None and calls without a device are counted too.
  AppendRecent(played_, HapticRecord{type, Time::frameCount()}, kMaxRecords);
  if (rumble_ == Rumble::Unknown) OpenDevice();
  Pulse p = PulseFor(type);
  if (p.milliseconds <= 0) return;
  // Scales 0..1 to the controller's 16-bit range: 0.5 becomes 32767 after truncation.
  auto strength16 = Uint16(std::clamp(p.strength, 0.0f, 1.0f) * 65535.0f);
  if (rumble_ == Rumble::Haptic) {
    if (SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_), p.strength, Uint32(p.milliseconds)) != 0)
      Log::Warning(std::string("Haptics: rumble failed: ") + SDL_GetError());
  } else if (rumble_ == Rumble::Controller) {
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(device_), strength16, strength16, Uint32(p.milliseconds));
  }
}

void Haptics::OpenDevice() {
  // Set first, so each early return below already means "no device".
  rumble_ = Rumble::None;
  if (Engine::Current().headless) {
    Log::Info("Haptics: no haptic device in headless mode; haptics are recorded only");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("Haptics: no haptic support (") + SDL_GetError() + "); haptics are recorded only");
    return;
  }
  sdlInitialised_ = true;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // SDL needs a successful rumble init before SDL_HapticRumblePlay can be used on the device.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      device_ = h;
      rumble_ = Rumble::Haptic;
      Log::Info(std::string("Haptics: rumble on ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device"));
      return;
    }
    SDL_HapticClose(h);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c) == SDL_TRUE) {
      device_ = c;
      rumble_ = Rumble::Controller;
      Log::Info(std::string("Haptics: rumble on controller ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : ""));
      return;
    }
    SDL_GameControllerClose(c);
  }
  Log::Info("Haptics: no device with rumble; haptics are recorded only");
}

}  // namespace airside
