#!/usr/bin/env python3
"""Writes the role-playing adventure's scenes and templates: the title screen with its three save
slots, the meadow (the first play scene, with its save menu, checkpoints and a gate) and the
hollow behind the gate, the wanderer the player plays and the game-over screen it leaves where
it falls.

The wanderer is the monster field's creature with a bag, a skill list and a quest log, so both
play alike; the meadow takes the monster field's ground, fence, rocks and pond.

Usage: scripts/make_save_scenes.py   (from anywhere; writes into content/)
"""
import copy
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"


def read_scene(name):
    text = (CONTENT / "scenes" / name).read_text()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))


def write(path, header, data):
    lines = "".join(f"// {line}\n" if line else "//\n" for line in header.split("\n"))
    (CONTENT / path).write_text(lines + json.dumps(data, indent=1) + "\n")


def mesh(name, shape, color, position, scale=(1, 1, 1), rotation=None):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": shape, "color": color}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def renamed(obj, old, new):
    return json.loads(json.dumps(obj).replace(f'"@{old}', f'"@{new}').replace(
        f'"name": "{old}"', f'"name": "{new}"'))


FIELD = read_scene("MonsterField.json")
FIELD_OBJECTS = {o["name"]: o for o in FIELD["objects"]}

# ---- the databases the wanderer carries ----
ITEMS = {
    "type": "ItemDataC",
    "usableItem": [
        {"price": 0},
        {"itemName": "Potion", "description": "Heals 80 health.", "hpRecover": 80, "price": 20},
        {"itemName": "Ether", "description": "Brings back 40 mana.", "mpRecover": 40, "price": 30},
        {"itemName": "Wolf Fang", "description": "Proof of a wolf hunt.", "unusable": True,
         "price": 5},
    ],
    "equipment": [
        {"price": 0},
        {"itemName": "Iron Claws", "description": "Attack +15.", "attack": 15, "price": 100},
        {"itemName": "Bark Hide", "description": "Defence +10.", "EquipmentType": "Armor",
         "attack": 0, "defense": 10, "price": 80},
    ],
}
SKILLS = {
    "type": "SkillDataC",
    "skill": [
        {"manaCost": 0},
        {"skillName": "Mend", "description": "Heals the wanderer.", "manaCost": 20,
         "skillPrefab": "@template:HealingAura"},
        {"skillName": "Venom", "description": "Spits a venom bolt.", "manaCost": 15,
         "skillPrefab": "@template:VenomBolt"},
    ],
}
QUESTS = {
    "type": "QuestDataC",
    "questData": [
        {"questName": ""},
        {"questName": "Wolf Hunt", "description": "Drive the wolves off the meadow.",
         "finishProgress": 2, "rewardCash": 150, "rewardExp": 120},
        {"questName": "The Hollow", "description": "See what lives in the hollow.",
         "finishProgress": 1, "rewardCash": 80, "rewardExp": 60},
    ],
}


def wanderer(name, body_color, belly_color, stats):
    """The monster field's creature under another name and colour, with the role-playing parts;
    its fall leaves the game-over screen that brings back this same character."""
    hero = renamed(copy.deepcopy(FIELD["templates"]["Hero"]), "Hero", name)
    for comp in hero["components"]:
        if comp["type"] == "StatusC":
            comp.update(stats)
            comp["characterName"] = name
            comp["deathBody"] = [f"@template:GameOver{name}"]
    for child in hero["children"]:
        for comp in child.get("components", []):
            if comp.get("type") == "MeshRenderer" and comp["color"] == "#4e7a3a":
                comp["color"] = body_color
            if comp.get("type") == "MeshRenderer" and comp["color"] == "#c8d890":
                comp["color"] = belly_color
    hero["components"] = [{"type": "DontDestroyOnloadC"}] + hero["components"] + [
        {"type": "InventoryC", "database": f"@{name}/Data", "itemSlot": [1], "itemQuantity": [2],
         "allowWeaponUnequip": True},
        {"type": "SkillWindowC", "database": f"@{name}/Data", "skill": [1, 2],
         "skillListSlot": [1, 2]},
        {"type": "QuestStatC", "questDataBase": f"@{name}/Data"},
    ]
    hero["children"].append({"name": "Data", "components": [ITEMS, SKILLS, QUESTS]})
    return hero


