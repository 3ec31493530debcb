/*
 * Loads the player's record at start-up, repairs or replaces it when the file is damaged, and
 * saves it whole after each change. Loading tries the player file first and falls back to the
 * shipped default, then to a built-in record, so every route ends with isReady set. WaitInit polls
 * that flag before it counts the start and reports the manager ready. A damaged file is moved
 * aside before anything is written in its place; if that fails, saveBlocked stops all writing for
 * the session.
 */
#include "game/core/data_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/device_info.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/save_writer.h"
#include "game/sdk/analytics.h"

namespace airside::game {

// The base call must come first because isDuplicate is read right after it. A duplicate stops
// here, so it neither loads nor rewrites the player file.
void DataManager::Awake() {
  Singleton<DataManager>::Awake();
  if (isDuplicate) return;
  StartCoroutine(LoadGameDataAsync());
}

// The record is passed by value, so the routine saves a snapshot that later setters cannot change.
void DataManager::Save() { StartCoroutine(SaveDataAsync(filePath, playerData)); }

void DataManager::SaveData() { Save(); }

Routine DataManager::SaveDataAsync(std::string dataPath, PlayerData pData) {
  // A blocked save still counts as failed, so failedSaves shows that progress is not reaching the
  // disk.
  if (saveBlocked) {
    airside::Log::Error("Player data not saved: the damaged file " + dataPath + " could not be moved aside");
    ++failedSaves;
  } else {
    // The worker thread writes it; the frame only hands the bytes over.
    Ref<DataManager> self(this);
    // The status arrives later, when the manager may already be gone, so the callback checks its
    // reference before counting.
    SaveWriter::Current().SaveMade(dataPath, [&pData] { return pData.ToJson(); }, [self](WriteStatus status) {
      if (status != WriteStatus::Ok && self) ++self->failedSaves;
    });
  }
  co_await NextFrame{};
}

void DataManager::LoadGameData() { StartCoroutine(LoadGameDataAsync()); }

Routine DataManager::LoadGameDataAsync() {
  filePath = Paths::PersistentDataPath() + "/" + originName;
  sourcePath = Paths::Join(Paths::StreamingAssetsPath(), originName);
  if (Files::Exists(filePath)) {
    Log("File Exists");
    std::vector<std::string> damaged;
    if (std::optional<PlayerData> loaded = GetPersistendData(filePath, &damaged)) {
      playerData = std::move(*loaded);
      // Must follow the assignment above, since the repaired file is written from playerData.
      if (!damaged.empty()) KeepDamagedFileAside(damaged);
      isReady = true;
    } else {
      RecoverFromDamagedFile("cannot be read or parsed");
    }
  } else {
    Log("File is not Exist");
    GetDataForAndroid();
  }
  co_await NextFrame{};
}

void DataManager::RecoverFromDamagedFile(const std::string& reason) {
  // The player's only copy of their progress: keep it for inspection rather than writing over it.
  std::optional<std::string> aside = Files::MoveAside(filePath, "corrupt");
  if (aside) {
    airside::Log::Error("Player data " + filePath + " " + reason + "; kept as " + *aside +
                        ", starting from the default record");
    GetDataForAndroid();
  } else {
    airside::Log::Error("Player data " + filePath + " " + reason +
                        " and could not be moved aside; playing from the default record without saving");
    // Set before the default is loaded: GetDataForAndroid checks it and returns before writing
    // over the damaged file.
    saveBlocked = true;
    GetDataForAndroid();
  }
}

void DataManager::KeepDamagedFileAside(const std::vector<std::string>& damaged) {
  for (const std::string& why : damaged)
    airside::Log::Warning("Player data " + filePath + ": " + why + "; that member starts from the default record");
  // The other members are the player's progress: kept. The file as it was is kept for inspection.
  std::optional<std::string> aside = Files::MoveAside(filePath, "corrupt");
  if (!aside) {
    airside::Log::Error("Player data " + filePath + " has damaged members and could not be moved aside; playing on without saving");
    saveBlocked = true;
    return;
  }
  airside::Log::Error("Player data " + filePath + " had " + std::to_string(damaged.size()) +
                      " damaged member(s); kept as " + *aside + ", every other member kept");
  // The old file has already been moved, so if this write fails no player file exists until a
  // later save succeeds; the record lives on in memory.
  if (Files::WriteAtomic(filePath, playerData.ToJson()) != WriteStatus::Ok) ++failedSaves;
}

// Falls back without logging; the parse error is dropped here.
PlayerData DataManager::DefaultRecord() const {
  std::optional<std::string> text = Files::ReadAll(sourcePath);
  std::string error;
  std::optional<PlayerData> shipped = text ? PlayerData::FromJson(*text, error) : std::nullopt;
  return shipped ? *shipped : FallbackRecord();
}

std::optional<PlayerData> DataManager::GetPersistendData(const std::string& path, std::vector<std::string>* damaged) {
  std::optional<std::string> text = Files::ReadAll(path);
  if (!text) {
    airside::Log::Error("Cannot read player data " + path);
    return std::nullopt;
  }
  std::string error;
  // With a list, the parser can replace single bad members from the default record; without one,
  // it gets no default to draw on.
  std::optional<PlayerData> parsed =
      damaged ? PlayerData::FromJson(*text, error, damaged, DefaultRecord()) : PlayerData::FromJson(*text, error);
  if (!parsed) airside::Log::Error("Cannot parse player data " + path + ": " + error);
  return parsed;
}

PlayerData DataManager::FallbackRecord() {
  PlayerData p;
  p.level = 1;
  p.vibrateOn = true;
  return p;
}

void DataManager::GetDataForAndroid() {
  // The default record ships as a plain file beside the executable's assets; no package request needed.
  std::optional<std::string> text = Files::ReadAll(sourcePath);
  std::string error;
  std::optional<PlayerData> fromDefault;
  if (!text) error = "missing or unreadable";
  else fromDefault = PlayerData::FromJson(*text, error);
  if (!fromDefault) {
    airside::Log::Error("Default player record " + sourcePath + " " + error +
                        ": starting from a fresh record at level 1");
    playerData = FallbackRecord();
    // The fallback is serialised into result so that both branches leave there the text to be
    // written below.
    result = playerData.ToJson();
  } else {
    // The shipped text is kept as read, so the player file starts as an exact copy of it.
    result = *text;
    playerData = std::move(*fromDefault);
  }
  if (saveBlocked) {
    isReady = true;
    return;
  }
  if (Files::WriteAtomic(filePath, result) == WriteStatus::Ok) {
    // Reads the new file back and adopts what it holds; if that fails, the record already in
    // memory stays.
    if (std::optional<PlayerData> written = GetPersistendData(filePath)) playerData = std::move(*written);
  } else {
    ++failedSaves;  // keep playing from the record in memory; the next save tries again
  }
  isReady = true;
}

// The routine can outlive the manager, so it works through a reference and tests it again after
// each wait that precedes a use.
Routine DataManager::WaitInit(std::function<void()>) {
  Ref<DataManager> self(this);
  co_await WaitForSeconds{0.1f};
  while (self && !self->isReady) {
    self->Log("Waiting....! Data Manager is loading");
    co_await NextFrame{};
  }
  if (!self) co_return;
  co_await WaitForSeconds{0.05f};
  if (!self) co_return;
  // Despite its name, firstOpen is true once a first start has been recorded: a new player arrives
  // with false, SetFirstOpen turns it on, and later starts only raise the count.
  if (self->playerData.firstOpen) {
    self->Log("Returning User");
    self->SetOpenCount();
  } else {
    self->Log("New User");
    self->SetFirstOpen();
  }
  self->SetVersion(DeviceInfo::Version());
  // Comes before the analytics call, so the completed levels are reconciled against the overridden
  // level when one is set.
  self->ApplyStartLevel();
  MirelSdk::Analytics::ReconcileCompletedLevels(self->playerData.level);
  self->SetStatus(Status::ready);
  co_await WaitForSeconds{0.1f};
}

void DataManager::ApplyStartLevel() {
  if (!Settings::Has(kStartLevelSetting)) return;
  int level = Settings::GetInt(kStartLevelSetting, 0);
  // A level below the first, such as 0, is ignored and the stored level stays.
  if (level < PlayerData::kFirstLevel) {
    airside::Log::Warning(std::string("Setting '") + kStartLevelSetting + "' must be a level >= 1; ignored");
    return;
  }
  airside::Log::Info("Starting at stored level " + std::to_string(level) + " (--level; was " +
                     std::to_string(playerData.level) + ")");
  SetLevel(level);
}

void DataManager::SetFirstOpen() {
  playerData.openCount += 1;
  playerData.firstOpen = true;
  Save();
}
void DataManager::SetOpenCount() {
  playerData.openCount += 1;
  Save();
}

// Each generated setter saves without comparing old and new values, so setting the same value
// again still queues a write.
#define AIRSIDE_SETTER(Name, Type, field) \
  void DataManager::Name(Type value) {    \
    playerData.field = value;             \
    Save();                               \
  }
AIRSIDE_SETTER(SetVibrateOn, bool, vibrateOn)
AIRSIDE_SETTER(SetMuteSFX, bool, muteSFX)
AIRSIDE_SETTER(SetTutorialComplete, bool, isTutorialCompleted)
AIRSIDE_SETTER(SetHighScore, int, highScore)
AIRSIDE_SETTER(SetSmashedRingCount, int, smashedRingCount)
AIRSIDE_SETTER(SetRowPassCount, int, ringPassCount)
AIRSIDE_SETTER(SetAttemptCount, int, attemptCount)
AIRSIDE_SETTER(SetGameOverCount, int, gameOverCount)
AIRSIDE_SETTER(SetSegmantation, const std::string&, segmantation)
AIRSIDE_SETTER(SetGold, int, gold)
AIRSIDE_SETTER(SetDayMode, bool, dayModeOn)
AIRSIDE_SETTER(SetVersion, const std::string&, version)
AIRSIDE_SETTER(SetLevel, int, level)
AIRSIDE_SETTER(SetIsRated, bool, rated)
AIRSIDE_SETTER(SetMatch3Level, int, matchLevel)
AIRSIDE_SETTER(SetUserConsent, bool, hasConsent)
AIRSIDE_SETTER(SetLastJackpotUsedTime, const std::string&, lastJackpotTime)
#undef AIRSIDE_SETTER

void DataManager::AddToOpenedRoomItems(const std::string& itemID) {
  AppendRoomItem(itemID);
  Save();
}

// The caller works out goldAfter; it is stored as given, even when the item is already owned.
void DataManager::BuyRoomItem(const std::string& itemID, int goldAfter) {
  playerData.gold = goldAfter;
  AppendRoomItem(itemID);
  Save();
}

// Does not save, which lets callers combine it with other changes in one write. An item already
// owned returns early, so the list holds no repeats and no marker lights.
void DataManager::AppendRoomItem(const std::string& itemID) {
  auto& items = playerData.roomItems;
  if (std::find(items.begin(), items.end(), itemID) != items.end()) return;
  items.push_back(itemID);
  for (auto& marker : newItemMarkers)
    if (marker) marker->SetActive(true);
}

int DataManager::GetKeyCount() {
  // A stored 5 becomes 3 and is saved once; later calls find 3 and write nothing.
  if (playerData.keyCount > kMaxKeys) {
    playerData.keyCount = kMaxKeys;
    Save();
  }
  return playerData.keyCount;
}

void DataManager::SetKeyCount(int count) {
  playerData.keyCount = std::min(count, kMaxKeys);
  Save();
}

}  // namespace airside::game
