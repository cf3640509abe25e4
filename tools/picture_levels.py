"""The picture levels: illustrations whose grid is read back from the paint, and the moving scene that
belongs to each (water that shimmers, drifting clouds, a gull that crosses the sky). A sketch of letters
(one per cell, "." empty) is the underdrawing; the painter rounds its cell steps into smooth shapes, lays
each colour on with a light from the upper left, a shaded rim and brush strokes, outlines the shapes in
ink and sets them in their landscape, all with fixed seeds, so every run paints the same pictures. The
level's grid is then taken from the painting: a cell is coloured when it is mostly paint, and most of
its pixels lie nearest its own colour among the level's colours. Used by make_levels.py.

Two images per level: the landscape with the subject in it, at the grid's size on screen (gaps
included), lies under the grid; the subject alone, gaps left out, gives each coloured cell its part, so
the moving scene passes behind the subject and in front of the landscape."""

import math
import random

from make_puzzle_art import CELL, GAP, INK, PALETTE, Image, ImageDraw, ImageFilter, save
from PIL import ImageChops  # noqa: E402  (make_puzzle_art installs PIL when missing)

LETTERS = {"r": 1, "g": 2, "b": 3, "y": 4, "u": 5, "w": 6, "p": 7, "o": 8, "k": 9}
PICTURE_FOLDER = "textures/pictures/"
SCENE_FOLDER = "textures/scene/"
# The gull's frames and the event generator that sends it across again.
GULL_FRAMES = 4
GULL_ID = 7

SKETCHES = [
    ("swan", """
..www......
.owww......
...ww......
...ww......
..ww.......
..ww.....w.
.www....ww.
.wwwwwwwwww
..wwwwwwww.
uuuuuuuuuuu
"""),
    ("kite", """
....b....
...rby...
..rrbyy..
.rrrbyyy.
rrrrbyyyy
.yyybggg.
..yybgg..
...ybg...
....b....
...rbr...
.....b...
....rbr..
"""),
    ("buoy", """
.....r.....
....kkk....
....k.k....
....kyk....
...kyyyk...
..kkkkkkk..
.rrrrrrrrr.
wwwwwwwwwww
uurrrrrrruu
uuuuuuuuuuu
"""),
    ("island", """
...ggg.gg.
..gggggggg
.gg.b.g..g
....b.....
....b.....
...bb.....
..yyyyyy..
.yyryyyyy.
uuuuuuuuuu
"""),
    ("whale", """
.......u..u
........uu.
..uuuuu..u.
.uuuuuuuuu.
uuwuuuuuu..
uuuuuuuuu..
.wwwwwwuu..
..wwwww....
kkkkkkkkkkk
"""),
    ("seal", """
.rr........
.rr........
..kk.......
..kbk......
...kkk.....
...kkkk..kk
..wwkkkkkk.
.kkwwkkkkk.
.bbbbbbbbb.
uuuuuuuuuuu
"""),
]


def sketch_rows(text):
    return text.strip("\n").split("\n")


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


# The painter works at SCALE times the cell size and shrinks the result, so every outline is smooth.
SCALE = 3
# How far the cell steps are rounded (the blur's radius, a share of a cell), how strongly each shape
# keeps to its own cells, and how much the landscape gives way to the subject along their edge.
ROUNDING = 0.6
KEEP = 0.06
GROUND_WEIGHT = 0.9
# Letters painted as water (the sea's ripples instead of brush strokes) from the picture's horizon down.
WATER = "u"
# The row each seaside picture's horizon lies on; the others have no sea.
HORIZONS = {"swan": 9, "buoy": 7, "island": 8, "seal": 9}


def class_masks(rows, scale_cell):
    """{letter or ".": its cells as a white mask at the painter's scale}."""
    cols, height = len(rows[0]), len(rows)
    masks = {}
    for y, line in enumerate(rows):
        for x, letter in enumerate(line):
            mask = masks.setdefault(letter, Image.new("L", (cols * scale_cell, height * scale_cell), 0))
            ImageDraw.Draw(mask).rectangle([x * scale_cell, y * scale_cell, (x + 1) * scale_cell - 1,
                                            (y + 1) * scale_cell - 1], fill=255)
    return masks


