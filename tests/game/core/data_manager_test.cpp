// The player record: first and later opens, saves, the key cap, room items and damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/platform/file_system.h"
#include "engine/platform/save_writer.h"
#include "game/core/data_manager.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

// Drives DataManager against a real playerData.json in a temporary folder and compares the record
// in memory with the text on disk. Open() creates a manager and steps the engine until it is
// ready, the setters then save, and Stored() parses the file back. Reopen() does the same in the
// same folder after destroying the first manager, which stands for the next launch. The damage
// tests write a broken file before Open() and look for the copy set aside, the log lines and the
// repaired record.
class DataManagerTest : public ::testing::Test {
 protected:
  // Creates the manager (which starts loading at once) and runs its readiness routine to the end.
  DataManager* Open() {
    DataManager* dm = GameObject::Create("DataManager")->AddComponent<DataManager>();
    dm->StartCoroutine(dm->WaitInit(nullptr));
    // The limit of 600 turns a start-up that never gets ready into a failure instead of an endless
    // loop. It is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(engine.StepUntil([&] { return dm->GetStatus() == SingletonBase::Status::ready; }, 600));
    return dm;
  }
  // A second launch in the same data folder.
  DataManager* Reopen(DataManager* dm) {
    // The old manager is destroyed before the new one is made, so the pointer passed in is dead
    // afterwards and callers must go on with the returned one.
    GameObject::DestroyImmediate(dm->gameObject());
    return Open();
  }
  // A file that does not parse is reported with the parser's message, and a blank record is
  // returned so that the calling test can run on to its other checks.
  PlayerData Stored() {
    std::string error;
    auto p = PlayerData::FromJson(dir.Read("playerData.json"), error);
    EXPECT_TRUE(p) << error;
    return p.value_or(PlayerData{});
  }
  // Reads the shipped record from the source tree, so the tests compare with its present values
  // instead of repeating them. value() throws if the text does not parse.
  static PlayerData ShippedDefault() {
    std::ifstream in(std::string(AIRSIDE_SOURCE_DIR) + "/assets/streaming/playerData.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    return PlayerData::FromJson(ss.str(), error).value();
  }

  test_support::TempDataDir dir;
  Engine engine;
  // Initialised for the call's effect: members are built from top to bottom, so the folder is put
  // in use after the engine exists and before the log capture and the test body begin.
  bool dirInUse = dir.Use();
  LogCapture log;
};

TEST_F(DataManagerTest, FirstOpenCopiesTheDefaultRecordAndCountsTheOpen) {
  PlayerData shipped = ShippedDefault();
  // Preconditions on the shipped file. The later check that firstOpen is true says something about
  // the open only if the file itself starts with false.
  ASSERT_GE(shipped.level, 1);
  ASSERT_FALSE(shipped.firstOpen);
  DataManager* dm = Open();
  EXPECT_TRUE(log.Contains("File is not Exist"));
  EXPECT_TRUE(log.Contains("New User"));
  EXPECT_FALSE(log.Contains("Returning User"));
  PlayerData stored = Stored();
  EXPECT_TRUE(stored.firstOpen);
  EXPECT_EQ(stored.openCount, shipped.openCount + 1);
  EXPECT_EQ(stored.level, shipped.level);
  EXPECT_EQ(stored.version, DeviceInfo::Version());
  EXPECT_EQ(dm->playerData, stored);
  EXPECT_FALSE(dm->result.empty());
}

TEST_F(DataManagerTest, SecondOpenIsAReturningUserAndCountsAgain) {
  DataManager* dm = Open();
  int after1 = dm->GetOpenCount();
  // The 7 has to come back after the reopen, which shows that the second open read the stored
  // record and did not copy the default one again.
  dm->SetLevel(7);
  // Without this the "New User" line of the first open would still be in the capture and fail the
  // check below.
  log.Clear();
  dm = Reopen(dm);
  EXPECT_TRUE(log.Contains("File Exists"));
  EXPECT_TRUE(log.Contains("Returning User"));
  EXPECT_FALSE(log.Contains("New User"));
  EXPECT_EQ(dm->GetOpenCount(), after1 + 1);
  EXPECT_EQ(Stored().openCount, after1 + 1);
  EXPECT_EQ(dm->GetLevel(), 7);
}

TEST_F(DataManagerTest, ReportsReadyOnlyAfterTheOpenIsCounted) {
  DataManager* dm = GameObject::Create("DataManager")->AddComponent<DataManager>();
  dm->StartCoroutine(dm->WaitInit(nullptr));
  // Open() would run past the state of interest, so the steps are taken by hand: after three
  // frames the manager must still be waiting.
  engine.StepFrames(3);
  EXPECT_EQ(dm->GetStatus(), SingletonBase::Status::wait);
  EXPECT_TRUE(engine.StepUntil([&] { return dm->GetStatus() == SingletonBase::Status::ready; }, 60));
  EXPECT_TRUE(dm->GetFirstOpen());
  EXPECT_TRUE(log.Contains("Status : ready"));
}

TEST_F(DataManagerTest, SavedRecordIsOneCompactObjectInDeclarationOrder) {
  DataManager* dm = Open();
  // Only the record in memory is replaced here, so the open that was just counted is gone and
  // openCount is 0 in the text below. Nothing is saved until SetGold, which writes these direct
  // changes along with its own.
  dm->playerData = PlayerData{};
  dm->playerData.segmantation = "whale";
  dm->playerData.version = "1.2.3";
  dm->playerData.roomItems = {"4", "1"};
  dm->playerData.lastJackpotTime = "09_05_00_PM";
  dm->SetGold(250);
  // The exact text pins the order of the keys, the absence of spaces and the list order as given
  // ("4" before "1"). A member added to PlayerData, renamed or moved changes this text.
  EXPECT_EQ(dir.Read("playerData.json"),
            "{\"firstOpen\":false,\"isTutorialCompleted\":false,\"openCount\":0,\"attemptCount\":0,"
            "\"ringPassCount\":0,\"smashedRingCount\":0,\"highScore\":0,\"gameOverCount\":0,"
            "\"segmantation\":\"whale\",\"gold\":250,\"muteSFX\":false,\"vibrateOn\":false,\"dayModeOn\":false,"
            "\"version\":\"1.2.3\",\"level\":0,\"rated\":false,\"roomItems\":[\"4\",\"1\"],\"keyCount\":0,"
            "\"matchLevel\":0,\"hasConsent\":false,\"lastJackpotTime\":\"09_05_00_PM\"}");
}

TEST_F(DataManagerTest, EverySetterWritesTheWholeRecord) {
  DataManager* dm = Open();
  long before = SaveWriter::Current().handedOver();
  dm->SetRowPassCount(3);
  dm->SetSegmantation("casual");
  dm->SetLastJackpotUsedTime("10_00_00_AM");
  dm->SetMatch3Level(4);
  // Four setters called back to back hand over four records; they are not merged into one save.
  EXPECT_EQ(SaveWriter::Current().handedOver(), before + 4);
  PlayerData stored = Stored();
  EXPECT_EQ(stored.ringPassCount, 3);
  EXPECT_EQ(stored.segmantation, "casual");
  EXPECT_EQ(stored.lastJackpotTime, "10_00_00_AM");
  EXPECT_EQ(stored.matchLevel, 4);
}

TEST_F(DataManagerTest, KeyCountIsCappedAtThree) {
  DataManager* dm = Open();
  struct Case { int set; int stored; };
  // The cap works from above only: 5 is stored as 3, while 2 and even -1 pass unchanged.
  for (Case c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{-1, -1}}) {
    dm->SetKeyCount(c.set);
    EXPECT_EQ(Stored().keyCount, c.stored) << "SetKeyCount(" << c.set << ")";
    EXPECT_EQ(dm->GetKeyCount(), c.stored);
  }
}

