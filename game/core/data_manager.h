#pragma once
// Holds the one live PlayerData and keeps playerData.json in the persistent data folder in step with it:
// loaded (or created from the shipped default record) when the manager is created, counted once per
// start-up, and written whole, atomically, by every setter (through the SaveWriter, off the frame thread).
#include <optional>
#include <string>
#include <vector>

#include "game/core/player_data.h"
#include "game/core/singleton.h"

namespace airside::game {

class DataManager : public Singleton<DataManager> {
 public:
  static constexpr int kMaxKeys = 3;
  static constexpr const char* kFileName = "playerData.json";
  // Development: the stored level to start at (--level N).
  static constexpr const char* kStartLevelSetting = "start.level";

  PlayerData playerData;
  std::string filePath;
  bool isReady = false;
  std::string originName = kFileName;
  std::string sourcePath;
  std::string result;

  void Awake() override;

  // Accessors: every setter stores the value and saves the whole record.
  bool GetFirstOpen() const { return playerData.firstOpen; }
  void SetFirstOpen();
  int GetOpenCount() const { return playerData.openCount; }
  void SetOpenCount();
  bool GetVibrateOn() const { return playerData.vibrateOn; }
  void SetVibrateOn(bool setBool);
  bool GetMuteSFX() const { return playerData.muteSFX; }
  void SetMuteSFX(bool setBool);
  bool GetTutorialComplete() const { return playerData.isTutorialCompleted; }
  void SetTutorialComplete(bool setBool);
  int GetHighScore() const { return playerData.highScore; }
  void SetHighScore(int setScore);
  int GetSmashedRingCount() const { return playerData.smashedRingCount; }
  void SetSmashedRingCount(int setInt);
  int GetRingPassCount() const { return playerData.ringPassCount; }
  void SetRowPassCount(int setInt);
  int GetAttemptCount() const { return playerData.attemptCount; }
  void SetAttemptCount(int setInt);
  int GetGameOverCount() const { return playerData.gameOverCount; }
  void SetGameOverCount(int setInt);
  const std::string& GetSegmantation() const { return playerData.segmantation; }
  void SetSegmantation(const std::string& setString);
  int GetGold() const { return playerData.gold; }
  void SetGold(int setInt);
  bool GetDayMode() const { return playerData.dayModeOn; }
  void SetDayMode(bool setBool);
  const std::string& GetVersion() const { return playerData.version; }
  void SetVersion(const std::string& setString);
  int GetLevel() const { return playerData.level; }
  void SetLevel(int setInt);
  const std::vector<std::string>& GetOpenedRoomItems() const { return playerData.roomItems; }
  // Appends an item not owned yet and lights the new-item markers; saves either way.
  void AddToOpenedRoomItems(const std::string& itemID);
  // A bought item and the coins left after paying for it, changed together and saved in one write: a save
  // that fails keeps both in memory for the next one, never the coins without the item.
  void BuyRoomItem(const std::string& itemID, int goldAfter);
  bool GetIsRated() const { return playerData.rated; }
  void SetIsRated(bool setBool);
  // Above the cap, the stored count is first brought down to the cap (and saved).
  int GetKeyCount();
  void SetKeyCount(int count);  // stores min(count, 3); no lower bound
  int GetMatch3Level() const { return playerData.matchLevel; }
  void SetMatch3Level(int lvl);
  bool GetUserConsent() const { return playerData.hasConsent; }
  void SetUserConsent(bool consent);
  const std::string& GetLastJackpotUsedTime() const { return playerData.lastJackpotTime; }
  void SetLastJackpotUsedTime(const std::string& lastTime);

  bool GetIsDone() const { return isReady; }
  void SaveData();
  // Hands the whole record to the save writer (written atomically on its worker thread), then yields one
  // frame.
  Routine SaveDataAsync(std::string dataPath, PlayerData pData);
  void LoadGameData();
  Routine LoadGameDataAsync();
  // The record in the file, or nullopt (reason logged) when it cannot be read or parsed. With `damaged`,
  // members of the wrong type or out of range take the default record's value and are listed there.
  std::optional<PlayerData> GetPersistendData(const std::string& path, std::vector<std::string>* damaged = nullptr);
  // First open: copies the default record to the player file and loads it.
  void GetDataForAndroid();

  // Objects lit when a new room item is gained (the in-game and end panels' new_item_indicator objects).
  void AddNewItemMarker(GameObject* marker) { newItemMarkers.push_back(marker); }

  // The data manager's own readiness routine; the action is ignored.
  Routine WaitInit(std::function<void()> _initAction) override;

  // Saves that failed since start (the record stays in memory; the next setter tries again), as reported by
  // the save writer at the end of a frame or when flushed.
  int failedSaves = 0;

 private:
  void Save();
  void AppendRoomItem(const std::string& itemID);
  // Used when the shipped default record cannot be read: the game must still start.
  static PlayerData FallbackRecord();
  // The shipped default record, or the fallback when it cannot be read.
  PlayerData DefaultRecord() const;
  // Logs the damaged members, moves the file as it was aside and writes the repaired record.
  void KeepDamagedFileAside(const std::vector<std::string>& damaged);
  void ApplyStartLevel();
  void RecoverFromDamagedFile(const std::string& reason);

  std::vector<Ref<GameObject>> newItemMarkers;
  bool saveBlocked = false;  // a damaged player file could not be moved aside: never write over it
};

}  // namespace airside::game
