// Calls written in a scene file: a handler registered on a component type, found by name on an object of the
// file. A button holds plain calls, each with at most one constant argument:
//   "OnClick": [{"target": "WorldCanvas", "handler": "OnClickHarvest", "argument": "Wood"}]
// A widget that raises a value (a dropdown's new index, a toggle's state) holds value calls: without
// "argument" the handler gets the raised value, or nothing when it takes no argument; with one, the constant.
//   "OnValueChanged": [{"target": "CraftDropdown", "handler": "OnClickDropdown"}]
// "component" may name the component type when several on the target register the handler; "SetActive" with
// true or false shows or hides the target object itself. Whether the handler exists and takes the argument
// is checked when the file loads. A call does nothing once its target component is destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event_value.h"
#include "engine/core/field_reader.h"

namespace engine {

struct CallBinding {
  std::string Description;  // "WorldCanvas.OnClickHarvest("Wood")", for dumps and errors
  std::function<void()> Call;
};

template <typename V>
struct ValueCallBinding {
  std::string Description;
  std::function<void(const V&)> Call;
};

// Makes every call of bindings with value. The list is copied first: a call may destroy the widget.
template <typename V>
void RaiseAll(std::vector<ValueCallBinding<V>> bindings, const V& value) {
  for (const ValueCallBinding<V>& binding : bindings)
    if (binding.Call) binding.Call(value);
}

namespace detail {
// Reads the call at json and, once the file's objects exist, resolves it into a call taking the raised value
// (raisedKind: the EventValue alternative the widget raises, or none for a plain call) and hands it to store.
void ReadCall(const rapidjson::Value& json, LoadContext& context, std::string& description,
              std::optional<size_t> raisedKind, std::function<void(std::function<void(const EventValue&)>)> store);
}  // namespace detail

template <>
struct FieldReader<CallBinding> {
  static void Read(const rapidjson::Value& json, LoadContext& context, CallBinding& out) {
    detail::ReadCall(json, context, out.Description, std::nullopt, [&out](std::function<void(const EventValue&)> call) {
      out.Call = [call] { call(EventValue{}); };
    });
  }
};

template <typename V>
struct FieldReader<ValueCallBinding<V>> {
  static void Read(const rapidjson::Value& json, LoadContext& context, ValueCallBinding<V>& out) {
    detail::ReadCall(json, context, out.Description, EventValue(V{}).index(),
                     [&out](std::function<void(const EventValue&)> call) {
                       out.Call = [call](const V& value) { call(EventValue(value)); };
                     });
  }
};

}  // namespace engine