TEST_F(DataManagerTest, StoredKeyCountAboveTheCapIsBroughtDownAndRewrittenOnRead) {
  DataManager* dm = Open();
  PlayerData p = Stored();
  p.keyCount = 7;
  GameObject::DestroyImmediate(dm->gameObject());
  // The edited record is written after the old manager is gone and before the next one opens, so
  // the new manager loads the 7.
  dir.Write("playerData.json", p.ToJson());
  dm = Open();
  // The order of these checks matters. Loading leaves 7 in memory, and it is the GetKeyCount call
  // that brings it down to 3 and saves it, so the file can be checked only after that call.
  EXPECT_EQ(dm->playerData.keyCount, 7);
  EXPECT_EQ(dm->GetKeyCount(), 3);
  EXPECT_EQ(Stored().keyCount, 3);
}

TEST_F(DataManagerTest, RoomItemsAreAddedOnceAndLightTheMarkersOnlyWhenNew) {
  DataManager* dm = Open();
  GameObject* marker = GameObject::Create("new_item_indicator");
  // Starts switched off, so finding it on later can only come from adding an item.
  marker->SetActive(false);
  dm->AddNewItemMarker(marker);

  dm->AddToOpenedRoomItems("3");
  EXPECT_TRUE(marker->activeSelf());
  marker->SetActive(false);
  long saves = SaveWriter::Current().handedOver();
  // Adding "3" again leaves the marker off and the list unchanged, but a save is still handed
  // over, hence saves + 1.
  dm->AddToOpenedRoomItems("3");
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(SaveWriter::Current().handedOver(), saves + 1);
  dm->AddToOpenedRoomItems("0");
  // The list keeps the order of adding and is not sorted. The exact match also relies on the
  // shipped record having no room items.
  EXPECT_EQ(Stored().roomItems, (std::vector<std::string>{"3", "0"}));
}