def preview(hero):
    """The hero's look without its behaviour: what the title screen shows."""
    parts = [c for c in hero["children"] if any(
        comp.get("type") == "MeshRenderer" for comp in c.get("components", []))]
    return {"name": hero["name"] + "Preview", "children": copy.deepcopy(parts)}


WANDERER = wanderer("Wanderer", "#4e7a3a", "#c8d890",
                    {"maxHealth": 400, "health": 400, "atk": 20, "def": 10})
EMBER = wanderer("Ember", "#9a3a2a", "#f0c070",
                 {"maxHealth": 320, "health": 320, "atk": 14, "def": 6, "matk": 30,
                  "addMatk": 30, "maxMana": 160, "mana": 160})



def game_over(name):
    return {"name": f"GameOver{name}", "components": [
        {"type": "GameOverC", "delay": 3, "player": f"@template:{name}"}]}


# ---- the title screen ----
TITLE = {
    "scene": "Title",
    "objects": [
        mesh("Ground", "plane", "#3c5a34", (0, 0, 0), (60, 1, 60)),
        mesh("Stone", "cylinder", "#8a8478", (0, 0.25, 6), (5, 0.5, 5)),
        {"name": "Stage", "position": [0, 0.5, 6], "rotation": [0, 200, 0]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [-4, 4, -4],
         "rotation": [12, 20, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "far": 200}]},
        {"name": "Characters", "components": [{"type": "CharacterDataC", "player": [
            {"playerName": "Wanderer", "playerPrefab": "@template:Wanderer",
             "characterSelectModel": "@template:WandererPreview",
             "description": {"textLine1": "The Wanderer", "textLine2": "Health 400, attack 20",
                             "textLine3": "Claws that hit hard", "textLine4": "Mends its wounds"}},
            {"playerName": "Ember", "playerPrefab": "@template:Ember",
             "characterSelectModel": "@template:EmberPreview",
             "description": {"textLine1": "Ember", "textLine2": "Health 320, magic 30",
                             "textLine3": "More mana, less hide", "textLine4": "Spits venom"}},
        ]}]},
        {"name": "Title", "position": [0, 1, 0], "components": [
            {"type": "TitleC", "goToScene": "Meadow", "spawnPointName": "PlayerSpawnPointC",
             "characterDatabase": "@Characters", "modelPosition": "@Stage:Transform",
             "tip": "@asset:textures/save/how_to_play"},
            {"type": "Canvas"}, {"type": "SceneSwitch"}],
         "children": [{"name": "Name", "components": [
             {"type": "Text", "text": "THE WILD ROAD", "fontSize": 44, "color": "#ffe070",
              "alignment": "MiddleLeft", "rect": [40, 30, 600, 60]}]},
             # The way back from the adventure to the game's main menu, clear of every page.
             {"name": "MainMenu", "components": [
                 {"type": "Image", "color": "#474a55", "rect": [40, 640, 220, 50]},
                 {"type": "Text", "text": "MAIN MENU", "fontSize": 22, "color": "#ffffff",
                  "alignment": "MiddleCenter", "rect": [40, 640, 220, 50]},
                 {"type": "Button",
                  "onClick": [{"call": "@Title:SceneSwitch.Load", "arg": "MainMenu"}]}]}]},
        {"name": "Music", "components": [
            {"type": "Music", "clip": "@asset:sounds/music_menu", "volume": 0.4}]},
    ],
    "templates": {"WandererPreview": preview(WANDERER), "EmberPreview": preview(EMBER)},
}


def trigger(name, position, size, components, look):
    return {"name": name, "position": list(position),
            "components": [{"type": "BoxCollider", "size": list(size), "isTrigger": True}]
            + components, "children": look}


