/*
 * Converts records to JSON and back, and describes that JSON, from one constexpr member table per
 * record. Writing walks a record's table and sends each field to WriteAs; reading matches document
 * members against the same table, fills a Building through ReadAs, and lets Build turn that into
 * the record. WriteAs, ReadAs and ShapeOf each choose a form from the C++ type and recurse through
 * optionals, lists and nested records. The three must stay in step, since the save checker follows
 * the shapes in place of the readers.
 */
#include "game/records/record_json.h"

#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/records/json_shape.h"
#include "game/records/utf8_text.h"

namespace game {

namespace {

// The primary templates answer false and the partial specialisations true, which lets the if
// constexpr chains below recognise an optional or a vector of any value type.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// One member of a record's JSON form: written from the Record, read into the Building the record is made from.
template <typename Record, typename Building>
struct MemberCodec {
  // Both the key written and the name MatchMember compares, so this field has to be called Name.
  std::string_view Name;
  void (*Write)(JsonWriter&, const Record&);
  // Called with non-null values only: ReadRecord drops nulls before it gets here.
  void (*Read)(JsonValueReader&, const JsonValue&, Building&);
  // A function rather than a reference, so the tables can be constexpr while the shapes are built
  // on first use.
  const JsonShape& (*Shape)();
};

// Specialised for each record: Building, Members (in written order) and Build(Building) -> Record.
template <typename Record>
struct Codec;

// Declared ahead because the lambdas in Member call these before their definitions, and because
// they recurse through nested records.
template <typename T>
void WriteAs(JsonWriter& writer, const T& value);
template <typename T>
T ReadAs(JsonValueReader& reader, const JsonValue& value);
template <typename T>
const JsonShape& ShapeOf();

// Splits a pointer to member into its class and field type: &Player::WorldX gives Player and
// int32_t. Member can then deduce both sides from the pointers alone.
template <typename T>
struct MemberPointer;
template <typename Class, typename T>
struct MemberPointer<T Class::*> {
  using Owner = Class;
  using Type = T;
};

// The codec of one member from the C++ member it is written from and the one it is read into.
template <auto WriteFrom, auto ReadInto>
constexpr auto Member(std::string_view name) {
  using Record = typename MemberPointer<decltype(WriteFrom)>::Owner;
  using Building = typename MemberPointer<decltype(ReadInto)>::Owner;
  using Read = typename MemberPointer<decltype(ReadInto)>::Type;
  // The member pointers are template arguments, so the lambdas capture nothing and convert to
  // plain function pointers.
  return MemberCodec<Record, Building>{
      name, [](JsonWriter& writer, const Record& record) { WriteAs(writer, record.*WriteFrom); },
      [](JsonValueReader& reader, const JsonValue& value, Building& building) {
        // Reads as the Building's field type, which may differ from the record's: an optional
        // there can tell an absent member from a saved 0 or false.
        building.*ReadInto = ReadAs<Read>(reader, value);
      },
      &ShapeOf<Read>};
}

// The member of the same name in the record and in what it is built from.
#define RECORD_MEMBER(Record, Building, name) Member<&Record::name, &Building::name>(#name)
// The key is the spelling of the C++ field. Renaming a field renames it in the document too, and
// the value under the old key is then skipped as unknown unless the names differ only in letter
// case.
#define PLAIN_MEMBER(Record, name) RECORD_MEMBER(Record, Record, name)

// Records with a constructor that takes nothing are filled in place.
template <typename Record>
struct FilledInPlace {
  using Building = Record;
  // Absent members keep the record's own initialisers, as nothing else sets them: a Player
  // document without ActionPoints gives 24.
  static Record Build(Record&& record) { return std::move(record); }
};

template <>
struct Codec<Cell> : FilledInPlace<Cell> {
  static constexpr MemberCodec<Cell, Cell> Members[] = {PLAIN_MEMBER(Cell, x), PLAIN_MEMBER(Cell, y)};
};

template <>
struct Codec<Item> : FilledInPlace<Item> {
  // Serves an Item nested in a chest entry as well as one written alone by WriteItem, so a change
  // here alters both.
  static constexpr MemberCodec<Item, Item> Members[] = {
      PLAIN_MEMBER(Item, Id),          PLAIN_MEMBER(Item, MaxDurability), PLAIN_MEMBER(Item, Name),
      PLAIN_MEMBER(Item, Image),       PLAIN_MEMBER(Item, Tier),          PLAIN_MEMBER(Item, NbCrafts),
      PLAIN_MEMBER(Item, SeedChance),  PLAIN_MEMBER(Item, IsCraftable),   PLAIN_MEMBER(Item, IsEnchantable),
      PLAIN_MEMBER(Item, GrowSpeed),   PLAIN_MEMBER(Item, Type),          PLAIN_MEMBER(Item, Subtype),
      PLAIN_MEMBER(Item, Stackable),
  };
};

// A city is made by its constructor from the document's members.
struct CityArguments {
  // These defaults reach the City constructor when the document leaves a member out.
  int32_t Id = 0;
  Cell Position;
  Elements Element = Elements::None;
};

template <>
struct Codec<City> {
  using Building = CityArguments;
  static constexpr MemberCodec<City, CityArguments> Members[] = {
      RECORD_MEMBER(City, CityArguments, Id), RECORD_MEMBER(City, CityArguments, Position),
      RECORD_MEMBER(City, CityArguments, Element)};
  static City Build(CityArguments&& a) { return City(a.Id, a.Position, a.Element); }
};

// An entry is made by its constructor (which keeps the element only with a level above 0 and takes the
// item's MaxDurability), then given its saved Durability and IsEquipped.
struct ItemDataArguments {
  // Qualified because the field takes the type's own name, which would otherwise change meaning
  // inside the struct.
  game::Item Item;
  // Empty means the document gave no value and the constructor's choice stands; a saved 0 is a
  // value and is applied.
  std::optional<int32_t> Durability;
  int32_t Power = 0;
  int32_t Nb = 0;
  std::optional<bool> IsEquipped;
  std::optional<Elements> Element;
  int32_t ElementLevel = 0;
};

template <>
struct Codec<ItemData> {
  using Building = ItemDataArguments;
  static constexpr MemberCodec<ItemData, ItemDataArguments> Members[] = {
      RECORD_MEMBER(ItemData, ItemDataArguments, Item),       RECORD_MEMBER(ItemData, ItemDataArguments, Durability),
      RECORD_MEMBER(ItemData, ItemDataArguments, Power),      RECORD_MEMBER(ItemData, ItemDataArguments, Nb),
      RECORD_MEMBER(ItemData, ItemDataArguments, IsEquipped), RECORD_MEMBER(ItemData, ItemDataArguments, Element),
      RECORD_MEMBER(ItemData, ItemDataArguments, ElementLevel),
  };
  static ItemData Build(ItemDataArguments&& a) {
    // The constructor takes Nb before Power, the reverse of their order in the table. Both are
    // int32_t, so swapping them would still compile.
    ItemData entry(std::move(a.Item), a.Nb, a.Power, a.Element, a.ElementLevel);
    // Has to follow the constructor, which sets Durability from the item. With MaxDurability 50
    // and a saved 12, the entry starts at 50 and ends at 12; with none saved it stays at 50.
    if (a.Durability) entry.Durability = *a.Durability;
    if (a.IsEquipped) entry.IsEquipped = *a.IsEquipped;
    return entry;
  }
};

template <>
struct Codec<Dungeon> : FilledInPlace<Dungeon> {
  static constexpr MemberCodec<Dungeon, Dungeon> Members[] = {
      PLAIN_MEMBER(Dungeon, Floor),          PLAIN_MEMBER(Dungeon, BestFloor),
      PLAIN_MEMBER(Dungeon, Level),          PLAIN_MEMBER(Dungeon, BestLevel),
      PLAIN_MEMBER(Dungeon, StartTimestamp), PLAIN_MEMBER(Dungeon, ArmorTypeForbidded),
      PLAIN_MEMBER(Dungeon, WeaponTypeForbidded), PLAIN_MEMBER(Dungeon, Element),
      PLAIN_MEMBER(Dungeon, AttackType),
  };
};

template <>
struct Codec<FarmData> : FilledInPlace<FarmData> {
  static constexpr MemberCodec<FarmData, FarmData> Members[] = {
      PLAIN_MEMBER(FarmData, Item), PLAIN_MEMBER(FarmData, StartTimestamp), PLAIN_MEMBER(FarmData, City)};
};

// A companion is made by its constructor, then given its saved mission state.
struct CompanionArguments {
  int32_t Tier = 0;
  ItemSubtypes ItemSubtype = ItemSubtypes::Mineral;
  int32_t Time = 0;
  int32_t NbRessources = 0;
  // A placeholder passed on to the constructor when the document names no city.
  game::City City{0, {}, Elements::None};
  std::optional<int32_t> StartTimestamp;
  std::optional<bool> IsDone;
};

template <>
struct Codec<Companion> {
  using Building = CompanionArguments;
  static constexpr MemberCodec<Companion, CompanionArguments> Members[] = {
      RECORD_MEMBER(Companion, CompanionArguments, Tier),
      RECORD_MEMBER(Companion, CompanionArguments, ItemSubtype),
      RECORD_MEMBER(Companion, CompanionArguments, Time),
      RECORD_MEMBER(Companion, CompanionArguments, NbRessources),
      RECORD_MEMBER(Companion, CompanionArguments, City),
      RECORD_MEMBER(Companion, CompanionArguments, StartTimestamp),
      RECORD_MEMBER(Companion, CompanionArguments, IsDone),
  };
  static Companion Build(CompanionArguments&& a) {
    Companion companion(a.Tier, a.ItemSubtype, a.Time, a.NbRessources, std::move(a.City));
    // Applied after construction, and only when present, so a saved false for IsDone still
    // replaces whatever the constructor set.
    if (a.StartTimestamp) companion.StartTimestamp = *a.StartTimestamp;
    if (a.IsDone) companion.IsDone = *a.IsDone;
    return companion;
  }
};

// In the order the save document lists them, which is not the declaration order. FarmSlotToPlant and
// NbFloatingText are run-time only and have no place here.
template <>
struct Codec<Player> : FilledInPlace<Player> {
  // A field left out of this table still compiles but is neither written, read nor checked, so it
  // silently returns to its default on load. Reordering changes the written text, while reading
  // accepts members in any order.
  static constexpr MemberCodec<Player, Player> Members[] = {
      PLAIN_MEMBER(Player, WoodsTiles),
      PLAIN_MEMBER(Player, HuntsTiles),
      PLAIN_MEMBER(Player, TutorialReward),
      PLAIN_MEMBER(Player, FarmDatas),
      PLAIN_MEMBER(Player, ChestItems),
      PLAIN_MEMBER(Player, Dungeons),
      PLAIN_MEMBER(Player, Companions),
      PLAIN_MEMBER(Player, SpecializationsXp),
      PLAIN_MEMBER(Player, SpecializationsTier),
      PLAIN_MEMBER(Player, NbCraftsByType),
      PLAIN_MEMBER(Player, NbHarvestsByType),
      PLAIN_MEMBER(Player, NbPlantsByType),
      PLAIN_MEMBER(Player, NbEnchantsByType),
      PLAIN_MEMBER(Player, CurrentCity),
      PLAIN_MEMBER(Player, VersionNumber),
      PLAIN_MEMBER(Player, DungeonPointsPerDay),
      PLAIN_MEMBER(Player, WorldX),
      PLAIN_MEMBER(Player, WorldY),
      PLAIN_MEMBER(Player, PushId),
      PLAIN_MEMBER(Player, Name),
      PLAIN_MEMBER(Player, Pseudo),
      PLAIN_MEMBER(Player, Email),
      PLAIN_MEMBER(Player, IdToken),
      PLAIN_MEMBER(Player, NbAdsWatched),
      PLAIN_MEMBER(Player, Crowns),
      PLAIN_MEMBER(Player, NbChestSlotsUnlocked),
      PLAIN_MEMBER(Player, DeviceUniqueIdentifier),
      PLAIN_MEMBER(Player, MaxPowerReached),
      PLAIN_MEMBER(Player, TutorialStep),
      PLAIN_MEMBER(Player, ActionPoints),
      PLAIN_MEMBER(Player, MaxActionPoints),
      PLAIN_MEMBER(Player, DungeonPoints),
      PLAIN_MEMBER(Player, MaxDungeonPoints),
      PLAIN_MEMBER(Player, LastTavernResetTimestamp),
      PLAIN_MEMBER(Player, NbActionPointsUsed),
      PLAIN_MEMBER(Player, NbDungeonPointsUsed),
      PLAIN_MEMBER(Player, NbDungeonVictories),
      PLAIN_MEMBER(Player, NbDungeonDefeats),
      PLAIN_MEMBER(Player, NbTotalAdsWatched),
      PLAIN_MEMBER(Player, NbCrownsWon),
  };
};

#undef PLAIN_MEMBER
#undef RECORD_MEMBER

// Keeps the document valid UTF-8 whatever bytes a record holds. The repair loses data: in a text
// of 'A', 0xFF, 'B' the middle byte becomes the three-byte replacement character, so 3 bytes are
// written as 5 and read back that way.
void WriteText(JsonWriter& writer, std::string_view text) {
  if (IsValidUtf8(text)) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  } else {
    const std::string repaired = WithInvalidUtf8Replaced(text);
    writer.String(repaired.data(), static_cast<rapidjson::SizeType>(repaired.size()));
  }
}

// Writes all members in the table, defaults and empty lists included. Each Write must emit exactly
// one value, since the JSON writer expects one after each key.
template <typename Record>
void WriteRecord(JsonWriter& writer, const Record& record) {
  writer.StartObject();
  for (const auto& member : Codec<Record>::Members) {
    writer.Key(member.Name.data(), static_cast<rapidjson::SizeType>(member.Name.size()));
    member.Write(writer, record);
  }
  writer.EndObject();
}

// A type that fits no branch falls through to WriteRecord and fails to compile unless it has a
// Codec.
template <typename T>
void WriteAs(JsonWriter& writer, const T& value) {
  if constexpr (std::is_same_v<T, int32_t>) {
    writer.Int(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    writer.Bool(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteText(writer, value);
  } else if constexpr (std::is_enum_v<T>) {
    writer.Int(static_cast<int32_t>(value));
  } else if constexpr (IsOptional<T>::value) {
    if (value) {
      WriteAs(writer, *value);
    } else {
      // The key stays in the document with a null, which ReadRecord skips, so an optional that is
      // empty by default comes back empty.
      writer.Null();
    }
  } else if constexpr (IsVector<T>::value) {
    writer.StartArray();
    for (const auto& element : value) WriteAs(writer, element);
    writer.EndArray();
  } else if constexpr (std::is_same_v<T, SpecializationMap>) {
    writer.StartObject();
    for (const auto& [key, number] : value) {
      // Map keys are written as names, although enumeration values elsewhere are written as
      // numbers.
      const std::string_view name = EnumName(key);
      writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      writer.Int(number);
    }
    writer.EndObject();
  } else {
    WriteRecord(writer, value);
  }
}

// Collects members in whatever order the document has them, then builds the record once at the
// end, because some constructors need several members together.
template <typename Record>
Record ReadRecord(JsonValueReader& reader, const JsonValue& value) {
  reader.ExpectObject(value);
  typename Codec<Record>::Building building;
  // The span type is spelled out because MatchMember cannot deduce its Entry from a plain array.
  const std::span<const MemberCodec<Record, typename Codec<Record>::Building>> members(Codec<Record>::Members);
  size_t expected = 0;
  for (const auto& member : value.GetObject()) {
    if (member.value.IsNull()) continue;  // the member keeps its default
    const auto* match = MatchMember(members, StringOf(member.name), expected);
    if (!match) continue;  // not a member of this record
    // After a match at index 2 the next try is index 3. A null or unknown member leaves this
    // unchanged, so the member after a skipped null misses the first try and is found by the scan.
    expected = static_cast<size_t>(match - members.data()) + 1;
    // Held until the iteration ends so that a fault inside Read carries this member in its path,
    // in the table's spelling rather than the document's.
    const auto step = reader.AtMember(match->Name);
    match->Read(reader, member.value, building);
  }
  return Codec<Record>::Build(std::move(building));
}

template <typename T>
std::vector<T> ReadList(JsonValueReader& reader, const JsonValue& value) {
  // Comes first because Size and indexing are valid only on an array.
  reader.ExpectArray(value);
  std::vector<T> list;
  list.reserve(value.Size());
  for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
    const auto step = reader.AtIndex(i);
    // A null element is not skipped as a record's null member is; it goes to ReadAs like any other
    // value.
    list.push_back(ReadAs<T>(reader, value[i]));
  }
  return list;
}

SpecializationMap ReadSpecializationMap(JsonValueReader& reader, const JsonValue& value) {
  reader.ExpectObject(value);
  SpecializationMap map;
  for (const auto& entry : value.GetObject()) {
    const std::string_view key = StringOf(entry.name);
    // Converted before the path enters the key, so an unknown key is reported at the map itself
    // and a bad number at its key.
    const SpecializationTypes type = reader.EnumFromText<SpecializationTypes>(key);
    const auto step = reader.AtMember(key);
    map.Set(type, reader.Int32(entry.value));
  }
  return map;
}

template <typename T>
T ReadAs(JsonValueReader& reader, const JsonValue& value) {
  if constexpr (std::is_same_v<T, int32_t>) {
    return reader.Int32(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return reader.Bool(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return reader.Text(value);
  } else if constexpr (std::is_enum_v<T>) {
    return reader.Enum<T>(value);
  } else if constexpr (IsOptional<T>::value) {
    return ReadAs<typename T::value_type>(reader, value);  // a null member never gets here
  } else if constexpr (IsVector<T>::value) {
    return ReadList<typename T::value_type>(reader, value);
  } else if constexpr (std::is_same_v<T, SpecializationMap>) {
    return ReadSpecializationMap(reader, value);
  } else {
    return ReadRecord<T>(reader, value);
  }
}

// The shapes follow ReadAs form for form.
template <typename Record>
const JsonShape& RecordShape() {
  // Static because the shape refers to this list and is handed out by reference. Filling it calls
  // the shapes of nested records, so a record that contained itself, even through a list, would
  // re-enter its own initialisation, which C++ leaves undefined.
  static const auto members = [] {
    std::vector<JsonShapeMember> list;
    for (const auto& member : Codec<Record>::Members) list.push_back({member.Name, &member.Shape()});
    return list;
  }();
  // The slots are positional: form, enumeration check, key check, element shape, members. Those a
  // form does not use are null or left out.
  static const JsonShape shape{JsonShape::Kind::Record, nullptr, nullptr, nullptr, members};
  return shape;
}

template <typename T>
const JsonShape& ShapeOf() {
  if constexpr (std::is_same_v<T, int32_t>) {
    static const JsonShape shape{JsonShape::Kind::Int32};
    return shape;
  } else if constexpr (std::is_same_v<T, bool>) {
    static const JsonShape shape{JsonShape::Kind::Bool};
    return shape;
  } else if constexpr (std::is_same_v<T, std::string>) {
    static const JsonShape shape{JsonShape::Kind::Text};
    return shape;
  } else if constexpr (std::is_enum_v<T>) {
    // The converted value is dropped; the call matters for the fault it throws on a bad value.
    static const JsonShape shape{JsonShape::Kind::Enum,
                                 [](const JsonValueReader& reader, const JsonValue& value) { reader.Enum<T>(value); }};
    return shape;
  } else if constexpr (IsOptional<T>::value) {
    // An optional has no shape of its own, because nulls are dealt with at the record level.
    return ShapeOf<typename T::value_type>();
  } else if constexpr (IsVector<T>::value) {
    static const JsonShape shape{JsonShape::Kind::List, nullptr, nullptr, &ShapeOf<typename T::value_type>()};
    return shape;
  } else if constexpr (std::is_same_v<T, SpecializationMap>) {
    // Uses the same key conversion as ReadSpecializationMap, so the checker and the reader refuse
    // the same keys.
    static const JsonShape shape{JsonShape::Kind::Map, nullptr, [](const JsonValueReader& reader, std::string_view key) {
                                   reader.EnumFromText<SpecializationTypes>(key);
                                 }, &ShapeOf<int32_t>()};
    return shape;
  } else {
    return RecordShape<T>();
  }
}

}  // namespace

// The first call builds the shapes of all the records nested in Player; later calls return the
// same object.
const JsonShape& PlayerShape() { return RecordShape<Player>(); }

void WriteItem(JsonWriter& writer, const Item& item) { WriteRecord(writer, item); }
void WritePlayer(JsonWriter& writer, const Player& player) { WriteRecord(writer, player); }

// Faults leave these two as exceptions, so a half-read record is never returned; the caller has to
// catch DocumentFault.
Item ReadItem(JsonValueReader& reader, const JsonValue& value) { return ReadRecord<Item>(reader, value); }
Player ReadPlayer(JsonValueReader& reader, const JsonValue& value) { return ReadRecord<Player>(reader, value); }

}  // namespace game