TEST_F(DataManagerTest, DamagedPlayerFileIsKeptAsideAndTheGameStartsFromTheDefault) {
  struct Case { const char* name; std::string text; };
  for (const Case& c : {Case{"garbage", "\x01\x02not json{{"}, Case{"truncated", "{\"firstOpen\":true,\"openCo"},
                        Case{"not an object", "[1,2,3]"}}) {
    SCOPED_TRACE(c.name);
    // Each case gets an empty folder of its own, so copies set aside by an earlier case cannot be
    // counted here.
    test_support::TempDataDir fresh;
    fresh.Use();
    fresh.Write("playerData.json", c.text);
    log.Clear();
    DataManager* dm = Open();
    EXPECT_GE(engine.log.errorCount(), 1);
    EXPECT_TRUE(log.Contains("kept as"));
    EXPECT_TRUE(log.Contains("New User"));
    EXPECT_EQ(dm->GetLevel(), ShippedDefault().level);
    // The damaged text is still there, under a new name, next to a fresh record.
    int aside = 0;
    // rfind with position 0 looks only at the start of the name, so this is a "begins with" test.
    for (auto& f : fresh.Files())
      if (f.rfind("playerData.json.corrupt-", 0) == 0) {
        ++aside;
        EXPECT_EQ(fresh.Read(f), c.text);
      }
    EXPECT_EQ(aside, 1);
    std::string error;
    EXPECT_TRUE(PlayerData::FromJson(fresh.Read("playerData.json"), error)) << error;
    GameObject::DestroyImmediate(dm->gameObject());
    // fresh is destroyed when this pass ends, so the fixture's folder is put back in use first.
    dir.Use();
  }
}

// One member of the wrong type or out of range costs that member alone: it starts from the shipped
// default, the line says which, every other member is kept, and the file as it was is kept aside.
TEST_F(DataManagerTest, OneDamagedMemberTakesItsDefaultAndTheOthersAreKept) {
  // The members of a healthy file, without the braces. Each case below spoils one of them; muteSFX
  // is never the one, so it must be true every time.
  const std::string good = R"("firstOpen":true,"level":12,"gold":340,"keyCount":2,"roomItems":["chair"],"dayModeOn":true,"muteSFX":true)";
  struct Case {
    const char* member;
    const char* bad;
    const char* why;
  };
  // Each reason is matched against the log word for word. Huge numbers such as 1e30 are refused as
  // not whole, while 2147483648, one more than a 32-bit int can hold, is refused as out of range.
  // A level of 0 fits the type but lies below the lowest level, 1.
  const Case cases[] = {
      {"gold", "\"999\"", "is not a whole number"},
      {"dayModeOn", "[1,2]", "is not true or false"},
      {"level", "1e30", "is not a whole number"},
      {"level", "1000000000000000000000000000000", "is not a whole number"},
      {"level", "0", "is below 1"},
      {"level", "-4", "is below 1"},
      {"keyCount", "2147483648", "is out of range"},
      {"roomItems", "[\"chair\",3]", "is not a list of texts"},
  };
  const PlayerData shipped = ShippedDefault();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + "=" + c.bad);
    test_support::TempDataDir fresh;
    fresh.Use();
    // The member as the file has it, replaced by the bad value.
    std::string text = "{" + good + "}";
    std::string key = std::string("\"") + c.member + "\":";
    // Points at the first character of the value, just past the colon.
    size_t at = text.find(key) + key.size();
    size_t end = at;
    // Walks to the comma or closing brace that ends the value. The depth keeps a comma inside a
    // list from ending it early: for ["chair"] it goes to 1 at the opening bracket and back to 0
    // at the closing one, and the next comma stops the walk. For "level":12 only the 12 is cut
    // out, so the case with 0 gives "level":0.
    for (int depth = 0; end < text.size() && (depth > 0 || (text[end] != ',' && text[end] != '}')); ++end)
      depth += text[end] == '[' ? 1 : text[end] == ']' ? -1 : 0;
    text.replace(at, end - at, c.bad);
    fresh.Write("playerData.json", text);
    log.Clear();
    DataManager* dm = Open();

    EXPECT_TRUE(log.Contains(std::string("\"") + c.member + "\" " + c.why));
    EXPECT_TRUE(log.Contains("had 1 damaged member(s)"));
    EXPECT_FALSE(log.Contains("New User"));
    // A reference into the manager, so everything that uses p has to come before the manager is
    // destroyed at the end of the pass.
    const PlayerData& p = dm->playerData;
    // Each member is expected at the shipped value if it is the damaged one and at the file's
    // value otherwise. The string_view makes == compare the text; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(p.level, std::string_view(c.member) == "level" ? shipped.level : 12);
    EXPECT_EQ(p.gold, std::string_view(c.member) == "gold" ? shipped.gold : 340);
    EXPECT_EQ(p.keyCount, std::string_view(c.member) == "keyCount" ? shipped.keyCount : 2);
    EXPECT_EQ(p.dayModeOn, std::string_view(c.member) == "dayModeOn" ? shipped.dayModeOn : true);
    EXPECT_EQ(p.roomItems, std::string_view(c.member) == "roomItems" ? shipped.roomItems : std::vector<std::string>{"chair"});
    EXPECT_TRUE(p.muteSFX);
    int aside = 0;
    // Counts only copies whose text equals the damaged input, so a copy that was altered on the
    // way adds 0 and fails the check.
    for (auto& f : fresh.Files())
      if (f.rfind("playerData.json.corrupt-", 0) == 0) aside += fresh.Read(f) == text;
    EXPECT_EQ(aside, 1) << "the damaged file is kept as it was";
    std::string error;
    std::optional<PlayerData> saved = PlayerData::FromJson(fresh.Read("playerData.json"), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved, p) << "the repaired record is saved";
    GameObject::DestroyImmediate(dm->gameObject());
    dir.Use();
  }
}

