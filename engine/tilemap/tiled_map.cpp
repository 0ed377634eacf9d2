/*
 * Turns a map file's JSON into a TiledMap through a reader that works in one pass: header, then
 * tilesets, then layers, each step relying on what the earlier ones stored. The helpers fetch
 * members and throw a Fault whose message already says where the trouble is. The first Fault ends
 * the read, and Load hands it back as an error value, so a caller gets a complete map or none.
 * Tilesets exist only during the read; the finished layers hold their tiles themselves.
 */
#include "engine/tilemap/tiled_map.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/whole_file.h"

namespace engine {

namespace {
using Json = rapidjson::Value;

// The four high bits of a gid flip or rotate the tile; the rest is the tile's number.
constexpr uint32_t GidFlagBits = 0xF0000000u;

// Covers the gids from FirstGid up to the next tileset's FirstGid; no upper end is stored, so a
// gid past the last real tile is noticed only because its id is not in TilesById.
struct Tileset {
  uint32_t FirstGid = 0;
  std::string Name;
  std::map<uint32_t, Tile> TilesById;  // only the tiles that name a picture
};

// Thrown inside the reader and turned into the load's error at its edge.
struct Fault {
  std::string Message;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The object must already be known to be a JSON object, as RapidJSON's FindMember requires it. The
// text in where is put in front of the message, and the returned reference lives as long as the
// document.
const Json& Member(const Json& object, const char* name, const std::string& where) {
  auto found = object.FindMember(name);
  if (found == object.MemberEnd()) throw Fault{where + "missing \"" + name + "\""};
  return found->value;
}

int PositiveInt(const Json& object, const char* name, const std::string& where) {
  const Json& value = Member(object, name, where);
  if (!value.IsInt() || value.GetInt() <= 0) throw Fault{where + Quoted(name) + " must be a whole number above 0"};
  return value.GetInt();
}

// A member of another type counts as missing and gives the fallback without an error. The view
// points into the document's own memory or at the fallback, so copy it to keep it.
std::string_view Text(const Json& object, const char* name, std::string_view fallback = "") {
  auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsString()) return fallback;
  return std::string_view(found->value.GetString(), found->value.GetStringLength());
}

// Looks through the "properties" array of name and value objects; the first entry with the name
// decides. Null means either no such property or one without a value.
const Json* Property(const Json& object, std::string_view name) {
  auto properties = object.FindMember("properties");
  if (properties == object.MemberEnd() || !properties->value.IsArray()) return nullptr;
  for (const Json& property : properties->value.GetArray()) {
    if (property.IsObject() && Text(property, "name") == name) {
      auto value = property.FindMember("value");
      return value == property.MemberEnd() ? nullptr : &value->value;
    }
  }
  return nullptr;
}
}  // namespace

// Good for a single Read, which moves the map out and leaves the reader without it.
class TiledMapReader {
 public:
  // The root is made absolute and normal because ResourcePathOf compares paths as text; both sides
  // must have the same form.
  TiledMapReader(const std::filesystem::path& file, const std::filesystem::path& resourcesRoot)
      : File(file), Root(std::filesystem::absolute(resourcesRoot).lexically_normal()) {}