def smooth_regions(rows):
    """{letter: the mask of its smooth shape}: each pixel goes to the letter whose blurred cells weigh
    most there, with a share of the unblurred cells so each shape stays mostly in its own cells."""
    scale_cell = CELL * SCALE
    # The sketch carried on one cell past its edges, so the shapes run on out of the picture unrounded.
    padded = [rows[0][0] + rows[0] + rows[0][-1]] + [line[0] + line + line[-1] for line in rows] + \
        [rows[-1][0] + rows[-1] + rows[-1][-1]]
    masks = class_masks(padded, scale_cell)
    radius = ROUNDING * scale_cell
    best = None
    label = None
    order = sorted(masks)
    weights = {}
    for letter in order:
        weight = Image.blend(masks[letter].filter(ImageFilter.GaussianBlur(radius)), masks[letter], KEEP)
        if letter == ".":
            weight = weight.point(lambda v: int(v * GROUND_WEIGHT))
        weights[letter] = weight
    for index, letter in enumerate(order):
        weight = weights[letter]
        if best is None:
            best, label = weight, Image.new("L", weight.size, index)
            continue
        wins = ImageChops.subtract(weight, best).point(lambda v: 255 if v > 0 else 0)
        best = ImageChops.lighter(best, weight)
        label.paste(index, mask=wins)
    label = label.crop((scale_cell, scale_cell, label.width - scale_cell, label.height - scale_cell))
    keep_small_shapes(label, rows, order, scale_cell)
    return {letter: label.point(lambda v, i=i: 255 if v == i else 0) for i, letter in enumerate(order)}


# A cell whose own shape covers less than this share of it after the rounding gets a rounded square of
# its own back: a one-cell beak or window stays in the picture.
LEAST_OWN_SHARE = 0.56


def keep_small_shapes(label, rows, order, scale_cell):
    inset, radius = scale_cell // 10, scale_cell * 3 // 10
    for y, line in enumerate(rows):
        for x, letter in enumerate(line):
            index = order.index(letter)
            box = (x * scale_cell, y * scale_cell, (x + 1) * scale_cell, (y + 1) * scale_cell)
            if label.crop(box).histogram()[index] < LEAST_OWN_SHARE * scale_cell * scale_cell:
                ImageDraw.Draw(label).rounded_rectangle([box[0] + inset, box[1] + inset, box[2] - inset - 1,
                                                         box[3] - inset - 1], radius=radius, fill=index)


