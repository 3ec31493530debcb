// The gate rules, played through the keypad: the queue, the passes per rotation pass, typing, the verdicts,
// the second chance and the end.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/transform.h"
#include "engine/media/animator.h"
#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_button.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"
#include "game/games/passenger/ticket_control/ticket_control_panel.h"
#include "game/games/passenger/ticket_control/ticket_control_passenger.h"
#include "game/content/panels/level_panels.h"
#include "game/ui/settings_panel.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// Plays the gate by tapping its keypad and judges the outcome from the display, the panel marks,
// the haptic counts and the log. Start has to run first: it loads a level, sets the game and gate
// pointers the other helpers read, and waits for the first pass. Type and Press find keys by
// label, and Accept plays one correct traveller through to the next. This constant equals the
// length of the fixture's game list, so loop is the level divided by it: level 2 gives 0, level 3
// gives 1, level 9 gives 3.
constexpr int kRotation = 3;

class TicketControlTest : public test::MiniGameTest {
 protected:
  // Every entry is the gate, so any level number plays it and only the number of passes changes.
  TicketControlTest() : MiniGameTest({"TicketControlGame", "TicketControlGame", "TicketControlGame"}) {}

  // Returns a value, so it cannot use the ASSERT macros, which need a void function. A failed load
  // is reported here, but the run goes on with a null pointer.
  TicketControlGame* Start(int level) {
    game = Load<TicketControlGame>(level);
    EXPECT_NE(game, nullptr);
    gate = TicketControlLevel::current();
    EXPECT_NE(gate, nullptr);
    engine.StepSeconds(0.6f);  // the first pass comes forward
    return game;
  }
  // An unknown label records a failure and returns null, and Press then skips the tap, so the test
  // carries on to its own checks.
  TicketControlButton* Key(const std::string& label) {
    for (auto* b : gate->gameObject()->GetComponentsInChildren<TicketControlButton>())
      if (b->buttonTxt && b->buttonTxt->text() == label) return b;
    ADD_FAILURE() << "no key " << label;
    return nullptr;
  }
  void Press(const std::string& label) {
    if (TicketControlButton* key = Key(label)) Tap(key->transform()->position(), 14);
  }
  void Type(const std::string& digits) {
    for (char c : digits) Press(std::string(1, c));
  }
  std::string Shown() const { return gate->screenText->text(); }
  std::string PassNumber() const { return gate->ticket->ticketNo->text(); }
  // Four digits long, so Enter does check it, and different from the pass in either case: pass
  // 4821 gives 1000, pass 1000 gives 1001.
  std::string WrongNumber() const { return PassNumber() == "1000" ? "1001" : "1000"; }
  // Types the pass, confirms and waits for the queue to move up and the next pass to arrive.
  void Accept() {
    Type(PassNumber());
    Press("Enter");
    // Also outlasts the two seconds between the last correct Enter and the win, so a caller can
    // test for the win right after Accept.
    engine.StepSeconds(3.6f);
  }
  Color Mark(int i) const { return game->panel->RowFor(gate->loop)->MarkColor(i); }
  // The index is the place in the original queue. Accepted travellers stay in the list, so 1 is
  // still the second traveller after the first has passed.
  TicketControlPassenger* Passenger(int i) const {
    return gate->myPassenngers[size_t(i)]->gameObject()->GetComponent<TicketControlPassenger>();
  }
  // Counts over the whole log, which runs on when a test loads another level. Tests that load
  // several compare with an earlier count.
  int Wins() const { return log.Count("[TicketControlGame]</color> ---> Win"); }

  TicketControlGame* game = nullptr;
  TicketControlLevel* gate = nullptr;
};

