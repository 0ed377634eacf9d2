// What a rule asks the info panel to show: a message and, where it applies, an item to describe, the chest
// entry that holds it and one action button. A plain message is InfoPanelRequest::Message(text), or
// Message(text, detail) with an explanation under it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/records/item.h"
#include "game/records/item_data.h"

namespace game {

struct InfoPanelRequest {
  // The main message, already translated; none shows an empty message.
  std::optional<std::string> Text;
  // A longer explanation under a message without item, in the card's smaller text, already translated.
  std::optional<std::string> Detail;
  // The item to describe; none hides the item slot and every item detail.
  std::optional<game::Item> Item;
  // The owned entry of Item, when there is one: the very chest entry, since it decides the sell button (which
  // sells it) and the equip button (which equips it). Not owned: a pointer into the chest, valid until the
  // chest next gains or loses an entry, so an action must check it is still held (Chest::Holds) before use.
  game::ItemData* ItemData = nullptr;
  // What the action button runs; none hides the button.
  std::function<void()> ButtonAction;
  // The button's label, already translated; read only with ButtonAction.
  std::string ButtonText;
  // Whether the button shows the action-point mark (the action costs action points); read only with ButtonAction.
  bool WithActionPoint = false;

  static InfoPanelRequest Message(std::string text) {
    InfoPanelRequest request;
    request.Text = std::move(text);
    return request;
  }
  static InfoPanelRequest Message(std::string text, std::string detail) {
    InfoPanelRequest request = Message(std::move(text));
    request.Detail = std::move(detail);
    return request;
  }
};

}  // namespace game
