#!/usr/bin/env python3
"""Writes the sample screens beside this script (SampleWorld, SampleChest, SamplePlayer, SampleOptions.json):
the front end's pixel tests draw them, and with TIERLANDS_SCREENSHOT_DIR set they become the pictures under
docs/screenshots/. Run it again after changing a layout here; the JSON files are its output."""
import json
import os

OUT = os.path.dirname(os.path.abspath(__file__)) + '/'
CREAM='#FFF6E0'; INK='#2E2416'; WOOD='#6B4A2B'

def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), size=(100,100), pos=(0,0), rot=None):
    r={"anchorMin":list(amin),"anchorMax":list(amax if amax else amin),"pivot":list(pivot),"size":list(size),"position":list(pos)}
    if rot is not None: r["rotation"]=rot
    return r
def fill(): return rect((0,0),(1,1),(0.5,0.5),(0,0))
def top_left(x,y,w,h): return rect((0,0),(0,0),(0,0),(w,h),(x,y))
def top_right(x,y,w,h): return rect((1,0),(1,0),(1,0),(w,h),(-x,y))
def obj(name, r=None, comps=None, children=None, active=True):
    o={"name":name}
    if not active: o["active"]=False
    if r: o["rect"]=r
    o["components"]=comps or []
    if children: o["children"]=children
    return o
def image(sprite=None, colour=None, raycast=None):
    c={"type":"Image"}
    if sprite: c["Sprite"]=sprite
    if colour: c["Colour"]=colour
    if raycast is not None: c["RaycastTarget"]=raycast
    return c
def text(t, size=28, colour=CREAM, bold=False, align="MiddleLeft", wrap=None):
    c={"type":"Text","Text":t,"FontSize":size,"Colour":colour,"Alignment":align}
    if bold: c["Bold"]=True
    if wrap is not None: c["Wrap"]=wrap
    return c
def label(name, t, r=None, **kw): return obj(name, r or fill(), [text(t, **kw)])
def button(name, r, caption, sprite="Sprites/UI/Button", interactable=True, size=30, icon=None, colour=INK):
    kids=[]
    if icon:
        kids.append(obj("Icon", rect((0,0.5),(0,0.5),(0,0.5),(56,56),(20,-4)), [image(icon, raycast=False)]))
        kids.append(label("Text", caption, rect((0,0),(1,1),(0.5,0.5),(-96,-8),(40,-4)), size=size, bold=True, colour=colour, align="MiddleCenter"))
    else:
        kids.append(label("Text", caption, rect((0,0),(1,1),(0.5,0.5),(-24,-8),(0,-4)), size=size, bold=True, colour=colour, align="MiddleCenter"))
    comps=[image(sprite), {"type":"Button","Interactable":interactable}]
    return obj(name, r, comps, kids)

ROMAN=["","I","II","III","IV","V","VI"]
def slot(name, tier, picture=None, count=None, border=None):
    kids=[]
    if picture:
        kids.append(obj("Image", rect((0,0),(1,1),(0.5,0.5),(-22,-22)), [image("Sprites/Items/"+picture, raycast=False)]))
    if border:
        kids.append(obj("Border", fill(), [image(border[0], colour=border[1], raycast=False)]))
    if picture and tier>0:
        kids.append(label("TierText", ROMAN[tier], rect((0,0),(0,0),(0,0),(50,30),(10,6)), size=20, bold=True, colour=CREAM, align="UpperLeft", wrap=False))
    if count:
        kids.append(label("Text", count, rect((1,1),(1,1),(1,1),(100,30),(-9,-6)), size=21, bold=True, colour=CREAM, align="LowerRight", wrap=False))
    return obj(name, rect(size=(112,112)), [image("Sprites/Items/T%d_bg" % tier)], kids)

def header():
    def counter(name, x, icon, value):
        return obj(name, top_left(x, 20, 170, 70), [], [
            obj("Icon", top_left(0, 7, 56, 56), [image(icon)]),
            label("Text", value, top_left(62, 0, 110, 70), size=30, bold=True, wrap=False)])
    return obj("Header", rect((0,0),(1,0),(0.5,0),(0,110)), [image("Sprites/UI/Header")], [
        counter("ActionPoints", 14, "Sprites/UI/IconActionPoints", "24/48"),
        counter("DungeonPoints", 176, "Sprites/UI/IconDungeonPoints", "4/8"),
        counter("Crowns", 318, "Sprites/UI/IconCrowns", "1 250"),
        obj("BookButton", top_right(112, 11, 88, 88), [image("Sprites/UI/IconBook"), {"type":"Button"}]),
        obj("AchievementsButton", top_right(14, 11, 88, 88), [image("Sprites/UI/IconAchievements"), {"type":"Button"}]),
    ])

