// How a JSON value of a scene file becomes a component field. FieldReader<V>::Read(json, context, out) sets
// out or throws FieldError saying what was expected. Readers exist for bool, whole and real numbers, text,
// lists, Vector2 ([x, y]), Vector3 ([x, y, z]) and handles to objects or components ({"ref": "Path/In/File"},
// or null for none); other headers add their own types (Color, enumerations of the game).
#pragma once

#include <rapidjson/document.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/load_context.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

// The kind of a JSON value, for error messages.
const char* JsonKindName(const rapidjson::Value& value);

template <typename V, typename Enable = void>
struct FieldReader;

template <>
struct FieldReader<bool> {
  static void Read(const rapidjson::Value& json, LoadContext&, bool& out) {
    if (!json.IsBool()) throw FieldError(std::string("expected true or false, found ") + JsonKindName(json));
    out = json.GetBool();
  }
};

template <typename V>
struct FieldReader<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(const rapidjson::Value& json, LoadContext&, V& out) {
    if (!json.IsNumber()) throw FieldError(std::string("expected a whole number, found ") + JsonKindName(json));
    double value = json.GetDouble();
    if (value != std::floor(value) || value < double(std::numeric_limits<V>::lowest()) ||
        value > double(std::numeric_limits<V>::max()))
      throw FieldError("expected a whole number in range, found " + std::to_string(value));
    out = static_cast<V>(value);
  }
};

template <typename V>
struct FieldReader<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Read(const rapidjson::Value& json, LoadContext&, V& out) {
    if (!json.IsNumber()) throw FieldError(std::string("expected a number, found ") + JsonKindName(json));
    out = static_cast<V>(json.GetDouble());
  }
};

template <>
struct FieldReader<std::string> {
  static void Read(const rapidjson::Value& json, LoadContext&, std::string& out) {
    if (!json.IsString()) throw FieldError(std::string("expected a text, found ") + JsonKindName(json));
    out.assign(json.GetString(), json.GetStringLength());
  }
};

template <typename V>
struct FieldReader<std::vector<V>> {
  static void Read(const rapidjson::Value& json, LoadContext& context, std::vector<V>& out) {
    if (!json.IsArray()) throw FieldError(std::string("expected a list, found ") + JsonKindName(json));
    std::vector<V> values(json.Size());
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
      try {
        FieldReader<V>::Read(json[i], context, values[i]);
      } catch (const FieldError& error) {
        throw FieldError("item " + std::to_string(i) + ": " + error.what());
      }
    }
    out = std::move(values);
  }
};

// Reads a list of exactly count numbers.
void ReadNumbers(const rapidjson::Value& json, float* out, rapidjson::SizeType count);

template <>
struct FieldReader<Vector2> {
  static void Read(const rapidjson::Value& json, LoadContext&, Vector2& out) { ReadNumbers(json, &out.X, 2); }
};

template <>
struct FieldReader<Vector3> {
  static void Read(const rapidjson::Value& json, LoadContext&, Vector3& out) { ReadNumbers(json, &out.X, 3); }
};

// The path of a {"ref": "..."} value; none for null.
std::optional<std::string> ReadReferencePath(const rapidjson::Value& json);
// The object at path, or a FieldError naming the path.
GameObject& ResolveReference(const LoadContext::Resolver& resolve, const std::string& path);

template <>
struct FieldReader<Handle<GameObject>> {
  static void Read(const rapidjson::Value& json, LoadContext& context, Handle<GameObject>& out) {
    std::optional<std::string> path = ReadReferencePath(json);
    if (!path) return void(out = nullptr);
    context.Defer([&out, path = *path](const LoadContext::Resolver& resolve) {
      out = ResolveReference(resolve, path).Self();
    });
  }
};

// A handle to a component: the first component of that type on the referenced object.
template <typename T>
struct FieldReader<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const rapidjson::Value& json, LoadContext& context, Handle<T>& out) {
    std::optional<std::string> path = ReadReferencePath(json);
    if (!path) return void(out = nullptr);
    context.Defer([&out, path = *path](const LoadContext::Resolver& resolve) {
      T* component = ResolveReference(resolve, path).template GetComponent<T>();
      if (!component) throw FieldError("object '" + path + "' has no component of the referenced type");
      out = HandleOf(*component);
    });
  }
};

}  // namespace engine
