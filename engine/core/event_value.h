// The value a widget raises with a change (a toggle's state, a dropdown's index, a slider's value, a text),
// as handed to handlers bound in a scene file.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

namespace engine {

using EventValue = std::variant<bool, int, float, std::string>;

template <typename V>
inline constexpr bool IsEventValueType = std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                                         std::is_same_v<V, float> || std::is_same_v<V, std::string>;

// The raised value as the handler's type: numbers convert between whole and real, anything else gives the
// type's empty value (bindings are checked at load, so this only meets a widget raising an unusual type).
template <typename V>
V EventValueAs(const EventValue& value) {
  if (const V* same = std::get_if<V>(&value)) return *same;
  if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
    if (const int* whole = std::get_if<int>(&value)) return static_cast<V>(*whole);
    if (const float* real = std::get_if<float>(&value)) return static_cast<V>(*real);
  }
  return V{};
}

}  // namespace engine
