// Component types by name, so scene files can create them: each type registers a factory, its fields (name ->
// how to set it from JSON: a member, a setter, or a reader of its own) and its handlers (name -> a method that
// a button calls with at most one constant argument, or that a widget calls with the value it raises; see
// call_binding.h). Register the game's types once at start-up:
//   registry.Register<PlayerPreferences>("PlayerPreferences")
//       .Field("NotificationsToggle", &PlayerPreferences::NotificationsToggle)
//       .Handler("OnToggleNotifications", &PlayerPreferences::OnToggleNotifications);
// Registering a name again replaces the earlier entry.
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/event_value.h"
#include "engine/core/field_reader.h"

namespace engine {

struct ComponentType {
  using Setter = std::function<void(Component&, const rapidjson::Value&, LoadContext&)>;
  // Makes a call that passes on the value a widget raises (a dropdown's new index, a toggle's state).
  struct ValueBinder {
    std::function<std::function<void(const EventValue&)>(Component&)> Bind;
    size_t Takes;  // the EventValue alternative the handler takes
  };
  // Makes the call for one constant argument (nullptr when the file gives none), or throws FieldError.
  using Binder =
      std::function<std::function<void()>(Component&, const rapidjson::Value* argument, LoadContext& context)>;

  std::string Name;
  std::function<std::shared_ptr<Component>()> Create;
  std::map<std::string, Setter, std::less<>> Fields;
  std::map<std::string, Binder, std::less<>> Handlers;
  std::map<std::string, ValueBinder, std::less<>> ValueHandlers;  // the handlers that take one argument
};

namespace detail {
template <typename A>
struct HandlerArgument {
  using Value = std::remove_cvref_t<A>;
  static Value Read(const rapidjson::Value* json, LoadContext& context) {
    if (!json) throw FieldError("the handler needs an argument and the binding gives none");
    Value value{};
    FieldReader<Value>::Read(*json, context, value);
    return value;
  }
};
}  // namespace detail

template <typename T>
class TypeRegistration {
 public:
  explicit TypeRegistration(ComponentType& type) : Type(type) {}

  // Members and methods of T's base classes count as T's own.
  template <typename V, typename B>
    requires std::is_base_of_v<B, T>
  TypeRegistration& Field(const std::string& name, V B::*member) {
    Type.Fields[name] = [member](Component& component, const rapidjson::Value& json, LoadContext& context) {
      FieldReader<V>::Read(json, context, static_cast<B&>(static_cast<T&>(component)).*member);
    };
    return *this;
  }
  // A field set through a method, for values that change more than one member.
  template <typename A, typename B>
    requires std::is_base_of_v<B, T>
  TypeRegistration& Field(const std::string& name, void (B::*setter)(A)) {
    Type.Fields[name] = [setter](Component& component, const rapidjson::Value& json, LoadContext& context) {
      std::remove_cvref_t<A> value{};
      FieldReader<std::remove_cvref_t<A>>::Read(json, context, value);
      (static_cast<B&>(static_cast<T&>(component)).*setter)(std::move(value));
    };
    return *this;
  }
  TypeRegistration& CustomField(const std::string& name,
                                std::function<void(T&, const rapidjson::Value&, LoadContext&)> read) {
    Type.Fields[name] = [read](Component& component, const rapidjson::Value& json, LoadContext& context) {
      read(static_cast<T&>(component), json, context);
    };
    return *this;
  }

  // The call holds the component weakly: once it is destroyed, the call does nothing.
  template <typename B>
    requires std::is_base_of_v<B, T>
  TypeRegistration& Handler(const std::string& name, void (B::*method)()) {
    Type.Handlers[name] = [method](Component& component, const rapidjson::Value* argument, LoadContext&) {
      if (argument) throw FieldError("the handler takes no argument and the binding gives one");
      Handle<T> target = HandleOf(static_cast<T&>(component));
      return std::function<void()>([target, method] {
        if (T* alive = target.Get()) (static_cast<B&>(*alive).*method)();
      });
    };
    return *this;
  }
  template <typename A, typename B>
    requires std::is_base_of_v<B, T>
  TypeRegistration& Handler(const std::string& name, void (B::*method)(A)) {
    Type.Handlers[name] = [method](Component& component, const rapidjson::Value* argument, LoadContext& context) {
      auto value = detail::HandlerArgument<A>::Read(argument, context);
      Handle<T> target = HandleOf(static_cast<T&>(component));
      return std::function<void()>([target, method, value] {
        if (T* alive = target.Get()) (static_cast<B&>(*alive).*method)(value);
      });
    };
    using Value = std::remove_cvref_t<A>;
    if constexpr (IsEventValueType<Value>) {
      auto bind = [method](Component& component) {
        Handle<T> target = HandleOf(static_cast<T&>(component));
        return std::function<void(const EventValue&)>([target, method](const EventValue& raised) {
          if (T* alive = target.Get()) (static_cast<B&>(*alive).*method)(EventValueAs<Value>(raised));
        });
      };
      Type.ValueHandlers[name] = {bind, EventValue(Value{}).index()};
    }
    return *this;
  }

 private:
  ComponentType& Type;
};

class ComponentRegistry {
 public:
  // The registry the game's worlds use unless given another.
  static ComponentRegistry& Global();

  template <typename T>
  TypeRegistration<T> Register(const std::string& name) {
    ComponentType& type = Types[name];
    type = ComponentType{name, [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); }, {}, {}};
    Names[std::type_index(typeid(T))] = name;
    return TypeRegistration<T>(type);
  }
  const ComponentType* Find(std::string_view name) const;
  // The name T was registered under, or "".
  const std::string& NameOf(const Component& component) const;

 private:
  std::map<std::string, ComponentType, std::less<>> Types;
  std::unordered_map<std::type_index, std::string> Names;
};

}  // namespace engine