def gate(name, position, to_map, spawn, color):
    return trigger(name, position, (4, 4, 1.5), [
        {"type": "TeleporterC", "teleportToMap": to_map, "spawnPointName": spawn}], [
        mesh("PostL", "cube", "#5a4a3a", (-2.2, 0.5, 0), (0.6, 5, 0.6)),
        mesh("PostR", "cube", "#5a4a3a", (2.2, 0.5, 0), (0.6, 5, 0.6)),
        mesh("Lintel", "cube", "#5a4a3a", (0, 3, 0), (5, 0.6, 0.6)),
        mesh("Glow", "cube", color, (0, 0.5, 0), (3.8, 4, 0.2))])


def checkpoint(name, position):
    return trigger(name, position, (8, 4, 2), [{"type": "CheckPointC"}], [
        mesh("Pole", "cylinder", "#d8d0c0", (0, 1, 0), (0.25, 5, 0.25)),
        mesh("Flag", "cube", "#3a7bd5", (0.8, 3, 0), (1.6, 1, 0.1))])


def pickup(name, position, item_id, kind, color):
    return {"name": name, "position": list(position), "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.4},
        {"type": "AddItemC", "itemID": item_id, "itemType": kind, "duration": 0,
         "master": f"@{name}"}],
        "children": [mesh("Look", "sphere", color, (0, 0, 0), (0.7, 0.7, 0.7))]}


def wolf(name, position):
    obj = renamed(copy.deepcopy(FIELD_OBJECTS["Wolf"]), "Wolf", name)
    obj["position"] = list(position)
    return obj


def play_scene_common(menu_title, guide):
    hud = {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [
            {"type": "Text", "text": menu_title, "fontSize": 28, "color": "#ffe070",
             "alignment": "MiddleLeft", "rect": [20, 16, 400, 40]}]},
        {"name": "Guide", "components": [
            {"type": "Text", "text": guide, "fontSize": 15, "color": "#ffffff",
             "alignment": "MiddleLeft", "rect": [20, 52, 900, 22]}]}]}
    camera = copy.deepcopy(FIELD_OBJECTS["Main Camera"])
    return [
        {"name": "SaveMenu", "components": [{"type": "SaveLoadC"}]},
        camera, hud,
        copy.deepcopy(FIELD_OBJECTS["TouchControls"]),
        copy.deepcopy(FIELD_OBJECTS["Music"]),
    ]


MEADOW = {
    "scene": "Meadow",
    "objects": [
        copy.deepcopy(FIELD_OBJECTS["Ground"]),
        copy.deepcopy(FIELD_OBJECTS["Meadow"]),
        copy.deepcopy(FIELD_OBJECTS["Fence"]),
        copy.deepcopy(FIELD_OBJECTS["Rocks"]),
        copy.deepcopy(FIELD_OBJECTS["Pond"]),
        {"name": "PlayerSpawnPointC", "position": [0, 2.2, -20]},
        {"name": "FromHollow", "position": [0, 2.2, 18], "rotation": [0, 180, 0]},
        dict(copy.deepcopy(FIELD_OBJECTS["Spawner"]),
             components=[{"type": "SpawnPlayerC", "player": "@template:Wanderer"}]),
        checkpoint("CheckPointSouth", (0, 2, -4)),
        checkpoint("CheckPointNorth", (0, 2, 12)),
        gate("GateToHollow", (0, 2, 24), "Hollow", "FromMeadow", "#7040c0"),
        pickup("Potion", (0, 1.2, -17), 1, "Usable", "#e04050"),
        pickup("Claws", (0, 1.2, -15), 1, "Equipment", "#c0c0d0"),
        pickup("Hide", (0, 1.2, -13), 2, "Equipment", "#8a5a30"),
        {"name": "QuestBook", "components": [QUESTS]},
        trigger("Elder", (-3, 2, -9), (8, 4, 4), [
            {"type": "QuestClientC", "questId": 1, "questData": "@QuestBook",
             "button": "@asset:textures/talk/prompt_quest", "textWindow": "@asset:textures/talk/text_box",
             "talkText": ["Wolves prowl the meadow again.", "Drive them off for me?"],
             "ongoingQuestText": ["The wolves are still about."],
             "finishQuestText": ["The meadow is quiet. Take this."],
             "alreadyFinishText": ["Safe travels, wanderer."]}], [
            mesh("Robe", "capsule", "#6a4a8a", (0, 0, 0), (1, 1.4, 1)),
            mesh("Head", "sphere", "#e0c0a0", (0, 2, 0), (0.8, 0.8, 0.8))]),
        wolf("Wolf", (-14, 1.0, 10)),
        wolf("Wolf2", (14, 1.0, 14)),
    ] + play_scene_common(
        "THE MEADOW",
        "Escape saves or loads your slot. Flags record where you come back after a fall; "
        "the purple gate leads to the hollow. E talks to the elder."),
    "templates": {"MonsterRemains": copy.deepcopy(FIELD["templates"]["MonsterRemains"])},
}

