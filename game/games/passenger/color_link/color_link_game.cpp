/*
 * Takes one round from the opening view to the panel view and on to the wiring board by switching
 * virtual cameras on. SpawnLevel picks a board and leaves it locked, and the first press outside
 * the UI starts play. The last bolt reported to AddBoltAmount plays the cover's paused tween,
 * whose completion calls MoveCameraToColorLink, and that unlocks the board. controllerIndex is the
 * state they share: Board() resolves it, and its callers cope with null.
 */
#include "game/games/passenger/color_link/color_link_game.h"

#include "engine/camera/camera.h"
#include "game/core/change_to_level_color.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/games/common/fx_replay.h"
#include "game/games/passenger/color_link/color_link_controller.h"

namespace airside::game {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

ColorLinkGame* ColorLinkGame::current() { return ComponentAs<ColorLinkGame>(SubGame::current()); }

// The thresholds must ascend, because the first one above the level decides. With 2, 4, 7, level 3
// fails 3 < 2, passes 3 < 4 and gets board 1; level 7 passes none and gets board 3.
int ColorLinkGame::BoardIndexFor(int a, const std::array<int, 3>& t) {
  if (a < t[0]) return 0;
  if (a < t[1]) return 1;
  if (a < t[2]) return 2;
  return 3;
}

void ColorLinkGame::Awake() {
  SubGame::Awake();
  if (Camera* main = Camera::main()) cameraBrain = main->GetComponent<CameraBrain>();
}

void ColorLinkGame::SetCameraBlendDuration(float duration) {
  if (cameraBrain) cameraBrain->defaultBlendTime = duration;
}

// Null for an index outside the list as well as for an empty reference, so a list shorter than the
// indexes BoardIndexFor can return is not read past its end.
ColorLinkController* ColorLinkGame::Board() const {
  if (controllerIndex < 0 || controllerIndex >= int(colorLinkControllers.size())) return nullptr;
  return colorLinkControllers[size_t(controllerIndex)].Get();
}

void ColorLinkGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  // The panel belongs to the sub-game, woken before this level's palette was known: paint it now.
  if (panelObject)
    for (auto* paint : panelObject->GetComponentsInChildren<Mirel::Runtime::ChangeToLevelColor>()) paint->ChangeColor();
  HideTutorialA();
  HideTutorialB();
  // With a zero blend the view cuts back when the two cameras below go off, instead of gliding
  // there.
  SetCameraBlendDuration(0);
  if (panelCamera) panelCamera->gameObject()->SetActive(false);
  if (colorLinkCamera) colorLinkCamera->gameObject()->SetActive(false);
  // The flag keeps a second SpawnLevel on the same cameras from pushing them back another 1.2.
  if (context.tallScreen && !steppedBack_) {
    // Tall screens are narrower: the panel and board views step back so the bolts keep clear of the edges.
    steppedBack_ = true;
    for (VirtualCamera* cam : {panelCamera.Get(), colorLinkCamera.Get()})
      if (cam) cam->transform()->SetPosition(cam->transform()->position() - vec3(0, 0, kTallScreenStepBack));
    // zDistance is set up as the distance from board camera to board, so it must grow with the
    // step: 6.85 becomes 8.05. Boards not in use now are adjusted too, since a later level may
    // pick them.
    for (auto& board : colorLinkControllers)
      if (board) board->zDistance += kTallScreenStepBack;
  }
  controllerIndex = BoardIndexFor(context.OwnLevel(), difficultyThreshold);
  for (size_t i = 0; i < colorLinkControllers.size(); ++i)
    if (colorLinkControllers[i]) colorLinkControllers[i]->gameObject()->SetActive(int(i) == controllerIndex);
  ColorLinkController* board = Board();
  if (!board) {
    airside::Log::Error("Color link has no board " + std::to_string(controllerIndex) + ": nothing to play");
    return;
  }
  board->GenerateLevel();
  // Stays locked until MoveCameraToColorLink, so no plug can be picked up while the cover is on.
  board->isLocked = true;
}

void ColorLinkGame::Update() {
  SubGame::Update();
  if (!Input::GetMouseButtonDown(0)) return;
  // The start button already puts the level in play, so the first touch on the scene itself is what
  // brings the panel up.
  if (!isStarted) {
    // Once play has started this test is skipped, so a press on the UI also dismisses the hints
    // below.
    if (ui::EventSystem::IsPointerOverGameObject()) return;
    MoveCameraToPanel();
    state = State::play;
    isStarted = true;
  }
  if (startText && startText->activeSelf()) startText->SetActive(false);
  if (tutorialA && tutorialA->activeSelf()) HideTutorialA();
  if (tutorialB && tutorialB->activeSelf()) HideTutorialB();
}

void ColorLinkGame::MoveCameraToPanel() {
  // Set before the camera goes on, so that this switch already uses the new time.
  SetCameraBlendDuration(moveCameraDuration);
  Invoke("ShowTutorialA", moveCameraDuration, [this] { ShowTutorialA(); });
  if (panelCamera) panelCamera->gameObject()->SetActive(true);
}

// The blend takes twice moveCameraDuration but the hint waits for one: with 2, it appears two
// seconds into a four-second blend. The panel camera can stay on because the board camera has the
// higher priority.
void ColorLinkGame::MoveCameraToColorLink() {
  SetCameraBlendDuration(2 * moveCameraDuration);
  Invoke("ShowTutorialB", moveCameraDuration, [this] { ShowTutorialB(); });
  if (ColorLinkController* board = Board()) board->isLocked = false;
  if (colorLinkCamera) colorLinkCamera->gameObject()->SetActive(true);
}

void ColorLinkGame::ShowTutorialA() {
  Show(tutorialA, true);
  Show(tutorialAHand, true);
}
void ColorLinkGame::HideTutorialA() {
  Show(tutorialA, false);
  Show(tutorialAHand, false);
}
void ColorLinkGame::ShowTutorialB() { Show(tutorialB, true); }
void ColorLinkGame::HideTutorialB() { Show(tutorialB, false); }

void ColorLinkGame::AddBoltAmount() {
  ++freeBoltAmount;
  // Testing for equality starts the cover's tween on the fourth bolt and not again on a later
  // call.
  if (freeBoltAmount != kBolts) return;
  if (panelObject) Tweens::Play(panelObject.Get());
  Haptic(HapticTypes::Success);
}

void ColorLinkGame::Win() {
  SubGame::Win();
  props::Replay(winFx.Get());
}

// Reads, for example, "started, bolts out 4 of 4, board 1 open, linked 2 of 3, a plug carried".
// The goal is the number of colours, as each colour has one pair of plugs.
std::string ColorLinkGame::DescribePhase() const {
  std::string out = std::string(isStarted ? "started" : "not started") + ", bolts out " +
                    std::to_string(freeBoltAmount) + " of " + std::to_string(kBolts);
  if (ColorLinkController* board = Board())
    out += ", board " + std::to_string(controllerIndex) + (board->isLocked ? " locked" : " open") + ", linked " +
           std::to_string(board->currentGoalAmount) + " of " + std::to_string(board->colors.size()) +
           (board->activePlug ? ", a plug carried" : "");
  return out;
}

void ColorLinkGame::OnEnd() {
  SubGame::OnEnd();
  if (ColorLinkController* board = Board()) board->isLocked = true;
  SetCameraBlendDuration(0);
}

}  // namespace airside::game
