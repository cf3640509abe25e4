"""Rooms of the scenery, fading, maze and second handle kinds, written by make_rooms.py:
- sky: a scrolling sky (cloud: a fixed blue backdrop, one cloud layer drifting right at 40 pixels a second
  and one left at 15, clipped to its rectangle); a lamp (morph_obj) that rests until the bell activates it,
  then fades its lit picture up over 0.8 s, waits 1 s, fades down, waits 0.5 s, for ever; a moon
  (double_morph_obj) that cross-fades with a sun; two stars (morph_obj2) taking turns, seen in the
  developer view; a spark emitter (particle) over a rectangle, started by the bell, that ends itself after
  1.5 s; an hourglass (doublescore, "time" 4.5) that the bell unlocks and whose click completes the room.
- maze: a 5 x 5 labyrinth (labyrinth_object) whose ball slides along free rows and columns; a click past
  a blocked cell plays "need_tool" and moves nothing. The ball reaching the far corner solves it: its
  after-event 0 unlocks the chest and starts the beacon (hidden, flipflop between 0.3 and 1.0 with a
  half-second pause). A veil (hidden, defaults: fade once) over the chest fades away on its click and
  hides itself at its end; a signal (hidden, flash) flashes once per click. A flag (switcher, looped, run
  mode) steps over three places every second from the room's first show. The chest completes the room.
- swaps: a row of places held by a "places_handle_object2" and a shelf of slots held by a
  "placesitems_handle_object2". The first place and the first slot are right from the start (the slot
  locks and shows its marker when shown). One swap solves the row, whose after-event 0 unlocks the shelf;
  one exchange solves the shelf, whose after-event 0 unlocks the chest; the chest completes the room.
"""

import math
import os

import make_rooms
from make_rooms import INK, rgba


def blobs(path, w, h, circles, colour):
    """Soft white puffs on a clear ground: a cloud layer's tile."""
    def at(x, y):
        a = 0.0
        for cx, cy, r in circles:
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            a = max(a, min(1.0, (1.0 - d) * 2.5))
        return colour[:3] + (int(255 * a * colour[3] / 255),) if a > 0 else (0, 0, 0, 0)
    make_rooms.picture(path, w, h, at)


def spark_sheet(path):
    """Two 16 x 16 sprites side by side: a round spark and a cross-shaped one."""
    def at(x, y):
        cx = 8 if x < 16 else 24
        dx, dy = abs(x + 0.5 - cx), abs(y + 0.5 - 8)
        if x < 16:
            a = max(0.0, 1.0 - math.hypot(dx, dy) / 8)
        else:
            a = max(0.0, 1.0 - min(dx, dy) / 2) * max(0.0, 1.0 - max(dx, dy) / 8)
        return (255, 244, 200, int(255 * a))
    make_rooms.picture(path, 32, 16, at)