TEST_F(TicketControlTest, QueueHoldsFiveDifferentTravellersWithWellFormedPasses) {
  Start(1);
  ASSERT_EQ(gate->myPassenngers.size(), 5u);
  std::set<std::string> looks;
  std::set<char> letters;
  for (int i = 0; i < 5; ++i) {
    TicketControlPassenger* p = Passenger(i);
    const std::string& name = p->gameObject()->name;
    // Cuts the name at the bracket, so copies of one look compare equal. Without a bracket find
    // gives npos and the whole name is kept.
    looks.insert(name.substr(0, name.find('(')));
    // rfind from position 0 can match at the start alone, so a result of 0 would mean the name
    // begins with the last look.
    EXPECT_NE(name.rfind(game->passengers.back(), 0), 0u) << "the last look is never drawn";
    EXPECT_EQ(p->currentNode, i);
    int number = std::stoi(p->ticketNo);
    EXPECT_TRUE(number >= 1000 && number <= 9999) << p->ticketNo;
    ASSERT_EQ(p->seatNo.size(), 3u);
    EXPECT_TRUE(p->seatNo[0] >= 'A' && p->seatNo[0] <= 'E') << p->seatNo;
    letters.insert(p->seatNo[0]);
    EXPECT_TRUE(p->passengerClass == "Business Class" || p->passengerClass == "Economic Class");
    EXPECT_NEAR(glm::distance(p->transform()->position(), gate->passengerPositions[size_t(i)]->position()), 0, 1e-3);
  }
  EXPECT_EQ(looks.size(), 5u);
  EXPECT_GT(letters.size(), 1u) << "the five seats of one queue do not share a letter";
  EXPECT_EQ(PassNumber(), Passenger(0)->ticketNo);
  EXPECT_NEAR(gate->ticket->transform()->localScale().x, 1, 1e-3) << "the pass is at its reading point";
}

TEST_F(TicketControlTest, PassesToCheckGrowWithTheRotationPassesUpToThree) {
  struct Case { int level, loop, row, toAccept; };
  // The row and the number to accept are loop + 1, capped at three: level 6 has loop 2 and needs
  // 3, level 9 has loop 3 and still needs 3.
  for (Case c : {Case{kRotation - 1, 0, 1, 1}, Case{kRotation, 1, 2, 2}, Case{2 * kRotation, 2, 3, 3},
                 Case{3 * kRotation, 3, 3, 3}}) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    EXPECT_EQ(gate->loop, c.loop);
    TicketSuccessPanelControl* rows[] = {game->panel->indicatorPanel1.Get(), game->panel->indicatorPanel2.Get(),
                                         game->panel->indicatorPanel3.Get()};
    // Rows count from 1 in the table and from 0 here; the two rows not in use must be hidden.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r]->gameObject()->activeSelf(), r + 1 == c.row);
    int winsBefore = Wins();
    for (int i = 0; i < c.toAccept; ++i) {
      EXPECT_EQ(Wins(), winsBefore) << "won before traveller " << i;
      Accept();
      EXPECT_EQ(Mark(i), game->panel->green);
    }
    EXPECT_EQ(Wins(), winsBefore + 1);
    EXPECT_TRUE(game->isGameEnded);
    EXPECT_EQ(data->GetLevel(), c.level + 1);
    EXPECT_TRUE(game->obj1->activeSelf() && game->obj2->activeSelf());
  }
}

TEST_F(TicketControlTest, WinComesTwoSecondsAfterTheLastCorrectEnter) {
  Start(1);
  Type(PassNumber());
  Press("Enter");  // the check itself happens when the key is down, 0.1 s after the touch
  // The two waits bracket the delay: no win 1.6 s after the key press, a win by 2.1 s.
  engine.StepSeconds(1.6f);
  EXPECT_EQ(Wins(), 0);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(Passenger(0)->hasPassed);
}

TEST_F(TicketControlTest, DisplayKeepsFourDigitsAndShortNumbersAreNotChecked) {
  Start(1);
  Type("12");
  // Read after the two digits, so the difference below belongs to Enter alone.
  int heavy = Haptic(HapticTypes::HeavyImpact);
  Press("Enter");
  EXPECT_EQ(Haptic(HapticTypes::HeavyImpact), heavy + 1) << "Enter still gives its bump";
  EXPECT_FALSE(Key("Enter")->isPressed);
  Type("345");
  EXPECT_EQ(Shown(), "1234") << "a fifth digit is ignored";
  // Five digits were touched, 1 to 5. The ignored fifth still gives its medium bump, while Enter
  // counts as heavy.
  EXPECT_EQ(Haptic(HapticTypes::MediumImpact), 5);
}

TEST_F(TicketControlTest, KeysUnderAnOpenPanelAreNotPressed) {
  SettingsPanel* settings = BuildSettingsPanel();  // a full-screen dim layer with its card
  // The panel goes into the menu's list before it is opened by type, and is closed so that the
  // level starts uncovered.
  menu->panels.push_back(settings);
  settings->Close();
  Start(1);
  menu->OpenPanel<SettingsPanel>();
  engine.StepFrames(2);
  Type("12");
  EXPECT_EQ(Shown(), "") << "the taps landed on the panel";
  EXPECT_EQ(Haptic(HapticTypes::MediumImpact), 0);
  menu->ClosePanel<SettingsPanel>();
  engine.StepFrames(2);
  Type("12");
  EXPECT_EQ(Shown(), "12");
}

