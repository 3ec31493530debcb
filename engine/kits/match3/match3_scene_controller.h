#pragma once
// The board on screen: cell plates, ice, crates and tiles built from the board, moves played back step by
// step with tweens (the swap, matched tiles shrinking, boosters flashing, tiles dropping and new ones coming
// in from above), and the player's finger: drag a tile onto its neighbour, or tap one tile and then its
// neighbour. While idle for a few seconds a hint pulses the best swap. The host game connects the hooks:
// goals met, board lost, haptics, and whether its play allows input.
//
// Cells lie in this object's XY plane, one unit apart, the board centred on its origin; a camera looks
// along +Z at it.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "engine/kits/match3/match3_board.h"
#include "engine/kits/match3/match3_config.h"
#include "engine/media/haptic_types.h"

namespace airside {
class GameObject;
class Material;
class Mesh;
class TextMesh;
}  // namespace airside

namespace airside::match3 {

class Match3SceneController : public Component {
 public:
  static constexpr const char* kLevelFolder = "Levels/";

  // ---- hooks, set by the host ----
  std::function<void()> onGoalsMet;
  std::function<void(BoardState)> onBoardLost;  // out of moves, out of time, or stuck
  std::function<void(HapticTypes)> onHaptic;
  std::function<bool()> canPlay;  // input and the clock run only while this holds (always when unset)

  GameConfiguration config = GameConfiguration::Defaults();
  int continueMovesAmount = 5;
  // The colour behind the board; the strip above the board wears it so that new tiles come in from behind.
  Color backgroundColor = Color::FromHex(0x1E2A3A);

  // The level "Levels/<number>", or null (logged with the file's name) when missing or unreadable.
  static std::shared_ptr<const LevelDescription> LoadLevelResource(int number);

  // Deals the level and builds it on screen; false when the board could not be dealt (logged).
  bool Play(const LevelDescription& level, uint64_t seed);
  // A second chance: fresh moves or time, and the board takes touches again.
  void Continue();

  const Board& board() const { return board_; }
  // A move (or a swap back, or a reshuffle) is being played back; touches wait.
  bool busy() const { return animating_; }
  // Goals met or lost, and told to the host.
  bool ended() const { return reported_; }
  vec3 CellWorldPosition(Pos p) const;
  std::optional<Pos> CellAtScreen(vec2 screenPoint) const;
  GameObject* TileAt(Pos p) const;
  std::optional<std::pair<Pos, Pos>> shownHint() const { return hint_; }
  std::optional<Pos> selected() const { return selected_; }
  int lastCombo() const { return lastCombo_; }
  int swapBacks() const { return swapBacks_; }
  // Whether every tile on screen stands where the board has one.
  bool InStepWithBoard() const;

  void Update() override;

 private:
  void Build();
  void Clear();
  GameObject* MakeTile(Pos p, const Tile& tile);
  void RefreshBlocker(Pos p);
  vec3 Local(Pos p) const;
  void TryMove(Pos a, Pos b);
  Routine PlayMove(Pos a, Pos b, MoveResult result);
  Routine PlaySwapBack(Pos a, Pos b);
  Routine PlayReshuffle();
  void Flash(Pos p, Booster booster);
  void ShowCombo(int combo);
  void HandleInput();
  void UpdateHint();
  void ClearHint();
  void Select(std::optional<Pos> p);
  void Haptic(HapticTypes type);
  void ReportEnd();
  bool Allowed() const { return !canPlay || canPlay(); }

  Board board_;
  std::array<Ref<GameObject>, Board::kMaxCells> tiles_{};
  std::array<Ref<GameObject>, Board::kMaxCells> ice_{};
  std::array<Ref<GameObject>, Board::kMaxCells> crates_{};
  Ref<GameObject> root_;
  Ref<GameObject> mask_;
  Ref<TextMesh> comboText_;
  std::vector<std::shared_ptr<Material>> tileMaterials_;
  std::shared_ptr<Material> white_, dark_, cellA_, cellB_, ice1_, ice2_, frost_, crate_, crateBand_, mask_material_;
  std::vector<std::shared_ptr<Mesh>> shapeMeshes_;
  std::shared_ptr<Mesh> blaster_, ring_, plate_, smallPlate_, plank_, dot_, frame_;
  bool animating_ = false;
  bool reported_ = false;
  bool pressed_ = false;
  bool dragged_ = false;
  Pos pressCell_{};
  vec2 pressPoint_{0};
  std::optional<Pos> selected_;
  std::optional<std::pair<Pos, Pos>> hint_;
  float idle_ = 0;
  uint64_t seed_ = 1;
  int lastCombo_ = 0;
  int swapBacks_ = 0;
};

}  // namespace airside::match3
