#!/usr/bin/python3
"""Draws the art of the game's dialogs into assets/ui/dialogs/: the backgrounds of the game menu, help,
options, difficulty and profile windows, a wide menu button, check box and option strips (four rows:
normal, pointer over, checked, disabled), the slider track and thumb, the preview arrows, and the help
book's pictures, which are put together from the basic tileset's own cells, the game screen's swatches
and hint button and a picture level's painting. Fixed shapes and colours,
so every run writes the same files.

    tools/make_dialog_windows_art.py              write into the repository's assets/
    tools/make_dialog_windows_art.py --out DIR    write the same files under DIR instead of assets/
    tools/make_dialog_windows_art.py --check      regenerate into a temporary folder and compare with assets/
"""

import math
import os
import sys

import art_style
import generated_data
from art_style import GOLD, GOLD_DARK, INK, SMOOTH, framed_panel, gradient, rounded_mask

FOLDER = os.path.join("ui", "dialogs")
TILES = os.path.join(art_style.TOP, "assets", "textures", "tilesets", "basic")
CELL = 40


def dialog_back(width, height, band=62):
    """The dialogs' panel: a gold frame, a caption band with its line of board cells."""
    image = framed_panel(width, height, 26, art_style.PANEL_TOP, art_style.PANEL_BOTTOM, GOLD, 4)
    draw = art_style.ImageDraw.Draw(image)
    strip = gradient(width - 16, band, art_style.BAND_TOP, art_style.BAND_BOTTOM)
    image.paste(strip, (8, 8), rounded_mask(width - 16, band, 20))
    draw.line([(28, band + 12), (width - 29, band + 12)], fill=GOLD_DARK, width=2)
    cell, gap = 12, 4
    count = len(art_style.CELL_COLOURS)
    art_style.cell_row(draw, (width - (count * cell + (count - 1) * gap)) // 2, band + 6, cell, gap)
    return image


def help_back():
    image = dialog_back(960, 640)
    # The page area, and the panel the page's picture stands on, laid over the panel's body.
    overlay = art_style.Image.new("RGBA", image.size, (0, 0, 0, 0))
    draw = art_style.ImageDraw.Draw(overlay)
    draw.rounded_rectangle([20, 90, 939, 555], radius=18, fill=(255, 255, 255, 14), outline=(255, 255, 255, 50))
    draw.rounded_rectangle([560, 108, 910, 540], radius=14, fill=(10, 20, 32, 150), outline=GOLD_DARK, width=2)
    return art_style.Image.alpha_composite(image, overlay)


def box_strip(size, round_box):
    """A check box (square) or an option (round), four looks; the checked look holds the mark."""
    looks = [((246, 240, 224, 255), INK, False), ((255, 250, 226, 255), GOLD_DARK, False),
             ((246, 240, 224, 255), INK, True), ((180, 176, 168, 255), art_style.DISABLED_INK, False)]
    strip = art_style.Image.new("RGBA", (size, size * len(looks)), (0, 0, 0, 0))
    for index, (fill, border, checked) in enumerate(looks):
        big = art_style.Image.new("RGBA", (size * SMOOTH, size * SMOOTH), (0, 0, 0, 0))
        draw = art_style.ImageDraw.Draw(big)
        box = [2 * SMOOTH, 2 * SMOOTH, (size - 2) * SMOOTH - 1, (size - 2) * SMOOTH - 1]
        if round_box:
            draw.ellipse(box, fill=fill, outline=border, width=3 * SMOOTH)
        else:
            draw.rounded_rectangle(box, radius=6 * SMOOTH, fill=fill, outline=border, width=3 * SMOOTH)
        if checked and round_box:
            inset = size * SMOOTH * 3 // 10
            draw.ellipse([inset, inset, size * SMOOTH - inset - 1, size * SMOOTH - inset - 1],
                         fill=art_style.CELL_COLOURS[0] + (255,))
        elif checked:
            tick = [(0.24, 0.52), (0.43, 0.72), (0.78, 0.28)]
            draw.line([(x * size * SMOOTH, y * size * SMOOTH) for x, y in tick],
                      fill=art_style.CELL_COLOURS[0] + (255,), width=5 * SMOOTH, joint="curve")
        strip.paste(big.resize((size, size), art_style.Image.LANCZOS), (0, index * size))
    return strip


def slider_track():
    width, height = 320, 32
    image = art_style.Image.new("RGBA", (width, height), (0, 0, 0, 0))
    groove = framed_panel(width - 8, 12, 6, (10, 20, 32, 255), (30, 56, 76, 255), GOLD_DARK, 2)
    image.paste(groove, (4, 10), groove)
    return image


def slider_thumb():
    width, height = 28, 32
    big = art_style.Image.new("RGBA", (width * SMOOTH, height * SMOOTH), (0, 0, 0, 0))
    draw = art_style.ImageDraw.Draw(big)
    draw.rounded_rectangle([2 * SMOOTH, 1 * SMOOTH, (width - 2) * SMOOTH - 1, (height - 1) * SMOOTH - 1],
                           radius=8 * SMOOTH, fill=(246, 210, 110, 255), outline=INK, width=2 * SMOOTH)
    for x in (10, 14, 18):
        draw.line([(x * SMOOTH, 9 * SMOOTH), (x * SMOOTH, 23 * SMOOTH)], fill=GOLD_DARK, width=SMOOTH)
    return big.resize((width, height), art_style.Image.LANCZOS)


def arrow_strip(pointing_left):
    """A round button with an arrow, in the four looks of the button strips."""
    size = 48
    strip = art_style.Image.new("RGBA", (size, size * len(art_style.BUTTON_LOOKS)), (0, 0, 0, 0))
    for index, (top, bottom, border, _) in enumerate(art_style.BUTTON_LOOKS):
        row = framed_panel(size, size, size // 2, top, bottom, border, 2)
        big = row.resize((size * SMOOTH, size * SMOOTH), art_style.Image.LANCZOS)
        draw = art_style.ImageDraw.Draw(big)
        shape = [(30, 12), (30, 36), (14, 24)] if pointing_left else [(18, 12), (18, 36), (34, 24)]
        draw.polygon([(x * SMOOTH, y * SMOOTH) for x, y in shape], fill=border)
        strip.paste(big.resize((size, size), art_style.Image.LANCZOS), (0, index * size))
    return strip


def tile(name):
    return art_style.Image.open(os.path.join(TILES, name + ".png")).convert("RGBA")


def game_image(name):
    """One of the game screen's own pictures (its swatch slots, its hint button), so the help shows what
    the screen shows."""
    return art_style.Image.open(os.path.join(art_style.TOP, "assets", "textures", name + ".png")).convert("RGBA")


# A small picture: 1 and 2 are its two colours, 0 an empty cell.
PICTURE = [
    [0, 1, 1, 1, 0],
    [1, 1, 2, 1, 1],
    [0, 1, 2, 1, 0],
    [0, 0, 2, 0, 0],
]
# The row the clues page points at: "2 2" for red, "1" for green.
SHOWN_ROW = 1


def runs(line):
    """The clue of one line: (colour, length) of each run, in order."""
    found = []
    for value in line:
        if value and found and found[-1][0] == value and found[-1][2]:
            found[-1] = (value, found[-1][1] + 1, True)
        elif value:
            found.append((value, 1, True))
        if not value and found:
            found[-1] = (found[-1][0], found[-1][1], False)
    return [(colour, length) for colour, length, _ in found]


# The board's clue area: dark numbers on a light back.
CLUE_PAPER = (236, 226, 200, 220)
CLUE_INK = (60, 48, 40, 255)


# As on the board, the clue paper fades out toward its far end over this length.
CLUE_FADE = 30


def clue_paper(length, breadth, along_x):
    """The clue strips beside (along_x) or above the grid: full paper next to the grid, fading out toward
    the far end."""
    strip = art_style.Image.new("RGBA", (length, 1) if along_x else (1, length), (0, 0, 0, 0))
    for i in range(length):
        alpha = int(round(CLUE_PAPER[3] * min(1.0, (i + 0.5) / CLUE_FADE) ** 1.5))
        strip.putpixel((i, 0) if along_x else (0, i), CLUE_PAPER[:3] + (alpha,))
    return strip.resize((length, breadth) if along_x else (breadth, length), art_style.Image.NEAREST)


def board_picture(states, show_clues=True, colour=1, cell=CELL, mark_row=None):
    """The small picture as the board draws it with one colour picked: the clue numbers of that colour's
    runs left and above, in the board's ink on its clue backs, cells from the tileset. states maps
    (row, column) to "color", "out" or "cross"; other cells are untouched. mark_row points at one row of the
    grid with a gold pointer."""
    rows, cols = len(PICTURE), len(PICTURE[0])
    # Room for two numbers beside a row and one above a column, with the paper's fade beyond them.
    number = 28 * cell // CELL
    left = 96 * cell // CELL if show_clues else 0
    top = (96 if cell == CELL else number + 30) if show_clues else 0
    image = art_style.Image.new("RGBA", (left + cols * cell + 2, top + rows * cell + 2), (0, 0, 0, 0))
    draw = art_style.ImageDraw.Draw(image)
    face = art_style.font(max(16, 20 * cell // CELL), bold=True)
    if show_clues:
        image.alpha_composite(clue_paper(left - 4, rows * cell, along_x=True), (0, top))
        image.alpha_composite(clue_paper(top - 4, cols * cell, along_x=False), (left, 0))
        for row in range(rows):
            clue = [length for value, length in runs(PICTURE[row]) if value == colour]
            for index, length in enumerate(reversed(clue)):
                box = (left - 6 - number * (index + 1), top + row * cell, left - 6 - number * index, top + (row + 1) * cell)
                art_style.centred_text(draw, box, str(length), face, fill=CLUE_INK)
        step = 24 * cell // CELL
        for col in range(cols):
            clue = [length for value, length in runs([PICTURE[row][col] for row in range(rows)]) if value == colour]
            for index, length in enumerate(reversed(clue)):
                box = (left + col * cell, top - 6 - step * (index + 1), left + (col + 1) * cell, top - 6 - step * index)
                art_style.centred_text(draw, box, str(length), face, fill=CLUE_INK)
    for row in range(rows):
        for col in range(cols):
            state = states.get((row, col))
            if state == "color":
                cell_image = tile("color%d" % PICTURE[row][col])
            elif state in ("out", "cross"):
                cell_image = tile(state)
            else:
                cell_image = tile("empty")
            if cell != CELL:
                cell_image = cell_image.resize((cell, cell), art_style.Image.LANCZOS)
            image.paste(cell_image, (left + col * cell, top + row * cell), cell_image)
    if mark_row is not None:
        # A gold pointer right of the grid, at the row the page talks about; the clues stay unmarked.
        wide = art_style.Image.new("RGBA", (image.width + 22, image.height), (0, 0, 0, 0))
        wide.alpha_composite(image)
        middle = top + mark_row * cell + cell // 2
        x = left + cols * cell + 6
        art_style.ImageDraw.Draw(wide).polygon([(x, middle), (x + 14, middle - 9), (x + 14, middle + 9)], fill=GOLD,
                                               outline=GOLD_DARK)
        image = wide
    return image


def swatch(colour, picked):
    """A colour swatch as the game screen's panel draws it: its slot, the colour, and the gold frame of
    the one picked."""
    image = game_image("gui/game/colorslot")
    colour_tile = tile("button%d" % colour)
    image.alpha_composite(colour_tile, (4, 4))
    if picked:
        image.alpha_composite(game_image("gui/game/colorselected"))
    return image


def swatch_row(colours, picked):
    row = art_style.Image.new("RGBA", (len(colours) * 62 - 6, 56), (0, 0, 0, 0))
    for index, colour in enumerate(colours):
        row.alpha_composite(swatch(colour, colour == picked), (index * 62, 0))
    return row


def with_swatches(board, picked):
    """The board under the row of swatches, the picked colour's swatch framed: its clues are the ones shown."""
    row = swatch_row((1, 2, 3), picked)
    image = art_style.Image.new("RGBA", (max(board.width, row.width), row.height + 18 + board.height), (0, 0, 0, 0))
    image.alpha_composite(row, (image.width - row.width, 0))
    image.alpha_composite(board, (image.width - board.width, row.height + 18))
    return image


def every(kind):
    return {(r, c): kind for r in range(len(PICTURE)) for c in range(len(PICTURE[0])) if PICTURE[r][c]}


def outside(colour):
    """The cells the board shows ruled out from the start for a colour: those beyond the box of its cells."""
    cells = [(r, c) for r in range(len(PICTURE)) for c in range(len(PICTURE[0])) if PICTURE[r][c] == colour]
    rows, cols = [r for r, _ in cells], [c for _, c in cells]
    return {(r, c): "out" for r in range(len(PICTURE)) for c in range(len(PICTURE[0]))
            if not (min(rows) <= r <= max(rows) and min(cols) <= c <= max(cols))}


def finished(colour):
    """The painted board in one colour's view: every line done, so its empty cells show ruled out."""
    states = {(r, c): "out" for r in range(len(PICTURE)) for c in range(len(PICTURE[0]))}
    states.update(every("color"))
    return states


def help_goal():
    """Red picked: the empty board shows red's clues, and the row without red ruled out."""
    return with_swatches(board_picture(outside(1)), 1)


def help_colours():
    """The same painted board twice: with red picked its row reads "2 2", with green picked "1"."""
    panels = []
    for colour in (1, 2):
        board = board_picture(finished(colour), colour=colour, cell=30, mark_row=SHOWN_ROW)
        panel = art_style.Image.new("RGBA", (56 + 16 + board.width, board.height), (0, 0, 0, 0))
        panel.alpha_composite(swatch(colour, True), (0, board.height - 4 * 30 - 2 + (4 * 30 - 56) // 2))
        panel.alpha_composite(board, (56 + 16, 0))
        panels.append(panel)
    gap = 16
    image = art_style.Image.new("RGBA", (max(p.width for p in panels), sum(p.height for p in panels) + gap), (0, 0, 0, 0))
    image.alpha_composite(panels[0], (0, 0))
    image.alpha_composite(panels[1], (0, panels[0].height + gap))
    return image


def help_pick():
    """The large swatch of the current colour above the colour swatches, the first one picked, as the game
    screen's panel stands."""
    image = art_style.Image.new("RGBA", (300, 190), (0, 0, 0, 0))
    indicator = tile("indicator1")
    image.paste(indicator, (118, 14), indicator)
    draw = art_style.ImageDraw.Draw(image)
    draw.ellipse([114, 10, 186, 82], outline=GOLD_DARK, width=2)
    row = swatch_row((1, 2, 3), 1)
    image.alpha_composite(row, ((image.width - row.width) // 2, 118))
    return image


def help_stroke_frames():
    """Frames of one stroke along the top row, a cell at a time, as one strip."""
    row_cells = [c for c in range(len(PICTURE[0])) if PICTURE[0][c] == 1]
    frames = []
    for count in range(len(row_cells) + 3):
        states = {(0, c): "color" for c in row_cells[:count]}
        frames.append(board_picture(states, show_clues=False))
    width, height = frames[0].size
    strip = art_style.Image.new("RGBA", (width * len(frames), height), (0, 0, 0, 0))
    for index, frame in enumerate(frames):
        strip.paste(frame, (index * width, 0))
    return strip


def help_ruled():
    """Red picked: cells ruled out for red by the right button, a mistake crossed, the middle row painted."""
    states = outside(1)
    states.update({(0, 0): "out", (0, 4): "out", (2, 0): "out", (2, 4): "cross"})
    states.update({(1, c): "color" for c in range(5)})
    return with_swatches(board_picture(states), 1)


# The picture level the help shows: its painting, its grid and its tiles.
PICTURE_HELP_LEVEL = "island"


def help_pictures():
    """A picture level half revealed: painted tiles still cover the cells above the diagonal, the
    painting shows below it."""
    import xml.etree.ElementTree as ElementTree
    assets = os.path.join(art_style.TOP, "assets")
    scene = art_style.Image.open(os.path.join(assets, "textures", "pictures", PICTURE_HELP_LEVEL + "scene.png")).convert("RGBA")
    layout = ElementTree.parse(os.path.join(assets, "levels", PICTURE_HELP_LEVEL + ".xml")).getroot()
    lines = [line.get("line") for line in layout.iter("line")]
    cols, rows = len(lines[0]), len(lines)
    cell, gap = 40, 2
    for row, line in enumerate(lines):
        for col, digit in enumerate(line):
            # The painted tiles fade from the top-left corner across the diagonal.
            fade = min(1.0, max(0.0, (9.0 - col - row) / 4.0))
            if fade == 0:
                continue
            name = "color%s" % digit if digit != "0" else "out"
            cover = art_style.Image.open(os.path.join(assets, "textures", "tilesets", "picture", name + ".png")).convert("RGBA")
            cover.putalpha(cover.getchannel("A").point(lambda v, f=fade: int(v * f)))
            # The island plays the basic tileset: its colour numbers are the tiles' own.
            scene.alpha_composite(cover, (col * cell + (col // 5) * gap, row * cell + (row // 5) * gap))
    width = 320
    framed = scene.resize((width, scene.height * width // scene.width), art_style.Image.LANCZOS)
    image = art_style.Image.new("RGBA", (framed.width + 4, framed.height + 4), INK)
    image.paste(framed, (2, 2))
    return image


def help_hints():
    """The hint button, its sparks flying to the open cells of the colour picked (its swatch beside the
    board), and the button recharging."""
    strip = game_image("gui/game/hintbtn")
    width, height = strip.width, strip.height // 4
    normal = strip.crop((0, 0, width, height))
    recharging = strip.crop((0, 3 * height, width, 4 * height))
    recharging.paste(normal.crop((0, 0, width * 2 // 5, height)), (0, 0))
    cell = 32
    painted = {(1, 0): "color", (1, 1): "color"}
    board = board_picture(painted, show_clues=False, cell=cell)
    size = (320, 330)
    image = art_style.Image.new("RGBA", size, (0, 0, 0, 0))
    image.alpha_composite(normal, ((size[0] - width) // 2, 0))
    # The board with the swatch of the colour picked beside it, the pair centred.
    left, top = (size[0] - board.width + 56 + 14) // 2, 122
    image.alpha_composite(swatch(1, True), (left - 56 - 14, top + (board.height - 56) // 2))
    image.alpha_composite(board, (left, top))
    image.alpha_composite(recharging, ((size[0] - width) // 2, size[1] - height))
    targets = [(left + c * cell + cell // 2, top + r * cell + cell // 2) for (r, c), value in every("color").items()
               if PICTURE[r][c] == 1 and (r, c) not in painted]

    def sparks(draw):
        start = (size[0] // 2, height + 4)
        for index, target in enumerate(sorted(targets)):
            bend = (index - len(targets) / 2) * 6
            for k in range(1, 8):
                t = k / 8
                x = start[0] + (target[0] - start[0]) * t + bend * math.sin(t * math.pi)
                y = start[1] + (target[1] - start[1]) * t
                r = 1.2 + 1.3 * t
                draw.ellipse([x - r, y - r, x + r, y + r], fill=(255, 244, 200, 150))
            x, y = target
            for radius, colour in ((13, (255, 236, 170, 70)), (8, (255, 244, 200, 150)), (4, (255, 255, 240, 240))):
                draw.ellipse([x - radius, y - radius, x + radius, y + radius], fill=colour)
    art_style.draw_over(image, sparks)
    return image


IMAGES = {
    "menu_back": lambda: dialog_back(460, 700),
    "help_back": help_back,
    "options_back": lambda: dialog_back(640, 600),
    "difficulty_back": lambda: dialog_back(860, 620),
    "users_back": lambda: dialog_back(560, 620),
    "name_back": lambda: dialog_back(560, 320),
    "button_wide": lambda: art_style.button_strip(260, 50),
    "checkbox": lambda: box_strip(36, False),
    "option": lambda: box_strip(36, True),
    "slider_track": slider_track,
    "slider_thumb": slider_thumb,
    "arrow_left": lambda: arrow_strip(True),
    "arrow_right": lambda: arrow_strip(False),
    "help_pick": help_pick,
    "help_goal": help_goal,
    "help_stroke": help_stroke_frames,
    "help_colours": help_colours,
    "help_ruled": help_ruled,
    "help_pictures": help_pictures,
    "help_hints": help_hints,
}


def generate(root):
    art_style.save_images(root, FOLDER, IMAGES)


if __name__ == "__main__":
    sys.exit(generated_data.run("Draw the art of the game's dialogs.", "dialog windows art", generate,
                                "make_dialog_windows_art.py", prepare=art_style.load, owned=(FOLDER,)))
