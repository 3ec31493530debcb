/*
 * Shows a match-3 board as scene objects and turns pointer input into swaps on it. Play loads
 * board_ and builds the objects; Update then runs the clock, reports the end, reads input and
 * offers hints. A swap is resolved by board_ in one call, and the coroutine PlayMove replays the
 * returned steps with tweens while animating_ holds back new moves, hints and the end report. The
 * arrays tiles_, ice_ and crates_, indexed by Slot, hold the object shown in each cell and have to
 * follow board_ through every step.
 */
#include "engine/kits/match3/match3_scene_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/kits/match3/match3_search.h"
#include "engine/kits/match3/match3_tile_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace airside::match3 {

namespace {

constexpr const char* kHintTween = "match3_hint";
// How far (in cells) the finger travels before a press becomes a drag onto the neighbour.
constexpr float kDragCells = 0.4f;
// A smaller z is nearer the viewer: plates at 0.3, tiles at 0, ice at -0.1, flashes at -0.3 and
// the mask at -1, in front of tiles waiting above the board.
constexpr float kTileZ = 0;
// Ice lies frosted over its cell, in front of the tile, so the tile still reads through it.
constexpr float kIceZ = -0.1f;
constexpr float kPlateZ = 0.3f;
constexpr float kFlashZ = -0.3f;
constexpr float kMaskZ = -1;

std::shared_ptr<Material> Flat(Color c, const char* name) {
  auto m = Material::Create(c, name);
  m->lit = false;
  return m;
}

// Position and scale are relative to the parent, so the marks put on a tile move and shrink along
// with it.
GameObject* Piece(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, vec3 at, vec3 scale = vec3(1)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
  return go;
}

// A cell's place in the per-cell object arrays.
size_t Slot(Pos p) { return size_t(p.y * Board::kMaxSide + p.x); }

// Called when a tween completes, by which time the object may have gone with its board; null is
// then ignored.
void DestroyLater(GameObject* go) {
  if (go) GameObject::Destroy(go);
}

}  // namespace

// Exists is asked with the extension and Load without it. A missing file and an unreadable one are
// logged differently, but both give the caller null.
std::shared_ptr<const LevelDescription> Match3SceneController::LoadLevelResource(int number) {
  std::string path = kLevelFolder + std::to_string(number);
  if (!Resources::Exists(path + ".json")) {
    Log::Error("Board level \"" + path + ".json\" is missing");
    return nullptr;
  }
  auto level = Resources::Load<LevelDescription>(path);
  if (!level) Log::Error("Board level \"" + path + ".json\" could not be read");
  return level;
}

// The board has to be loaded before Build, which takes the size and the cells from it. Build runs
// even after a failed deal, and the caller learns of the failure from the result alone. The seed
// is kept for Continue, which may need to deal the level again.
bool Match3SceneController::Play(const LevelDescription& level, uint64_t seed) {
  seed_ = seed;
  Clear();
  reported_ = false;
  lastCombo_ = 0;
  bool dealt = board_.Load(level, seed, config.boosters);
  if (!dealt) Log::Error("The board could not be dealt without a line and with a move in its bounded tries");
  Build();
  return dealt;
}

void Match3SceneController::Continue() {
  if (board_.state() == BoardState::Stuck) {
    // No move was left and none could be shuffled in: deal the level afresh with the granted moves or time,
    // rather than reopen a board nobody can play.
    Log::Error("The board had no move left to continue with: dealing it afresh");
    // The level's own kind of limit is replaced by the granted amount, held to at least 1 so that
    // it stays above 0 as Validate demands.
    LevelDescription level = board_.level();
    if (level.moves > 0) level.moves = std::max(1, continueMovesAmount);
    else level.seconds = std::max(1.f, config.extraSecondsAfterContinue);
    // Play stores the seed it is given, so each fresh deal moves on by one from the last.
    Play(level, seed_ + 1);
    return;
  }
  board_.Continue(continueMovesAmount, config.extraSecondsAfterContinue);
  // reported_ is cleared only when play has really resumed; otherwise Update would report the same
  // end a second time.
  if (board_.playing()) {
    reported_ = false;
    idle_ = 0;
    Log::Info(board_.moveLimited() ? "Board reopened with " + std::to_string(board_.movesLeft()) + " moves"
                                   : "Board reopened with " + std::to_string(int(board_.timeLeft())) + " seconds");
  }
  // A reshuffle on reopening changes the tiles: show the board as it is now.
  Clear();
  Build();
}

