// The global-settings object of the world screen and its start-up. Creating the world screen starts it: it keeps
// the shared canvases alive across screens, builds the picture tables, loads the item catalogue and then the
// player's record from the web API (or makes a new player) while the frames go on, completes the record once
// it has landed, opens the session's save queue, and starts its repeating tasks (the daily check every hour,
// the hourly check every half hour, a save every 5 seconds, the notifications' tick). It then holds the info
// panel's references and the picture tables the panels reach through ScreenHandles::Globals; the header, the chest panel
// and the connection notice are components of their own on the same object (Header, ChestPanel,
// ConnectionNotice). The numbers of the rules live in GlobalDatas.
//
// When the catalogue or the record cannot be fetched, start-up stops: no player is made, nothing is saved, and
// the world screen shows the "no connection" notice, whose retry button runs start-up again.
//
// A later creation of the world screen (coming back from another screen) meets the running object: the new
// copies of the kept objects and the new object itself are removed. The menu screen ends the running object
// by destroying everything tagged "DontDestroyOnLoad"; the next world screen starts afresh.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/platform/resources.h"

namespace game {

class GlobalDatasComponent : public engine::Component {
 public:
  // The names of the objects kept across screens with this one, and the tag they are given.
  static constexpr const char* KeptObjectNames[] = {"InfoPanelCanvas", "ChestCanvas", "UICanvas", "Localization",
                                                    "AchievementsCanvas"};
  static constexpr const char* KeptTag = "DontDestroyOnLoad";
  static constexpr double DailyCheckSeconds = 3600;
  static constexpr double HourlyCheckSeconds = 1800;
  static constexpr double SaveSeconds = 5;

  // --- scene references, set in the world screen
  engine::Handle<engine::GameObject> SellButton, SellButtonText;
  engine::Handle<engine::GameObject> InfoPanel, ActionButton, ActionButtonText, ActionButtonImage, FullText,
      ItemInfoText, InfoText, ItemSlot;
  engine::Handle<engine::GameObject> UICanvas, InfoPanelCanvas, AchievementsCanvas;
  engine::Handle<engine::GameObject> DungeonLoader;
  engine::Handle<engine::GameObject> CompanionLoader, CompanionButton;

  // --- tables and pictures (a picture missing from the resources is none)
  std::vector<std::optional<engine::Sprite>> ItemBackgroundSprites;  // index = tier 0 to 6; 0 the empty slot
  std::vector<std::optional<engine::Sprite>> BarSprites;             // index = tier; 0 repeats tier 1
  std::string BorderSprite, BorderEquippedSprite;                    // picture paths, set in the world screen
  std::string FloatingTextPrefab;                                    // template path, set in the world screen
  std::map<std::string, std::optional<engine::Sprite>> CompanionsSprites;  // "T3_FIRE" -> its picture

  // --- settings, set in the world screen
  std::string EmailSupport;
  bool IsDevMode = false;

  void Awake() override;
  void OnDestroy() override;
  // Losing the focus posts the record; regaining it runs the daily check, then the hourly check.
  void OnApplicationFocus(bool hasFocus) override;

  // The targets of the repeating tasks; Save marks the record changed for the session's save queue.
  void Save();
  void CheckDailyRewards();
  void CheckHourlyRewards();
  // Runs start-up again after it stopped (the notice's retry button); nothing while it is under way or once it
  // went through.
  void RetryStartup();

  // Whether start-up went through to its end (the record is the player's).
  bool HasStarted() const { return Started; }
  // Whether start-up is waiting for the catalogue or the record.
  bool IsStarting() const { return Starting; }

 private:
  void RemoveDuplicate();
  void KeepSharedObjects();
  // Everything after the duplicate check up to the catalogue's request; the rest follows as the answers land
  // (OnCatalogue, OnRecord, up to the chest slots). It stops, with the notice shown, when the catalogue or the
  // record cannot be fetched.
  void RunStartup();
  void OnCatalogue();
  void OnRecord();
  void StopStartup();
  void LoadPictures();
  // Makes the record's answer (json of ApiConnect) the player's record, or a new player when the server has
  // none; false when the request failed or the record cannot be read.
  bool TakeRecord();
  void MakeNewPlayer();
  void CopySignInValues();
  void CompleteSpecializations();
  void ChooseLanguage();
  void StartRepeatingTasks();
  // The world screen's setting, or the session's (the client's --dev-mode).
  bool DevMode() const;
  bool Started = false;
  bool Starting = false;
};

}  // namespace game
