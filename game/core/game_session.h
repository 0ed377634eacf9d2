// What the app holds for as long as a player plays: the web API client with its request pump, and the save
// queue. The app's owner makes one, installs it as its world's loop work (World::SetLoopWork), and hands it
// to the screens through their world (GameSession::Of) and to the rules' services; tests build their own.
//
// Around every frame of the app's loop, whatever screen is shown: before it the pump moves every request on
// and runs the callbacks of those that ended; after it the queue sends what the frame's actions changed.
// Flush (the app closes or goes to the background) sends the record at once; the front end keeps the frames
// going while HasWorkLeft, within the app's bound.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/loop_work.h"
#include "engine/core/world.h"
#include "game/core/game_services.h"
#include "game/net/api_connect.h"
#include "game/net/save_queue.h"
#include "game/records/player.h"

namespace game {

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

  ApiConnect& Api() { return *Client; }
  // Another web API client for the rest of the session (other settings); the requests of the former one end
  // with it, and a save it had in flight is sent again.
  void Reconnect(std::unique_ptr<ApiConnect> api);
  SaveQueue& Saves() { return Queue; }
  // The services the rules speak through, installed for as long as the session lives (or until replaced).
  void InstallServices(std::unique_ptr<GameServices> services);
  const SaveQueue& Saves() const { return Queue; }

  void BeforeFrame() override { Client->Pump(); }
  void AfterFrame() override { Queue.EndOfFrame(); }
  void Flush() override { Queue.Flush(); }
  bool HasWorkLeft() const override { return Queue.HasWorkLeft(); }

 private:
  std::unique_ptr<ApiConnect> Client;
  SaveQueue Queue;
  std::unique_ptr<GameServices> Services;
};

}  // namespace game