  TiledMap Read() {
    base::Result<std::string> contents = WholeFile::Read(File);
    if (!contents) throw Fault{"cannot read the map: " + contents.Error().Message};
    rapidjson::Document document;
    document.Parse(contents.Value().data(), contents.Value().size());
    if (document.HasParseError()) {
      throw Fault{"not valid JSON at offset " + std::to_string(document.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(document.GetParseError())};
    }
    if (!document.IsObject()) throw Fault{"expected a Tiled map object"};
    // The order matters: layers need the map's size and origin to place cells, and the sorted
    // tilesets to resolve gids.
    ReadHeader(document);
    ReadTilesets(Member(document, "tilesets", ""));
    ReadLayers(Member(document, "layers", ""), "");
    // Map is a member, so without the move returning it would copy every layer.
    return std::move(Map);
  }

 private:
  void ReadHeader(const Json& map) {
    if (std::string_view orientation = Text(map, "orientation"); orientation != "orthogonal") {
      throw Fault{"orientation " + Quoted(orientation) + " is not supported: the map must be orthogonal"};
    }
    if (auto infinite = map.FindMember("infinite"); infinite != map.MemberEnd() && infinite->value.IsTrue()) {
      throw Fault{"infinite maps are not supported: turn off \"Infinite\" in the map's properties"};
    }
    Map.Columns = PositiveInt(map, "width", "");
    Map.Rows = PositiveInt(map, "height", "");
    Map.TilePixels = PositiveInt(map, "tilewidth", "");
    if (PositiveInt(map, "tileheight", "") != Map.TilePixels) {
      throw Fault{"tiles must be square: tilewidth and tileheight differ"};
    }
    Map.BottomLeft = GridCell{OriginProperty(map, "originX"), OriginProperty(map, "originY")};
  }

  static int32_t OriginProperty(const Json& map, const char* name) {
    const Json* value = Property(map, name);
    if (value == nullptr) return 0;
    if (!value->IsInt()) throw Fault{"map property " + Quoted(name) + " must be a whole number"};
    return value->GetInt();
  }

  void ReadTilesets(const Json& tilesets) {
    if (!tilesets.IsArray()) throw Fault{"\"tilesets\" must be an array"};
    for (const Json& tileset : tilesets.GetArray()) {
      if (!tileset.IsObject()) throw Fault{"every tileset must be an object"};
      if (tileset.HasMember("source")) {
        throw Fault{"tileset " + Quoted(Text(tileset, "source")) +
                    " is an external file: embed the tilesets in the map"};
      }
      Tileset read;
      read.Name = Text(tileset, "name", "(unnamed)");
      std::string where = "tileset " + Quoted(read.Name) + ": ";
      // Being above 0, a first gid can never claim gid 0, which marks an empty cell.
      read.FirstGid = static_cast<uint32_t>(PositiveInt(tileset, "firstgid", where));
      if (auto tiles = tileset.FindMember("tiles"); tiles != tileset.MemberEnd()) {
        if (!tiles->value.IsArray()) throw Fault{where + "\"tiles\" must be an array"};
        for (const Json& tile : tiles->value.GetArray()) ReadTile(tile, where, read);
      }
      // Two tilesets with one first gid would make the lookup in TileOf ambiguous, and one of them
      // could never be reached.
      for (const Tileset& known : Tilesets) {
        if (known.FirstGid == read.FirstGid)
          throw Fault{where + "firstgid is the same as tileset " + Quoted(known.Name)};
      }
      Tilesets.push_back(std::move(read));
    }
    // TileOf searches by halves and needs this order, whatever order the file has.
    std::sort(Tilesets.begin(), Tilesets.end(),
              [](const Tileset& a, const Tileset& b) { return a.FirstGid < b.FirstGid; });
  }

  void ReadTile(const Json& tile, const std::string& where, Tileset& tileset) {
    if (!tile.IsObject() || !tile.HasMember("id") || !tile["id"].IsUint()) {
      throw Fault{where + "every tile needs a whole-number \"id\""};
    }
    uint32_t id = tile["id"].GetUint();
    std::string tileWhere = where + "tile " + std::to_string(id) + ": ";
    // The "picture" property wins over the image. A tile with neither is left out here without an
    // error and is refused only when a layer uses it.
    if (const Json* picture = Property(tile, "picture")) {
      if (!picture->IsString() || picture->GetStringLength() == 0) {
        throw Fault{tileWhere + "the \"picture\" property must be a resource path"};
      }
      tileset.TilesById[id] = Tile{picture->GetString()};
    } else if (std::string_view image = Text(tile, "image"); !image.empty()) {
      tileset.TilesById[id] = Tile{ResourcePathOf(image, tileWhere)};
    }
  }

  // An image file named relative to the map, as the resource path of that picture.
  std::string ResourcePathOf(std::string_view image, const std::string& where) const {
    // A relative image path starts at the map's folder; an absolute one replaces that folder when
    // the paths are joined.
    std::filesystem::path file =
        std::filesystem::absolute(File.parent_path() / std::filesystem::path(image)).lexically_normal();
    std::filesystem::path inside = file.lexically_relative(Root);
    // The relative path is empty when the two paths have no common root, and starts with ".." when
    // the image lies outside the resources folder.
    if (inside.empty() || *inside.begin() == "..") {
      throw Fault{where + "image " + Quoted(image) + " is not under the resources folder " + Root.string()};
    }
    // With root /game/Resources, the image /game/Resources/Sprites/Forest.png becomes
    // "Sprites/Forest". Forward slashes are used on every platform, and only the last extension is
    // dropped.
    return (inside.parent_path() / inside.stem()).generic_string();
  }

  // Calls itself for groups, adding the group's name and a slash to the prefix, so layers at any
  // depth land in one flat list in file order. Layers of other types fall through both branches.
  void ReadLayers(const Json& layers, const std::string& prefix) {
    if (!layers.IsArray()) throw Fault{"\"layers\" must be an array"};
    for (const Json& layer : layers.GetArray()) {
      if (!layer.IsObject()) throw Fault{"every layer must be an object"};
      std::string name = prefix + std::string(Text(layer, "name"));
      std::string_view type = Text(layer, "type");
      if (type == "tilelayer") {
        ReadTileLayer(layer, name);
      } else if (type == "group") {
        ReadLayers(Member(layer, "layers", "layer " + Quoted(name) + ": "), name + "/");
      }
    }
  }

  void ReadTileLayer(const Json& layer, const std::string& name) {
    std::string where = "layer " + Quoted(name) + ": ";
    // Full names are compared: "A/Ground" and "B/Ground" may stand side by side, two layers
    // "Ground" in the same group may not.
    if (Map.FindLayer(name) != nullptr) throw Fault{where + "two layers have this name"};
    if (layer.HasMember("chunks")) throw Fault{where + "chunked data is not supported: the map must be finite"};
    std::string_view encoding = Text(layer, "encoding", "csv");
    std::string_view compression = Text(layer, "compression");
    const Json& data = Member(layer, "data", where);
    if (encoding != "csv" || !compression.empty() || !data.IsArray()) {
      throw Fault{where + "only plain CSV tile data is read; save the layer with Tile Layer Format \"CSV\""};
    }
    if (PositiveInt(layer, "width", where) != Map.Columns || PositiveInt(layer, "height", where) != Map.Rows) {
      throw Fault{where + "the layer's size differs from the map's"};
    }
    // Multiplied as size_t, since the product of two large int sizes could overflow int.
    size_t expected = static_cast<size_t>(Map.Columns) * static_cast<size_t>(Map.Rows);
    if (data.Size() != expected) {
      throw Fault{where + "holds " + std::to_string(data.Size()) + " tiles, expected " + std::to_string(expected) +
                  " (" + std::to_string(Map.Columns) + " x " + std::to_string(Map.Rows) + ")"};
    }
    Tilemap tilemap(name);
    if (auto visible = layer.FindMember("visible"); visible != layer.MemberEnd() && visible->value.IsBool()) {
      tilemap.SetVisible(visible->value.GetBool());
    }
    for (size_t index = 0; index < expected; ++index) {
      int row = static_cast<int>(index / static_cast<size_t>(Map.Columns));
      int column = static_cast<int>(index % static_cast<size_t>(Map.Columns));
      std::string cellWhere = where + "row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
      if (!data[static_cast<rapidjson::SizeType>(index)].IsUint()) throw Fault{cellWhere + "a tile must be a gid"};
      // The flags go before the test for 0 and the lookup: 0x80000005 becomes 5, the same tile
      // unflipped.
      uint32_t gid = data[static_cast<rapidjson::SizeType>(index)].GetUint() & ~GidFlagBits;
      if (gid == 0) continue;
      // The file counts rows downwards and the grid upwards. With 4 columns, 3 rows and origin
      // (-2, -1), index 4 is row 1, column 0 and lands in cell (-2, 0).
      GridCell cell{Map.BottomLeft.X + column, Map.BottomLeft.Y + (Map.Rows - 1 - row)};
      tilemap.SetTile(cell, TileOf(gid, cellWhere));
    }
    Map.TileLayers.push_back(std::move(tilemap));
  }

  // The tileset is the last one whose first gid is not above gid. With first gids 1 and 101, gid
  // 100 is tile 99 of the first and gid 105 is tile 4 of the second. The reference points into
  // Tilesets, so it lasts only as long as the reader keeps them.
  const Tile& TileOf(uint32_t gid, const std::string& where) const {
    auto after = std::upper_bound(Tilesets.begin(), Tilesets.end(), gid,
                                  [](uint32_t value, const Tileset& tileset) { return value < tileset.FirstGid; });
    if (after == Tilesets.begin()) throw Fault{where + "gid " + std::to_string(gid) + " is in no tileset"};
    const Tileset& tileset = *std::prev(after);
    uint32_t id = gid - tileset.FirstGid;
    auto tile = tileset.TilesById.find(id);
    if (tile == tileset.TilesById.end()) {
      throw Fault{where + "tile " + std::to_string(id) + " of tileset " + Quoted(tileset.Name) +
                  " names no picture: give it an image or a \"picture\" property"};
    }
    return tile->second;
  }

  std::filesystem::path File;
  std::filesystem::path Root;
  std::vector<Tileset> Tilesets;  // by firstgid
  TiledMap Map;
};

// Only a Fault becomes an error value here; exceptions of other types pass on to the caller.
base::Result<TiledMap> TiledMap::Load(const std::filesystem::path& file, const std::filesystem::path& resourcesRoot) {
  try {
    return TiledMapReader(file, resourcesRoot).Read();
  } catch (const Fault& fault) {
    return base::Error::BadContent(file.string() + ": " + fault.Message);
  }
}

// Compares the full name, group prefix included. The reader also uses it on the half-built map to
// find duplicate names.
const Tilemap* TiledMap::FindLayer(std::string_view name) const {
  for (const Tilemap& layer : TileLayers) {
    if (layer.Name() == name) return &layer;
  }
  return nullptr;
}

}  // namespace engine
