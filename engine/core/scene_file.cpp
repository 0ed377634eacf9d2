/*
 * Turns scene JSON into a tree of objects in two stages. Parse reads the text and checks its
 * outermost shape; Build then walks the objects depth first, creating each one before its
 * components and children. Field readers can queue links in the one LoadContext that the whole
 * walk shares, and Build runs them after the walk. The helpers report a problem by throwing
 * BuildError, which Build turns into a returned error. Build relies on the shape Parse has
 * checked, as it takes the "objects" list without testing for it.
 */
#include "engine/core/scene_file.h"

#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A problem at one place of the file; Build turns it into "label: object 'A/B': message".
struct BuildError {
  // Names joined by '/'. Empty when the problem lies with a top-level entry that has no usable
  // name yet; the message then leaves out the object part.
  std::string ObjectPath;
  std::string Message;
};

int LineOf(const std::string& text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// json must already be known to be an object, because GetObject asserts it. The first key outside
// known throws; a repeated known key passes.
void CheckKeys(const rapidjson::Value& json, std::initializer_list<std::string_view> known, const std::string& path,
               const char* what) {
  for (const auto& member : json.GetObject()) {
    // Taking the stored length keeps a key with an embedded zero whole, so it cannot match a
    // shorter known key.
    std::string_view key(member.name.GetString(), member.name.GetStringLength());
    bool isKnown = false;
    for (std::string_view candidate : known) isKnown |= key == candidate;
    if (!isKnown) throw BuildError{path, std::string("unknown ") + what + " key '" + std::string(key) + "'"};
  }
}

// A missing key leaves out as it was, so the value the caller put there serves as the default. A
// FieldError knows neither key nor object, so both are added here.
template <typename V>
void ReadMember(const rapidjson::Value& json, const char* key, V& out, LoadContext& context,
                const std::string& path) {
  auto member = json.FindMember(key);
  if (member == json.MemberEnd()) return;
  try {
    FieldReader<V>::Read(member->value, context, out);
  } catch (const FieldError& error) {
    throw BuildError{path, std::string("'") + key + "': " + error.what()};
  }
}

void ReadRect(const rapidjson::Value& json, RectTransform& rect, LoadContext& context, const std::string& path) {
  if (!json.IsObject()) throw BuildError{path, "'rect' must be an object"};
  CheckKeys(json, {"anchorMin", "anchorMax", "pivot", "size", "position", "scale", "rotation"}, path, "rect");
  ReadMember(json, "anchorMin", rect.AnchorMin, context, path);
  ReadMember(json, "anchorMax", rect.AnchorMax, context, path);
  ReadMember(json, "pivot", rect.Pivot, context, path);
  ReadMember(json, "size", rect.Size, context, path);
  ReadMember(json, "position", rect.Position, context, path);
  ReadMember(json, "scale", rect.Scale, context, path);
  ReadMember(json, "rotation", rect.Rotation, context, path);
}

void ReadTransform(const rapidjson::Value& json, Transform& transform, LoadContext& context,
                   const std::string& path) {
  if (!json.IsObject()) throw BuildError{path, "'transform' must be an object"};
  CheckKeys(json, {"position", "rotation", "scale"}, path, "transform");
  ReadMember(json, "position", transform.Position, context, path);
  ReadMember(json, "rotation", transform.Rotation, context, path);
  ReadMember(json, "scale", transform.Scale, context, path);
}

// The component is filled in completely before it is attached. If a field fails, the exception
// drops the only reference held here and object never receives a half-read component.
void ReadComponent(const rapidjson::Value& json, GameObject& object, LoadContext& context,
                   const std::string& path) {
  if (!json.IsObject()) throw BuildError{path, "a component must be an object"};
  auto typeMember = json.FindMember("type");
  if (typeMember == json.MemberEnd() || !typeMember->value.IsString())
    throw BuildError{path, "a component needs a \"type\" text"};
  std::string typeName = typeMember->value.GetString();
  const ComponentType* type = context.Registry.Find(typeName);
  if (!type) throw BuildError{path, "unknown component type '" + typeName + "'"};
  std::shared_ptr<Component> component = type->Create();
  // Set ahead of the loop so that an "enabled" key overrides it wherever it stands among the
  // members.
  component->SetEnabled(true);
  for (const auto& member : json.GetObject()) {
    std::string key(member.name.GetString(), member.name.GetStringLength());
    // Already used to pick the component type; without this skip it would be looked up as a field
    // and rejected.
    if (key == "type") continue;
    if (key == "enabled") {
      if (!member.value.IsBool()) throw BuildError{path, "component '" + typeName + "': 'enabled' must be true or false"};
      component->SetEnabled(member.value.GetBool());
      continue;
    }
    auto field = type->Fields.find(key);
    if (field == type->Fields.end())
      throw BuildError{path, "component '" + typeName + "' has no field '" + key + "'"};
    // Both strings must be set before the reader runs: Defer copies them into the link it queues,
    // and by the time that link runs the context describes some later field.
    context.ObjectPath = path;
    context.Where = "component '" + typeName + "' field '" + key + "'";
    try {
      field->second(*component, member.value, context);
    } catch (const FieldError& error) {
      throw BuildError{path, context.Where + ": " + error.what()};
    }
  }
  object.AddComponent(std::move(component));
}

// Until the object's own name has been accepted, errors carry the parent's path, the closest place
// that can be named.
void ReadObject(const rapidjson::Value& json, World& world, GameObject& parent, LoadContext& context,
                const std::string& parentPath) {
  if (!json.IsObject()) throw BuildError{parentPath, "an object must be a JSON object"};
  auto nameMember = json.FindMember("name");
  if (nameMember == json.MemberEnd() || !nameMember->value.IsString())
    throw BuildError{parentPath, "an object needs a \"name\" text"};
  std::string name = nameMember->value.GetString();
  // The slash separates names in reference paths, so a name containing one could not be told from
  // two nested objects.
  if (name.empty() || name.find('/') != std::string::npos)
    throw BuildError{parentPath, "object name '" + name + "' must be non-empty and hold no '/'"};
  // Under "UICanvas" the name "Panel" gives "UICanvas/Panel"; a top-level "UICanvas" stays as it
  // is, with no leading slash.
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  // Comes before CreateObject, so an object with a misspelt key is never added to the tree.
  CheckKeys(json, {"name", "tag", "active", "rect", "transform", "components", "children"}, path, "object");

  GameObject& object = world.CreateObject(name, &parent);
  // Starting from the new object's own tag means a file without "tag" sets the same value back.
  std::string tag = object.Tag();
  bool active = true;
  ReadMember(json, "tag", tag, context, path);
  ReadMember(json, "active", active, context, path);
  object.SetTag(tag);
  object.SetActive(active);
  if (auto rect = json.FindMember("rect"); rect != json.MemberEnd()) ReadRect(rect->value, object.Rect, context, path);
  if (auto transform = json.FindMember("transform"); transform != json.MemberEnd())
    ReadTransform(transform->value, object.Transform, context, path);
  if (auto components = json.FindMember("components"); components != json.MemberEnd()) {
    if (!components->value.IsArray()) throw BuildError{path, "'components' must be a list"};
    for (const auto& component : components->value.GetArray()) ReadComponent(component, object, context, path);
  }
  if (auto children = json.FindMember("children"); children != json.MemberEnd()) {
    if (!children->value.IsArray()) throw BuildError{path, "'children' must be a list"};
    for (const auto& child : children->value.GetArray()) ReadObject(child, world, object, context, path);
  }
}

}  // namespace