// Centres the board on this object's origin, with row 0 at the top. On a 7 x 7 board cell (0, 0)
// lies at (-3, 3) and cell (3, 3) at (0, 0).
vec3 Match3SceneController::Local(Pos p) const {
  return {float(p.x) - float(board_.width() - 1) / 2, float(board_.height() - 1) / 2 - float(p.y), kTileZ};
}

vec3 Match3SceneController::CellWorldPosition(Pos p) const { return transform()->TransformPoint(Local(p)); }

std::optional<Pos> Match3SceneController::CellAtScreen(vec2 screen) const {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
  vec3 local = transform()->InverseTransformPoint(world);
  // The inverse of Local, where a cell reaches half a unit either side of its centre: on a board 7
  // wide, x from -3.5 up to -2.5 is column 0. Rounding down matters left of the board, where a
  // plain cast would turn -0.2 into column 0.
  int x = int(std::floor(local.x + float(board_.width()) / 2));
  int y = int(std::floor(float(board_.height()) / 2 - local.y));
  Pos p{x, y};
  if (!board_.Inside(p) || !board_.at(p).open) return std::nullopt;
  return p;
}

GameObject* Match3SceneController::TileAt(Pos p) const {
  return board_.Inside(p) ? tiles_[Slot(p)].Get() : nullptr;
}

// The hint goes first because it finds its tiles through tiles_. Tiles, ice and crates are
// children of root_ and go with it, so the arrays only need emptying.
void Match3SceneController::Clear() {
  ClearHint();
  if (root_) GameObject::Destroy(root_.Get());
  root_ = {};
  tiles_ = {};
  ice_ = {};
  crates_ = {};
  selected_.reset();
  pressed_ = false;
  animating_ = false;
}

