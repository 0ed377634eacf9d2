// What loading a scene or a template gives back: the value, or an error that names the file and the object
// path where the content went wrong. Never a half-built tree.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

template <typename T>
class LoadResult {
 public:
  LoadResult(T value) : State(std::in_place_index<0>, std::move(value)) {}
  static LoadResult Failure(std::string error) { return LoadResult(std::in_place_index<1>, std::move(error)); }

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<0>(State); }
  const T& Value() const { return std::get<0>(State); }
  // "Scenes/World.json: object 'UICanvas/Panel': unknown component type 'Imag'"
  const std::string& Error() const { return std::get<1>(State); }

 private:
  template <size_t I, typename V>
  LoadResult(std::in_place_index_t<I> index, V&& value) : State(index, std::forward<V>(value)) {}
  std::variant<T, std::string> State;
};

// The result of an operation with no value.
struct LoadStatus {
  std::string Error;  // empty on success
  bool Ok() const { return Error.empty(); }
  explicit operator bool() const { return Ok(); }
};

}  // namespace engine
