// The rotation built from a sequence text (the remote value or the launch setting), kept apart from the
// manager's start-up so that it can be tried on its own.
#include <charconv>

#include "engine/core/log.h"
#include "game/core/remote_manager.h"

namespace airside::game {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits a comma-separated sequence and maps each piece through `entry` (null for a bad piece). The first bad
// piece logs and gives the default rotation, so a sequence can never leave the game without one.
template <class Entry>
Mirel::Data::SubGamesList Sequence(const std::string& sequence, const Mirel::Data::SubGamesList& defaults,
                                   const char* what, const char* expected, Entry entry) {
  if (sequence.empty()) return defaults;
  Mirel::Data::SubGamesList out;
  std::string_view rest(sequence);
  for (;;) {
    size_t comma = rest.find(',');
    std::string_view piece = Trim(rest.substr(0, comma));
    const std::string* name = entry(piece);
    if (!name) {
      const bool notSet = sequence == "error";  // the getters' answer when the key has no value anywhere
      Log::Write(notSet ? LogLevel::Warning : LogLevel::Error,
                 std::string(what) + " \"" + sequence + "\": \"" + std::string(piece) + "\" is not " + expected +
                     " (0.." + std::to_string(int(defaults.all.size()) - 1) + "); playing the default rotation");
      return defaults;
    }
    out.all.push_back(*name);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

const std::string* ByIndex(std::string_view piece, const Mirel::Data::SubGamesList& defaults) {
  int index = -1;
  auto r = std::from_chars(piece.data(), piece.data() + piece.size(), index);
  bool whole = !piece.empty() && r.ec == std::errc() && r.ptr == piece.data() + piece.size();
  if (!whole || index < 0 || size_t(index) >= defaults.all.size()) return nullptr;
  return &defaults.all[size_t(index)];
}

}  // namespace

Mirel::Data::SubGamesList RemoteManager::BuildSequence(const std::string& sequence,
                                                       const Mirel::Data::SubGamesList& defaults) {
  return Sequence(sequence, defaults, "Remote sub-game sequence", "an index of the default rotation",
                  [&](std::string_view piece) { return ByIndex(piece, defaults); });
}

Mirel::Data::SubGamesList RemoteManager::BuildLaunchSequence(const std::string& sequence,
                                                             const Mirel::Data::SubGamesList& defaults) {
  return Sequence(sequence, defaults, "Setting game.sequence", "a sub-game name or an index of the default rotation",
                  [&](std::string_view piece) -> const std::string* {
                    for (const std::string& name : defaults.all)
                      if (name == piece) return &name;
                    return ByIndex(piece, defaults);
                  });
}

}  // namespace airside::game
