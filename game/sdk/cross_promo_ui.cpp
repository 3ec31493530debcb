// The promotion window's layout, built in code: a small card in the bottom-right corner, beside the
// level-end panel's next button and the HUD's play button, with the video, the promoted game's name over
// its foot and the play button below. The whole card takes the tap, so the target is far larger than the
// button drawn on it.
#include "engine/core/game_object.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sdk/ad_screen_builders.h"
#include "game/sdk/cross_manager.h"

using airside::Color;
using airside::GameObject;
using airside::vec2;
using airside::ui::RectTransform;
using MirelSdk::adscreen::Box;
using MirelSdk::adscreen::Fill;

namespace {

// Above the level-end panel and the HUD, below the panels that hide the window and below the ads.
constexpr int kSortingOrder = 22;
constexpr float kPad = 10;
constexpr vec2 kVideo{156, 277};  // 9:16
constexpr float kButtonHeight = 50;
constexpr vec2 kWindow{kVideo.x + 2 * kPad, kVideo.y + kButtonHeight + 3 * kPad};
const Color kInk = Color::FromHex(0x2E3A4B);
const Color kGreen = Color::FromHex(0x3CC85A);

}  // namespace

CrossManager* CrossManager::Create() {
  GameObject* root = GameObject::Create("CrossManager");
  root->SetActive(false);  // the layout first, then the manager wakes and finds its parts
  auto* player = root->AddComponent<airside::VideoPlayer>();
  // A silent preview: the window plays over panels that have their own sounds.
  player->SetDirectAudioMute(0, true);

  auto* canvas = airside::ui::Canvas::Create("CrossPromoCanvas", kSortingOrder);
  canvas->transform()->SetParent(root->transform(), false);
  RectTransform* canvasRect = canvas->rectTransform();

  // Child 0 of the canvas: the card the click animation scales.
  RectTransform* window = Box("Window", canvasRect, {1, 0}, {1, 0}, {-14, 30}, kWindow);
  airside::ui::Image* card = Fill(window, Color::White(), 26, true);
  card->outline = true;
  card->outlineColor = Color::FromHex(0x1C262B, 0.35f);
  card->bottomEdge = 10;

  RectTransform* video = Box("Video", window, {0.5f, 1}, {0.5f, 1}, {0, -kPad}, kVideo);
  Fill(video, Color::FromHex(0x263238), 16);
  // The name sits on a dark strip over the foot of the video, so it reads on any picture.
  // Two lines, for the longer names.
  RectTransform* strip = Box("NameStrip", video, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kVideo.x, 70});
  Fill(strip, Color::FromHex(0x000000, 0.45f), 0);
  airside::ui::Text* name = MirelSdk::adscreen::Label(Box("Game Name", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                          {kVideo.x - 10, 68}),
                                                      24, true);
  name->outline = true;

  RectTransform* button = Box("Fake Button", window, {0.5f, 0}, {0.5f, 0}, {0, kPad + 4}, {kVideo.x, kButtonHeight});
  airside::ui::Image* face = Fill(button, kGreen, 18);
  face->bottomEdge = 6;
  airside::ui::Text* play = MirelSdk::adscreen::Label(Box("Play Text", button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2},
                                                          {kVideo.x - 8, kButtonHeight}),
                                                      24, true);
  play->text = "PLAY";
  play->outline = true;
  play->outlineColor = Color(kInk.r, kInk.g, kInk.b, 0.6f);

  auto* manager = root->AddComponent<CrossManager>();
  auto* tap = window->gameObject()->AddComponent<airside::ui::Button>();
  tap->pressedScale = 1;  // the click animation does the feedback
  airside::Ref<CrossManager> self(manager);
  tap->onClick.AddListener([self] {
    if (self) self->OnFireButtonPressed();
  });
  manager->ownCanvas = canvas;
  manager->videoPlayer = player;
  root->AddComponent<XPromoExample>();
  root->SetActive(true);
  // A second copy has destroyed itself on waking; the first one stays the manager.
  return instance.Get();
}
