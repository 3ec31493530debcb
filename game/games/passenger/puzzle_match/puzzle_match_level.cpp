/*
 * Builds the row above the match-three board and then keeps it in step with that board every
 * frame. BuildHud creates the pieces and keeps references to the texts and stars that change;
 * LateUpdate calls the same text methods again and writes a text only when it differs. Moves,
 * time, goals and score are read from the board and never counted here. The board must already
 * have its level when BuildHud runs, because the goals decide which icons are laid out.
 */
#include "game/games/passenger/puzzle_match/puzzle_match_level.h"

#include <cmath>

#include "engine/kits/match3/match3_tile_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/games/common/prop_builder.h"

namespace airside::game {

namespace {

using match3::Board;
using match3::GoalType;

const Color kCaption = Color::FromHex(0xB8C4D6);
const Color kValue = Color::White();
const Color kDone = Color::FromHex(0x7CE38B);
const Color kStarLit = Color::FromHex(0xFFC83D);
const Color kStarOff = Color::FromHex(0x4A5568);
// The row's half width stays inside the screen's side margins at the narrowest supported screen.
constexpr float kHalfWidth = 4.6f;
// Distance of the outer columns from the centre: the limit sits at -3.55 and the score at +3.55.
// The outermost star is centred at 3.55 + 0.55 = 4.1, still inside kHalfWidth.
constexpr float kColumn = 3.55f;

// The material is unlit, so a piece shows exactly the colour it is given, whatever the scene's
// lights do.
GameObject* FlatPiece(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color, vec3 at,
                      vec3 scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  auto m = Material::Create(color, name);
  m->lit = false;
  r->SetMaterial(m);
  return go;
}

TextMesh* Text(const char* name, Transform* parent, const std::string& text, vec3 at, float size, Color color) {
  TextMesh* t = props::Label(name, parent, text, at, size, color);
  t->SetAnchor(TextMesh::Anchor::MiddleCenter);
  t->SetAlignment(TextMesh::Alignment::Center);
  return t;
}

}  // namespace

PuzzleMatchLevel* PuzzleMatchLevel::current() { return ComponentAs<PuzzleMatchLevel>(Level::current()); }

void PuzzleMatchLevel::BuildHud(float y) {
  // A rebuild removes the old row first. The lists are indexed by goal and by star number, so
  // entries left from an earlier board would put the new ones at the wrong index.
  if (hud) GameObject::Destroy(hud->gameObject());
  goalCounts_.clear();
  stars_.clear();
  starsOff_.clear();
  GameObject* row = GameObject::Create("Hud", transform());
  row->transform()->SetLocalPosition({0, y, -2});  // in front of the strip that hides incoming tiles
  hud = row->transform();
  Transform* t = row->transform();
  FlatPiece("Panel", t, match3::BarMesh({0.5f, 0.5f}), Color::FromHex(0x162033), {0, 0, 0.3f}, {2 * kHalfWidth, 2.3f, 1});
  const match3::Board& b = board->board();
  limitCaption_ = Text("LimitCaption", t, b.moveLimited() ? "MOVES" : "TIME", {-kColumn, 0.62f, 0}, 0.36f, kCaption);
  // "0:46" is wider than a move count: a smaller size keeps it inside the row.
  limitValue_ = Text("LimitValue", t, limitText(), {-kColumn, -0.22f, 0}, b.moveLimited() ? 0.95f : 0.72f, kValue);

  const auto& goals = b.level().goals;
  const auto& tiles = board->config.tiles;
  float spacing = 1.45f;
  // Centres the goals on x = 0: three goals stand at -1.45, 0 and 1.45, a single one at 0. With no
  // goals the loop does not run and x0 goes unused.
  float x0 = -spacing * float(goals.size() - 1) / 2;
  for (size_t i = 0; i < goals.size(); ++i) {
    vec3 at{x0 + spacing * float(i), 0.38f, 0};
    const match3::Goal& g = goals[i];
    // The cast turns a negative colour into a huge index, so one comparison guards both ends of
    // the tile list.
    if (g.type == GoalType::Collect && size_t(g.color) < tiles.size()) {
      FlatPiece("GoalIcon", t, match3::TileShapeMesh(tiles[size_t(g.color)].shape), tiles[size_t(g.color)].color, at,
                vec3(1.2f));
    } else if (g.type == GoalType::ClearIce) {
      FlatPiece("GoalIcon", t, match3::PlateMesh(0.4f), Color::FromHex(0xA8DEF5), at, vec3(1));
      GameObject* glint = FlatPiece("GoalGlint", t, match3::BarMesh({0.2f, 0.035f}), Color::White(),
                                    at + vec3(-0.08f, 0.08f, -0.02f), vec3(1));
      glint->transform()->SetLocalEulerAngles({0, 0, 45});
    } else {
      // A score goal reads as points, so it is never taken for the star-shaped tile.
      FlatPiece("GoalIcon", t, match3::PlateMesh(0.42f), Color::FromHex(0x2B3A55), at, vec3(1));
      Text("GoalPoints", t, "PTS", at - vec3(0, 0, 0.05f), 0.36f, kStarLit);
    }
    goalCounts_.push_back(Text("GoalCount", t, goalText(i), {at.x, -0.62f, 0}, 0.5f, kValue));
  }

  Text("ScoreCaption", t, "SCORE", {kColumn, 0.62f, 0}, 0.36f, kCaption);
  scoreValue_ = Text("ScoreValue", t, scoreText(), {kColumn, 0.02f, 0}, 0.62f, kValue);
  for (int s = 0; s < 3; ++s) {
    vec3 at{kColumn + 0.55f * float(s - 1), -0.68f, 0};
    auto star = match3::TileShapeMesh(match3::TileShape::Star);
    // Both stars share a spot, the lit one 0.01 nearer the camera so that it covers the grey one.
    // LateUpdate then only has to show or hide the lit star.
    starsOff_.push_back(FlatPiece("StarOff", t, star, kStarOff, at, vec3(0.55f)));
    stars_.push_back(FlatPiece("Star", t, star, kStarLit, at - vec3(0, 0, 0.01f), vec3(0.55f)));
  }
  // Sets the colours and hides unearned stars at once, so the new row is never drawn in its raw
  // state.
  LateUpdate();
}

std::string PuzzleMatchLevel::limitText() const {
  if (!board) return "";
  const Board& b = board->board();
  if (b.moveLimited()) return std::to_string(b.movesLeft());
  // Rounding up keeps the clock from reading 0:00 while time remains: 45.2 seconds give "0:46",
  // and 65 give "1:05".
  int seconds = int(std::ceil(b.timeLeft()));
  std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

std::string PuzzleMatchLevel::goalText(size_t goal) const {
  if (!board) return "";
  const Board& b = board->board();
  if (goal >= b.level().goals.size()) return "";
  int left = b.goalRemaining(goal);
  // LateUpdate compares against this exact word to pick the finished colour, so both places must
  // change together.
  return left == 0 ? "Done" : std::to_string(left);
}

std::string PuzzleMatchLevel::scoreText() const { return board ? std::to_string(board->board().score()) : ""; }

int PuzzleMatchLevel::starsLit() const { return board ? board->board().stars() : 0; }

void PuzzleMatchLevel::LateUpdate() {
  if (!board || !hud) return;
  if (limitValue_) {
    std::string text = limitText();
    if (limitValue_->text() != text) limitValue_->SetText(text);
    const Board& b = board->board();
    // Worked out afresh each frame, so the warning colour goes away again once the count rises
    // above 3 moves or 10 seconds.
    bool low = b.moveLimited() ? b.movesLeft() <= 3 : b.timeLeft() <= 10;
    limitValue_->color = low ? Color::FromHex(0xFF6B6B) : kValue;
  }
  for (size_t i = 0; i < goalCounts_.size(); ++i)
    if (TextMesh* t = goalCounts_[i].Get()) {
      std::string text = goalText(i);
      if (t->text() != text) t->SetText(text);
      t->color = text == "Done" ? kDone : kValue;
    }
  if (scoreValue_ && scoreValue_->text() != scoreText()) scoreValue_->SetText(scoreText());
  int lit = starsLit();
  // With two stars earned, stars 0 and 1 are shown and star 2 is hidden, which uncovers its grey
  // twin.
  for (int s = 0; s < int(stars_.size()); ++s)
    if (GameObject* star = stars_[size_t(s)].Get()) star->SetActive(s < lit);
}

}  // namespace airside::game
