#!/usr/bin/env python3
"""Writes the ten level layouts into content/templates/Layout*.json with the standard library.

Run it after changing a layout here; the JSON files it writes are committed. The level scene
keeps what every level shares (the ground, the edge walls, the creatures, the people, the HUD);
its LevelLayout clones the running level's layout and moves the shared start points, people's
places, police and flock onto the layout's markers of the same name.

The field is 120 m across (x from -60 to 60) and 84 m deep (z from -42 to 42); city levels
start at x = 40 and village levels at x = -40, both at the south end, and walk north.
  City 1  Main Street            a straight street between blocks, the clock tower at its end
  City 2  The Boulevard          a wide avenue with a tree-lined median, a statue's roundabout
  City 3  Police Plaza           a street opening on a plaza before the police station
  City 4  The Crossing           two streets crossing under the clock tower
  City 5  Downtown               an avenue of towers to the television tower
  Town Square 1                  the fountain square before the town hall
  Town Square 2  Market Day      stalls round the market square and its obelisk
  Village 1  The Lane            huts along the lane, the pond, the chapel at its end
  Village 2  The Farm            a track to the red barn and its silo, paddocks beside it
  Village 3  The Mill            the lane beside the mill stream to the windmill
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates")

WATER = "@asset:textures/water"
ASPHALT, PAVING, DIRT, STONE = "#4a4a50", "#8c8478", "#a08a60", "#9a9288"
FACADES = ["#c9b79c", "#a8b8c8", "#d08c6c", "#9fa9a0", "#e0d2a8", "#b5a0c0", "#c7a98a", "#8fa3b8"]


# ---- Pieces ------------------------------------------------------------------------------------

def obj(name, position=None, scale=None, rotation=None, components=(), children=(), tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(kind, color, **more):
    m = {"type": "MeshRenderer", "mesh": kind, "color": color}
    m.update(more)
    return m


def solid(name, position, scale, kind, color, rotation=None, children=()):
    """Scenery that stops the creature: a mesh and its collider, tagged Wall."""
    return obj(name, position, scale, rotation, [mesh(kind, color), {"type": "BoxCollider"}],
               children, tag="Wall")


def deco(name, position, scale, kind, color, rotation=None, components=()):
    """Scenery to look at only."""
    return obj(name, position, scale, rotation, [mesh(kind, color)] + list(components))


def ground(name, x, z, width, length, color, rotation=None):
    return deco(name, [x, 0.06, z], [width, 1, length], "plane", color, rotation)


def block(name, x, z, width, depth, height, color):
    """A building: its walls, a darker roof rim and a band of windows on the street sides."""
    return solid(name, [x, height / 2, z], [width, height, depth], "cube", color, children=[
        deco("Roof", [0, 0.5, 0], [1.02, 0.04, 1.02], "cube", "#5a5650"),
        deco("Windows", [0, 0.18, 0], [1.01, 0.12, 1.01], "cube", "#5d7288"),
    ])


def smashable(tag, name, x, z, rotation=0):
    burst = {"Fence": "WoodBurst", "Barrel": "BarrelBurst", "Tree": "TreeBurst"}[tag]
    smash = {"type": "SmashBurst", "burst": "@template:" + burst}
    if tag == "Fence":
        return obj(name, [x, 0.65, z], [3, 1.2, 0.25], [0, rotation, 0], [
            mesh("cube", "#e8e0d0"), {"type": "Rigidbody", "mass": 20, "isKinematic": True},
            {"type": "BoxCollider"}, smash], tag=tag)
    if tag == "Barrel":
        return obj(name, [x, 0.6, z], [0.8, 0.55, 0.8], None, [
            mesh("cylinder", "#a0522d"), {"type": "Rigidbody", "mass": 15, "isKinematic": True},
            {"type": "BoxCollider", "size": [1, 2, 1]}, smash],
            [deco("Hoop", [0, 0.5, 0], [1.05, 0.06, 1.05], "cylinder", "#404040")], tag=tag)
    return obj(name, [x, 0, z], None, None, [
        {"type": "Rigidbody", "mass": 40, "isKinematic": True},
        {"type": "BoxCollider", "center": [0, 1.6, 0], "size": [0.6, 3.2, 0.6]}, smash],
        [deco("Trunk", [0, 1, 0], [0.45, 1, 0.45], "cylinder", "#6b4423"),
         deco("Crown", [0, 2.8, 0], [2, 2, 2], "sphere", "#2f7d32")], tag=tag)


def props(spec):
    """Smashable props from (tag, x, z[, rotation]) rows, named by tag and count."""
    counts, out = {}, []
    for row in spec:
        tag = row[0]
        counts[tag] = counts.get(tag, 0) + 1
        out.append(smashable(tag, tag + str(counts[tag] - 1), *row[1:]))
    return out


def marker(name, x, z, y=0.95, rotation=None):
    return obj(name, [x, y, z], rotation=rotation)


def markers(prefix, points, y=0.95):
    return [marker(prefix + str(i), x, z, y) for i, (x, z) in enumerate(points)]


def bush(name, x, z, size=1.6):
    return deco(name, [x, size * 0.4, z], [size, size * 0.8, size], "sphere", "#3f8a3a")


def street_blocks(prefix, x, z_from, z_to, width, depth, heights, seed):
    """A row of buildings along z, with a one-metre gap between neighbours."""
    out, z, i = [], z_from, 0
    while z + depth <= z_to + 0.01:
        height = heights[(i * 7 + seed) % len(heights)]
        out.append(block("%s%d" % (prefix, i), x, z + depth / 2, width, depth, height,
                         FACADES[(i * 3 + seed) % len(FACADES)]))
        z += depth + 1
        i += 1
    return out


# ---- Landmarks ---------------------------------------------------------------------------------

def clock_tower(x, z):
    return solid("ClockTower", [x, 9, z], [4, 18, 4], "cube", "#b8a88c", children=[
        deco("Face", [0, 0.36, -0.51], [0.7, 0.16, 0.02], "cylinder", "#f4f0e0", [90, 0, 0]),
        deco("Hands", [0, 0.36, -0.53], [0.06, 0.12, 0.01], "cube", "#202020"),
        deco("Cap", [0, 0.56, 0], [1.15, 0.12, 1.15], "cube", "#7a3b2a", [0, 45, 0]),
        deco("Spire", [0, 0.66, 0], [0.5, 0.1, 0.5], "sphere", "#d4b040"),
    ])


def statue(x, z):
    return solid("Plinth", [x, 0.6, z], [7, 1.2, 7], "cylinder", "#c8c0b0", children=[
        deco("Figure", [0, 2.2, 0], [0.22, 1.6, 0.22], "capsule", "#c9a040"),
        deco("Head", [0, 4.0, 0], [0.22, 0.28, 0.22], "sphere", "#c9a040"),
        deco("Arm", [0.2, 3.4, 0], [0.36, 0.05, 0.05], "cube", "#c9a040", [0, 0, 30]),
    ])


def police_station(x, z):
    return solid("PoliceStation", [x, 3.5, z], [18, 7, 7], "cube", "#3a5f9a", children=[
        deco("Sign", [0, 0.28, -0.51], [0.5, 0.12, 0.02], "cube", "#f0f0f0"),
        deco("LightRed", [-0.06, 0.55, 0], [0.05, 0.08, 0.2], "cube", "#e03030"),
        deco("LightBlue", [0.06, 0.55, 0], [0.05, 0.08, 0.2], "cube", "#3070ff"),
        deco("Steps", [0, -0.45, -0.6], [0.4, 0.1, 0.3], "cube", "#c8c0b0"),
    ])


def tv_tower(x, z):
    return solid("TvTower", [x, 14, z], [2, 28, 2], "cylinder", "#c0c4c8", children=[
        deco("Pod", [0, 0.3, 0], [3.5, 0.12, 3.5], "sphere", "#e8e8f0"),
        deco("Mast", [0, 0.56, 0], [0.2, 0.1, 0.2], "cylinder", "#e04040"),
    ])


def town_hall(x, z):
    return solid("TownHall", [x, 5, z], [16, 10, 6], "cube", "#d8ccb0", children=[
        deco("Columns", [0, -0.2, -0.55], [0.8, 0.6, 0.06], "cube", "#f0ece0"),
        deco("Pediment", [0, 0.55, -0.3], [0.9, 0.1, 0.5], "cube", "#b8a888"),
        deco("Clock", [0, 0.3, -0.52], [0.25, 0.2, 0.02], "cylinder", "#f4f0e0", [90, 0, 0]),
    ])


def obelisk(x, z):
    return solid("Obelisk", [x, 0.5, z], [4, 1, 4], "cube", "#b0a898", children=[
        deco("Shaft", [0, 6, 0], [0.3, 11, 0.3], "cube", "#d8d0c0"),
        deco("Tip", [0, 11.8, 0], [0.3, 0.5, 0.3], "cube", "#d4b040", [45, 0, 45]),
    ])


def chapel(x, z):
    return solid("Chapel", [x, 2.5, z], [7, 5, 9], "cube", "#e8e0d0", children=[
        deco("Roof", [0, 0.6, 0], [1.05, 0.3, 1.02], "cube", "#7a3b2a", [0, 0, 0]),
        deco("Tower", [0, 0.9, -0.35], [0.35, 1.0, 0.3], "cube", "#e8e0d0"),
        deco("Spire", [0, 1.6, -0.35], [0.25, 0.5, 0.22], "cube", "#5a5a68", [0, 45, 0]),
        deco("Bell", [0, 1.2, -0.52], [0.12, 0.1, 0.02], "cylinder", "#d4b040", [90, 0, 0]),
    ])


def barn(x, z):
    return obj("Farmstead", [x, 0, z], children=[
        solid("Barn", [0, 3.5, 0], [12, 7, 9], "cube", "#a83228", children=[
            deco("Roof", [0, 0.6, 0], [1.04, 0.25, 1.04], "cube", "#5a3a2a"),
            deco("Door", [0, -0.2, -0.51], [0.35, 0.6, 0.02], "cube", "#f0e8d8"),
        ]),
        solid("Silo", [9, 6, 1], [4, 12, 4], "cylinder", "#c0c4c8", children=[
            deco("Dome", [0, 0.5, 0], [1, 0.2, 1], "sphere", "#8a9098")]),
    ])


def windmill(x, z):
    blades = [deco("Blade%d" % i, [0, 0, 0], [0.5, 7, 0.1], "cube", "#f0e8d8", [0, 0, i * 90 + 45])
              for i in range(2)]
    return obj("Windmill", [x, 0, z], children=[
        solid("Tower", [0, 5, 0], [5, 10, 5], "cylinder", "#d8ccb0"),
        deco("Cap", [0, 10.5, 0], [4, 2, 4], "sphere", "#7a3b2a"),
        obj("Hub", [0, 9.5, -2.8], components=[{"type": "RotateObjectC", "rotateZ": 60}],
            children=blades),
    ])


def huts(points):
    return [solid("Hut%d" % i, [x, 1.5, z], [5, 3, 5], "cube", "#b98a56", children=[
        deco("Roof", [0, 0.65, 0], [1.15, 0.35, 1.15], "cube", "#8a3b2a", [0, 45, 0])])
        for i, (x, z) in enumerate(points)]


def pond(x, z, size):
    return obj("Water", components=[{"type": "WaterGroup", "waveSpeed": 0.04,
                                     "waveDirection": [1, 0.6], "nameToFind": "Pond"}],
               children=[obj("Pond", [x, 0.02, z], [size, 0.03, size],
                             components=[mesh("cylinder", "#ffffff", texture=WATER)])])


# ---- The layouts -------------------------------------------------------------------------------

def city_start():
    return marker("CityStart", 40, -32, 2.2)


def police_points(points):
    return markers("Officer", points)


def layout(name, comment, children):
    return name, comment, obj(name, children=children)


def city1():
    streets = [ground("MainStreet", 40, 0, 8, 70, ASPHALT), ground("CrossStreet", 20, 8, 40, 6, ASPHALT)]
    west = [(31, -24, 6), (31, -12, 9), (31, 18, 12), (31, 30, 6)]
    east = [(49, -24, 9), (49, -12, 12), (49, 0, 6), (49, 12, 9), (49, 24, 12)]
    blocks = [block("West%d" % i, x, z, 7, 8, h, FACADES[i]) for i, (x, z, h) in enumerate(west)]
    blocks += [block("East%d" % i, x, z, 7, 8, h, FACADES[i + 3]) for i, (x, z, h) in enumerate(east)]
    route = props([("Fence", 40, -25), ("Barrel", 40.5, -16), ("Tree", 39.5, -8), ("Fence", 40, 0),
                   ("Barrel", 39.5, 8), ("Tree", 40.5, 16), ("Fence", 40, 24), ("Barrel", 35, -5),
                   ("Barrel", 45, 5), ("Tree", 44, -30), ("Tree", 36, 32), ("Fence", 44, 32, 90),
                   ("Barrel", 35.5, 12)])
    people = markers("CityPlace", [(39.6, -20), (40.4, -12), (39.6, -4), (40.4, 4), (39.6, 12), (40.4, 20)])
    others = markers("Bystander", [(46, -18), (33.5, 20)]) + police_points(
        [(40, 28), (38, 30), (42, 30), (24, 8), (20, 9), (16, 8)])
    return layout("LayoutCity1", "City 1, Main Street: a straight street between blocks, the clock tower at its end.",
                  streets + blocks + route + [clock_tower(40, 38.5), city_start()] + people + others)


def city2():
    streets = [ground("Boulevard", 40, -4, 16, 72, ASPHALT), ground("Median", 40, -6, 2.4, 54, "#5c8a48"),
               ground("Roundabout", 40, 33, 14, 14, PAVING)]
    blocks = street_blocks("West", 26, -40, 26, 10, 9, [10, 14, 8, 16], 1)
    blocks += street_blocks("East", 54, -40, 26, 10, 9, [12, 8, 18, 10], 4)
    route = props([("Fence", 35, -24), ("Fence", 45, -24), ("Tree", 40, -18), ("Barrel", 34, -12),
                   ("Tree", 40, -6), ("Barrel", 46, -2), ("Fence", 36, 6, 90), ("Tree", 40, 6),
                   ("Barrel", 34, 14), ("Tree", 40, 18), ("Fence", 44, 22), ("Barrel", 46, 28),
                   ("Barrel", 34, 28)])
    people = markers("CityPlace", [(36, -18), (44, -12), (36, -4), (44, 4), (36, 12), (44, 20)])
    others = markers("Bystander", [(47, -30), (33, 24)]) + police_points(
        [(36, 26), (44, 26), (40, 24), (34, 30), (46, 30), (40, 28)])
    return layout("LayoutCity2", "City 2, the Boulevard: a wide avenue with a median of trees, the statue's roundabout.",
                  streets + blocks + route + [statue(40, 34), city_start()] + people + others)


def city3():
    streets = [ground("Street", 40, -22, 10, 34, ASPHALT), ground("Plaza", 40, 14, 38, 38, STONE)]
    blocks = street_blocks("West", 31, -40, -6, 8, 10, [8, 11, 9], 2)
    blocks += street_blocks("East", 49, -40, -6, 8, 10, [10, 7, 12], 5)
    blocks += [block("PlazaWest", 17, 14, 8, 30, 9, FACADES[6])]
    route = props([("Fence", 40, -26), ("Barrel", 38, -18), ("Barrel", 42, -12), ("Fence", 40, -6),
                   ("Tree", 28, 2), ("Tree", 52, 2), ("Barrel", 34, 8), ("Fence", 46, 10, 90),
                   ("Tree", 28, 22), ("Tree", 52, 22), ("Barrel", 40, 16), ("Fence", 34, 26)])
    people = markers("CityPlace", [(39, -22), (41, -14), (36, 2), (44, 6), (32, 14), (48, 18)])
    police = police_points([(40, 20), (34, 18), (46, 22), (30, 10), (50, 12), (40, 28)])
    others = markers("Bystander", [(24, 28), (56, 28)])
    return layout("LayoutCity3", "City 3, Police Plaza: a street opening on a plaza before the police station.",
                  streets + blocks + route + [police_station(40, 37), city_start()] + people + police + others)


def city4():
    streets = [ground("NorthSouth", 40, 0, 10, 80, ASPHALT), ground("EastWest", 30, 4, 58, 10, ASPHALT)]
    blocks = street_blocks("SouthWest", 31, -40, -4, 8, 10, [9, 12, 8], 3)
    blocks += street_blocks("SouthEast", 49, -40, -4, 8, 10, [12, 8, 10], 6)
    blocks += street_blocks("NorthWest", 31, 12, 40, 8, 8, [14, 10, 12], 1)
    blocks += [block("NorthEast0", 52, 24, 14, 12, 10, FACADES[2]),
               block("FarWest0", 8, -8, 10, 10, 7, FACADES[5]), block("FarWest1", 8, 16, 10, 10, 9, FACADES[0])]
    route = props([("Fence", 40, -24), ("Barrel", 38, -14), ("Tree", 42, -8), ("Fence", 24, 4, 90),
                   ("Barrel", 18, 2), ("Tree", 14, 6), ("Barrel", 52, 2), ("Fence", 56, 4, 90),
                   ("Barrel", 38, 14), ("Tree", 42, 22), ("Fence", 40, 32), ("Barrel", 30, 6),
                   ("Tree", 6, 4)])
    people = markers("CityPlace", [(40, -18), (40, -6), (28, 4), (16, 4), (50, 4), (40, 20)])
    police = police_points([(36, 2), (44, 6), (40, 10), (22, 6), (54, 6), (40, 26)])
    others = markers("Bystander", [(46, -30), (12, 2)])
    return layout("LayoutCity4", "City 4, the Crossing: two streets crossing beside the clock tower.",
                  streets + blocks + route + [clock_tower(50, 12), city_start()] + people + police + others)


def city5():
    streets = [ground("Avenue", 40, -6, 12, 68, ASPHALT), ground("Forecourt", 40, 32, 22, 16, PAVING)]
    blocks = street_blocks("West", 28, -40, 22, 10, 11, [22, 16, 26, 18], 0)
    blocks += street_blocks("East", 52, -40, 22, 10, 11, [18, 28, 14, 24], 3)
    route = props([("Fence", 36, -26), ("Fence", 44, -26), ("Barrel", 40, -20), ("Tree", 35, -14),
                   ("Tree", 45, -14), ("Barrel", 38, -6), ("Fence", 42, 0), ("Barrel", 36, 6),
                   ("Tree", 44, 10), ("Fence", 38, 16), ("Barrel", 45, 20), ("Tree", 34, 24),
                   ("Barrel", 46, 30), ("Fence", 32, 32, 90), ("Tree", 48, 36)])
    people = markers("CityPlace", [(37, -22), (43, -14), (37, -4), (43, 6), (37, 14), (43, 24)])
    police = police_points([(40, 24), (36, 28), (44, 28), (38, 34), (42, 34), (40, 14)])
    others = markers("Bystander", [(35, 30), (45, 34)])
    return layout("LayoutCity5", "City 5, Downtown: an avenue of towers to the television tower.",
                  streets + blocks + route + [tv_tower(40, 38), city_start()] + people + police + others)


def square1():
    place = [ground("TownSquare", 0, 0, 20, 24, PAVING),
             solid("Fountain", [6, 0.6, 2], [3, 0.6, 3], "cylinder", "#b0b8c0", children=[
                 deco("Water", [0, 0.55, 0], [0.85, 0.05, 0.85], "cylinder", "#5aa0d8")])]
    blocks = street_blocks("West", -16, -20, 16, 8, 8, [7, 9, 8], 2)
    blocks += street_blocks("East", 16, -20, 16, 8, 8, [9, 7, 10], 5)
    route = props([("Fence", 0, -5), ("Barrel", 0.5, 1), ("Tree", -0.5, 6), ("Fence", 0, 11),
                   ("Barrel", -4, -2), ("Tree", 4, 9), ("Barrel", 3, -6), ("Fence", -5, 6, 90)])
    police = police_points([(0, -3), (-0.4, 3.5), (0.4, 8.5), (3, -1), (-3, 1), (0, 14)])
    others = markers("Bystander", [(-8, -10), (8, 14)]) + [marker("CreatureStart", 0, -12, 2.2)]
    return layout("LayoutSquare1", "Town Square 1: the fountain square before the town hall.",
                  place + blocks + route + [town_hall(0, 22)] + police + others)


def square2():
    place = [ground("MarketSquare", 0, 2, 32, 30, STONE)]
    stalls = []
    awnings = ["#d04040", "#40a050", "#4060c0", "#e0a020"]
    for i, (x, z) in enumerate([(-12, -8), (-12, 4), (-12, 14), (12, -8), (12, 4), (12, 14)]):
        stalls.append(solid("Stall%d" % i, [x, 1, z], [3, 2, 4], "cube", "#b98a56", children=[
            deco("Awning", [0, 0.6, 0], [1.3, 0.12, 1.2], "cube", awnings[i % 4], [0, 0, 8])]))
    blocks = street_blocks("West", -22, -20, 22, 8, 9, [8, 10, 7, 9], 4)
    blocks += street_blocks("East", 22, -20, 22, 8, 9, [10, 7, 9, 8], 1)
    route = props([("Barrel", -8, -8), ("Barrel", 8, -6), ("Fence", -4, -2), ("Tree", 6, 0),
                   ("Barrel", -8, 8), ("Fence", 4, 8, 90), ("Tree", -6, 16), ("Barrel", 8, 14),
                   ("Fence", 0, 20), ("Tree", 10, 20)])
    police = police_points([(0, -4), (-5, 4), (5, 4), (0, 12), (-7, 14), (7, 16)])
    others = markers("Bystander", [(-14, -14), (14, 20)]) + [marker("CreatureStart", 0, -14, 2.2)]
    return layout("LayoutSquare2", "Town Square 2, market day: stalls round the market square and its obelisk.",
                  place + stalls + blocks + route + [obelisk(0, 4)] + police + others)


def village_start():
    return marker("VillageStart", -40, -32, 2.2)


def village1():
    path = [ground("Lane", -40, 0, 6, 66, DIRT)]
    homes = huts([(-49, -20), (-50, -2), (-49, 16), (-31, 24), (-30, -24)])
    route = props([("Fence", -40, -25), ("Tree", -39.5, -16), ("Fence", -40, -6), ("Barrel", -40.5, 2),
                   ("Tree", -40, 10), ("Fence", -40, 20), ("Fence", -34, -14, 90), ("Fence", -34, -8, 90),
                   ("Tree", -44, -10), ("Tree", -45, 6), ("Barrel", -36, 14), ("Fence", -34, 8, 90)])
    people = markers("VillagePlace", [(-40.4, -20), (-39.6, -11), (-40.4, -2), (-39.6, 6), (-40.4, 15)])
    animals = markers("AnimalPlace", [(-40, -27.5), (-40, 0), (-40, 24)], 0.8)
    police = police_points([(-36, 26), (-44, 26), (-40, 30), (-34, 30), (-46, 30), (-40, 24)])
    others = markers("Bystander", [(-46, -14), (-34, 2)]) + [marker("Flock", -40, -8, 9)]
    return layout("LayoutVillage1", "Village 1, the lane: huts along the lane, the pond, the chapel at its end.",
                  path + homes + route + [pond(-28, 4, 8), chapel(-40, 36), village_start()]
                  + people + animals + police + others)


def village2():
    path = [ground("Track", -40, -14, 6, 48, DIRT), ground("Yard", -28, 18, 30, 18, DIRT)]
    stacks = [deco("Hay%d" % i, [x, 0.9, z], [2.4, 1.8, 2.4], "cube", "#d8c060")
              for i, (x, z) in enumerate([(-52, -20), (-54, -6), (-16, -24), (-20, 4)])]
    homes = huts([(-50, 12), (-52, 28)])
    route = props([("Fence", -40, -28), ("Fence", -34, -22, 90), ("Fence", -34, -16, 90), ("Tree", -46, -18),
                   ("Barrel", -40, -12), ("Fence", -34, -10, 90), ("Tree", -46, -4), ("Fence", -40, 2),
                   ("Barrel", -36, 12), ("Barrel", -24, 14), ("Tree", -30, 20), ("Fence", -20, 12, 90),
                   ("Tree", -44, 16), ("Barrel", -32, 26)])
    people = markers("VillagePlace", [(-40, -22), (-40, -8), (-38, 8), (-30, 14), (-24, 20)])
    animals = markers("AnimalPlace", [(-28, -18), (-26, -8), (-30, 0)], 0.8)
    pen = ground("Paddock", -27, -10, 12, 24, "#7f9c4c")
    police = police_points([(-34, 20), (-26, 22), (-22, 18), (-38, 24), (-30, 28), (-18, 24)])
    others = markers("Bystander", [(-46, 6), (-14, 10)]) + [marker("Flock", -30, -10, 9)]
    return layout("LayoutVillage2", "Village 2, the farm: a track to the red barn and its silo, paddocks beside it.",
                  path + [pen] + stacks + homes + route + [barn(-26, 32), village_start()]
                  + people + animals + police + others)


def village3():
    path = [ground("Lane", -40, -4, 6, 70, DIRT), ground("Green", -40, 30, 18, 12, "#7f9c4c")]
    stream = [obj("Stream", components=[{"type": "WaterGroup", "waveSpeed": 0.08, "waveDirection": [0, 1],
                                         "nameToFind": "Pond"}],
                  children=[obj("Pond", [-27, 0.03, -2], [6, 1, 76],
                                components=[mesh("plane", "#ffffff", texture=WATER)])])]
    banks = [solid("Bank%d" % i, [x, 0.4, -2], [1, 0.8, 76], "cube", "#7a6a50") for i, x in enumerate([-30.5, -23.5])]
    homes = huts([(-50, -22), (-51, -6), (-50, 10)])
    route = props([("Fence", -40, -26), ("Tree", -44, -20), ("Tree", -36, -16), ("Barrel", -40, -10),
                   ("Tree", -44, -4), ("Tree", -36, 0), ("Fence", -40, 6), ("Tree", -44, 12),
                   ("Tree", -36, 16), ("Barrel", -39, 20), ("Fence", -46, 26, 90), ("Barrel", -34, 26),
                   ("Tree", -48, 32)])
    people = markers("VillagePlace", [(-40, -20), (-40, -6), (-40, 2), (-40, 12), (-40, 24)])
    animals = markers("AnimalPlace", [(-46, 28), (-34, 30), (-40, 34)], 0.8)
    police = police_points([(-36, 22), (-44, 22), (-40, 18), (-34, 28), (-46, 30), (-40, 26)])
    others = markers("Bystander", [(-46, -12), (-34, 8)]) + [marker("Flock", -34, 0, 10)]
    return layout("LayoutVillage3", "Village 3, the mill: the lane beside the mill stream to the windmill.",
                  path + stream + banks + homes + route + [windmill(-40, 38), village_start()]
                  + people + animals + police + others)


LAYOUTS = [city1, city2, city3, city4, city5, square1, square2, village1, village2, village3]


def main():
    for make in LAYOUTS:
        name, comment, root = make()
        with open(os.path.join(OUT, name + ".json"), "w") as out:
            out.write("// " + comment + " Written by scripts/make_level_layouts.py.\n")
            json.dump(root, out, indent=1)
            out.write("\n")
    print("make_level_layouts: wrote", len(LAYOUTS), "layouts to", OUT)


if __name__ == "__main__":
    main()