void Match3SceneController::Build() {
  // Meshes and fixed materials are made once and kept for later boards. The shapes are pushed in
  // the order of TileShape, because MakeTile uses the enum value as the index.
  if (shapeMeshes_.empty()) {
    for (TileShape s : {TileShape::Circle, TileShape::Square, TileShape::Triangle, TileShape::Diamond,
                        TileShape::Hexagon, TileShape::Star})
      shapeMeshes_.push_back(TileShapeMesh(s));
    blaster_ = BlasterMarkMesh();
    ring_ = RingMarkMesh();
    plate_ = PlateMesh(0.48f);
    smallPlate_ = PlateMesh(0.43f);
    plank_ = BarMesh({0.4f, 0.07f});
    frame_ = BarMesh({0.5f, 0.5f});
    dot_ = TileShapeMesh(TileShape::Circle);
    white_ = Flat(Color::White(), "Match3Mark");
    dark_ = Flat(Color::FromHex(0x232634), "Match3ColorBomb");
    cellA_ = Flat(Color(1, 1, 1, 1), "Match3CellA");
    cellB_ = Flat(Color(1, 1, 1, 1), "Match3CellB");
    ice1_ = Flat(Color(0.82f, 0.95f, 1.0f, 0.42f), "Match3Ice");
    ice2_ = Flat(Color(0.66f, 0.88f, 1.0f, 0.55f), "Match3DoubleIce");
    frost_ = Flat(Color(1, 1, 1, 0.75f), "Match3Frost");
    crate_ = Flat(Color::FromHex(0xB07A45), "Match3Crate");
    crateBand_ = Flat(Color::FromHex(0x6B4526), "Match3CrateBand");
    mask_material_ = Flat(backgroundColor, "Match3Mask");
  }
  // Tile materials are made anew for each board, so changes in config show. The list is filled up
  // with white to six, since MakeTile indexes 0 to 5 and a colour bomb uses all six.
  tileMaterials_.clear();
  for (const TileLook& look : config.tiles) tileMaterials_.push_back(Flat(look.color, "Match3Tile"));
  while (tileMaterials_.size() < 6) tileMaterials_.push_back(Flat(Color::White(), "Match3Tile"));
  // Cells a shade off the background, in a checker, so the board reads as one piece.
  Color bg = backgroundColor;
  cellA_->color = Color::Lerp(bg, Color::FromHex(0x0C1220), 0.45f);
  cellB_->color = Color::Lerp(bg, Color::FromHex(0x0C1220), 0.3f);
  mask_material_->color = bg;

  GameObject* root = GameObject::Create("Board", transform());
  root_ = root;
  Transform* t = root->transform();
  // The strip starts at the frame's top edge, so incoming tiles show only once they are on the board.
  GameObject* mask = Piece("Mask", t, frame_, mask_material_, {0, float(board_.height()) / 2 + 0.15f + 6, kMaskZ},
                           {30, 12, 1});
  mask_ = mask;
  // The board's outline behind its cells, one unit square scaled to the board plus a rim.
  Piece("Frame", t, frame_, dark_, {0, 0, kPlateZ + 0.05f},
        {float(board_.width()) + 0.3f, float(board_.height()) + 0.3f, 1});
  // Every cell plate in one mesh: a board of 81 cells is one draw.
  std::vector<PlateAt> plates;
  for (int y = 0; y < board_.height(); ++y)
    for (int x = 0; x < board_.width(); ++x)
      if (board_.at({x, y}).open) {
        vec3 at = Local({x, y});
        // The checker shade goes into the mesh cell by cell, because the whole mesh is drawn with
        // a single white material.
        Color c = (x + y) % 2 ? cellA_->color : cellB_->color;
        plates.push_back({{at.x, at.y}, {c.r, c.g, c.b, 1}});
      }
  Piece("Cells", t, PlatesMesh(plates, 0.48f), white_, {0, 0, kPlateZ});
  for (int y = 0; y < board_.height(); ++y)
    for (int x = 0; x < board_.width(); ++x) {
      Pos p{x, y};
      if (!board_.at(p).open) continue;
      // Blockers are drawn for each open cell, while a tile is made only where the board has one,
      // so a slot without a tile stays empty.
      RefreshBlocker(p);
      if (!board_.at(p).tile.empty()) tiles_[Slot({x, y})] = MakeTile(p, board_.at(p).tile);
    }
  // The combo label is built hidden and waits for ShowCombo; its dark backing is a child, so it
  // pops and hides together with the text.
  auto* comboObject = GameObject::Create("Combo", t);
  comboObject->transform()->SetLocalPosition({0, 0, kFlashZ - 0.1f});
  comboText_ = comboObject->AddComponent<TextMesh>();
  comboText_->SetSize(0.9f);
  comboText_->SetAnchor(TextMesh::Anchor::MiddleCenter);
  comboText_->color = Color::FromHex(0xFFE066);
  Piece("Back", comboObject->transform(), frame_, dark_, {0, 0, 0.05f}, {5.2f, 1.3f, 1});
  comboObject->SetActive(false);
}