base::Result<SceneDocument> SceneFile::Parse(const std::filesystem::path& file, const std::string& label) {
  // Binary mode stops the platform from translating line endings, so the text holds the file's
  // exact bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) return base::Error::NotFound(label + ": the file cannot be read (" + file.string() + ")");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  auto document = std::make_shared<rapidjson::Document>();
  document->Parse(text.c_str(), text.size());
  if (document->HasParseError())
    return base::Error::BadContent(label + ": bad JSON at line " +
                                   std::to_string(LineOf(text, document->GetErrorOffset())) + ": " +
                                   rapidjson::GetParseError_En(document->GetParseError()));
  // The order matters: HasMember needs an object, and operator[] asserts when the key is absent.
  if (!document->IsObject() || !document->HasMember("objects") || !(*document)["objects"].IsArray())
    return base::Error::BadContent(label + ": expected an object with an \"objects\" list");
  for (const auto& member : document->GetObject())
    if (std::string_view(member.name.GetString()) != "objects")
      return base::Error::BadContent(label + ": unknown key '" + member.name.GetString() + "'");
  // The parser copied its strings into the document, so nothing in it points at text, which ends
  // here.
  return SceneDocument(std::move(document));
}

base::Result<> SceneFile::Build(const rapidjson::Document& document, const std::string& label, World& world,
                                GameObject& holder, ComponentRegistry& registry) {
  LoadContext context(registry);
  try {
    for (const auto& object : document["objects"].GetArray()) ReadObject(object, world, holder, context, "");
    // Paths are looked up from holder, so they begin with a top-level object's name and never
    // include holder itself.
    LoadContext::Resolver resolve = [&holder](std::string_view path) { return holder.Find(path); };
    // Running links only now lets a reference name an object that stands later in the file. The
    // first one that fails ends the build.
    for (const LoadContext::PendingLink& link : context.Links) {
      try {
        link.Run(resolve);
      } catch (const FieldError& error) {
        throw BuildError{link.ObjectPath, link.Where + ": " + error.what()};
      }
    }
  } catch (const BuildError& error) {
    std::string where = error.ObjectPath.empty() ? "" : "object '" + error.ObjectPath + "': ";
    return base::Error::BadContent(label + ": " + where + error.Message);
  }
  return {};
}

}  // namespace engine
