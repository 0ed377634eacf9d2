// What the app holds for as long as a player plays: the player's record, the item catalogue, the web API client
// with its request pump, the save queue, the services the rules speak through, the achievement ladders they
// report to, the views of the screens shown, and the parts later rooms keep (the services' providers, the
// screens' handles to one another). The app's owner makes one, installs it as its world's loop work
// (World::SetLoopWork), and hands it to the screens through their world (GameSession::Of); the screens pass it
// to the rules they call, whose first parameter it is. Tests build their own.
//
// Around every frame of the app's loop, whatever screen is shown: before it the pump moves every request on
// and runs the callbacks of those that ended; after it the queue sends what the frame's actions changed.
// Flush (the app closes or goes to the background) sends the record at once; the front end keeps the frames
// going while HasWorkLeft, within the app's bound.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/loop_work.h"
#include "engine/core/world.h"
#include "game/core/achievement_checks.h"
#include "game/core/game_error.h"
#include "game/core/game_services.h"
#include "game/core/item_catalogue.h"
#include "game/core/session_part.h"
#include "game/net/api_connect.h"
#include "game/net/save_queue.h"
#include "game/records/player.h"

namespace game {

// The screens' own views (game/world/world_view.h, game/crafting/craft_screen.h): their rooms come after this
// one, so the session only keeps the one each screen installs.
class WorldView;
class CraftScreen;

class GameSession final : public engine::LoopWork {
 public:
  explicit GameSession(std::unique_ptr<ApiConnect> api);
  ~GameSession() override;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The session world's loop work is; throws GameError when the world has none (a screen run without a
  // session is a programming error: its requests would never move).
  static GameSession& Of(const engine::World& world);
  // The same, or none.
  static GameSession* Find(const engine::World& world);

  // Developer mode for every start-up of the session (the client's --dev-mode): a new player starts rich.
  bool DevMode = false;
  // Run-time only, never saved: the catalogue item last chosen on the craft screen, and the translated chance
  // label of the dungeon's last GetChanceOfSuccess (the key "Normal" until one).
  std::optional<Item> ItemSelected;
  std::string ChanceOfSuccess = "Normal";

  // The player's record: the defaults until start-up makes the player's own record it (assigning replaces it).
  Player& Record() { return PlayerRecord; }
  const Player& Record() const { return PlayerRecord; }
  // The item catalogue, as start-up last loaded it.
  ItemCatalogue& Catalogue() { return Items; }
  const ItemCatalogue& Catalogue() const { return Items; }

  ApiConnect& Api() { return *Client; }
  // Another web API client for the rest of the session (other settings); the requests of the former one end
  // with it, and a save it had in flight is sent again.
  void Reconnect(std::unique_ptr<ApiConnect> api);
  SaveQueue& Saves() { return Queue; }
  const SaveQueue& Saves() const { return Queue; }

  // The services the rules speak through. Throws GameError when none are installed: a rule that cannot reach
  // the player must not act silently.
  GameServices& Services() const;
  // Installs services for as long as the session lives (or until replaced).
  void InstallServices(std::unique_ptr<GameServices> services);
  // Uses services the caller keeps alive while they are used (none: no services).
  void UseServices(GameServices* services);

  // The achievement ladders the rules report to. Throws GameError when none are installed: an activity
  // counted nowhere would be lost.
  AchievementChecks& Achievements() const;
  // The installed ladders, or none.
  AchievementChecks* FindAchievements() const { return Ladders.Get(); }
  // Installs the ladders for as long as the session lives (or until replaced).
  void InstallAchievements(std::unique_ptr<AchievementChecks> checks);
  // Uses ladders the caller keeps alive while they are used (none: no ladders).
  void UseAchievements(AchievementChecks* checks);

  // The world map's and the craft screen's views: each screen installs itself as it starts and takes itself
  // away as it goes; the rules do nothing of a screen that is not shown.
  WorldView* World = nullptr;
  CraftScreen* Craft = nullptr;

  // The part of type Part (a SessionPart made from the session) that a later room keeps here, made on first
  // use; it lives as long as the session.
  template <class Part>
  Part& PartOf() {
    for (const std::unique_ptr<SessionPart>& part : Parts)
      if (auto* found = dynamic_cast<Part*>(part.get())) return *found;
    auto made = std::make_unique<Part>(*this);
    Part& kept = *made;
    Parts.push_back(std::move(made));
    return kept;
  }

  void BeforeFrame() override { Client->Pump(); }
  void AfterFrame() override { Queue.EndOfFrame(); }
  void Flush() override { Queue.Flush(); }
  bool HasWorkLeft() const override { return Queue.HasWorkLeft(); }

 private:
  // An implementation the session owns, or one it uses while its caller keeps it alive.
  template <class Interface>
  class Held {
   public:
    void Own(std::unique_ptr<Interface> owned) {
      Owned = std::move(owned);
      Used = Owned.get();
    }
    void Use(Interface* used) {
      Owned.reset();
      Used = used;
    }
    Interface* Get() const { return Used; }
    // The one in use; throws GameError with missing when there is none.
    Interface& Required(const char* missing) const {
      if (!Used) throw GameError(missing);
      return *Used;
    }

   private:
    std::unique_ptr<Interface> Owned;
    Interface* Used = nullptr;
  };

  Player PlayerRecord;
  ItemCatalogue Items;
  std::unique_ptr<ApiConnect> Client;
  SaveQueue Queue;
  Held<GameServices> ServicesHeld;
  Held<AchievementChecks> Ladders;
  // Last, so the parts go first: they may use everything above.
  std::vector<std::unique_ptr<SessionPart>> Parts;
};

}  // namespace game
