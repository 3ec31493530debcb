#pragma once
// One level record: an id and the name of the level template that is spawned for it.
#include <string>

namespace Mirel::Data {

struct Level {
  std::string ID;
  // The level template's name in the template registry ("template" in the record's JSON; the word is
  // reserved in C++).
  std::string template_;
};

}  // namespace Mirel::Data