def shaded_fill(region, base, rng, water):
    """One shape painted: light from the upper left, a darker rim, strokes (or ripples for water)."""
    size = region.size
    edge = max(2, CELL * SCALE // 6)
    inner = region.filter(ImageFilter.GaussianBlur(edge))
    layer = Image.new("RGB", size, base)
    box = region.getbbox()
    if box is not None:
        # Lighter at the shape's top, darker at its foot.
        ramp = Image.new("L", (1, 256))
        ramp.putdata(list(range(255, -1, -1)))
        ramp = ramp.resize((size[0], max(1, box[3] - box[1])))
        light = Image.new("L", size, 0)
        light.paste(ramp, (0, box[1]))
        layer.paste(shade(base, 1.14), mask=light.point(lambda v: int(v * 0.5)))
        dark = Image.new("L", size, 0)
        dark.paste(ImageChops.invert(ramp), (0, box[1]))
        layer.paste(shade(base, 0.86), mask=dark.point(lambda v: int(v * 0.5)))
    # The rim: darker where the blurred shape thins towards its edge.
    rim = ImageChops.invert(inner).point(lambda v: int(v * 0.55))
    layer.paste(shade(base, 0.62), mask=rim)
    # The light: the shape less itself moved down and right, blurred: a soft light along the top left.
    moved = ImageChops.offset(region, edge, edge)
    light = ImageChops.subtract(region, moved).filter(ImageFilter.GaussianBlur(edge * 1.5))
    layer.paste(shade(base, 1.28), mask=light.point(lambda v: int(v * 0.6)))
    draw = ImageDraw.Draw(layer)
    if box is None:
        return layer
    left, top, right, bottom = box
    count = (right - left) * (bottom - top) // (CELL * SCALE * 6)
    for _ in range(count):
        x, y = rng.randrange(left, right), rng.randrange(top, bottom)
        if water:
            length = rng.randrange(CELL * SCALE // 4, CELL * SCALE // 2)
            draw.arc([x - length, y - length // 4, x + length, y + length // 4], 200, 340,
                     fill=shade(base, rng.choice((1.25, 1.35))), width=SCALE * 2)
        else:
            length = rng.randrange(CELL * SCALE // 6, CELL * SCALE // 3)
            draw.line([(x, y + length), (x + length, y)], fill=shade(base, rng.choice((0.9, 0.95, 1.05, 1.1))),
                      width=SCALE * 2)
    return layer


def outline(regions):
    """Ink along every shape's edge: full where the subject meets the landscape, fainter between colours."""
    size = next(iter(regions.values())).size
    ink = Image.new("L", size, 0)
    for letter, region in regions.items():
        edge = region.filter(ImageFilter.FIND_EDGES).filter(ImageFilter.MaxFilter(2 * SCALE - 1))
        ink = ImageChops.lighter(ink, edge.point(lambda v: 230 if v and letter == "." else (140 if v else 0)))
    return ink.filter(ImageFilter.GaussianBlur(SCALE * 0.4))


def paint(name, rows):
    """The subject alone, CELL pixels a cell, clear where the landscape shows."""
    regions = smooth_regions(rows)
    size = next(iter(regions.values())).size
    rng = random.Random(name)
    subject = Image.new("RGBA", size, (0, 0, 0, 0))
    horizon = HORIZONS.get(name)
    for letter in sorted(regions):
        if letter == ".":
            continue
        base = PALETTE[LETTERS[letter] - 1]
        parts = [(regions[letter], False)]
        if letter in WATER and horizon is not None:
            sea = Image.new("L", size, 0)
            ImageDraw.Draw(sea).rectangle([0, horizon * CELL * SCALE, size[0], size[1]], fill=255)
            parts = [(ImageChops.subtract(regions[letter], sea), False), (ImageChops.multiply(regions[letter], sea), True)]
        for region, water in parts:
            layer = shaded_fill(region, base, rng, water).convert("RGBA")
            subject.paste(layer, mask=region)
    ground = regions.get(".", Image.new("L", size, 0))
    ink = outline(regions)
    ink_layer = Image.new("RGBA", size, shade(INK, 0.9) + (255,))
    subject.paste(ink_layer, mask=ImageChops.multiply(ink, ImageChops.invert(ground)))
    return subject.resize((size[0] // SCALE, size[1] // SCALE), Image.LANCZOS), \
        ImageChops.multiply(ink, ground).resize((size[0] // SCALE, size[1] // SCALE), Image.LANCZOS)


def landscape(name, rows):
    """The sky with its sun, and the sea from the horizon down where the picture has one."""
    cols, height = len(rows[0]), len(rows)
    width, total = cols * CELL, height * CELL
    image = Image.new("RGBA", (width, total))
    draw = ImageDraw.Draw(image)
    top, bottom = (112, 170, 226), (232, 222, 200)
    for y in range(total):
        t = y / max(1, total - 1)
        draw.line([(0, y), (width, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    rng = random.Random(name + "sky")
    sun_x, sun_y = rng.randrange(width // 5, width * 4 // 5), rng.randrange(CELL // 2, CELL * 3 // 2)
    glow = Image.new("L", image.size, 0)
    ImageDraw.Draw(glow).ellipse([sun_x - 46, sun_y - 46, sun_x + 46, sun_y + 46], fill=120)
    image.paste((255, 244, 214, 255), mask=glow.filter(ImageFilter.GaussianBlur(18)))
    draw.ellipse([sun_x - 16, sun_y - 16, sun_x + 16, sun_y + 16], fill=(255, 236, 170, 255))
    horizon = HORIZONS.get(name)
    if horizon is not None:
        y0 = horizon * CELL
        for y in range(y0, total):
            t = (y - y0) / max(1, total - y0)
            colour = (int(70 - 20 * t), int(128 - 30 * t), int(196 - 40 * t))
            draw.line([(0, y), (width, y)], fill=colour + (255,))
        for _ in range(cols * (height - horizon) * 2):
            x, y = rng.randrange(0, width), rng.randrange(y0 + 4, total)
            draw.line([(x, y), (x + rng.randrange(6, 16), y)], fill=(150, 196, 236, 255), width=1)
    return image


def with_gaps(image, cols, rows):
    """The picture as the grid lays it out: a copy of the pixel line before each gap fills the gap."""
    width = cols * CELL + (cols // 5) * GAP
    height = rows * CELL + (rows // 5) * GAP
    wide = Image.new(image.mode, (width, image.height))
    for col in range(cols):
        x = col * CELL + (col // 5) * GAP
        wide.paste(image.crop((col * CELL, 0, (col + 1) * CELL, image.height)), (x, 0))
        if col % 5 == 4:
            wide.paste(image.crop(((col + 1) * CELL - 1, 0, (col + 1) * CELL, image.height)).resize(
                (GAP, image.height)), (x + CELL, 0))
    tall = Image.new(image.mode, (width, height))
    for row in range(rows):
        y = row * CELL + (row // 5) * GAP
        tall.paste(wide.crop((0, row * CELL, width, (row + 1) * CELL)), (0, y))
        if row % 5 == 4:
            tall.paste(wide.crop((0, (row + 1) * CELL - 1, width, (row + 1) * CELL)).resize((width, GAP)),
                       (0, y + CELL))
    return tall


def nearest_letter(pixel, letters):
    return min(letters, key=lambda letter: sum((PALETTE[LETTERS[letter] - 1][c] - pixel[c]) ** 2 for c in range(3)))


def read_grid(subject, scene, cols, rows, letters):
    """The grid of letters the painting shows: "." where a cell is mostly landscape, else the letter most
    of the cell's pixels in the scene lie nearest to, among the level's letters."""
    alpha = subject.split()[3].load()
    pixels = scene.load()
    grid = []
    for y in range(rows):
        line = ""
        for x in range(cols):
            cell = [(x * CELL + i, y * CELL + j) for j in range(CELL) for i in range(CELL)]
            if sum(1 for p in cell if alpha[p] >= 128) * 2 < CELL * CELL:
                line += "."
                continue
            votes = {}
            for p in cell:
                letter = nearest_letter(pixels[p], letters)
                votes[letter] = votes.get(letter, 0) + 1
            line += max(sorted(votes), key=lambda letter: votes[letter])
        grid.append(line)
    return grid


class Painting:
    """A picture level's illustration: the subject alone and the whole scene, both CELL pixels a cell."""

    def __init__(self, name, rows):
        self.name = name
        self.rows = rows
        self.subject, self.landscape_ink = paint(name, rows)
        self.scene = landscape(name, rows)
        self.scene.alpha_composite(self.subject)
        ink = Image.new("RGBA", self.scene.size, shade(INK, 0.9) + (255,))
        self.scene.paste(ink, mask=self.landscape_ink)
        # The subject's part of the ink along its edge, so each coloured cell shows its outline too.
        self.subject.paste(ink, mask=ImageChops.multiply(self.landscape_ink, self.subject.split()[3]))

    def under_grid(self):
        return with_gaps(self.scene, len(self.rows[0]), len(self.rows))


def paintings():
    """(name, painting, the grid read from it) of every picture level, in play order."""
    result = []
    for name, sketch in SKETCHES:
        rows = sketch_rows(sketch)
        painting = Painting(name, rows)
        letters = sorted({letter for line in rows for letter in line if letter != "."})
        grid = read_grid(painting.subject, painting.scene, len(rows[0]), len(rows), letters)
        if grid != rows:
            raise SystemExit("%s: the painting does not read back as its sketch:\n%s" % (name, "\n".join(grid)))
        result.append((name, painting, grid))
    return result


# Scene pieces of each picture: whether the sea shimmers (only where there is one), and whether a gull
# crosses the sky (the kite has birds of its own: a flock of three).
def scene_text(name):
    """The scene elements of a picture level's layout file: the gull first (the animated picture), the
    landscape under the grid, the shimmer on the sea and the clouds, the subject last (its "z" 1 keeps it
    whole out of sight: only the coloured cells show their parts of it) and the generator that restarts
    the gull."""
    frames = "".join('<item name="%s%sgull%d"/>' % (SCENE_FOLDER, flock(name), n) for n in range(1, GULL_FRAMES + 1))
    lines = ['  <object type="cadr2" time="0.3" id="%d">%s</object>' % (GULL_ID, frames),
             '  <object filename="%s%sscene" z="-1"/>' % (PICTURE_FOLDER, name)]
    if has_sea(name):
        lines.append('  <object type="hiddenwater" name="scene/%sshimmer" mname="%s%sshimmer2" time="1.5" '
                     'pause="0.3"/>' % (name, SCENE_FOLDER, name))
    lines += ['  <object type="cloud" imgclouds="scene/clouds" speed="14"/>',
              '  <object filename="%s%s" z="1"/>' % (PICTURE_FOLDER, name),
              '  <gener time="5" count="-1" id="%d"/>' % GULL_ID]
    return "\n".join(lines)


def sketch_of(name):
    return sketch_rows(dict(SKETCHES)[name])


def has_sea(name):
    return name in HORIZONS


def flock(name):
    return "flock" if not has_sea(name) else ""


def shimmer(name, rows, phase):
    """Glints on the sea, clear elsewhere: a quarter of the grid's size, stretched over it."""
    cols, height = len(rows[0]), len(rows)
    width, total = (cols * CELL + (cols // 5) * GAP) // 4, (height * CELL + (height // 5) * GAP) // 4
    image = Image.new("RGBA", (width, total), (0, 0, 0, 0))
    pixels = image.load()
    y0 = HORIZONS[name] * CELL // 4
    for y in range(y0 + 1, total):
        for x in range(width):
            wave = math.sin((x + phase * 5) / 3.0 + y * 1.3) + math.sin((x - phase * 3) / 5.0 - y * 0.7)
            if wave > 1.45:
                pixels[x, y] = (214, 236, 252, int(150 * (wave - 1.45) / 0.55))
    return image


def clouds():
    width, height = 320, 240
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    layer = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    for cx, cy, w, h in ((50, 30, 70, 20), (175, 18, 90, 22), (270, 44, 60, 16)):
        for dx, dy, r in ((-w // 4, 2, h // 2), (0, -h // 4, h * 2 // 3), (w // 4, 1, h // 2), (0, h // 4, h // 2)):
            draw.ellipse([cx + dx - r * 2, cy + dy - r, cx + dx + r * 2, cy + dy + r], fill=(252, 252, 250, 200))
    image.alpha_composite(layer.filter(ImageFilter.GaussianBlur(2)))
    return image


def gull(frame, birds=1):
    """One frame of a gull (or a flock) crossing the sky, wings up on even frames."""
    width, height = 160, 120
    scale = 4
    image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for bird in range(birds):
        x = (24 + frame * 34 - bird * 14) * scale
        y = (22 + bird * 9 + (frame % 2) * 3) * scale
        lift = (6 if (frame + bird) % 2 == 0 else 1) * scale
        span = 9 * scale
        draw.line([(x - span, y - lift), (x - span // 2, y - lift // 3), (x, y)], fill=INK + (255,), width=2 * scale,
                  joint="curve")
        draw.line([(x, y), (x + span // 2, y - lift // 3), (x + span, y - lift)], fill=INK + (255,), width=2 * scale,
                  joint="curve")
    return image.resize((width, height), Image.LANCZOS)


def write_art(root, painted):
    for name, painting, _grid in painted:
        save(painting.subject, root, PICTURE_FOLDER + name)
        save(painting.under_grid(), root, PICTURE_FOLDER + name + "scene")
        if has_sea(name):
            save(shimmer(name, painting.rows, 0), root, SCENE_FOLDER + name + "shimmer")
            save(shimmer(name, painting.rows, 3), root, SCENE_FOLDER + name + "shimmer2")
    save(clouds(), root, SCENE_FOLDER + "clouds")
    for n in range(1, GULL_FRAMES + 1):
        save(gull(n - 1), root, SCENE_FOLDER + "gull%d" % n)
        save(gull(n - 1, 3), root, SCENE_FOLDER + "flockgull%d" % n)