// Makes the object but does not enter it in tiles_; the caller does that. The name carries the
// cell where the tile was made and is not changed when the tile later falls or swaps.
GameObject* Match3SceneController::MakeTile(Pos p, const Tile& tile) {
  Transform* parent = root_ ? root_->transform() : transform();
  GameObject* go;
  if (tile.booster == Booster::ColorBomb) {
    go = Piece("ColorBomb", parent, dot_, dark_, Local(p), vec3(1.05f));
    // Six dots of the six tiles: it takes any colour.
    for (int i = 0; i < 6; ++i) {
      // The dots stand 60 degrees apart on a circle of 0.2: the first at (0.2, 0), the fourth
      // opposite it at (-0.2, 0).
      float a = float(i) * 3.14159265f / 3;
      Piece("Dot", go->transform(), dot_, tileMaterials_[size_t(i)],
            {0.2f * std::cos(a), 0.2f * std::sin(a), -0.02f}, vec3(0.25f));
    }
  } else {
    // The clamp keeps the index inside the six materials. A colour beyond the configured tiles
    // still gets a shape, the circle.
    int color = std::clamp(int(tile.color), 0, 5);
    const TileShape shape = size_t(color) < config.tiles.size() ? config.tiles[size_t(color)].shape : TileShape::Circle;
    go = Piece("Tile", parent, shapeMeshes_[size_t(shape)], tileMaterials_[size_t(color)], Local(p));
    if (tile.booster == Booster::RowBlaster || tile.booster == Booster::ColumnBlaster) {
      GameObject* mark = Piece("Blaster", go->transform(), blaster_, white_, {0, 0, -0.03f});
      // Both blasters share one mark, which is turned a quarter for the column.
      if (tile.booster == Booster::ColumnBlaster) mark->transform()->SetLocalEulerAngles({0, 0, 90});
    } else if (tile.booster == Booster::AreaBomb) {
      Piece("Bomb", go->transform(), ring_, white_, {0, 0, -0.03f});
    }
  }
  go->name += "_" + std::to_string(p.x) + "_" + std::to_string(p.y);
  return go;
}

// Throws away what the cell shows and rebuilds it from the cell's present counts, so the same call
// serves the first build and every later hit. A count of 0 leaves the slot empty. It needs root_,
// the parent of the new pieces.
void Match3SceneController::RefreshBlocker(Pos p) {
  size_t i = Slot(p);
  const Cell& c = board_.at(p);
  if (ice_[i]) GameObject::Destroy(ice_[i].Get());
  if (crates_[i]) GameObject::Destroy(crates_[i].Get());
  ice_[i] = {};
  crates_[i] = {};
  Transform* parent = root_->transform();
  vec3 at = Local(p);
  if (c.ice > 0) {
    GameObject* ice = Piece(c.ice > 1 ? "DoubleIce" : "Ice", parent, plate_, c.ice > 1 ? ice2_ : ice1_,
                            {at.x, at.y, kIceZ});
    // Glints across the ice: one for a layer, two for a double layer.
    for (int k = 0; k < c.ice; ++k) {
      // The first glint sits at x -0.18, the second of a double layer at 0.02.
      GameObject* glint = Piece("Glint", ice->transform(), plank_, frost_, {-0.18f + 0.2f * float(k), 0.18f, -0.01f},
                                {0.45f, 0.5f, 1});
      glint->transform()->SetLocalEulerAngles({0, 0, 45});
    }
    ice_[i] = ice;
  }
  if (c.crate > 0) {
    GameObject* crate = Piece(c.crate > 1 ? "DoubleCrate" : "Crate", parent, smallPlate_, crate_, at);
    for (float angle : {45.f, -45.f}) {
      GameObject* plank = Piece("Plank", crate->transform(), plank_, crateBand_, {0, 0, -0.02f});
      plank->transform()->SetLocalEulerAngles({0, 0, angle});
    }
    if (c.crate > 1)
      for (float y : {0.3f, -0.3f}) Piece("Band", crate->transform(), plank_, crateBand_, {0, y, -0.03f}, {1.1f, 0.6f, 1});
    crates_[i] = crate;
  }
}

// Compares only whether a tile is present in each cell, not its colour or booster.
bool Match3SceneController::InStepWithBoard() const {
  for (int y = 0; y < board_.height(); ++y)
    for (int x = 0; x < board_.width(); ++x) {
      bool shown = bool(tiles_[Slot({x, y})]);
      if (shown != (board_.at({x, y}).holdsTiles() && !board_.at({x, y}).tile.empty())) return false;
    }
  return true;
}

void Match3SceneController::Haptic(HapticTypes type) {
  if (onHaptic) onHaptic(type);
}

