// The controller of the Companion screen, the tavern of the city the token stands in: the lock under 600 best
// power, the tokens the player holds, the two places with their companion (offered, on a mission, back with
// its gain, or collected and waiting for the next renewal), the renewal countdown and the renewal bought for
// 50 crowns. The rules are Tavern's; the screen reloads itself after each change, so what it shows is always
// the record. It never keeps a companion across frames: each use takes the city's companions afresh, so a
// renewal that removes entries leaves nothing dangling.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/records/companion.h"

namespace game {

class GameSession;

class CompanionManager : public engine::Component {
 public:
  static constexpr const char* SceneName = "Companion";

  // A renewal has been started and the screen is about to reload.
  bool ResetFlag = false;
  // The player's record is there and the token stands in a city: the screen shows that city's tavern.
  bool Ready = false;

  // --- scene references
  engine::Handle<engine::GameObject> LockedPanel;  // with a child "Text"
  engine::Handle<engine::GameObject> Items;        // its children are the token slots, tier 1 upwards
  engine::Handle<engine::GameObject> ResetText, IntroText, CostText;
  engine::Handle<engine::GameObject> CompanionSlot1, CompanionSlot2;
  engine::Handle<engine::GameObject> Companion1Text, Companion2Text;
  engine::Handle<engine::GameObject> HireButton1, ButtonText1, ButtonImage1, HireButton2, ButtonText2, ButtonImage2;
  engine::Handle<engine::GameObject> GainSlot1, GainSlot2;
  engine::Handle<engine::GameObject> GetGainButton1, GetGainButton2;
  engine::Handle<engine::GameObject> Companion1, Companion2;
  engine::Handle<engine::GameObject> Companion1Wait, Companion2Wait;

  void Start() override;
  // The renewal countdown, and the missions that end while the screen runs.
  void Update() override;

  // --- bound to buttons of the screen layout; id is the place, 0 or 1
  void OnClickHireCompanion(int32_t id);
  void OnClickResetCompanions();
  void OnClickGetGain(int32_t id);

  // Shows one companion in the place id.
  void UpdateCompanion(const Companion& companion, int32_t id);
  // The mission under way of place id: the time left beside its bar.
  void ShowMission(const Companion& companion, int32_t id, int32_t now);

 private:
  struct Place {
    engine::GameObject *Slot, *Text, *HireButton, *ButtonText, *GainSlot, *GetGainButton, *Panel, *Wait;
  };
  Place PlaceAt(int32_t id) const;
  // The companion of the current city in place id, from the record; nullptr when there is none.
  static Companion* CompanionAt(GameSession& session, int32_t id);
  static std::string Title(const Companion& companion);
  void ShowLock();
  void ShowTokens();
  void Reload();
};

}  // namespace game
