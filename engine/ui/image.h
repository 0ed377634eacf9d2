// A picture stretched over its element, by resource path ("Sprites/Items/T1_WOOD"); no path draws a plain
// rectangle of the colour. A path that names no picture among the resources draws nothing, and so does a
// picture looked up and not found (SetSprite with none): a plain rectangle there would show a white square.
#pragma once

#include <optional>
#include <string>

#include "engine/core/field_reader.h"
#include "engine/platform/resources.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  const std::string& SpritePath() const { return Path; }
  void SetSpritePath(std::string path) {
    Path = std::move(path);
    PictureMissing = false;
  }
  // None is a picture that is not among the resources: the image then draws nothing.
  void SetSprite(const std::optional<Sprite>& sprite) {
    Path = sprite ? sprite->Path : std::string();
    PictureMissing = !sprite;
  }
  bool HasSprite() const { return !Path.empty(); }
  // Whether the last picture given was looked up and not found.
  bool IsPictureMissing() const { return PictureMissing; }

 private:
  std::string Path;
  bool PictureMissing = false;
};

// A picture field of a component, written as its resource path ("Sprites/Items/Border") or null. As
// everywhere in the game, a path that names no picture gives none.
template <>
struct FieldReader<std::optional<Sprite>> {
  static void Read(const rapidjson::Value& json, LoadContext&, std::optional<Sprite>& out) {
    if (json.IsNull()) return void(out = std::nullopt);
    if (!json.IsString()) throw FieldError(std::string("expected a picture path or null, found ") + JsonKindName(json));
    out = Resources::LoadSprite(json.GetString());
  }
};

}  // namespace engine
