#pragma once
// One run of the multiple-chest panel without its interface: nine closed chests, keys in sets of three,
// and one opening, drawn beforehand, that gives the best reward (a closed room item, or a large coin prize
// when every item is owned). Every other opening gives a few coins. Coins go through the wallet and the
// item into the player record as the chest is opened.
#include <optional>

namespace airside::game {

struct ChestOpening {
  bool best = false;           // this opening gave the best reward
  std::optional<int> item;     // the room item given (best reward while items remain)
  int coins = 0;               // coins given (0 with an item)
};

class MultipleChestRun {
 public:
  static constexpr int kChests = 9;
  static constexpr int kKeysPerSet = 3;

  enum class Next { OpenMore, WatchAd, Done };

  // A fresh run: three keys, no chest opened, the best reward at an opening drawn from 1..9 so that one
  // of the nine chests always holds it. bestItem is a closed room item, or none for the coin prize.
  void Begin(std::optional<int> bestItem);
  // Spends a key on one chest; none (and nothing spent) without a key or with every chest open.
  std::optional<ChestOpening> Open();
  // Three more keys, for a watched video.
  void RewardMoreKeys();
  // What the panel offers now: more openings, the video for keys, or only the way out.
  Next State() const;

  int ownedKey = 0;
  int chestOpenCount = 0;
  int bestRewardCount = 0;
  std::optional<int> bestItem;

  // Coins of an ordinary chest (5..100 in steps of 5) and of the coin prize (500..1000 in steps of 5).
  static int DrawChestCoins();
  static int DrawPrizeCoins();
};

}  // namespace airside::game