HOLLOW = {
    "scene": "Hollow",
    "objects": [
        mesh("Ground", "plane", "#4a4036", (0, 0, 0), (70, 1, 70)),
        {"name": "Floor", "position": [0, -0.05, 0],
         "components": [{"type": "BoxCollider", "size": [70, 0.1, 70]}]},
        mesh("RockN", "sphere", "#6a625a", (0, 1, 26), (12, 5, 4)),
        mesh("RockW", "sphere", "#6a625a", (-24, 1, 4), (4, 4, 14)),
        mesh("RockE", "sphere", "#6a625a", (24, 1, 0), (4, 5, 16)),
        {"name": "FromMeadow", "position": [0, 2.2, -18]},
        {"name": "PlayerSpawnPointC", "position": [0, 2.2, -18]},
        dict(copy.deepcopy(FIELD_OBJECTS["Spawner"]), position=[0, 2.2, -18],
             components=[{"type": "SpawnPlayerC", "player": "@template:Wanderer"}]),
        gate("GateToMeadow", (0, 2, -26), "Meadow", "FromHollow", "#40c070"),
        wolf("Wolf", (-8, 1.0, 12)),
        wolf("Wolf2", (8, 1.0, 16)),
    ] + play_scene_common(
        "THE HOLLOW",
        "Two wolves den here. The green gate behind you leads back to the meadow."),
    "templates": {"MonsterRemains": copy.deepcopy(FIELD["templates"]["MonsterRemains"])},
}

GENERATED = "Written by scripts/make_save_scenes.py; edit the script, not this file."

write("scenes/Title.json",
      "The title screen of the adventure: start a new game in one of three save slots with a\n"
      "chosen and named character, or load a used slot; both open the meadow.\n" + GENERATED,
      TITLE)
write("scenes/Meadow.json",
      "The meadow, the adventure's first play scene: the save menu (Escape), two checkpoint\n"
      "flags, pick-ups, the elder's wolf hunt, two wolves and the gate to the hollow.\n"
      + GENERATED, MEADOW)
write("scenes/Hollow.json",
      "The hollow behind the meadow's gate: its own spawn point, two wolves and the gate back.\n" + GENERATED, HOLLOW)
write("templates/Wanderer.json",
      "The wanderer, the adventure's first playable character: the monster field's creature\n"
      "with a bag, skills and a quest log, kept across scenes; it leaves the game-over screen\n"
      "where it falls.\n" + GENERATED, WANDERER)
write("templates/Ember.json",
      "Ember, the adventure's second playable character: less hide, more magic.\n" + GENERATED,
      EMBER)
for character in ("Wanderer", "Ember"):
    write(f"templates/GameOver{character}.json",
          f"The game-over screen {character} leaves where it falls: retry from the last\n"
          "checkpoint, or quit to the title.\n" + GENERATED, game_over(character))