void Match3SceneController::Update() {
  if (!root_) return;
  bool allowed = Allowed();
  // The clock runs on while tiles are moving, but the end is held back until they have settled.
  // Time advances before the report, so a limit reached in this frame can be reported in it.
  if (allowed && board_.playing() && !board_.moveLimited()) board_.AdvanceTime(Time::deltaTime());
  if (!animating_) ReportEnd();
  if (!allowed || reported_ || !board_.playing()) {
    // Forgetting the press keeps a finger held down through a pause or the end of the board from
    // turning into a drag afterwards.
    pressed_ = false;
    return;
  }
  HandleInput();
  UpdateHint();
}

// A press ends in one of three ways: as the second tap of a swap, as a drag onto a neighbour, or
// as a tap that picks or drops a tile. pressed_ marks a press that began on a usable tile, and
// dragged_ one that has already been spent on a move.
void Match3SceneController::HandleInput() {
  vec2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    // The interface over the board (buttons, panels) takes its own touches.
    if (ui::EventSystem::IsPointerOverGameObject()) return;
    idle_ = 0;
    ClearHint();
    std::optional<Pos> cell = CellAtScreen(mouse);
    // A press beside the tiles or during an animation drops the selection and leaves pressed_
    // unset, so its release does nothing.
    if (animating_ || !cell || !board_.at(*cell).holdsTiles() || board_.at(*cell).tile.empty()) {
      Select(std::nullopt);
      return;
    }
    Haptic(HapticTypes::MediumImpact);
    // Only a direct neighbour has a distance of 1; a diagonal one has 2 and starts a new press
    // instead.
    if (selected_ && std::abs(selected_->x - cell->x) + std::abs(selected_->y - cell->y) == 1) {
      // The second of two taps: swap with the tile picked first.
      Pos first = *selected_;
      Select(std::nullopt);
      // Marking the press as already dragged keeps its release from picking the tile again and the
      // code below from starting a second move.
      pressed_ = true;
      dragged_ = true;
      TryMove(first, *cell);
      return;
    }
    pressed_ = true;
    dragged_ = false;
    pressCell_ = *cell;
    pressPoint_ = mouse;
    if (GameObject* tile = TileAt(*cell)) tile->transform()->SetLocalScale(vec3(1.12f));
  }
  if (pressed_ && !dragged_ && Input::GetMouseButton(0)) {
    Camera* camera = Camera::main();
    // The distance between two neighbouring cell centres on screen gives the cell size, so the
    // drag threshold follows the zoom: with cells of 100 pixels a drag starts beyond 40. The
    // neighbour may lie off the board, since Local is plain arithmetic. Without a camera both
    // points coincide and the size falls back to 1 pixel.
    vec2 origin = camera ? vec2(camera->WorldToScreenPoint(CellWorldPosition(pressCell_))) : pressPoint_;
    vec2 right = camera ? vec2(camera->WorldToScreenPoint(CellWorldPosition({pressCell_.x + 1, pressCell_.y}))) : origin;
    float cellPixels = std::max(1.f, glm::length(right - origin));
    vec2 d = mouse - pressPoint_;
    if (glm::length(d) > kDragCells * cellPixels) {
      // The longer axis decides the direction, and an exact diagonal counts as vertical.
      Pos to = std::abs(d.x) > std::abs(d.y) ? Pos{pressCell_.x + (d.x > 0 ? 1 : -1), pressCell_.y}
                                             : Pos{pressCell_.x, pressCell_.y + (d.y > 0 ? -1 : 1)};  // screen y is up
      dragged_ = true;
      if (GameObject* tile = TileAt(pressCell_)) tile->transform()->SetLocalScale(vec3(1));
      Select(std::nullopt);
      TryMove(pressCell_, to);
    }
  }
  if (Input::GetMouseButtonUp(0) && pressed_) {
    Haptic(HapticTypes::LightImpact);
    if (!dragged_) {
      // The press enlarged this tile without selecting it, so the size is restored before Select
      // decides. Tapping the selected tile again drops it.
      if (GameObject* tile = TileAt(pressCell_)) tile->transform()->SetLocalScale(vec3(1));
      Select(selected_ && *selected_ == pressCell_ ? std::nullopt : std::optional<Pos>(pressCell_));
    }
    pressed_ = false;
  }
}