// Every key beeps, Enter clicks, and the verdict is heard: a rising note for a good pass, a falling one else.
TEST_F(TicketControlTest, KeypadAndVerdictsAreHeard) {
  ListenFor({"beep", "pop", "pick", "drop"});
  // With one traveller left after the good pass the level is still running, so a wrong pass can
  // follow in the same test.
  Start(kRotation);  // two to check
  Type(PassNumber());
  EXPECT_TRUE(Heard("beep"));
  EXPECT_FALSE(Heard("pop"));
  Press("Enter");
  engine.StepSeconds(0.1f);
  EXPECT_TRUE(Heard("pop"));
  EXPECT_TRUE(Heard("pick")) << "the good pass";
  EXPECT_FALSE(Heard("drop"));
  engine.StepSeconds(3.5f);  // the next pass arrives; every sound has ended
  Type(WrongNumber());
  Press("Enter");
  engine.StepSeconds(0.1f);
  EXPECT_TRUE(Heard("drop")) << "the wrong pass";
  EXPECT_FALSE(Heard("pick"));
}

TEST_F(TicketControlTest, EnterTwiceChecksOnce) {
  Start(1);
  Type(WrongNumber());
  TicketControlButton* enter = Key("Enter");
  vec2 p = ScreenOf(enter->transform()->position());
  // Two full touches take four frames, about 0.07 s. The second therefore lands before the first
  // has reached its check at 0.1 s, and both could reach the check if the key did not hold off the
  // repeat.
  for (int i = 0; i < 2; ++i) {
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    InputInjector::Release(p);
    engine.Step(1 / 60.f);
  }
  engine.StepSeconds(3);
  EXPECT_EQ(log.Count("---> Check Continue"), 1);
  EXPECT_EQ(Attributions(TicketControlGame::kDiedEvent), 1);
}

TEST_F(TicketControlTest, WrongNumberOnTheSecondTravellerAngersOnlyThemAndLogsOnce) {
  Start(kRotation);  // two to check
  Accept();
  Type(WrongNumber());
  Press("Enter");
  EXPECT_EQ(Mark(1), game->panel->red);
  EXPECT_EQ(Mark(0), game->panel->green);
  Animator* second = Passenger(1)->animators[0].Get();
  Animator* first = Passenger(0)->animators[0].Get();
  // Gives the animator a few frames to change state after the verdict.
  engine.StepFrames(3);
  EXPECT_TRUE(second->IsInState("angry"));
  EXPECT_FALSE(first->IsInState("angry"));
  engine.StepSeconds(1.5f);
  EXPECT_EQ(log.Count("---> Check Continue"), 1);
  EXPECT_EQ(log.Count("Fail level_03"), 1) << "no offer panel here: the offer runs out at once, one loss";
  EXPECT_EQ(Attributions(TicketControlGame::kDiedEvent), 1);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(TicketControlTest, AfterAContinueTheSameTravellerIsCheckedAgain) {
  Start(kRotation);
  Accept();
  // Kept from before the mistake, to show that Continue brings back the same pass instead of
  // drawing a new one.
  std::string pass = PassNumber();
  Type(WrongNumber());
  Press("Enter");
  engine.StepSeconds(1.6f);
  game->Continue();  // the second-chance offer was accepted
  // White is the unjudged mark: Continue takes back the red one and clears the display, so the
  // number is typed from the start.
  EXPECT_EQ(Mark(1), Color::White());
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(game->isGameEnded);
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_EQ(PassNumber(), pass);
  Type(pass);
  Press("Enter");
  EXPECT_EQ(Mark(1), game->panel->green);
  engine.StepSeconds(2.1f);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(TicketControlTest, KeysDoNothingOnceTheLevelHasEnded) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    Start(1);
    Type(won ? PassNumber() : WrongNumber());
    Press("Enter");
    // Longer than the two-second win delay, so the winning round has ended by now. The losing
    // round ends through GameOver below.
    engine.StepSeconds(2.2f);
    if (!won) game->GameOver();  // the player turned the second chance down
    ASSERT_TRUE(game->isGameEnded);
    // The display is compared with itself, since the two rounds typed different numbers.
    std::string shown = Shown();
    int medium = Haptic(HapticTypes::MediumImpact);
    Press("7");
    Press("Enter");
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Haptic(HapticTypes::MediumImpact), medium);
    EXPECT_EQ(game->state, SubGame::State::pause);
  }
}

}  // namespace
