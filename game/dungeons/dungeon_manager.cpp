#include "game/dungeons/dungeon_manager.h"

#include "game/core/utils.h"
#include "game/records/enum_names.h"

namespace game {

namespace {
template <typename E>
E AnyMember() {
  const auto members = EnumMembers<E>();
  return members[Utils::RandomIndex(members.size())];
}
}  // namespace

void DungeonManager::ResetDungeonRules(Dungeon& dungeon) {
  dungeon.ArmorTypeForbidded = AnyMember<ArmorTypes>();
  dungeon.WeaponTypeForbidded = AnyMember<WeaponTypes>();
  dungeon.AttackType = Utils::RandomIndex(2) == 0 ? ItemSubtypes::Light : ItemSubtypes::Heavy;
}

}  // namespace game