def maze_board(path, blocked, cell):
    """The maze's board: free cells light, blocked ones dark, with grid lines between them."""
    rows, cols = len(blocked), len(blocked[0])
    free, wall, line = rgba("e9dcc9"), rgba("4a3b31"), INK

    def at(x, y):
        if x % cell < 2 or y % cell < 2 or x >= cols * cell - 2 or y >= rows * cell - 2:
            return line
        return wall if blocked[y // cell][x // cell] else free
    make_rooms.picture(path, cols * cell, rows * cell, at)


PICTURES = {
    # name: (w, h, fill, border)
    "sky_back": (1366, 768, rgba("27324a"), None),
    "sky_blue": (1166, 320, rgba("8ecae6"), None),
    "sky_lamp_dark": (100, 140, rgba("5c5346"), INK),
    "sky_lamp_lit": (100, 140, rgba("ffd166"), INK),
    "sky_moon": (140, 140, rgba("d9d9e3"), INK),
    "sky_sun": (140, 140, rgba("f4a259"), INK),
    "sky_star_a": (110, 110, rgba("fff3b0"), INK),
    "sky_star_b": (110, 110, rgba("a0c4ff"), INK),
    "sky_bell": (90, 90, rgba("d4a017"), INK),
    "sky_glass": (100, 100, rgba("c9ada7"), INK),
    "maze_back": (1366, 768, rgba("3a4a3f"), None),
    "maze_ball": (50, 50, rgba("e63946"), INK),
    "maze_veil": (140, 140, rgba("6d597a"), INK),
    "maze_chest": (100, 100, rgba("8a5a32"), rgba("d9c27e")),
    "maze_beacon": (80, 80, rgba("90e0ef"), INK),
    "maze_signal": (80, 80, rgba("ff9f1c"), INK),
    "maze_flag_r": (50, 70, rgba("c8553d"), INK),
    "maze_flag_g": (50, 70, rgba("588b5b"), INK),
    "maze_flag_b": (50, 70, rgba("3d6fc8"), INK),
    "swaps_back": (1366, 768, rgba("3d3b52"), None),
}

# 0 free, 1 blocked; the ball starts in the top left corner and ends in the bottom right one.
MAZE_MAP = (
    (0, 0, 0, 1, 0),
    (1, 1, 0, 1, 0),
    (0, 0, 0, 0, 0),
    (0, 1, 1, 1, 0),
    (0, 0, 0, 1, 0),
)
BOARD_X, BOARD_Y, CELL = 300, 180, 80

SPARKS = """; Sparks over the emitter's rectangle for a second and a half. Made by rooms_kinds.py.
[Default]
nEmission=40
fLifetime=1.5
fParticleLifeMin=0.6
fParticleLifeMax=1.2
fDirection=0
fSpread=6.28
fSpeedMin=0.3
fSpeedMax=1
fGravityMin=-0.5
fGravityMax=-0.2
fSizeStart=1
fSizeEnd=0.4
fSizeVar=0.2
colColorStartR=1
colColorStartG=0.95
colColorStartB=0.7
colColorStartA=1
colColorEndR=1
colColorEndG=0.6
colColorEndB=0.3
colColorEndA=0
fColorVar=0.1
fAlphaVar=0.1
iDrawMode=1
ImageFile=textures/roomview/sky_spark
bUseRandomRect=1
TextureRect0=0,0,16,16
TextureRect1=16,0,16,16
"""

SKY = """<?xml version="1.0" encoding="utf-8"?>
<room>
  <Common name="sky" folder="roomview/img/" StopPrevMusic="0"/>
  <Objects>
    <object id="back" name="sky_back.png"/>
    <object id="sky_cloud" type="cloud" rect="100,40,1166,320" imgback="sky_blue.png" imgclouds="sky_cloud_a.png"
            speed="40" imgclouds2="sky_cloud_b.png" speed2="-15"/>
    <object id="sky_lamp" type="morph_obj" name="sky_lamp_dark.png" mname="sky_lamp_lit.png" x="150" y="400"
            time="0.8" pause="0.5" pause2="1" active="0"/>
    <object id="sky_moon" type="double_morph_obj" name="sky_moon.png" mname="sky_sun.png" x="380" y="400"
            time="1.5" pause="1"/>
    <object id="sky_stars" type="morph_obj2" mname1="sky_star_a.png" mname2="sky_star_b.png" x1="620" y1="410"
            x2="620" y2="410" time="0.8" pause="1.2"/>
    <object id="sky_sparks" type="particle" particle="roomview/sky_sparks.ini" x="880" y="400" w="200" h="150"/>
    <object id="sky_bell" name="sky_bell.png" x="150" y="620" aac="sky_sparks,sky_lamp" uac="sky_glass"/>
    <object id="sky_glass" type="doublescore" name="sky_glass.png" x="1150" y="580" time="4.5" locked="1"
            maxclicks="1" flags="complete.100"/>
  </Objects>
</room>
"""


def maze_rows():
    return "".join('\n        <map row="%s"/>' % " ".join(str(v) for v in row) for row in MAZE_MAP)


MAZE = """<?xml version="1.0" encoding="utf-8"?>
<room>
  <Common name="maze" folder="roomview/img/" StopPrevMusic="0"/>
  <Objects>
    <object id="back" name="maze_back.png"/>
    <object id="mz_board" type="labyrinth_object" name="maze_board.png" x="%d" y="%d" rows="5" cols="5"
            ballobj="mz_ball" uae="mz_chest" aae="mz_beacon">
      <rect width="%d" height="%d"/>
      <map_desc start_i="0" start_j="0" end_i="4" end_j="4">%s
      </map_desc>
      <object id="mz_ball" name="maze_ball.png" x="%d" y="%d" drawtype="1"/>
    </object>
    <object id="mz_vane" type="switcher" name="maze_flag_r.png" x="850" y="80"
            names="maze_flag_r.png;maze_flag_g.png;maze_flag_b.png" poss="850,80;950,80;1050,80" speed="0.3"
            delay="1" activate="1" onclick="1"/>
    <object id="mz_signal" type="hidden" name="maze_signal.png" x="800" y="250" animtype="flash" speed="0.4"/>
    <object id="mz_beacon" type="hidden" name="maze_beacon.png" x="800" y="420" a="0.3" animtype="flipflop"
            minalpha="0.3" maxalpha="1" speed="0.5" pause="0.5"/>
    <object id="mz_chest" name="maze_chest.png" x="1000" y="450" locked="1" maxclicks="1" flags="complete.100"/>
    <object id="mz_veil" type="hidden" name="maze_veil.png" x="980" y="430" hae="mz_veil"/>
  </Objects>
</room>
""" % (BOARD_X, BOARD_Y, CELL, CELL, maze_rows(), BOARD_X + CELL // 2, BOARD_Y + CELL // 2)

TILES = {"r": rgba("c8553d"), "g": rgba("588b5b"), "b": rgba("3d6fc8")}
XS = (333, 583, 833)
ROW_Y, SHELF_Y = 150, 400


def place(name, x, piece, needed, extra=""):
    return ('    <object id="%s" type="places_object" name="places_tile_%s.png" needed_image="places_tile_%s.png"\n'
            '            x="%d" y="%d" exe="tool" tools="sw_piece;sw_piece;sw_piece" hideaftertaketool="0"%s/>\n'
            % (name, piece, needed, x, ROW_Y, extra))


def slot(name, x, index, correct, extra=""):
    children = "".join(
        '\n      <object id="%s_%d" name="places_tile_%s.png" x="%d" y="%d"/>' % (name, k, colour, x, SHELF_Y)
        for k, colour in enumerate("rgb"))
    return ('    <object id="%s" type="placesitems_object" x="%d" y="%d" index="%d" correctindex="%d"\n'
            '            exe="tool" tools="sw_tile;sw_tile;sw_tile" hideaftertaketool="0"%s>%s\n    </object>\n'
            % (name, x, SHELF_Y, index, correct, extra, children))


MARK = ' lock_after_set="1" filename="places_mark.png"'
SWAPS = """<?xml version="1.0" encoding="utf-8"?>
<room>
  <Common name="swaps" folder="roomview/img/" StopPrevMusic="0"/>
  <Objects>
    <object id="back" name="swaps_back.png"/>
  <object id="sw_row" type="places_handle_object2" moving_time="0.002" uae="sw_shelf">
%s  </object>
  <object id="sw_shelf" type="placesitems_handle_object2" locked="1" uae="sw_chest">
%s  </object>
    <object id="sw_chest" name="places_chest.png" x="1100" y="560" locked="1" maxclicks="1" flags="complete.100"/>
  </Objects>
  <tools>
    <tool id="sw_piece" imgfly="roomview/places_piece_fly" hx="50" hy="50"/>
    <tool id="sw_tile" imgfly="roomview/places_piece_fly" hx="50" hy="50"/>
  </tools>
</room>
""" % (place("sw_q1", XS[0], "r", "r", MARK) + place("sw_q2", XS[1], "b", "g") + place("sw_q3", XS[2], "g", "b"),
       slot("sw_s1", XS[0], 0, 0, MARK) + slot("sw_s2", XS[1], 2, 1) + slot("sw_s3", XS[2], 1, 2))


def cell(i, j):
    return "%d %d" % (BOARD_X + j * CELL + CELL // 2, BOARD_Y + i * CELL + CELL // 2)


def tile(i, y):
    return "%d %d" % (XS[i] + 50, y + 50)


ACTIONS = {
    "sky": """# the clouds drift and the moon and the stars fade by themselves; the lamp rests
wait 500
shot resting
# the bell starts the sparks and the lamp and unlocks the hourglass
click 195 665
wait 600
shot sparks
wait 1400
save
click 1200 630
wait 300
""",
    "maze": """# the veil fades away over a second and hides itself at its end
click 1050 500
wait 1200
# the signal flashes once
click 840 290
wait 900
# (0, 3) blocks the way along the top row: the ball stays
click {blocked}
# the ball glides (0, 0) -> (0, 2) -> (2, 2) -> (2, 4) -> (4, 4)
click {a}
wait 300
click {b}
wait 300
save
click {c}
wait 300
shot gliding
click {d}
wait 400
click 1050 500
wait 300
""".format(blocked=cell(0, 4), a=cell(0, 2), b=cell(2, 2), c=cell(2, 4), d=cell(4, 4)),
    "swaps": """# q2 hands out its blue piece; q3 takes it and its green piece slides back to q2: the row is solved
click {q2}
take sw_piece
click {q3}
drop
wait 700
save
# the shelf is unlocked: s2 hands out its blue tile; s3 takes it and gives its green one back
click {s2}
take sw_tile
click {s3}
drop
wait 100
click 1150 610
wait 300
""".format(q2=tile(1, ROW_Y), q3=tile(2, ROW_Y), s2=tile(1, SHELF_Y), s3=tile(2, SHELF_Y)),
}


def write(out):
    img = os.path.join(out, "assets", "roomview", "img")
    for name, (w, h, fill, border) in PICTURES.items():
        make_rooms.png(os.path.join(img, name + ".png"), w, h, fill, border)
    blobs(os.path.join(img, "sky_cloud_a.png"), 400, 160,
          ((90, 90, 60), (150, 70, 70), (220, 95, 55), (300, 80, 45)), (255, 255, 255, 230))
    blobs(os.path.join(img, "sky_cloud_b.png"), 300, 120, ((70, 60, 40), (120, 50, 45), (170, 65, 35)),
          (220, 226, 240, 200))
    maze_board(os.path.join(img, "maze_board.png"), MAZE_MAP, CELL)
    spark_sheet(os.path.join(out, "assets", "textures", "roomview", "sky_spark.png"))
    with open(os.path.join(out, "assets", "roomview", "sky_sparks.ini"), "w", newline="\n") as f:
        f.write(SPARKS)
    for name, text in (("sky", SKY), ("maze", MAZE), ("swaps", SWAPS)):
        with open(os.path.join(out, "assets", "roomview", name + ".xml"), "w", newline="\n") as f:
            f.write(text)
        with open(os.path.join(out, name + ".actions"), "w", newline="\n") as f:
            f.write(ACTIONS[name])