// The old tile is found by its cell, not by its object, so a selection has to be dropped before
// tiles move; HandleInput does so ahead of each TryMove.
void Match3SceneController::Select(std::optional<Pos> p) {
  if (selected_)
    if (GameObject* old = TileAt(*selected_)) old->transform()->SetLocalScale(vec3(1));
  selected_ = p;
  if (selected_)
    if (GameObject* tile = TileAt(*selected_)) tile->transform()->SetLocalScale(vec3(1.18f));
}

// Here b may lie outside the board, after a drag over the edge, and is checked before it is used.
// A swap that makes nothing is shown going there and back, but only if b holds a tile; towards a
// hole or a crate nothing moves.
void Match3SceneController::TryMove(Pos a, Pos b) {
  idle_ = 0;
  ClearHint();
  if (!board_.Inside(b) || animating_) return;
  if (board_.IsValidSwap(a, b)) {
    // The board has finished the whole move when this returns, and may already be won or lost,
    // while the screen still shows the old tiles.
    MoveResult result = board_.Swap(a, b);
    animating_ = true;
    StartCoroutine(PlayMove(a, b, std::move(result)));
    return;
  }
  const Cell& cb = board_.at(b);
  if (cb.holdsTiles() && !cb.tile.empty()) {
    ++swapBacks_;
    animating_ = true;
    StartCoroutine(PlaySwapBack(a, b));
  }
}

// The board has not changed, so tiles_ is left alone and the tiles return to their own cells. At
// 0.16 seconds a swap, input is blocked for 0.32.
Routine Match3SceneController::PlaySwapBack(Pos a, Pos b) {
  GameObject* ta = TileAt(a);
  GameObject* tb = TileAt(b);
  float t = config.swapSeconds;
  if (ta) Tweens::LocalMove(ta->transform(), Local(b), t).SetEase(Ease::InOutQuad);
  if (tb) Tweens::LocalMove(tb->transform(), Local(a), t).SetEase(Ease::InOutQuad);
  co_await WaitForSeconds{t};
  if (ta) Tweens::LocalMove(ta->transform(), Local(a), t).SetEase(Ease::InOutQuad);
  if (tb) Tweens::LocalMove(tb->transform(), Local(b), t).SetEase(Ease::InOutQuad);
  co_await WaitForSeconds{t};
  animating_ = false;
}

void Match3SceneController::Flash(Pos p, Booster booster) {
  vec3 at = Local(p);
  vec3 scale{1, 1, 1};
  vec3 centre{at.x, at.y, kFlashZ};
  switch (booster) {
    case Booster::RowBlaster:
      // The board is centred on its origin, so a strip at x 0 with the board's width covers the
      // row from end to end; the column case does the same with y. An area radius of 1 gives a
      // square of 3 cells.
      centre.x = 0;
      scale = {float(board_.width()), 0.5f, 1};
      break;
    case Booster::ColumnBlaster:
      centre.y = 0;
      scale = {0.5f, float(board_.height()), 1};
      break;
    case Booster::AreaBomb: scale = vec3(float(2 * config.boosters.areaRadius + 1)); break;
    default: scale = vec3(1.6f); break;
  }
  scale.z = 1;
  GameObject* flash = Piece("Flash", root_->transform(), plate_, white_, centre, scale);
  Ref<GameObject> ref(flash);
  Tweens::Scale(flash->transform(), vec3(scale.x * 0.1f, scale.y * 0.1f, 1), 0.3f)
      .SetEase(Ease::InQuad)
      .OnComplete([ref] { DestroyLater(ref.Get()); });
}

void Match3SceneController::ShowCombo(int combo) {
  if (!comboText_ || combo < 1) return;
  GameObject* go = comboText_->gameObject();
  // The count starts with the second step: index 1 shows "Combo x2", and the first step shows
  // nothing.
  comboText_->SetText("Combo x" + std::to_string(combo + 1));
  go->SetActive(true);
  // Stops a pop still running from the step before, so that two tweens do not drive the same
  // scale.
  Tweens::Kill(go->transform());
  go->transform()->SetLocalScale(vec3(0.6f));
  Ref<GameObject> ref(go);
  Tweens::Scale(go->transform(), vec3(1), 0.25f).SetEase(Ease::OutBack).OnComplete([ref] {
    if (ref) Tweens::DelayedCall(0.5f, [ref] {
      if (ref) ref->SetActive(false);
    });
  });
}

