#!/usr/bin/python3
"""The projector room: a film (the ghost clip, two passes a play) inside a "finish_video_wrapper" that
unlocks the door after the first pass that ends once the wrapper has been armed.

- The spool plays the film alone: its passes end while the wrapper is idle, so nothing follows them.
- The lever arms the wrapper and plays the film again: the end of its first pass unlocks the door on the
  wrapper's next update; the film's own end (after its second pass) shows the lamp.
- The door completes the room.
The clip is the catcher room's ghost (tools/make_videos.py); this module writes the room file, its
pictures and the action table.
"""

import os

from make_rooms import INK, png, rgba

PICTURES = {
    "projector_back": (1366, 768, rgba("2f3e46"), None),
    "projector_spool": (120, 120, rgba("cad2c5"), INK),
    "projector_lever": (80, 160, rgba("84a98c"), INK),
    "projector_door": (160, 260, rgba("52796f"), rgba("cad2c5")),
    "projector_lamp": (80, 80, rgba("f9e79f"), INK),
}

ROOM = """<?xml version="1.0" encoding="utf-8"?>
<room>
  <Common name="projector" folder="roomview/catcher/" StopPrevMusic="0"/>
  <Objects>
    <object id="back" name="projector_back.png"/>
    <object id="spool" name="projector_spool.png" x="100" y="150" maxclicks="1" aac="film"/>
    <object id="lever" name="projector_lever.png" x="100" y="400" maxclicks="1" aac="wrapper,film"/>
    <object id="wrapper" type="finish_video_wrapper" x="500" y="300" uae="door">
      <object id="film" type="video" name="ghost.ogv" x="500" y="300" withalpha="1" loop="2" vae="lamp"/>
    </object>
    <object id="lamp" name="projector_lamp.png" x="700" y="100" visible="0"/>
    <object id="door" name="projector_door.png" x="1000" y="300" locked="1" maxclicks="1"
            flags="complete.100"/>
  </Objects>
</room>
"""

# The film alone, to its end; the wrapper armed and the film again; the door.
ACTIONS = """save
click 160 210
wait 2500
click 140 480
wait 1300
click 1080 430
wait 1000
"""


def write(out):
    for name, (w, h, fill, border) in PICTURES.items():
        png(os.path.join(out, "assets", "roomview", "catcher", name + ".png"), w, h, fill, border)
    with open(os.path.join(out, "assets", "roomview", "projector.xml"), "w", newline="\n") as f:
        f.write(ROOM)
    with open(os.path.join(out, "projector.actions"), "w", newline="\n") as f:
        f.write(ACTIONS)