TEST_F(DataManagerTest, FailedSaveLeavesTheOldRecordWhole) {
  DataManager* dm = Open();
  dm->SetGold(100);
  // The text with gold at 100, which has to survive both kinds of failure unchanged.
  std::string before = dir.Read("playerData.json");
  for (bool failRename : {false, true}) {
    SCOPED_TRACE(failRename ? "rename fails" : "write fails");
    // The first flag fails the write and the second the rename, so each pass breaks exactly one of
    // the two steps.
    FileSystem::Current().faults = FileFaults{!failRename, failRename, ""};
    int failed = dm->failedSaves;
    dm->SetGold(999);
    // The failure count and the folder are looked at only after the flush, when the save handed
    // over by SetGold has been dealt with.
    SaveWriter::Current().Flush();
    EXPECT_EQ(dm->failedSaves, failed + 1);
    EXPECT_EQ(dir.Read("playerData.json"), before);
    EXPECT_EQ(dir.Files().size(), 1u) << "no temporary file left behind";
    EXPECT_EQ(dm->GetGold(), 999) << "the record in memory keeps the change";
  }
  FileSystem::Current().faults = {};
  // Sets the level to the value it already has. That changes nothing but saves the whole record,
  // so the 999 reaches the file without another SetGold.
  dm->SetLevel(dm->GetLevel());
  EXPECT_EQ(Stored().gold, 999) << "the next successful save carries the change";
}

TEST_F(DataManagerTest, MissingDefaultRecordIsAClearErrorNotAHang) {
  // Points at a folder that does not exist. It has to be set before Open(), because loading begins
  // as soon as the manager is created.
  Settings::Set("assets.dir", dir.path + "/no-assets");
  DataManager* dm = Open();
  EXPECT_TRUE(log.Contains("Default player record"));
  EXPECT_GE(engine.log.errorCount(), 1);
  // With no default to copy, the player still starts at level 1 and a readable record is still
  // saved.
  EXPECT_EQ(dm->GetLevel(), 1);
  EXPECT_TRUE(Stored().firstOpen);
}

// A default record that does not say the level starts the player at the first one, and the record saved
// from it reads back at the next open with nothing set aside.
TEST_F(DataManagerTest, DefaultRecordWithoutALevelStartsAtTheFirstAndReopensCleanly) {
  // Only the assets come from this folder. Use() is not called on it, so the player record still
  // goes to dir.
  test_support::TempDataDir assets;
  std::filesystem::create_directories(assets.path + "/streaming");
  assets.Write("streaming/playerData.json", R"({"firstOpen":false,"gold":5,"vibrateOn":true})");
  Settings::Set("assets.dir", assets.path);
  DataManager* dm = Open();
  EXPECT_EQ(dm->GetLevel(), 1);
  dm = Reopen(dm);
  EXPECT_EQ(dm->GetLevel(), 1);
  // The 5 comes from the test's own default record, which shows that this record was the one
  // copied.
  EXPECT_EQ(Stored().gold, 5);
  // A level saved as 0 would count as damaged at the reopen, since anything below 1 is refused,
  // and would leave a copy with "corrupt" in its name.
  for (const std::string& f : dir.Files()) EXPECT_EQ(f.find("corrupt"), std::string::npos) << f;
  EXPECT_EQ(engine.log.errorCount(), 0);
}

}  // namespace