// Each step plays in a fixed order: clear and hit, wait, create boosters, drop the tiles that
// fall, bring in new ones, wait for the slowest. tiles_ is updated along the way, because each
// part looks up its objects by the cells the part before it left behind.
Routine Match3SceneController::PlayMove(Pos a, Pos b, MoveResult result) {
  size_t ia = Slot(a), ib = Slot(b);
  const float swap = config.swapSeconds;
  if (GameObject* ta = tiles_[ia].Get()) Tweens::LocalMove(ta->transform(), Local(b), swap).SetEase(Ease::InOutQuad);
  if (GameObject* tb = tiles_[ib].Get()) Tweens::LocalMove(tb->transform(), Local(a), swap).SetEase(Ease::InOutQuad);
  // The entries change places along with the tiles, since the steps name cells as they are after
  // the swap.
  std::swap(tiles_[ia], tiles_[ib]);
  co_await WaitForSeconds{swap};
  int index = 0;
  for (const Step& step : result.steps) {
    if (!step.cleared.empty()) Haptic(HapticTypes::HeavyImpact);
    if (index > 0) ShowCombo(index);
    for (auto& [p, booster] : step.fired) Flash(p, booster);
    for (Pos p : step.cleared) {
      size_t i = Slot(p);
      GameObject* tile = tiles_[i].Get();
      // The slot is freed at once while the old object shrinks on its own, so a created, falling
      // or new tile can take the cell.
      tiles_[i] = {};
      if (!tile) continue;
      Ref<GameObject> ref(tile);
      Tweens::Scale(tile->transform(), vec3(0.05f), config.clearSeconds).SetEase(Ease::InBack).OnComplete([ref] {
        DestroyLater(ref.Get());
      });
    }
    for (Pos p : step.iceBroken) RefreshBlocker(p);
    for (Pos p : step.cratesHit) {
      RefreshBlocker(p);
      // Only a crate with a hit left still has an object here after the refresh, and it gets a
      // shake.
      if (GameObject* crate = crates_[Slot(p)].Get())
        Tweens::PunchScale(crate->transform(), vec3(0.15f), 0.2f);
    }
    co_await WaitForSeconds{config.clearSeconds};
    // Created boosters enter tiles_ before the falls are played, so they can fall in this same
    // step.
    for (auto& [p, tile] : step.created) {
      GameObject* made = MakeTile(p, tile);
      tiles_[Slot(p)] = made;
      made->transform()->SetLocalScale(vec3(0.2f));
      Tweens::Scale(made->transform(), vec3(1), 0.2f).SetEase(Ease::OutBack);
    }
    float longest = 0;
    // The order of the falls matters: a slot has to be vacated before another tile moves in. In
    // one column 4 to 5 goes before 3 to 4; the other way round, the tile in row 4 would be
    // overwritten and lost.
    for (const Fall& f : step.falls) {
      GameObject* tile = tiles_[Slot(f.from)].Get();
      tiles_[Slot(f.to)] = tile;
      tiles_[Slot(f.from)] = {};
      if (!tile) continue;
      // The time grows with the distance: 3 cells at 14 a second take about 0.21 seconds, plus
      // 0.05.
      float seconds = float(f.to.y - f.from.y) / config.fallCellsPerSecond + 0.05f;
      longest = std::max(longest, seconds);
      Tweens::LocalMove(tile->transform(), Local(f.to), seconds).SetEase(Ease::InQuad);
    }
    int incoming[Board::kMaxSide] = {};
    // Two new tiles for rows 0 and 1 of a column both start two cells higher, at rows -2 and -1,
    // and keep their spacing on the way down.
    for (const Spawn& s : step.spawns) ++incoming[s.to.x];
    for (const Spawn& s : step.spawns) {
      GameObject* tile = MakeTile(s.to, s.tile);
      tiles_[Slot(s.to)] = tile;
      // Every new tile of a column drops the same distance, so they come in as one stack.
      float drop = float(incoming[s.to.x]);
      tile->transform()->SetLocalPosition(Local(s.to) + vec3(0, drop, 0));
      float seconds = drop / config.fallCellsPerSecond + 0.05f;
      longest = std::max(longest, seconds);
      Tweens::LocalMove(tile->transform(), Local(s.to), seconds).SetEase(Ease::InQuad);
    }
    co_await WaitForSeconds{longest + 0.04f};
    ++index;
  }
  lastCombo_ = result.combo;
  if (result.reshuffled) co_await PlayReshuffle();
  // Checked after any reshuffle, when the screen should match the board's final state. A mismatch
  // costs a rebuild instead of leaving cells that do not answer to what is shown.
  if (!InStepWithBoard()) {
    Log::Error("The board on screen went out of step with the board: rebuilt");
    Clear();
    Build();
  }
  // This has to come before ReportEnd, which does nothing while animating_ is set.
  animating_ = false;
  ReportEnd();
}

