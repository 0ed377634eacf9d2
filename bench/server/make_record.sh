#!/usr/bin/env bash
# Prints a save document of about 40 KB, as a player well into the game sends: a chest of 140 entries.
# Two placeholders are left for the load scripts: __DEVICE__ (the device id) and __COUNTER__ (ten digits
# that change with every save).
set -euo pipefail
entries=()
for i in $(seq 1 140); do
  tier=$(( (i % 6) + 1 ))
  entries+=("{\"Item\":{\"Id\":$i,\"MaxDurability\":20,\"Name\":\"T${tier}_ITEM_$i\",\"Image\":null,\"Tier\":$tier,\"NbCrafts\":1,\"SeedChance\":0,\"IsCraftable\":true,\"IsEnchantable\":true,\"GrowSpeed\":0,\"Type\":10,\"Subtype\":1,\"Stackable\":false},\"Durability\":$((i % 20)),\"Power\":$((i * 3)),\"Nb\":1,\"IsEquipped\":false,\"Element\":0,\"ElementLevel\":0}")
done
chest=$(IFS=,; echo "${entries[*]}")
printf '{"WoodsTiles":[{"x":3,"y":-2}],"HuntsTiles":[],"TutorialReward":false,"FarmDatas":[],"ChestItems":[%s],' "$chest"
printf '"Dungeons":[],"Companions":[],"SpecializationsXp":{"Wood":120},"SpecializationsTier":{"Wood":2},'
printf '"NbCraftsByType":{},"NbHarvestsByType":{},"NbPlantsByType":{},"NbEnchantsByType":{},"CurrentCity":null,'
printf '"VersionNumber":"1.0","DungeonPointsPerDay":4,"WorldX":0,"WorldY":13,"PushId":"p__COUNTER__","Name":null,'
printf '"Pseudo":null,"Email":null,"IdToken":null,"NbAdsWatched":0,"Crowns":200,"NbChestSlotsUnlocked":200,'
printf '"DeviceUniqueIdentifier":"__DEVICE__","MaxPowerReached":0,"TutorialStep":13,"ActionPoints":24,'
printf '"MaxActionPoints":48,"DungeonPoints":4,"MaxDungeonPoints":8,"LastTavernResetTimestamp":0,'
printf '"NbActionPointsUsed":0,"NbDungeonPointsUsed":0,"NbDungeonVictories":0,"NbDungeonDefeats":0,'
printf '"NbTotalAdsWatched":0,"NbCrownsWon":0}'
