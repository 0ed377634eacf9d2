#!/usr/bin/env python3
"""Reads a save document on standard input (the last line of the runner's "dump record") and writes it back
changed, to set up a screen for a screenshot. Arguments:
  MEMBER=JSON               sets a member of the record (TutorialStep=6, CurrentCity=null); a dotted MEMBER
                            reaches inside (Dungeons.2.StartTimestamp=0: the third dungeon's start)
  enchant=NAME:ELEMENT:LEVEL  enchants the chest entries of item NAME (ELEMENT: 1 Fire, 2 Ice, 3 Lightning, 4 Earth)
  equip=NAME                wears the first chest entry of item NAME
  farm=NAME:START           adds a farm plot to the record's CurrentCity holding item NAME (from the chest; none
                            for an empty plot) since START (Unix seconds; 0 once ripe)
  entry=NAME:MEMBER:JSON    sets a member of the chest entries of item NAME (entry=T1_WOOD_TOOL:Durability:1)
"""
import json
import sys

record = json.loads(sys.stdin.read().strip().splitlines()[-1])
for argument in sys.argv[1:]:
    member, _, value = argument.partition("=")
    if member == "equip":
        next(entry for entry in record["ChestItems"] if entry["Item"]["Name"] == value)["IsEquipped"] = True
    elif member == "farm":
        name, start = value.split(":")
        item = next((entry["Item"] for entry in record["ChestItems"] if entry["Item"]["Name"] == name), None)
        record["FarmDatas"].append({"Item": item, "StartTimestamp": int(start), "City": record["CurrentCity"]})
    elif member == "entry":
        name, field, field_value = value.split(":", 2)
        for entry in record["ChestItems"]:
            if entry["Item"]["Name"] == name:
                entry[field] = json.loads(field_value)
    elif member == "enchant":
        name, element, level = value.split(":")
        for entry in record["ChestItems"]:
            if entry["Item"]["Name"] == name:
                entry["Element"], entry["ElementLevel"] = int(element), int(level)
    else:
        *path, last = [int(step) if step.isdigit() else step for step in member.split(".")]
        place = record
        for step in path:
            place = place[step]
        place[last] = json.loads(value)
json.dump(record, sys.stdout)