Routine Match3SceneController::PlayReshuffle() {
  // No move was left: the tiles shrink away and come back in their new places.
  for (auto& t : tiles_)
    if (GameObject* tile = t.Get()) Tweens::Scale(tile->transform(), vec3(0.05f), 0.3f).SetEase(Ease::InBack);
  // Slightly longer than the 0.3 second tween, so the old tiles have shrunk before they are
  // destroyed. The new ones are then read from board_, which already holds the new arrangement.
  co_await WaitForSeconds{0.35f};
  for (auto& t : tiles_)
    if (t) GameObject::Destroy(t.Get());
  tiles_ = {};
  for (int y = 0; y < board_.height(); ++y)
    for (int x = 0; x < board_.width(); ++x)
      if (board_.at({x, y}).holdsTiles() && !board_.at({x, y}).tile.empty()) {
        GameObject* tile = MakeTile({x, y}, board_.at({x, y}).tile);
        tiles_[Slot({x, y})] = tile;
        tile->transform()->SetLocalScale(vec3(0.05f));
        Tweens::Scale(tile->transform(), vec3(1), 0.3f).SetEase(Ease::OutBack);
      }
  co_await WaitForSeconds{0.35f};
}

void Match3SceneController::UpdateHint() {
  // Idle time does not grow during an animation, and a hint already showing stops the search for
  // another.
  if (animating_ || hint_) return;
  idle_ += Time::deltaTime();
  if (idle_ < config.hintAfterSeconds) return;
  std::optional<ScoredMove> best = BestMove(board_);
  if (!best) return;
  hint_ = std::pair{best->a, best->b};
  for (Pos p : {best->a, best->b})
    if (GameObject* tile = TileAt(p))
      Tweens::Scale(tile->transform(), vec3(1.15f), 0.4f).SetLoops(-1, LoopType::Yoyo).SetId(kHintTween);
}

// The tweens are stopped before the scale is reset, or they would go on changing it. The tiles are
// found by cell, so this has to run before they move, as TryMove and Clear make sure.
void Match3SceneController::ClearHint() {
  if (!hint_) return;
  Tweens::Kill(kHintTween);
  for (Pos p : {hint_->first, hint_->second})
    if (GameObject* tile = TileAt(p)) tile->transform()->SetLocalScale(vec3(1));
  hint_.reset();
}

void Match3SceneController::ReportEnd() {
  if (reported_ || animating_) return;
  BoardState s = board_.state();
  if (s == BoardState::Playing) return;
  // Set before the callbacks, because one of them may call Play or Continue, which clear it;
  // setting it afterwards would silence the end of the reopened board.
  reported_ = true;
  ClearHint();
  Select(std::nullopt);
  if (s == BoardState::Won) {
    if (onGoalsMet) onGoalsMet();
  } else if (onBoardLost) {
    onBoardLost(s);
  }
}

}  // namespace airside::match3
