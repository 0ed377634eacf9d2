/*
 * Checks JSON shapes for the field readers and turns a mismatch into a FieldError. References take
 * two steps: the path is read with the field, and the object is looked up later through a
 * resolver, once it can exist.
 */
#include "engine/core/field_reader.h"

namespace engine {

const char* JsonKindName(const rapidjson::Value& value) {
  switch (value.GetType()) {
    case rapidjson::kNullType: return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: return "true or false";
    case rapidjson::kObjectType: return "an object";
    case rapidjson::kArrayType: return "a list";
    case rapidjson::kStringType: return "a text";
    case rapidjson::kNumberType: return "a number";
  }
  return "a value of unknown kind";
}

void ReadNumbers(const rapidjson::Value& json, float* out, rapidjson::SizeType count) {
  // The kind is tested first because Size() is only valid on an array.
  if (!json.IsArray() || json.Size() != count)
    throw FieldError("expected a list of " + std::to_string(count) + " numbers, found " + JsonKindName(json));
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    if (!json[i].IsNumber()) throw FieldError("expected a number at item " + std::to_string(i));
    // Items are written as they are checked, so a bad item 2 leaves items 0 and 1 already changed.
    out[i] = static_cast<float>(json[i].GetDouble());
  }
}

std::optional<std::string> ReadReferencePath(const rapidjson::Value& json) {
  if (json.IsNull()) return std::nullopt;
  // HasMember needs an object, hence the order of tests; the member count rejects extra keys
  // beside "ref".
  if (!json.IsObject() || !json.HasMember("ref") || !json["ref"].IsString() || json.MemberCount() != 1)
    throw FieldError(std::string("expected a reference {\"ref\": \"Path/To/Object\"} or null, found ") +
                     JsonKindName(json));
  return std::string(json["ref"].GetString(), json["ref"].GetStringLength());
}

GameObject& ResolveReference(const LoadContext::Resolver& resolve, const std::string& path) {
  GameObject* target = resolve(path);
  if (!target) throw FieldError("reference to '" + path + "', which is not an object of this file");
  return *target;
}

}  // namespace engine
