/*
 * Builds the context a sub-game plays with and derives its level numbers from the global level and
 * the rotation size.
 */
#include "game/core/sub_game_context.h"

#include <cassert>
#include <cmath>

namespace airside::game {

namespace {
// Keeps the divisor at 1 or more, so a size of 0 counts as a rotation of one.
int AtLeastOne(int k) { return k < 1 ? 1 : k; }
}  // namespace

int SubGameContext::OwnLevelOf(int level, int rotationSize) {
  return int(std::ceil(double(level) / double(AtLeastOne(rotationSize))));
}

int SubGameContext::OwnLevel() const { return OwnLevelOf(level, rotationSize); }

RandomSource& SubGameContext::Random() const {
  assert(random && "SubGameContext has no random source: build it with ForRotation or StandAlone");
  return *random;
}

SubGameContext SubGameContext::ForRotation(int level, int rotationSize, bool tallScreen, RandomSource& random) {
  SubGameContext c;
  c.level = level;
  c.rotationSize = AtLeastOne(rotationSize);
  // Integer division rounds down while OwnLevelOf rounds up: with 3 entries, level 3 gives loop 1
  // and own level 1, and level 4 gives loop 1 and own level 2.
  c.loop = level / c.rotationSize;
  c.tallScreen = tallScreen;
  c.random = &random;
  return c;
}

SubGameContext SubGameContext::StandAlone(int level, bool tallScreen, RandomSource& random) {
  SubGameContext c = ForRotation(level, 1, tallScreen, random);
  c.standAlone = true;
  return c;
}

}  // namespace airside::game
