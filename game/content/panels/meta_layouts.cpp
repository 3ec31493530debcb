// Layouts of the meta game's panels: the room store, the item offer, and the multiple- and single-chest
// panels.
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_sprites.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/meta/room_rules.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/multiple_chest_panel.h"
#include "game/ui/replay_effect.h"
#include "game/ui/room_development_panel.h"
#include "game/ui/single_chest_panel.h"

namespace airside::game {

using namespace widgets;

namespace {

// Over the level-end panel: nothing of it reads through.
const Color kBackdrop{0.07f, 0.1f, 0.18f, 1};
const Color kCellBack = Color::FromHex(0xF1F5FA);
const Color kPrice = Color::FromHex(0xE08A00);

// A green button with a coin and a price that changes; the label is kept for the price updates.
Mirel::UI::CustomActionButton* PriceButton(ui::RectTransform* parent, const std::string& name, const Place& place,
                                           Ref<ui::Text>& price, std::function<void()> onPress) {
  // The corner radius follows the height up to 40: a button 176 high would give 61.6 and so gets
  // 40.
  ui::RectTransform* rt = Box(parent, name, place);
  ui::Image* body = Shape(rt, palette::kGreen, std::min(40.0f, place.size.y * 0.35f), 12);
  body->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<ui::Button>();
  // The body is both what takes the touch and what the button tints for its states.
  button->targetGraphic = body;
  auto* custom = rt->gameObject()->AddComponent<Mirel::UI::CustomActionButton>();
  custom->delayed = true;
  custom->action.AddListener(std::move(onPress));
  // Half the height, at most 80. On a 280 by 176 button the coin spans 24 to 104, and the price
  // starts at 36 + 80 = 116 and is 280 - 80 - 56 = 144 wide, which leaves 20 free at the right.
  float icon = std::min(place.size.y * 0.5f, 80.0f);
  Icon(rt, "Coin", "coin", {{0, 0.5f}, {0, 0.5f}, {24, 2}, vec2(icon)});
  // The label goes out through the caller's reference, so price may be read only after this call.
  // The "0" stands until a real price is written.
  price = Label(rt, "Price", "0", {{0, 0.5f}, {0, 0.5f}, {36 + icon, 2}, {place.size.x - icon - 56, place.size.y}},
                std::min(place.size.y * 0.42f, 62.0f), true, Color::White(), ui::TextAnchor::MiddleCenter);
  return custom;
}

// The "owned" mark: a tick and the word.
GameObject* OwnedMark(ui::RectTransform* parent, const Place& place) {
  ui::RectTransform* rt = Box(parent, "Owned", place);
  float tick = std::min(place.size.y * 0.55f, 80.0f);
  float size = std::min(place.size.y * 0.3f, 44.0f);
  // Measured at the same size the label below is given; if the two differed, the pair would sit
  // off centre.
  float word = ui::Font::Default(true).MeasureWidth("OWNED", size);
  // The left end of tick, gap of 12 and word taken together, so that the group is centred. With a
  // tick of 80 and a word of 160 the total is 252 and start is -126: the tick spans -126 to -46
  // and the word -34 to 126.
  float start = -(tick + 12 + word) * 0.5f;
  Icon(rt, "Tick", "tick", Center({start + tick * 0.5f, 0}, vec2(tick)));
  // The box is 16 wider than the measured word, 8 on either side, so the word has some slack.
  Label(rt, "Label", "OWNED", Center({start + tick + 12 + word * 0.5f, 0}, {word + 16, place.size.y}), size, true,
        Color::FromHex(0x2FA84F), ui::TextAnchor::MiddleCenter, false);
  // Starts hidden. The mark is placed over a buy button, so the owner of both has to show one and
  // hide the other.
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

// Cells tall enough for a buy button that stays a comfortable touch target on tall screens, where the
// grid is drawn at 0.8.
constexpr vec2 kCell{320, 362};
// Three cells and two gaps take 984 of the page's 1000 in width, and 3 * 362 + 24 = 1110 in
// height.
constexpr float kCellGap = 12;

// Builds one store cell with its picture, name, price button and owned mark, and stores them in
// the cell's fields for later updates. The index i gives both the place in the grid and the item
// that a press buys.
RoomDevelopmentUIItem* BuildCell(ui::RectTransform* page, ItemsPanelController* controller, int i) {
  int col = i % 3, row = i / 3;
  // Cells run left to right and then down, round the page's centre. Cell 0 is at (-332, 374), cell
  // 4 at (0, 0) and cell 5 at (332, 0). The centring holds for three rows, so a tenth cell would
  // fall below the page.
  vec2 at{(float(col) - 1) * (kCell.x + kCellGap), (1 - float(row)) * (kCell.y + kCellGap)};
  ui::RectTransform* rt = Box(page, "Cell" + std::to_string(i), Center(at, kCell));
  auto* cell = rt->gameObject()->AddComponent<RoomDevelopmentUIItem>();
  ui::Image* back = Shape(rt, kCellBack, 34, 8);
  // Only the colour and width of the outline are set here; its on/off flag stays as Shape left it.
  back->outlineColor = palette::kGreen;
  back->outlineWidth = 7;
  cell->backgroundImg = back;
  cell->itemImg = Icon(rt, "Picture", "gift", Center({0, 118}, {120, 120}));
  cell->nameText = Label(rt, "Name", "", Center({0, 30}, {300, 44}), 32, true, palette::kInk,
                         ui::TextAnchor::MiddleCenter, false);
  // The press handler keeps a Ref to the page and its own copy of i, so it stays valid after this
  // function returns and does nothing once the page has gone.
  Ref<ItemsPanelController> owner(controller);
  Ref<ui::Text> price;
  auto* buy = PriceButton(rt, "BuyButton", Bottom({0, 10}, {280, 176}), price, [owner, i] {
    if (owner) owner->BuyItem(i);
  });
  cell->costText = price;
  // PriceButton returns the action component, so the Button that it put on the same object is
  // fetched from there.
  cell->costImage = buy->gameObject()->GetComponent<ui::Button>();
  // Uses the buy button's exact place, so the mark appears where the button was.
  cell->boughtImage = OwnedMark(rt, Bottom({0, 10}, {280, 176}));
  return cell;
}

// Makes one page of cells under the holder, whose object must have a RectTransform. The panel gets
// this function as its page factory.
ItemsPanelController* BuildPage(Transform* holder) {
  auto* holderRect = holder->gameObject()->GetComponent<ui::RectTransform>();
  ui::RectTransform* page = Box(holderRect, "ItemsPanel", Center({0, 0}, {1000, 3 * kCell.y + 2 * kCellGap}));
  // The controller has to exist before the cells, since each one takes a Ref to it for its buy
  // button.
  auto* controller = page->gameObject()->AddComponent<ItemsPanelController>();
  // Pushed in index order, so items[i] is the cell whose button calls BuyItem(i).
  for (int i = 0; i < room::kCellsPerPage; ++i) controller->items.push_back(BuildCell(page, controller, i));
  return controller;
}

// A card that also takes touches, so a press between its buttons stops at the card.
ui::RectTransform* Card(ui::RectTransform* parent, const char* name, const Place& place) {
  ui::RectTransform* card = Box(parent, name, place);
  Shape(card, palette::kCard, 48, 16)->raycastTarget = true;
  return card;
}

}  // namespace

// Builds the store with two states: unfolded, with the item grid, and folded, with a large open
// button. The exit button calls ExitStore to leave the store, while the tab calls ClosePanel to
// fold it.
RoomDevelopmentPanel* BuildRoomDevelopmentPanel() {
  ui::RectTransform* root = PanelRoot("RoomDevelopmentPanel", 28);
  auto* panel = root->gameObject()->AddComponent<RoomDevelopmentPanel>();
  Ref<RoomDevelopmentPanel> store(panel);
  Shape(root, Color(0, 0, 0, 0))->raycastTarget = true;  // the HUD below stays untouched while shopping

  ui::RectTransform* banner = Box(root, "Background", Top({0, -200}, {420, 110}));
  Shape(banner, Color(0.1f, 0.14f, 0.22f, 0.55f), 55);
  Label(banner, "Title", "MY ROOM", Center({0, 2}, {400, 100}), 60);
  panel->background = banner->gameObject();

  ButtonStyle round{palette::kGreyBlue, 60, "close", true, true};
  Button(root, "ExitButton", "", TopLeft({48, -190}, {150, 150}), round, [store] {
    if (store) store->ExitStore();
  });

  // Of the 1290 height, the pages take 1110 and the margin below them 30, which leaves 150 at the
  // top for the title and the arrows.
  ui::RectTransform* grid = Card(root, "Store", Bottom({0, 24}, {1040, 1290}));
  panel->store = grid->gameObject();
  Label(grid, "Title", "STORE", Top({0, -30}, {560, 100}), 58, true, palette::kInk, ui::TextAnchor::MiddleCenter, false);
  ButtonStyle arrow{palette::kOrange, 60, "arrow_left", false, true};
  panel->previousButton = Button(grid, "PreviousButton", "", TopLeft({24, -14}, {140, 140}), arrow, [store] {
                            if (store) store->PreviousItemsPanel();
                          })->gameObject();
  // The same style serves both arrows, so the icon is changed only after the left one is built.
  arrow.icon = "arrow_right";
  panel->nextButton = Button(grid, "NextButton", "", TopRight({-24, -14}, {140, 140}), arrow, [store] {
                        if (store) store->NextItemsPanel();
                      })->gameObject();
  // Placed from the card's lower edge, 30 above it, with exactly the size of a page, so a page
  // centred in it fills it.
  ui::RectTransform* holder = Box(grid, "ItemsPanelHolder", {{0.5f, 0}, {0.5f, 0}, {0, 30}, {1000, 3 * kCell.y + 2 * kCellGap}});
  holder->pivot = {0.5f, 0};
  panel->itemsPanelHolder = holder->gameObject();
  // Hands over the function, not a page: none is built here, and the panel makes them under
  // itemsPanelHolder.
  panel->itemsPanel = BuildPage;

  ButtonStyle fold{palette::kGreyBlue, 60, "fold", false, true};
  // The fold tab stands on the grid's top edge and goes with it.
  ui::RectTransform* tab = Box(grid, "CloseTab", {{0.5f, 1}, {0.5f, 0}, {0, -30}, {200, 150}});
  Button(tab, "CloseButton", "", Center({0, 0}, {150, 150}), fold, [store] {
    if (store) store->ClosePanel();
  });
  // The field holds the whole tab and not just the button in it, so switching it hides both.
  panel->closeButton = tab->gameObject();
  // Folded: the store button stands where the HUD's start button is, so that one stays covered.
  panel->openButton = Button(root, "OpenButton", "STORE", Bottom({0, 320}, {680, 230}),
                             {palette::kOrange, 84, "house", false, false}, [store] {
                               if (store) store->OpenPanel();
                             })->gameObject();
  // The starting state is unfolded, so the grid shows and the open button is hidden. Showing both
  // would put the button over the grid.
  panel->openButton->SetActive(false);
  return panel;
}

// Builds three offers: two cards with a price from one table, and a wide one below that is taken
// by watching. The title, the cards and the refusal button are in the holder, so scaling it leaves
// the backdrop full size.
ItemOfferPanel* BuildItemOfferPanel() {
  ui::RectTransform* root = PanelRoot("ItemOfferPanel", 32);
  auto* panel = root->gameObject()->AddComponent<ItemOfferPanel>();
  Ref<ItemOfferPanel> offer(panel);
  Shape(root, kBackdrop)->raycastTarget = true;
  ui::RectTransform* holder = Box(root, "OfferHolder", Center({0, 20}, {1040, 1600}));
  panel->offer_holder = holder->gameObject();
  Label(holder, "Title", "SPECIAL OFFER", Center({0, 680}, {1000, 130}), 96);
  Label(holder, "Subtitle", "Decorate your room for less", Center({0, 585}, {1000, 70}), 46, false);

  // One row for each priced card: the panel fields to fill, the card's x and the method to call.
  // The pointers lead into the panel, so the loop can fill both sets of fields with the same code.
  struct Slot { Ref<GameObject>* card; Ref<GameObject>* button; Ref<GameObject>* owned; Ref<ui::Text>* price; float x; void (ItemOfferPanel::*press)(); };
  // At -255 and 255 with a width of 490, the cards span -500 to 500 with a gap of 20 between them,
  // which lines up with the 1000 wide card below.
  Slot slots[] = {{&panel->offer1, &panel->offer_button_1, &panel->purchased_1, &panel->offer1_money_text, -255,
                   &ItemOfferPanel::OfferOneButtonPressed},
                  {&panel->offer2, &panel->offer_button_2, &panel->purchased_2, &panel->offer2_money_text, 255,
                   &ItemOfferPanel::OfferTwoButtonPressed}};
  int n = 1;
  for (Slot& s : slots) {
    ui::RectTransform* card = Card(holder, n == 1 ? "Offer1" : "Offer2", Center({s.x, 200}, {490, 680}));
    Label(card, "Half", "-50%", TopRight({-20, -18}, {150, 70}), 44, true, Color::FromHex(0xFF4D5E),
          ui::TextAnchor::MiddleCenter, false);
    // The order counts: the two priced cards take entries 0 and 1 of itemIcons and itemNames, and
    // the best offer adds entry 2 after the loop.
    panel->itemIcons.push_back(Icon(card, "Picture", "gift", Center({0, 130}, {240, 240})));
    panel->itemNames.push_back(Label(card, "Name", "", Center({0, -60}, {460, 60}), 42, true, palette::kInk,
                                     ui::TextAnchor::MiddleCenter, false));
    // Copied out of the row because slots is a local array; a handler that kept a reference to s
    // would point to nothing after the return.
    auto press = s.press;
    Ref<ui::Text> price;
    // Buttons of 190 stay touchable at the 0.75 the offer is drawn at on tall screens.
    auto* buy = PriceButton(card, "BuyButton", Bottom({0, 30}, {400, 190}), price, [offer, press] {
      // Gets the pointer once and calls the row's method through it; a null pointer means the
      // press is dropped.
      if (ItemOfferPanel* p = offer.Get()) (p->*press)();
    });
    *s.price = price;
    *s.button = buy->gameObject();
    *s.owned = OwnedMark(card, Bottom({0, 30}, {400, 190}));
    *s.card = card->gameObject();
    // n only chooses the card's object name, "Offer1" for the first pass and "Offer2" after it.
    ++n;
  }

  // Spans -560 to -160 in height. The cards above end at 200 - 340 = -140, so the gap of 20 is the
  // same as between them.
  ui::RectTransform* best = Card(holder, "BestOffer", Center({0, -360}, {1000, 400}));
  Label(best, "Free", "FREE", TopLeft({36, -24}, {220, 80}), 60, true, palette::kPurple, ui::TextAnchor::MiddleLeft, false);
  panel->itemIcons.push_back(Icon(best, "Picture", "gift", Center({-280, -20}, {260, 260})));
  panel->itemNames.push_back(Label(best, "Name", "", Center({170, 90}, {560, 60}), 42, true, palette::kInk,
                                   ui::TextAnchor::MiddleCenter, false));
  panel->offer_button_3 = Button(best, "WatchButton", "GET IT", Center({170, -40}, {460, 190}),
                                 {palette::kPurple, 62, "play", true, false}, [offer] {
                                   if (offer) offer->BestDealButtonPressed();
                                 })->gameObject();
  // Shares the watch button's centre but is 60 narrower, so hide the button when the mark is
  // shown.
  panel->purchased_3 = OwnedMark(best, Center({170, -40}, {400, 190}));
  panel->bestOffer = best->gameObject();

  Button(holder, "CloseButton", "No, thanks", Center({0, -690}, {460, 190}), {palette::kGreyBlue, 56, "", true, false},
         [offer] {
           if (offer) offer->CloseMe();
         });
  return panel;
}

// Builds the chest choice: the best reward on top, a grid for the chests, and the keys or the
// follow-up buttons below. The chests themselves are not made here; the panel receives a function
// that makes one.
MultipleChestPanel* BuildMultipleChestPanel() {
  ui::RectTransform* root = PanelRoot("MultipleChestPanel", 36);
  auto* panel = root->gameObject()->AddComponent<MultipleChestPanel>();
  Ref<MultipleChestPanel> chests(panel);
  Shape(root, kBackdrop)->raycastTarget = true;
  ui::RectTransform* content = Fill(root, "Content");
  // On the content and not on the root, so the backdrop covers the screen while the rest grows
  // from 0.85.
  content->gameObject()->AddComponent<ReplayEffect>()->scaleFrom = 0.85f;
  Label(content, "Title", "PICK A CHEST", Center({0, 700}, {1000, 130}), 96);

  ui::RectTransform* best = Card(content, "BestReward", Center({0, 520}, {560, 200}));
  Label(best, "Caption", "BEST REWARD", Center({-90, 0}, {300, 70}), 42, true, palette::kInk,
        ui::TextAnchor::MiddleCenter, false);
  panel->bestRewardImage = Icon(best, "Item", "gift", Center({160, 0}, {170, 170}));
  // Stands on the same spot as the item picture, as the other form of the best reward. It starts
  // hidden, and showing it calls for hiding the picture. The panel gets only the holder, so the
  // amount remains the text given here.
  ui::RectTransform* money = Box(best, "Money", Center({160, 0}, {200, 180}));
  Icon(money, "Coins", "coin", Center({0, 20}, {120, 120}));
  Label(money, "Amount", "1000", Center({0, -62}, {200, 56}), 44, true, kPrice, ui::TextAnchor::MiddleCenter, false);
  money->gameObject()->SetActive(false);
  panel->money = money->gameObject();

  ui::RectTransform* group = Box(content, "Chests", Center({0, -30}, {960, 900}));
  // Three columns need 3 * 300 + 2 * 24 = 948 of the 960 width, and three rows need 3 * 280 + 2 *
  // 24 = 888 of the 900 height. A fourth row would run out of the group.
  auto* grid = group->gameObject()->AddComponent<ui::GridLayoutGroup>();
  grid->cellSize = {300, 280};
  grid->spacing = {24, 24};
  grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  panel->chestLayoutGroup = group->gameObject();
  // Captures nothing, so the panel can keep it and call it after this builder has returned. The
  // parent's object must have a RectTransform. The size matches the grid's cellSize, so change the
  // two together.
  panel->chestButtonTemplate = [](Transform* parent) {
    auto* parentRect = parent->gameObject()->GetComponent<ui::RectTransform>();
    ui::RectTransform* rt = Box(parentRect, "ChestButton", Center({0, 0}, {300, 280}));
    ui::Image* body = Shape(rt, Color(1, 1, 1, 0.16f), 40);
    body->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = body;
    // A disabled chest is tinted to 0.3 alpha, so it looks faded.
    button->disabledColor = Color(1, 1, 1, 0.3f);
    auto* custom = rt->gameObject()->AddComponent<Mirel::UI::CustomActionButton>();
    // Price buttons set this to true, chests to false. No listener is added here either, so the
    // action has to be connected by the code that uses the chest.
    custom->delayed = false;
    auto* chest = rt->gameObject()->AddComponent<ChestButton>();
    // The closed chest is the only look visible at first. The item picture, the name and the money
    // group start hidden, and the ChestButton has a field for each to reveal the result.
    chest->closedLook = Icon(rt, "Closed", "chest", Center({0, 0}, {240, 240}))->gameObject();
    ui::Image* item = Icon(rt, "Item", "gift", Center({0, 26}, {180, 180}));
    item->gameObject()->SetActive(false);
    chest->itemImage = item;
    ui::Text* name = Label(rt, "Name", "", Center({0, -100}, {290, 50}), 34);
    name->gameObject()->SetActive(false);
    chest->displayName = name;
    ui::RectTransform* coins = Box(rt, "Money", Center({0, 0}, {280, 260}));
    // The open chest is drawn at 0.55 alpha behind the coin and the amount, so both stand out
    // against it.
    Icon(coins, "Open", "chest_open", Center({0, 10}, {220, 220}), Color(1, 1, 1, 0.55f));
    Icon(coins, "Coin", "coin", Center({0, 30}, {110, 110}));
    chest->moneyText = Label(coins, "Amount", "", Center({0, -80}, {260, 70}), 56);
    coins->gameObject()->SetActive(false);
    chest->moneyHolder = coins->gameObject();
    return chest;
  };

  ui::RectTransform* keys = Box(content, "Keys", Center({0, -590}, {420, 140}));
  // Keys stand at -135, 0 and 135. Each is 120 wide, so they are 15 apart and span 390 of the 420
  // wide row.
  for (int i = 0; i < 3; ++i) Icon(keys, "Key" + std::to_string(i), "key", Center({(float(i) - 1) * 135, 0}, {120, 120}));
  panel->keys = keys->gameObject();
  // Takes the same centre as the key row, and the next button overlaps it too, so the panel has to
  // show one of these at a time.
  panel->watchAdButton = Button(content, "WatchAdButton", "+3 KEYS", Center({0, -590}, {640, 180}),
                                {palette::kOrange, 68, "play", true, false}, [chests] {
                                  if (chests) chests->WachAdButtonFunction();
                                })->gameObject();
  panel->refuseButton = Button(content, "RefuseButton", "No, thanks", Center({0, -790}, {420, 140}),
                               {palette::kGreyBlue, 52, "", true, false}, [chests] {
                                 if (chests) chests->OnRefuseButtonPressed();
                               })->gameObject();
  // Calls the same method as the refusal button, so both leave the panel along one path; a change
  // to that method affects both.
  panel->nextButton = Button(content, "NextButton", "NEXT", Center({0, -620}, {620, 190}),
                             {palette::kGreen, 80, "", true, false}, [chests] {
                               if (chests) chests->OnRefuseButtonPressed();
                             })->gameObject();
  // Must follow the three assignments above, since it calls through them. The list holds copies of
  // the Refs, but they lead to the same objects, so the real buttons are hidden. The key row stays
  // visible.
  for (const Ref<GameObject>& o : {panel->watchAdButton, panel->refuseButton, panel->nextButton}) o->SetActive(false);
  return panel;
}

// Builds the single chest: a picture that can be animated, a reward on the same spot, and buttons
// to open, claim or refuse. Everything but the backdrop is in ChestPanel, which the panel can
// switch as a whole.
SingleChestPanel* BuildSingleChestPanel() {
  ui::RectTransform* root = PanelRoot("SingleChestPanel", 38);
  auto* panel = root->gameObject()->AddComponent<SingleChestPanel>();
  Ref<SingleChestPanel> single(panel);
  Shape(root, kBackdrop)->raycastTarget = true;
  ui::RectTransform* chestPanel = Fill(root, "ChestPanel");
  panel->chestPanel = chestPanel->gameObject();
  Label(chestPanel, "Title", "MYSTERY CHEST", Center({0, 600}, {1000, 130}), 96);
  ui::Image* chest = Icon(chestPanel, "Chest", "chest", Center({0, 120}, {520, 520}));
  panel->chest = chest->gameObject();
  // The animator is on the chest picture's own object, so the title, the reward and the buttons
  // are outside it.
  panel->chestAnimator = chest->gameObject()->AddComponent<Animator>();
  // Has the chest's place and size and is added after it, so the reward covers the chest once
  // shown. Only the rays are put in here.
  ui::RectTransform* reward = Box(chestPanel, "Reward", Center({0, 120}, {520, 520}));
  Icon(reward, "Rays", "rays", Center({0, 0}, {520, 520}), Color::FromHex(0xFFE58A));
  reward->gameObject()->SetActive(false);
  panel->rewardHolder = reward->gameObject();
  panel->watchRewardedButton = Button(chestPanel, "WatchButton", "OPEN", Center({0, -330}, {620, 190}),
                                      {palette::kOrange, 74, "play", true, false}, [single] {
                                        if (single) single->OnWatchRewardButtonPressed();
                                      })->gameObject();
  // Lies exactly over the watch button and was added later, so while both are active this one
  // would take the presses.
  panel->claimButton = Button(chestPanel, "ClaimButton", "CLAIM", Center({0, -330}, {620, 190}),
                              {palette::kGreen, 74, "", true, false}, [single] {
                                if (single) single->OnClaimButtonPressed();
                              })->gameObject();
  panel->refuseButton = Button(chestPanel, "RefuseButton", "No, thanks", Center({0, -560}, {420, 140}),
                               {palette::kGreyBlue, 52, "", true, false}, [single] {
                                 if (single) single->OnRefuseButtonPressed();
                               })->gameObject();
  // The panel starts with the watch button alone; claiming and refusing are for the panel to
  // reveal later.
  panel->claimButton->SetActive(false);
  panel->refuseButton->SetActive(false);
  return panel;
}

}  // namespace airside::game
