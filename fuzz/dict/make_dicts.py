#!/usr/bin/python3
"""Writes the dictionaries of the XML-reading fuzz targets, one per family of targets: XML syntax,
numbers at the ends of their types (bare and as quoted attribute values), and the element, attribute
and type names the family's readers look for, collected from their sources. Run it from the repository
after a reader learns a new name; fuzz/run.sh picks each target's dictionary."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The sources whose readers each family's targets reach.
FAMILIES = {
    # Stages, level layouts (picture levels carry scene objects, generators and effectors), game
    # settings, rewards, tilesets.
    "game_data": ["game", "KorvathCommon/objects", "KorvathCommon/graphics", "KorvathCommon/rooms"],
    # Interface descriptions, font lists, terms, cursors, preload lists, sound lists.
    "interface": ["KorvathCommon/windows", "KorvathCommon/graphics", "KorvathCommon/media", "KorvathCommon/app",
                  "game/dialogs", "game/map", "game/screens"],
    # Room description files: objects, animators, effectors, pockets, items lists, video objects.
    "room": ["KorvathCommon/rooms", "KorvathCommon/objects", "KorvathCommon/graphics", "KorvathCommon/media",
             "KorvathCommon/windows"],
}

# Names the sources do not spell out as literals of a reader call: the fixtures the inputs may name, and
# the words the authors of the readers listed for them (attribute names, element names, type values).
UI_ATTRIBUTES = """object style name type rect x y w h color id param float_param soundmouseenter soundmouseleave
soundmousedown create allowmousereaction valign halign rows cols tx ty time font slotcount offy cellw cellh maxy
activebox uptime hidetime image dofinger flags wrapped overcolor selectedcolor normalrect overrect downrect
disabledrect states captionoffx captionoffy textrect minalpha vh vw downtextoff checkbox scale tumb yoffset xoffset
value ytumboffset tumbw tumbh disabled visible text textashint hintx hinty offx time1 fill top back over2 over
blocked over2x over2y overx overy topx topy backx backy blockedx blockedy fillalpha image2 cursorover drawmode a
needcache imagechecked checkedx checkedy draw2x draw2y draw1x draw1y checked draw2 backcolor outlinecolor
hilitecolor hilitetextcolor drawoutline statestr text1 text2 clicktocontinue showskipbtn finalize hide_fast arrow cx
cy scalemin scalemax scaletime alphamin alphamax alphatime x1 y1 x2 y2 w2 h2 fs1 fs2 fade stay flyinsound
flyoutsound filename hotspot frames speed system""".split()
UI_VALUES = """button regenervideobutton2 listbox toolholder regenerbutton2 text imagetext tutorialwindow tutorial window
flywindow slider edit image rect hintbox backbox taskbox lockinterfbtn""".split()
UI_ELEMENTS = "object style data cursors cursor fonts font item".split()
GENERATOR_ATTRIBUTES = "time duration delay delayduration play count id".split()
STRIP_ATTRIBUTES = """filename x y frames speed cadrw cadrh tw th startcadr additive scale scalex scaley angle centerx
centery ctime time a item name image pos_is_center alpha visible v trancex trancey scx scy tcx tcy loadtex tr offx
offy movetime addangle startagaintime enablerotate active""".split()
EXTRA = {
    "game_data": {"attributes": GENERATOR_ATTRIBUTES + STRIP_ATTRIBUTES, "elements": [],
                  "values": ["trajectorymovercadr2"], "words": ["fuzz/glyphs.png", "textures/tilesets/basic/empty"]},
    "interface": {"attributes": UI_ATTRIBUTES, "elements": UI_ELEMENTS, "values": UI_VALUES,
                  "words": ["fuzz/glyphs.png", "fuzz/font.txt", "ss:Data", "ss:Type"]},
    "room": {"attributes": STRIP_ATTRIBUTES, "elements": [], "values": ["trajectorymovercadr2"],
             "words": ["fuzz/glyphs.png"]},
}

SYNTAX = ['<', '>', '/>', '</', '<?xml version=\\"1.0\\"?>', '<!--', '-->', '<![CDATA[', ']]>', '&amp;',
          '&#1046;', '=\\"', '\\"', ' ', '\\x0a']

# Each also goes in as a quoted attribute value.
NUMBERS = ["2147483647", "-2147483648", "2147483648", "4294967295", "2000000000", "-2000000000", "65536",
           "16777216", "536870912", "1e30", "-1e30", "1e-30", "3.4e38", "nan", "inf", "-inf", "0", "-1", "0.5",
           "100+20", "100-20", "1.2.3.4", "1,2;3,4"]

# A string literal passed as the attribute or element name to the readers.
ATTRIBUTE_CALL = re.compile(
    r'\b(?:[Rr]ead\w*|Attribute|QueryIntAttribute|QueryFloatAttribute|QueryDoubleAttribute|SetAttribute|'
    r'PresentEither|Present)\s*\(\s*[^,()]+(?:\([^()]*\))?\s*,\s*"([A-Za-z_][\w:.-]*)"')
# A reader's local helper that takes the name alone: readPlace("x").
HELPER_CALL = re.compile(r'\b[Rr]ead\w*\s*\(\s*"([A-Za-z_]\w*)"\s*\)')
# A reader's local lambda that takes a name, whatever it is called: pixels("elipsex1"), seconds("tbc", 0),
# offset(element, "eyex").
LOCAL_READER = re.compile(r'\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\([^)]*const\s+(?:char\s*\*|std::string\s*&)')
# A reader that takes two names one after the other: ReadPoint(element, "handx", "handy", owner).
NAME_PAIR = re.compile(r'\b[Rr]ead\w*\s*\(\s*[^,()]+\s*,\s*"[A-Za-z_][\w:.-]*"\s*,\s*"([A-Za-z_][\w:.-]*)"')
# Further names of the same call: the "second" name of ReadXmlInt and its kin.
SECOND_NAME = re.compile(r'\bReadXml\w*\s*\([^;]*?,\s*"[A-Za-z_][\w:.-]*"\s*,[^;]*?,\s*"([A-Za-z_][\w:.-]*)"\s*\)')
ELEMENT_CALL = re.compile(
    r'\b(?:FirstChildElement|NextSiblingElement|FirstChild|NextSibling)\s*\(\s*"([A-Za-z_][\w:.-]*)"|'
    r'\bCollectXmlChildren\s*\(\s*[^,()]+(?:\([^()]*\))?\s*,\s*"([A-Za-z_][\w:.-]*)"')
# Kind tables of the factories ({"mover", "TMoverObject", ...}), type names compared in readers, and the
# names of objects a window looks up in its file.
TYPE_NAME = re.compile(r'\{\s*"([a-z][\w-]*)"\s*,\s*(?:"T\w+"|Make\w*<)|\btype\s*==\s*"([\w-]+)"|'
                       r'\b(?:FindObject|FindChildByName|ReadPoint\s*\(\s*\w+\s*,)\s*\(?\s*"([A-Za-z_]\w*)"')
# Names handed to a reader through a local list: {"x1", "y1"} of short lower-case words.
NAME_LIST = re.compile(r'for\s*\(\s*const\s+char\s*\*\s*\w+\s*:\s*\{([^}]*)\}')


def sources(folders):
    for folder in folders:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)


def collect(folders):
    attributes, elements, types = set(), set(), set()
    for path in sources(folders):
        with open(path, encoding="utf-8") as source:
            text = source.read()
        attributes.update(ATTRIBUTE_CALL.findall(text))
        attributes.update(SECOND_NAME.findall(text))
        attributes.update(HELPER_CALL.findall(text))
        attributes.update(NAME_PAIR.findall(text))
        for helper in set(LOCAL_READER.findall(text)):
            attributes.update(re.findall(r'\b' + helper + r'\s*\((?:\s*[\w>.-]+\s*,)?\s*"([A-Za-z_][\w:.-]*)"', text))
        for found in ELEMENT_CALL.findall(text):
            elements.update(name for name in found if name)
        for found in TYPE_NAME.findall(text):
            types.update(name for name in found if name)
        for names in NAME_LIST.findall(text):
            attributes.update(re.findall(r'"([A-Za-z_][\w]*)"', names))
    return attributes, elements, types


def quoted(word):
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write(family, folders):
    attributes, elements, types = collect(folders)
    extra = EXTRA.get(family, {})
    attributes.update(extra.get("attributes", []))
    elements.update(extra.get("elements", []))
    types.update(extra.get("values", []))
    lines = ["# Written by make_dicts.py: the %s readers' XML, numbers and names." % family.replace("_", " ")]
    lines += [quoted(word) if not word.startswith('<?') and '\\' not in word else '"' + word + '"'
              for word in SYNTAX]
    lines += [quoted(number) for number in NUMBERS]
    lines += [quoted('"' + number + '"') for number in NUMBERS]
    lines += [quoted(" %s=\"" % name) for name in sorted(attributes)]
    lines += [quoted("<" + name) for name in sorted(elements)]
    lines += [quoted("</" + name + ">") for name in sorted(elements)]
    lines += [quoted('"' + name + '"') for name in sorted(types)]
    lines += [quoted(word) for word in extra.get("words", [])]
    seen = set()
    unique = [line for line in lines if not (line in seen or seen.add(line))]
    with open(os.path.join(HERE, family + ".dict"), "w", encoding="utf-8") as out:
        out.write("\n".join(unique) + "\n")
    return len(attributes), len(elements), len(types)


def main():
    for family, folders in FAMILIES.items():
        counts = write(family, folders)
        print("%-10s %d attributes, %d elements, %d type names" % ((family,) + counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
