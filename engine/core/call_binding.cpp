/*
 * Turns a call written in JSON into a function that takes an event's value. ReadCall checks the
 * members and describes the call at once, but defers the search for the target until the context
 * supplies a resolver. Resolve then finds the handler, binds it and passes the function to store.
 * Malformed calls therefore fail while being read, and missing handlers or unsuitable arguments
 * fail in the deferred step, both as FieldError.
 */
#include "engine/core/call_binding.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/component_registry.h"

namespace engine {

namespace {
// A missing optional member and an empty one both give empty text, so "component": "" counts as
// naming no component.
std::string MemberText(const rapidjson::Value& json, const char* name, bool required) {
  auto member = json.FindMember(name);
  if (member == json.MemberEnd()) {
    if (required) throw FieldError(std::string("a call needs \"") + name + "\"");
    return {};
  }
  if (!member->value.IsString()) throw FieldError(std::string("\"") + name + "\" must be a text");
  return member->value.GetString();
}

// The text is a copy independent of the parsed document, so a deferred call can keep it.
std::string JsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

// Whether a handler taking alternative takes can be given a raised alternative: the same, or whole and real
// numbers either way.
bool Accepts(size_t takes, size_t raised) {
  // Positions of the two number alternatives, which must follow their order: Accepts(1, 2) is
  // true, Accepts(0, 1) is false.
  constexpr size_t whole = 1, real = 2;
  return takes == raised || ((takes == whole || takes == real) && (raised == whole || raised == real));
}

struct Call {
  std::string Target;
  std::string Handler;
  std::string ComponentName;
  // Empty only when the member is absent; a written null becomes the text "null" and counts as an
  // argument.
  std::optional<std::string> Argument;  // as JSON text
};

using Store = std::function<void(std::function<void(const EventValue&)>)>;

void Resolve(const Call& call, LoadContext& context, std::optional<size_t> raisedKind, const Store& store,
             const LoadContext::Resolver& resolve) {
  GameObject& object = ResolveReference(resolve, call.Target);
  // Stays null when no argument was written, which is why SetActive without one is refused below.
  rapidjson::Document argument;
  if (call.Argument) argument.Parse(call.Argument->c_str());
  for (const auto& component : object.Components()) {
    const ComponentType* type = context.Registry.Find(component->TypeName());
    if (!type || (!call.ComponentName.empty() && type->Name != call.ComponentName)) continue;
    auto plain = type->Handlers.find(call.Handler);
    auto valued = type->ValueHandlers.find(call.Handler);
    // A handler listed only in ValueHandlers is passed over; the name must be in Handlers too. The
    // first component that has it wins, and an error from it ends the search.
    if (plain == type->Handlers.end()) continue;
    try {
      // A written argument takes precedence: the handler then gets that constant and the raised
      // value is ignored.
      if (raisedKind && !call.Argument && valued != type->ValueHandlers.end()) {
        if (!Accepts(valued->second.Takes, *raisedKind))
          throw FieldError("it takes a different kind of value than this widget raises");
        return store(valued->second.Bind(*component));
      }
      // The argument document is gone when Resolve returns, so the handler's factory must read
      // what it needs from the pointer now. The function it gives back runs again at each event.
      std::function<void()> constant = plain->second(*component, call.Argument ? &argument : nullptr, context);
      return store([constant](const EventValue&) { constant(); });
    } catch (const FieldError& error) {
      throw FieldError("handler '" + call.Handler + "': " + error.what());
    }
  }
  // Every object takes SetActive(true|false), as a close button needs.
  if (call.Handler == "SetActive" && call.ComponentName.empty()) {
    if (!argument.IsBool()) throw FieldError("handler 'SetActive' takes true or false");
    bool active = argument.GetBool();
    // Holds a handle instead of a reference, so an event raised after the object is gone does
    // nothing.
    return store([target = object.Self(), active](const EventValue&) {
      if (GameObject* alive = target.Get()) alive->SetActive(active);
    });
  }
  throw FieldError("no component of object '" + call.Target + "' has a handler '" + call.Handler + "'");
}
}  // namespace

void detail::ReadCall(const rapidjson::Value& json, LoadContext& context, std::string& description,
                      std::optional<size_t> raisedKind, Store store) {
  if (!json.IsObject()) throw FieldError(std::string("expected a call object, found ") + JsonKindName(json));
  // Refusing unknown names turns a misspelt optional member into an error instead of a silently
  // dropped setting.
  for (const auto& member : json.GetObject()) {
    std::string_view key = member.name.GetString();
    if (key != "target" && key != "handler" && key != "argument" && key != "component")
      throw FieldError("unknown call member '" + std::string(key) + "'");
  }
  Call call{MemberText(json, "target", true), MemberText(json, "handler", true), MemberText(json, "component", false)};
  // The argument stays JSON text until the target's handler says which type it wants.
  if (auto argument = json.FindMember("argument"); argument != json.MemberEnd()) call.Argument = JsonText(argument->value);
  // Target "Shop" with handler "SetActive" and argument true reads Shop.SetActive(true); a named
  // component takes the target's place.
  description = (call.ComponentName.empty() ? call.Target : call.ComponentName) + "." + call.Handler + "(" +
                call.Argument.value_or("") + ")";
  // The call is copied but the context is held by reference, so the context must outlive the
  // deferred step.
  context.Defer([call, &context, raisedKind, store = std::move(store)](const LoadContext::Resolver& resolve) {
    Resolve(call, context, raisedKind, store, resolve);
  });
}

}  // namespace engine