def menu_bar(active):
    items=[("World","IconWorld"),("Craft","IconCraft"),("Player","IconPlayer"),("Dungeon","IconDungeon"),("Shop","IconShop"),("Option","IconOption")]
    kids=[]
    for i,(name,icon) in enumerate(items):
        inner=[obj("Icon", rect((0.5,0),(0.5,0),(0.5,0),(64,64),(0,14)), [image("Sprites/UI/"+icon, raycast=False)]),
               label("Label", name, rect((0,1),(1,1),(0.5,1),(0,34),(0,-12)), size=21, bold=(name==active), align="MiddleCenter", wrap=False)]
        if name==active:
            inner.insert(0, obj("Active", rect((0,0),(1,1),(0.5,0.5),(-4,-8)), [image("Sprites/Items/Border", colour="#D9B62B", raycast=False)]))
        kids.append(obj(name+"Button", top_left(i*120, 0, 120, 130), [image(colour="#00000000"), {"type":"Button"}], inner))
    return obj("MenuBar", rect((0,1),(1,1),(0.5,1),(0,130)), [image("Sprites/UI/MenuBar")], kids)

def write(name, objects):
    with open(OUT+name+".json","w") as f:
        json.dump({"objects":objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")

# --- World: the map shows through; the interface lies on it.
floating = obj("FloatingText", rect(size=(420,64),pos=(0,-180)), [image("Sprites/UI/Veil", colour="#00000099", raycast=False)], [
    label("Text", "<color=#00FF00FF><b>+1</b></color> Wood   <color=#FF0000FF><b>-1</b></color> AP", fill(), size=30, align="MiddleCenter", wrap=False)])
harvest = button("WoodButton", rect((0.5,1),(0.5,1),(0.5,1),(330,100),(0,-150)), "Harvest", icon="Sprites/Items/WOOD_TOOL")
harvest["children"].append(obj("ActionPoint", rect((1,0),(1,0),(0.5,0.5),(44,44),(-14,14)), [image("Sprites/UI/IconActionPoints", raycast=False)]))
city_note = obj("CityPanel", rect((0.5,0),(0.5,0),(0.5,0),(520,84),(0,126)), [image("Sprites/UI/Panel")], [
    obj("Icon", rect((0,0.5),(0,0.5),(0,0.5),(52,52),(18,0)), [image("Sprites/UI/IconEarth", raycast=False)]),
    label("Text", "Earth city is <b>two steps</b> west", rect((0,0),(1,1),(0.5,0.5),(-100,0),(30,0)), size=26, colour=INK, align="MiddleLeft", wrap=False)])
write("SampleWorld", [obj("UICanvas", None, [{"type":"Canvas","SortOrder":0}], [header(), city_note, floating, harvest, menu_bar("World")])])

# --- Chest: a card over a veil, a scrolling grid of slots, the filter.
items=[(1,"WOOD_BASE","37"),(2,"WOOD","12"),(1,"MINERAL_BASE","24"),(3,"MINERAL","8"),(2,"LEATHER_BASE","15"),
       (4,"ONEHAND_WEAPON","240P",("Sprites/Items/BorderEquipped","#FFFFFF")),(2,"WOOD_TOOL","7/10",("Sprites/Items/BorderEquipped","#FFFFFF")),(5,"HEAVY_HELMET","310P2",("Sprites/Items/Border","#FF3030")),
       (3,"LIGHT_BOOTS","160P"),(6,"BOW_WEAPON","520P4",("Sprites/Items/Border","#3F7FFF")),(1,"FIRE_SEED","3"),(2,"ICE","9"),(3,"LIGHTNING_SEED","2"),
       (4,"EARTH","6"),(2,"FIRE_COMPANION","1"),(1,"LEATHER","18"),(5,"MEDIUM_ARMOR","290P"),(3,"MINERAL_TOOL","14/20"),
       (6,"CROSSBOW_WEAPON","610P"),(4,"HEAVY_GLOVES","255P1",("Sprites/Items/Border","#00E040")),(2,"EARTH_SEED","4"),(1,"LIGHT_SHOULDERS","70P")]
slots=[slot("ItemSlot%d"%i, *it) for i,it in enumerate(items)]
slots += [slot("ItemSlot%d"%(len(items)+i), 0) for i in range(8)]
card = obj("ChestPanel", rect(size=(664,890),pos=(0,-10)), [image("Sprites/UI/Panel")], [
    obj("Title", top_left(36, 28, 420, 64), [], [label("Text", "Chest  22/30", fill(), size=40, bold=True, colour=INK)]),
    obj("CloseButton", top_right(22, 20, 88, 88), [image("Sprites/UI/Close"), {"type":"Button"}]),
    obj("ChestDropdown", top_left(36, 108, 380, 80), [image("Sprites/UI/Dropdown"), {"type":"Dropdown","Options":["All","Resource","Seed","Armor","Weapon","Tool","Companion"],"Value":0,"Caption":{"ref":"ChestCanvas/ChestPanel/ChestDropdown/Label"}}],
        [label("Label", "", rect((0,0),(1,1),(0,0.5),(-110,0),(24,0)), size=28, bold=True, colour=INK)]),
    obj("Count", top_right(36, 108, 200, 80), [], [label("Text", "<color=#6B4A2BFF>8 free</color>", fill(), size=26, colour=INK, align="MiddleRight")]),
    obj("ChestScroll", rect((0,0),(1,0),(0.5,0),(-48,640),(0,212)), [image(colour="#2B2B3366"), {"type":"ScrollList","Content":{"ref":"ChestCanvas/ChestPanel/ChestScroll/ChestContent"}}], [
        obj("ChestContent", rect((0,0),(1,0),(0.5,0),(0,0)), [{"type":"GridLayout","CellSize":[112,112],"Spacing":[10,10],"CellsPerRow":5,"Padding":[9,10,9,10],"FitHeight":True}], slots)]),
])
write("SampleChest", [
    obj("UICanvas", None, [{"type":"Canvas","SortOrder":0}], [header(), menu_bar("World")]),
    obj("ChestCanvas", None, [{"type":"Canvas","SortOrder":10}], [obj("Veil", fill(), [image("Sprites/UI/Veil", colour="#00000080")]), card]),
])

# --- Player: power, the equipped gear, one bar per specialization.
gear=[("HelmetSlot",5,"HEAVY_HELMET","310P"),("ArmorSlot",4,"MEDIUM_ARMOR","290P"),("ShouldersSlot",3,"LIGHT_SHOULDERS","150P"),
      ("GlovesSlot",4,"HEAVY_GLOVES","255P"),("BootsSlot",3,"LIGHT_BOOTS","160P"),("WeaponSlot",6,"BOW_WEAPON","520P"),("ToolSlot",2,"WOOD_TOOL","7/10")]
gear_slots=[]
for i,(name,tier,pic,count) in enumerate(gear):
    s=slot(name,tier,pic,count); col=i%4; row=i//4
    s["rect"]=top_left(40+col*148, 184+row*150, 124, 124)
    gear_slots.append(s)
bars=[("Wood",3,0.62),("Mineral",2,0.25),("Leather",1,0.9),("Fire",4,0.4),("OneHandWeapon",5,0.77),("HeavyArmor",6,1.0)]
bar_rows=[]
for i,(name,tier,value) in enumerate(bars):
    y=480+i*84
    pct=("%.1f" % (value*100)).rstrip('0').rstrip('.')+" %"
    slider_name="Bar"
    path="PlayerCanvas/PlayerPanel/%sRow/%s" % (name, slider_name)
    bar_rows.append(obj(name+"Row", top_left(40, y, 584, 76), [], [
        label("Text", name, top_left(0, 0, 300, 32), size=24, bold=True, colour=INK, wrap=False),
        label("LeftText", "T%d" % tier, top_left(0, 36, 50, 36), size=22, bold=True, colour=INK, align="MiddleLeft", wrap=False),
        obj(slider_name, top_left(56, 38, 472, 32), [image("Sprites/T%d_bar" % max(1,tier-1) if tier>1 else "Sprites/UI/SliderTrack", colour="#FFFFFF66" if tier>1 else None), {"type":"Slider","Interactable":False,"Value":value,"Fill":{"ref":path+"/Fill"}}], [
            obj("Fill", rect((0,0),(0,1),(0,0.5),(0,0)), [image("Sprites/T%d_bar" % tier, raycast=False)]),
            label("MiddleText", pct, fill(), size=20, bold=True, colour=INK, align="MiddleCenter", wrap=False)]),
        label("RightText", "T%d" % (tier+1) if tier<6 else "X", top_right(0, 36, 50, 36), size=22, bold=True, colour=INK, align="MiddleRight", wrap=False)]))
panel = obj("PlayerPanel", rect((0,0),(1,1),(0.5,0.5),(-32,-264),(0,-8)), [image("Sprites/UI/Panel")], [
    label("TitleText", "Power\n<size=44><b>1 685</b></size>", top_left(0, 28, 656, 120), size=28, colour=INK, align="MiddleCenter")]
    + gear_slots + bar_rows)
write("SamplePlayer", [obj("PlayerCanvas", None, [{"type":"Canvas","SortOrder":0}], [
    obj("Background", fill(), [image(colour="#3A2A1C")]), header(), panel, menu_bar("Player")])])

# --- Options: every widget and its looks, the language list open.
opt_path="OptionCanvas/OptionPanel"
opt = obj("OptionPanel", rect((0,0),(1,1),(0.5,0.5),(-32,-264),(0,-8)), [image("Sprites/UI/Panel")], [
    label("Title", "Options", top_left(40, 30, 580, 60), size=40, bold=True, colour=INK),
    label("NameLabel", "Name", top_left(40, 120, 240, 88), size=28, colour=INK),
    obj("NameField", top_left(280, 124, 336, 80), [image("Sprites/UI/Dropdown")], [label("Text", "Élodie", rect((0,0),(1,1),(0,0.5),(-40,0),(24,0)), size=28, bold=True, colour=INK)]),
    label("LanguageLabel", "Language", top_left(40, 236, 240, 88), size=28, colour=INK),
    obj("LanguageDropdown", top_left(280, 240, 336, 80), [image("Sprites/UI/Dropdown"), {"type":"Dropdown","Options":["English","Français"],"Value":1,"Caption":{"ref":opt_path+"/LanguageDropdown/Label"}}],
        [label("Label", "", rect((0,0),(1,1),(0,0.5),(-110,0),(24,0)), size=28, bold=True, colour=INK)]),
    label("SoundLabel", "Sound", top_left(40, 352, 240, 88), size=28, colour=INK),
    obj("SoundToggle", top_left(280, 352, 88, 88), [image("Sprites/UI/Toggle"), {"type":"Toggle","IsOn":True,"Checkmark":{"ref":opt_path+"/SoundToggle/Checkmark"}}],
        [obj("Checkmark", fill(), [image("Sprites/UI/ToggleOn", raycast=False)])]),
    label("MusicLabel", "Music", top_left(400, 352, 120, 88), size=28, colour=INK),
    obj("MusicToggle", top_left(528, 352, 88, 88), [image("Sprites/UI/Toggle"), {"type":"Toggle","IsOn":False,"Checkmark":{"ref":opt_path+"/MusicToggle/Checkmark"}}],
        [obj("Checkmark", fill(), [image("Sprites/UI/ToggleOn", raycast=False)])]),
    label("VolumeLabel", "Volume", top_left(40, 468, 240, 88), size=28, colour=INK),
    obj("VolumeSlider", top_left(280, 500, 336, 24), [image("Sprites/UI/SliderTrack"), {"type":"Slider","Value":0.7,"Fill":{"ref":opt_path+"/VolumeSlider/Fill"}}],
        [obj("Fill", rect((0,0),(0,1),(0,0.5),(0,0)), [image("Sprites/UI/SliderFill", raycast=False)]),
         obj("Knob", rect((0.7,0.5),(0.7,0.5),(0.5,0.5),(56,56)), [image("Sprites/UI/SliderKnob", raycast=False)])]),
    button("SaveButton", top_left(40, 620, 280, 100), "Save"),
    button("PressedButton", top_left(340, 620, 280, 100), "Pressed"),
    button("DisabledButton", top_left(40, 744, 280, 100), "Sign in", interactable=False),
    obj("StoreBadge", top_left(340, 754, 280, 83), [image("Sprites/UI/StoreBadge"), {"type":"Button"}]),
    label("Support", "Support: <color=#3F7FD0FF>help@tierlands.example</color>\n<size=22>Version 1.0 — <color=#00A000FF>up to date</color></size>", top_left(40, 880, 580, 100), size=26, colour=INK),
])
write("SampleOptions", [obj("OptionCanvas", None, [{"type":"Canvas","SortOrder":0}], [
    obj("Background", fill(), [image(colour="#3A2A1C")]), header(), opt, menu_bar("Option")])])
