#include "game/games/passenger/color_link/color_link_strategy.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "game/games/common/bot_touch.h"
#include "game/games/passenger/color_link/color_link_controller.h"
#include "game/games/passenger/color_link/color_link_game.h"
#include "game/games/passenger/color_link/color_link_pieces.h"

namespace airside::game {

namespace {

constexpr int kCarryFrames = 24;  // finger travel from the plug to the socket
constexpr int kRestFrames = 30;   // on the socket, so the pointer object catches up and enters it
constexpr int kSettleFrames = 20; // after letting go: the plug flies down and the link is counted

struct Move {
  ColorLinkPlug* plug = nullptr;
  ColorLinkSlot* slot = nullptr;
};

class ColorLinkStrategy : public BotStrategy {
 public:
  ~ColorLinkStrategy() override {
    if (holding_) InputInjector::Release(finger_);
  }

  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    if (LevelPlayedWrongly(random)) wrongMoves_ = random.Range(1, 3);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource& random) override {
    auto* game = ComponentAs<ColorLinkGame>(&subGame);
    Camera* cam = Camera::main();
    if (!game || !cam) return;
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (!game->isStarted) {
      if (game->panelObject && touch.TapWorld(game->panelObject->transform()->position())) wait_ = 10;
      return;
    }
    bool blending = game->cameraBrain && game->cameraBrain->IsBlending();
    if (game->freeBoltAmount < ColorLinkGame::kBolts) {
      if (!blending) Unscrew(*game, *cam, touch);
      return;
    }
    ColorLinkController* board = game->Board();
    if (!board || board->isLocked || blending) return;
    Carry(*board, *cam, touch, random);
  }

 private:
  vec2 ScreenOf(Camera& cam, vec3 world) const { return vec2(cam.WorldToScreenPoint(world)); }

  void Unscrew(ColorLinkGame& game, Camera& cam, BotTouch& touch) {
    if (holding_) {
      if (bolt_ && !bolt_->isOff) {
        touch.Move(finger_);
        return;
      }
      touch.Release(finger_);
      holding_ = false;
      wait_ = 6;
      return;
    }
    bolt_ = nullptr;
    for (ColorLinkBolt* b : game.gameObject()->GetComponentsInChildren<ColorLinkBolt>())
      if (!b->isOff) {
        bolt_ = b;
        break;
      }
    if (!bolt_) return;
    finger_ = ScreenOf(cam, bolt_->transform()->TransformPoint({0, 2, 0}));
    touch.Press(finger_);
    holding_ = true;
  }

  void Carry(ColorLinkController& board, Camera& cam, BotTouch& touch, RandomSource& random) {
    if (holding_) {
      ++frame_;
      if (frame_ <= kCarryFrames) {
        float t = float(frame_) / float(kCarryFrames);
        touch.Move(from_ + (to_ - from_) * t);
        return;
      }
      if (frame_ < kCarryFrames + kRestFrames) {
        touch.Move(to_);
        return;
      }
      touch.Release(to_);
      holding_ = false;
      wait_ = kSettleFrames;
      return;
    }
    Move move = Plan(board, random);
    if (!move.plug || !move.slot) return;
    from_ = ScreenOf(cam, move.plug->transform()->position());
    // The pointer object rides verticalOffset above the finger: aim the finger that much below the socket.
    to_ = ScreenOf(cam, move.slot->transform()->position() - vec3(0, board.verticalOffset, 0));
    finger_ = from_;
    touch.Press(from_);
    holding_ = true;
    frame_ = 0;
  }

  static std::vector<ColorLinkSlot*> Slots(ColorLinkController& board) {
    std::vector<ColorLinkSlot*> out;
    for (auto& s : board.slots)
      if (auto* slot = s ? s->GetComponent<ColorLinkSlot>() : nullptr) out.push_back(slot);
    return out;
  }
  static std::vector<ColorLinkPlug*> Plugs(ColorLinkController& board) {
    std::vector<ColorLinkPlug*> out;
    for (auto& p : board.plugs)
      if (auto* plug = p ? p->GetComponent<ColorLinkPlug>() : nullptr) out.push_back(plug);
    return out;
  }
  static ColorLinkPlug* Occupant(ColorLinkSlot* slot, const std::vector<ColorLinkPlug*>& plugs) {
    for (ColorLinkPlug* p : plugs)
      if (p->seat() == slot) return p;
    return nullptr;
  }
  static bool Free(ColorLinkSlot* slot, const std::vector<ColorLinkPlug*>& plugs) {
    return slot->isFree && !Occupant(slot, plugs);
  }

  Move Plan(ColorLinkController& board, RandomSource& random) {
    std::vector<ColorLinkSlot*> slots = Slots(board);
    std::vector<ColorLinkPlug*> plugs = Plugs(board);
    if (wrongMoves_ > 0) {
      --wrongMoves_;
      // A wasted move: some plug into a free socket of another colour.
      ColorLinkPlug* plug = plugs.empty() ? nullptr : plugs[size_t(random.Range(0, int(plugs.size())))];
      for (ColorLinkSlot* s : slots)
        if (plug && Free(s, plugs) && s->colorIndex != plug->colorIndex) return {plug, s};
    }
    // A plug that can go straight home.
    for (ColorLinkPlug* p : plugs) {
      if (p->IsSeatedRight()) continue;
      for (ColorLinkSlot* s : slots)
        if (s->colorIndex == p->colorIndex && Free(s, plugs)) return {p, s};
    }
    // Every home socket of the plugs still out is held by a wrong plug: move one of those aside, to its own
    // colour if that is free, else to a spare socket, else anywhere free that is not the socket needed.
    for (ColorLinkPlug* p : plugs) {
      if (p->IsSeatedRight()) continue;
      for (ColorLinkSlot* s : slots) {
        if (s->colorIndex != p->colorIndex) continue;
        ColorLinkPlug* w = Occupant(s, plugs);
        if (!w || w->IsSeatedRight()) continue;
        ColorLinkSlot* best = nullptr;
        int bestRank = 3;
        for (ColorLinkSlot* f : slots) {
          if (!Free(f, plugs)) continue;
          int rank = f->colorIndex == w->colorIndex ? 0 : f->colorIndex < 0 ? 1 : f->colorIndex != p->colorIndex ? 2 : 3;
          if (rank < bestRank) {
            bestRank = rank;
            best = f;
          }
        }
        if (best) return {w, best};
      }
    }
    return {};
  }

  ColorLinkBolt* bolt_ = nullptr;
  bool holding_ = false;
  int wait_ = 0;
  int frame_ = 0;
  int wrongMoves_ = 0;
  vec2 finger_{0}, from_{0}, to_{0};
};

}  // namespace

std::unique_ptr<BotStrategy> MakeColorLinkStrategy() { return std::make_unique<ColorLinkStrategy>(); }

}  // namespace airside::game
