"""The picture levels: illustrations whose grid is read back from the painting, and the moving scene that
belongs to each (water that shimmers, drifting clouds, a gull that crosses the sky). Each subject is drawn
from smooth shapes (closed curves, ovals, tapering strokes) in cell units, so the whole of it lies inside
the frame and its parts join; each part is shaded with a light from the upper left, outlined in ink and
finished with its details (an eye, feathers, rivets), all with fixed parameters, so every run paints the
same pictures. The level's grid is then read from the painting: a cell is coloured when the subject
covers most of it, with the colour of the part that covers most of it. Used by make_levels.py,
make_game_art.py (the results window's picture) and make_level_pictures.py (the map's plate).

Two images per level: the landscape with the subject in it, at the grid's size on screen (gaps
included), lies under the grid; the subject alone, gaps left out, gives each coloured cell its part, so
the moving scene passes behind the subject and in front of the landscape."""

import functools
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

# The painter works at SCALE times the cell size and shrinks the result, so every edge is smooth. Shapes
# may run up to MARGIN cells past the frame (the sea does), so their shading does not stop at its edge.
SCALE = 3
UNIT = CELL * SCALE
MARGIN = 1
# The ink: full along the subject's silhouette, lighter between its parts, in cells.
OUTLINE = 0.065
INNER_LINE = 0.04
INK_COLOUR = tuple(int(c * 0.9) for c in INK)


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def spline(points, closed, samples=16):
    """A Catmull-Rom curve through the points (cell units)."""
    count = len(points)
    out = []
    segments = count if closed else count - 1
    for i in range(segments):
        p0 = points[(i - 1) % count] if closed else points[max(i - 1, 0)]
        p1, p2 = points[i], points[(i + 1) % count]
        p3 = points[(i + 2) % count] if closed else points[min(i + 2, count - 1)]
        for step in range(samples):
            t = step / samples
            out.append(tuple(0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                                    (3 * b - a - 3 * c + d) * t * t * t) for a, b, c, d in zip(p0, p1, p2, p3)))
    if not closed:
        out.append(points[-1])
    return out


class Pen:
    """Draws filled shapes in cell units on a painter-scale mask (or RGBA layer) with a MARGIN border."""

    def __init__(self, image, fill=255):
        self.draw = ImageDraw.Draw(image)
        self.fill = fill

    @staticmethod
    def at(x, y):
        return ((x + MARGIN) * UNIT, (y + MARGIN) * UNIT)

    def polygon(self, points, fill=None):
        self.draw.polygon([self.at(x, y) for x, y in points], fill=self.fill if fill is None else fill)

    def blob(self, points, fill=None):
        """A closed smooth shape through the points."""
        self.polygon(spline(points, True), fill)

    def oval(self, cx, cy, rx, ry, angle=0.0, fill=None):
        turn = math.radians(angle)
        points = []
        for k in range(72):
            a = 2 * math.pi * k / 72
            x, y = rx * math.cos(a), ry * math.sin(a)
            points.append((cx + x * math.cos(turn) - y * math.sin(turn), cy + x * math.sin(turn) + y * math.cos(turn)))
        self.polygon(points, fill)

    def stroke(self, points, width, end_width=None, fill=None):
        """A smooth stroke through the points, tapering from width to end_width (cells)."""
        path = spline(points, False, 32) if len(points) > 2 else points
        end_width = width if end_width is None else end_width
        colour = self.fill if fill is None else fill
        lengths = [0.0]
        for a, b in zip(path, path[1:]):
            lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        total = max(lengths[-1], 1e-6)
        # Dabs closer than a quarter of the stroke's width, so its edge stays smooth.
        dabs = max(2, int(total / max(0.004, min(width, end_width) / 4)))
        segment = 0
        for k in range(dabs + 1):
            distance = total * k / dabs
            while segment < len(path) - 2 and lengths[segment + 1] < distance:
                segment += 1
            a, b = path[segment], path[segment + 1]
            span = max(lengths[segment + 1] - lengths[segment], 1e-9)
            t = min(1.0, max(0.0, (distance - lengths[segment]) / span))
            cx, cy = self.at(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            radius = (width + (end_width - width) * distance / total) / 2 * UNIT
            self.draw.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], fill=colour)

    def sea(self, level, cols, amplitude=0.06, waves=3.0, fill=None):
        """Water from a gently waving line at that level down past the frame."""
        top = [(x / 8.0, level + amplitude * math.sin(x / 8.0 * waves)) for x in range(-8 * MARGIN, 8 * (cols + MARGIN) + 1)]
        self.polygon(top + [(cols + MARGIN, level + 3 + MARGIN), (-MARGIN, level + 3 + MARGIN)], fill)

    def rect(self, left, top, right, bottom, fill=None):
        self.polygon([(left, top), (right, top), (right, bottom), (left, bottom)], fill)


class Subject:
    """A picture level's subject: its grid size, its parts (letter, how to draw its shape; later parts lie
    over earlier ones), its details (ink and light drawn over the shaded parts), where its sea begins
    (None: no sea) and its landscape's sun."""

    def __init__(self, name, cols, rows, parts, details=None, horizon=None, sun=(0.75, 0.12), hills=False):
        self.name, self.cols, self.rows = name, cols, rows
        self.parts, self.details, self.horizon, self.sun, self.hills = parts, details, horizon, sun, hills

    def canvas(self, mode="L", fill=0):
        return Image.new(mode, ((self.cols + 2 * MARGIN) * UNIT, (self.rows + 2 * MARGIN) * UNIT), fill)

    def crop(self, image):
        return image.crop((MARGIN * UNIT, MARGIN * UNIT, (self.cols + MARGIN) * UNIT, (self.rows + MARGIN) * UNIT))


def odd(value):
    return max(3, int(value) // 2 * 2 + 1)


def grow(mask, cells):
    return mask.filter(ImageFilter.MaxFilter(odd(cells * UNIT * 2)))


def shrink(mask, cells):
    return mask.filter(ImageFilter.MinFilter(odd(cells * UNIT * 2)))


def part_masks(subject):
    """[(letter, mask, style)] of the parts, each less what the parts over it cover."""
    drawn = []
    for letter, paint, *style in subject.parts:
        mask = subject.canvas()
        paint(Pen(mask))
        if style and "within" in style[0]:
            outline = subject.canvas()
            style[0]["within"](Pen(outline))
            mask = ImageChops.multiply(mask, outline)
        drawn.append((letter, mask, style[0] if style else {}))
    result = []
    above = subject.canvas()
    for letter, mask, style in reversed(drawn):
        result.append((letter, ImageChops.subtract(mask, above), style))
        above = ImageChops.lighter(above, mask)
    return list(reversed(result))


def volume(region, base, style):
    """A part painted as a soft volume: lighter towards its top and its upper-left rim, darker towards its
    foot and lower-right rim. Water gets a flatter light and the sea's ripples."""
    size = region.size
    layer = Image.new("RGB", size, base)
    box = region.getbbox()
    if box is None:
        return layer
    top, bottom = box[1], box[3]
    ramp = Image.linear_gradient("L").resize((1, max(1, bottom - top))).resize((size[0], max(1, bottom - top)))
    gradient = Image.new("L", size, 0)
    gradient.paste(ramp, (0, top))
    gradient.paste(255, (0, bottom, size[0], size[1]))
    strength = style.get("ramp", 0.5)
    layer.paste(shade(base, 1.12), mask=ImageChops.invert(gradient).point(lambda v: int(v * strength)))
    layer.paste(shade(base, 0.84), mask=gradient.point(lambda v: int(v * strength)))
    blur = style.get("round", 0.28) * UNIT
    height = region.filter(ImageFilter.GaussianBlur(blur))
    step = max(2, int(blur * 0.6))
    lit = ImageChops.subtract(ImageChops.offset(height, -step, -step), ImageChops.offset(height, step, step))
    dark = ImageChops.subtract(ImageChops.offset(height, step, step), ImageChops.offset(height, -step, -step))
    light = style.get("light", 1.0)
    layer.paste(shade(base, 1.3), mask=lit.point(lambda v: int(min(255, v * 2.2 * light))))
    layer.paste(shade(base, 0.72), mask=dark.point(lambda v: int(min(255, v * 1.8 * light))))
    return layer


def ripples(layer, region, base, seed):
    """Rows of small arcs over the water, lighter and wider towards the viewer."""
    box = region.getbbox()
    if box is None:
        return
    rng = random.Random(seed)
    draw = ImageDraw.Draw(layer)
    y = box[1] + UNIT * 0.12
    row = 0
    while y < box[3]:
        depth = (y - box[1]) / max(1, box[3] - box[1])
        length = UNIT * (0.22 + 0.3 * depth)
        x = box[0] - rng.random() * length * 2
        while x < box[2]:
            tone = shade(base, 1.32 if (row + int(x / length)) % 3 else 1.18)
            draw.arc([x, y - length * 0.18, x + length, y + length * 0.18], 200, 340, fill=tone,
                     width=max(2, int(SCALE * (1 + depth))))
            x += length * (1.7 + rng.random())
        y += UNIT * (0.16 + 0.14 * depth)
        row += 1
    layer.paste(base, mask=ImageChops.invert(region))


def ink_lines(masks, silhouette):
    """The ink: a full line inside the silhouette's edge, a lighter one between neighbouring parts."""
    outer = ImageChops.subtract(silhouette, shrink(silhouette, OUTLINE))
    inner = Image.new("L", silhouette.size, 0)
    for _letter, region, style in masks:
        if style.get("outline", True):
            band = ImageChops.subtract(region, shrink(region, INNER_LINE / 2))
            inner = ImageChops.lighter(inner, band)
    inner = ImageChops.multiply(inner, silhouette).point(lambda v: v * 170 // 255)
    return ImageChops.lighter(outer, inner).filter(ImageFilter.GaussianBlur(SCALE * 0.35))


def paint_subject(subject):
    """(the subject alone, RGBA at the painter's scale with the margin, its masks)."""
    masks = part_masks(subject)
    image = subject.canvas("RGBA", (0, 0, 0, 0))
    silhouette = subject.canvas()
    for index, (letter, region, style) in enumerate(masks):
        base = style.get("colour", PALETTE[LETTERS[letter] - 1])
        layer = volume(region, base, style)
        if style.get("water"):
            ripples(layer, region, base, subject.name + str(index))
        image.paste(layer.convert("RGBA"), mask=region)
        silhouette = ImageChops.lighter(silhouette, region)
    ink = ink_lines(masks, silhouette)
    image.paste(Image.new("RGBA", image.size, INK_COLOUR + (255,)), mask=ink)
    if subject.details is not None:
        detail = subject.canvas("RGBA", (0, 0, 0, 0))
        subject.details(Pen(detail, INK_COLOUR + (255,)))
        # Details stay on the subject: nothing of them spills onto the landscape.
        clear = Image.new("RGBA", image.size, (0, 0, 0, 0))
        image = Image.alpha_composite(image, Image.composite(detail, clear, silhouette))
    return image, masks, silhouette


def landscape(subject):
    """The sky with its sun, distant hills where asked, and the sea from the horizon down where the
    picture has one; at the painter's scale, margin included."""
    width, height = (subject.cols + 2 * MARGIN) * UNIT, (subject.rows + 2 * MARGIN) * UNIT
    top, bottom = (104, 164, 224), (226, 224, 208)
    sky = Image.linear_gradient("L").resize((1, height)).resize((width, height))
    image = Image.composite(Image.new("RGBA", (width, height), bottom + (255,)),
                            Image.new("RGBA", (width, height), top + (255,)), sky)
    sun_x, sun_y = Pen.at(subject.sun[0] * subject.cols, subject.sun[1] * subject.rows)
    glow = Image.new("L", image.size, 0)
    radius = UNIT * 1.1
    ImageDraw.Draw(glow).ellipse([sun_x - radius, sun_y - radius, sun_x + radius, sun_y + radius], fill=140)
    image.paste((255, 246, 220, 255), mask=glow.filter(ImageFilter.GaussianBlur(UNIT * 0.45)))
    disc = UNIT * 0.38
    ImageDraw.Draw(image).ellipse([sun_x - disc, sun_y - disc, sun_x + disc, sun_y + disc], fill=(255, 238, 176, 255))
    if subject.hills:
        hills = Image.new("L", image.size, 0)
        pen = Pen(hills)
        base = subject.rows - 1.2
        pen.blob([(-1.5, subject.rows + 1.5), (-1.2, base), (subject.cols * 0.3, base - 0.9),
                  (subject.cols * 0.65, base - 0.2), (subject.cols + 1.2, base - 1.1), (subject.cols + 1.5, subject.rows + 1.5)])
        image.paste((150, 178, 196, 255), mask=hills.filter(ImageFilter.GaussianBlur(SCALE)))
    if subject.horizon is not None:
        y0 = int(Pen.at(0, subject.horizon)[1])
        sea = Image.linear_gradient("L").resize((1, height - y0)).resize((width, height - y0))
        water = Image.composite(Image.new("RGBA", sea.size, (40, 92, 164, 255)),
                                Image.new("RGBA", sea.size, (84, 140, 204, 255)), sea)
        image.paste(water, (0, y0))
        rng = random.Random(subject.name + "sea")
        draw = ImageDraw.Draw(image)
        for _ in range(subject.cols * 12):
            x, y = rng.randrange(0, width), rng.randrange(y0 + SCALE * 3, height)
            draw.line([(x, y), (x + rng.randrange(UNIT // 6, UNIT // 3), y)], fill=(150, 196, 236, 255), width=SCALE)
    return image


def nearest_letter(pixel, letters):
    return min(letters, key=lambda letter: sum((PALETTE[LETTERS[letter] - 1][c] - pixel[c]) ** 2 for c in range(3)))


def read_grid(masks, scene, cols, rows):
    """The grid of letters the painting shows: a cell is coloured when the subject covers at least half of
    it and the part that covers most of it also has the most of the cell's pixels (in the finished scene,
    each nearest one of the level's colours), so the cell a player paints reveals mostly its own colour;
    otherwise it is "."."""
    coverage = {}
    for letter, region, _style in masks:
        small = region.crop((MARGIN * UNIT, MARGIN * UNIT, (cols + MARGIN) * UNIT, (rows + MARGIN) * UNIT)) \
            .resize((cols, rows), Image.BOX)
        area = coverage.setdefault(letter, [[0] * cols for _ in range(rows)])
        for y in range(rows):
            for x in range(cols):
                area[y][x] += small.getpixel((x, y))
    letters = sorted(coverage)
    pixels = scene.load()
    grid = []
    for y in range(rows):
        line = ""
        for x in range(cols):
            if sum(area[y][x] for area in coverage.values()) < 128:
                line += "."
                continue
            covering = max(letters, key=lambda letter: coverage[letter][y][x])
            votes = {}
            for j in range(CELL):
                for i in range(CELL):
                    letter = nearest_letter(pixels[x * CELL + i, y * CELL + j], letters)
                    votes[letter] = votes.get(letter, 0) + 1
            line += covering if max(letters, key=lambda letter: votes.get(letter, 0)) == covering else "."
        grid.append(line)
    return grid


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


class Painting:
    """A picture level's illustration: the subject alone and the whole scene, both CELL pixels a cell."""

    def __init__(self, subject):
        self.name = subject.name
        self.subject_art = subject
        subject_image, self.masks, _silhouette = paint_subject(subject)
        scene = landscape(subject)
        scene.alpha_composite(subject_image)
        size = (subject.cols * CELL, subject.rows * CELL)
        self.subject = subject.crop(subject_image).resize(size, Image.LANCZOS)
        self.scene = subject.crop(scene).resize(size, Image.LANCZOS)
        self.rows = read_grid(self.masks, self.scene, subject.cols, subject.rows)

    def under_grid(self):
        return with_gaps(self.scene, len(self.rows[0]), len(self.rows))

    def finished(self, box):
        """The whole illustration shrunk to fit the box (the results window's picture, the map's plate)."""
        width, height = self.scene.size
        scale = min(box[0] / width, box[1] / height)
        return self.scene.resize((max(1, round(width * scale)), max(1, round(height * scale))), Image.LANCZOS)


# ---------------------------------------------------------------------------------------------------------
# The subjects. Coordinates are in cells from the frame's top-left corner; each picture's expected grid
# (SKETCHES) is what its painting must read back as, so a change to the art that changes the level shows.


def swan_parts():
    def body(p):
        # The body, the neck in one S from its foot to the head, and the head, as one shape.
        p.blob([(1.2, 7.45), (1.7, 6.55), (2.5, 6.2), (4.3, 6.1), (5.7, 5.45), (7.1, 5.05), (8.4, 5.15),
                (9.3, 4.6), (10.6, 3.95), (10.3, 5.3), (9.85, 6.7), (8.9, 7.9), (7.1, 8.7), (4.2, 8.85),
                (1.9, 8.95), (1.15, 8.3)])
        p.stroke([(2.45, 7.0), (2.3, 5.6), (2.5, 4.3), (3.2, 3.0), (3.45, 1.7)], 1.05, 0.8)
        p.oval(3.2, 1.05, 0.95, 0.74, -8)

    def wing(p):
        p.blob([(3.6, 6.9), (4.7, 6.15), (6.1, 5.6), (7.6, 5.4), (8.8, 5.35), (9.95, 4.5), (9.7, 5.9),
                (8.8, 7.05), (7.3, 7.75), (5.5, 7.9), (4.2, 7.6)])

    def beak(p):
        p.blob([(2.55, 0.7), (1.6, 0.92), (0.35, 1.5), (1.5, 1.85), (2.65, 1.85)])

    def water(p):
        p.sea(8.95, 11)

    return [("w", body), ("w", wing, {"light": 0.8}), ("o", beak, {"round": 0.18}),
            ("u", water, {"water": True, "ramp": 0.3, "light": 0.0, "outline": False})]


def swan_details(p):
    # The black knob at the beak's root with the line to the eye, the eye with its light, the nostril.
    p.blob([(2.6, 0.76), (2.44, 0.92), (2.42, 1.38), (2.6, 1.55), (2.7, 1.2)])
    p.stroke([(2.6, 0.95), (3.05, 0.88)], 0.1, 0.05)
    p.oval(3.18, 0.86, 0.12, 0.11)
    p.oval(3.21, 0.83, 0.04, 0.04, fill=(250, 250, 250, 255))
    p.stroke([(1.75, 1.2), (1.35, 1.3)], 0.05, 0.03, fill=shade(PALETTE[7], 0.55) + (255,))
    # The wing's feathers, and a soft shadow where the neck meets the body.
    for points in (((4.6, 7.25), (5.6, 6.7), (6.9, 6.2)), ((5.7, 7.55), (7.0, 6.9), (8.3, 6.1)),
                   ((7.0, 7.5), (8.1, 6.8), (9.1, 5.8))):
        p.stroke(list(points), 0.05, 0.02, fill=(158, 158, 168, 255))
    p.stroke([(1.9, 7.5), (2.35, 6.6)], 0.06, 0.02, fill=(176, 176, 184, 255))


def bowed(a, b, amount, steps=12):
    """Points from a to b along a curve bent to the left of the way by amount (cells)."""
    nx, ny = b[1] - a[1], a[0] - b[0]
    length = math.hypot(nx, ny) or 1.0
    nx, ny = nx / length, ny / length
    return [(a[0] + (b[0] - a[0]) * t + nx * amount * 4 * t * (1 - t),
             a[1] + (b[1] - a[1]) * t + ny * amount * 4 * t * (1 - t)) for t in (k / steps for k in range(steps + 1))]


# The sail's corners: top and foot, and at each side a short edge where the spar's end holds the cloth
# (a shouldered diamond), so the side tips are broad enough to show in the grid.
KITE_TOP, KITE_FOOT, KITE_MIDDLE = (4.5, 0.2), (4.5, 8.5), (4.5, 3.7)
KITE_LEFT_TOP, KITE_LEFT, KITE_LEFT_FOOT = (0.15, 3.2), (0.1, 3.7), (0.15, 4.15)
KITE_RIGHT_TOP, KITE_RIGHT, KITE_RIGHT_FOOT = (8.85, 3.2), (8.9, 3.7), (8.85, 4.15)
# The four edges of cloth between the corners, each bellied out in the wind.
KITE_EDGES = ((KITE_LEFT_TOP, KITE_TOP), (KITE_TOP, KITE_RIGHT_TOP), (KITE_RIGHT_FOOT, KITE_FOOT),
              (KITE_FOOT, KITE_LEFT_FOOT))
KITE_BOWS = ((4.5, 9.5), (5.5, 11.45))
KITE_STRING = [(4.5, 8.5), (4.45, 9.1), (4.6, 9.5), (5.0, 10.4), (5.5, 11.45), (5.8, 12.6)]


def kite_parts():
    def panel(edge, side, side_first):
        # One quarter of the sail: its outer edge, then the middle and the spar's end beside it.
        inner = [side, KITE_MIDDLE] if side_first else [KITE_MIDDLE, side]
        return lambda p: p.polygon(bowed(edge[0], edge[1], 0.22) + inner)

    def spine(p):
        p.stroke([(4.5, 0.08), (4.5, 8.62)], 0.62)

    def spar(p):
        p.stroke(bowed((0.18, 3.72), (8.82, 3.72), -0.12), 0.16)

    def string(p):
        p.stroke(KITE_STRING, 0.07)

    def bows(p):
        for x, y in KITE_BOWS:
            p.oval(x - 1.0, y, 0.62, 0.4, 12)
            p.oval(x + 1.0, y, 0.62, 0.4, -12)

    def knots(p):
        for x, y in KITE_BOWS:
            p.oval(x, y, 0.4, 0.36)

    return [("r", panel(KITE_EDGES[0], KITE_LEFT, False)), ("y", panel(KITE_EDGES[1], KITE_RIGHT, True)),
            ("y", panel(KITE_EDGES[3], KITE_LEFT, True)), ("g", panel(KITE_EDGES[2], KITE_RIGHT, False)),
            ("b", spar, {"round": 0.08}), ("b", spine, {"round": 0.12}), ("b", string, {"round": 0.05}),
            ("r", bows, {"round": 0.15}), ("b", knots, {"round": 0.1})]


def kite_details(p):
    # The wood's grain and the stitching along the sail's seams.
    p.stroke([(4.5, 0.4), (4.5, 8.3)], 0.04, fill=shade(PALETTE[2], 0.7) + (255,))
    for first, second in KITE_EDGES:
        edge = bowed(first, second, 0.22, 24)
        inset = [(x + (KITE_MIDDLE[0] - x) * 0.05, y + (KITE_MIDDLE[1] - y) * 0.05) for x, y in edge]
        for a, b in zip(inset[1:-2:2], inset[2:-1:2]):
            p.stroke([a, b], 0.03, fill=(255, 255, 255, 150))


def buoy_parts():
    def hull(p):
        p.blob([(1.0, 6.55), (2.2, 6.1), (5.5, 5.95), (8.8, 6.1), (10.0, 6.55), (10.15, 8.0), (9.5, 9.4),
                (5.5, 9.75), (1.5, 9.4), (0.85, 8.0)])

    def band(p):
        p.rect(0, 7.05, 11, 7.95)

    def tower(p):
        # Two legs from the deck to the lamp's platform, the platform, the deck and the lamp's housing.
        p.polygon([(2.4, 5.9), (3.5, 5.9), (4.7, 1.4), (3.8, 1.4)])
        p.polygon([(8.6, 5.9), (7.5, 5.9), (6.3, 1.4), (7.2, 1.4)])
        p.blob([(3.4, 1.15), (5.5, 1.0), (7.6, 1.15), (7.6, 1.75), (5.5, 1.85), (3.4, 1.75)])
        p.blob([(2.0, 5.35), (5.5, 5.2), (9.0, 5.35), (9.1, 6.15), (5.5, 6.3), (1.9, 6.15)])

    def bell(p):
        p.blob([(5.5, 2.1), (6.2, 2.4), (6.45, 3.4), (6.8, 4.35), (7.0, 4.75), (5.5, 4.9), (4.0, 4.75),
                (4.2, 4.35), (4.55, 3.4), (4.8, 2.4)])

    def lamp(p):
        p.blob([(5.0, 1.05), (4.95, 0.45), (5.5, 0.1), (6.05, 0.45), (6.0, 1.05)])

    def water(p):
        p.sea(8.95, 11)

    return [("r", hull), ("w", band, {"within": hull, "ramp": 0.3}), ("k", tower, {"round": 0.15}),
            ("y", bell, {"round": 0.35}), ("y", lamp, {"round": 0.2, "colour": (250, 214, 80)}),
            ("u", water, {"water": True, "ramp": 0.3, "light": 0.0, "outline": False})]


def buoy_details(p):
    # The braces between the legs, the bell's clapper and lip, the lamp's glow and cap, rivets on the hull.
    dark = shade(PALETTE[8], 0.55) + (255,)
    for a, b in (((3.9, 2.6), (7.1, 2.6)), ((3.3, 4.4), (4.4, 4.4)), ((6.6, 4.4), (7.7, 4.4))):
        p.stroke([a, b], 0.1, fill=dark)
    p.stroke([(5.5, 1.8), (5.5, 2.15)], 0.1)
    p.oval(5.5, 5.05, 0.22, 0.2, fill=shade(PALETTE[3], 0.5) + (255,))
    p.stroke([(4.15, 4.55), (5.5, 4.7), (6.85, 4.55)], 0.06, fill=shade(PALETTE[3], 0.62) + (255,))
    p.oval(5.2, 3.2, 0.16, 0.5, fill=(255, 250, 214, 170))
    p.oval(5.4, 0.55, 0.16, 0.24, fill=(255, 252, 232, 230))
    p.stroke([(4.9, 0.9), (6.1, 0.9)], 0.08, fill=dark)
    for x in (1.9, 3.2, 4.5, 5.8, 7.1, 8.4, 9.6):
        p.oval(x, 6.6, 0.06, 0.06)
        p.oval(x, 8.4, 0.06, 0.06)


ISLAND_LEAVES = (((4.5, 1.6), (0.85, 3.6), -1.2, 1.7), ((4.5, 1.5), (1.0, 1.45), -1.0, 1.3),
                 ((4.8, 1.4), (7.5, 0.65), 0.5, 1.2), ((4.9, 1.6), (7.7, 3.45), 1.35, 1.85),
                 ((4.5, 1.9), (2.8, 2.9), -0.2, 0.9), ((4.9, 1.7), (8.95, 2.75), 0.6, 1.2),
                 ((4.7, 1.5), (4.3, 0.4), -0.25, 1.1))


def island_parts():
    def leaves(p):
        for stem, tip, bend, width in ISLAND_LEAVES:
            p.stroke(bowed(stem, tip, bend, 16), width * 0.7, 0.14)
            # The leaflets fan out along the midrib.
            rib = bowed(stem, tip, bend, 16)
            for k in range(2, 15, 2):
                (x0, y0), (x1, y1) = rib[k - 1], rib[k + 1]
                nx, ny = y0 - y1, x1 - x0
                size = math.hypot(nx, ny) or 1.0
                # Longest in the frond's middle, as a palm's are.
                reach = width * (0.3 + 0.42 * math.sin(math.pi * (k + 2) / 18))
                for side in (1, -1):
                    # Leaflets point on towards the tip and droop a little.
                    tip_x = rib[k][0] + side * nx / size * reach + (x1 - x0) * 1.2
                    tip_y = rib[k][1] + side * ny / size * reach + (y1 - y0) * 1.2 + reach * 0.35
                    p.stroke([rib[k], ((rib[k][0] + tip_x) / 2, (rib[k][1] + tip_y) / 2 + reach * 0.08),
                              (tip_x, tip_y)], 0.26, 0.05)

    def trunk(p):
        p.stroke([(4.7, 1.8), (4.85, 3.2), (4.6, 4.8), (3.95, 6.6)], 0.66, 1.0)

    def nuts(p):
        for x, y in ((4.35, 2.05), (4.95, 2.1), (4.65, 2.5)):
            p.oval(x, y, 0.28, 0.28)

    def sand(p):
        p.blob([(0.6, 8.6), (1.3, 7.2), (2.8, 6.3), (5.0, 6.05), (7.3, 6.35), (8.8, 7.2), (9.5, 8.6), (5.0, 9.3)])

    def crab(p):
        p.oval(7.5, 7.55, 0.5, 0.36)
        p.stroke([(7.05, 7.45), (6.7, 7.05), (6.85, 6.9)], 0.2, 0.28)
        p.stroke([(7.95, 7.45), (8.3, 7.05), (8.15, 6.9)], 0.2, 0.28)

    def water(p):
        p.sea(8.0, 10)

    return [("b", trunk, {"round": 0.2}), ("g", leaves, {"round": 0.25}), ("b", nuts, {"round": 0.12}),
            ("y", sand, {"round": 0.4}), ("r", crab, {"round": 0.12}),
            ("u", water, {"water": True, "ramp": 0.3, "light": 0.0, "outline": False})]


def island_details(p):
    # Rings on the trunk, the leaves' midribs, the crab's eyes, footprints in the sand.
    bark = shade(PALETTE[2], 0.6) + (255,)
    for y in (2.9, 3.5, 4.1, 4.7, 5.3, 5.9):
        x = 4.85 - max(0.0, y - 3.4) * 0.4
        p.stroke([(x - 0.32, y), (x + 0.32, y + 0.08)], 0.05, fill=bark)
    rib = shade(PALETTE[1], 0.6) + (255,)
    for stem, tip, bend, _width in ISLAND_LEAVES:
        p.stroke(bowed(stem, tip, bend, 16), 0.06, 0.02, fill=rib)
    for x in (7.3, 7.7):
        p.oval(x, 7.2, 0.07, 0.07)
    sand = shade(PALETTE[3], 0.82) + (255,)
    for x, y in ((2.2, 7.6), (2.8, 7.3), (3.4, 7.65), (4.0, 7.35)):
        p.oval(x, y, 0.12, 0.07, fill=sand)


def whale_parts():
    def body(p):
        p.blob([(0.15, 5.5), (0.4, 3.9), (1.5, 2.85), (3.4, 2.45), (5.3, 2.7), (6.9, 3.5), (7.9, 3.9),
                (8.75, 3.2), (9.05, 2.2), (9.3, 1.5), (9.95, 1.55), (10.0, 2.7), (9.65, 4.1), (9.25, 5.4),
                (8.4, 6.5), (6.5, 7.1), (3.5, 7.3), (1.2, 6.8)])
        # The flukes: two lobes spread from the tail's stock.
        p.blob([(9.6, 1.9), (8.6, 1.35), (7.9, 0.45), (8.9, 0.5), (9.65, 0.95), (10.2, 0.25), (10.95, 0.15),
                (10.85, 1.1), (10.1, 1.95)])

    def belly(p):
        p.blob([(1.3, 5.85), (2.2, 6.0), (3.5, 6.1), (5.6, 6.0), (7.2, 5.8), (6.8, 6.9), (4.5, 7.4),
                (2.8, 7.3), (2.0, 6.85)])

    def spout(p):
        # A jet from the blowhole that opens into a crown of spray.
        p.stroke([(2.6, 2.7), (2.5, 1.7), (2.55, 0.7)], 0.58, 0.62)
        for side in (-1, 1):
            p.stroke([(2.55, 0.9), (2.55 + side * 0.5, 0.3), (2.55 + side * 1.2, 0.25), (2.55 + side * 1.65, 0.75)],
                     0.6, 0.16)
            p.stroke([(2.55, 1.1), (2.55 + side * 0.55, 0.75), (2.55 + side * 1.0, 0.95)], 0.36, 0.12)
        p.oval(2.55, 0.5, 0.5, 0.35)

    def fin(p):
        p.blob([(3.4, 5.1), (4.4, 5.3), (4.9, 6.3), (4.6, 6.6), (3.7, 6.0)])

    def water(p):
        p.sea(7.0, 11, amplitude=0.08)

    return [("w", spout, {"round": 0.2, "colour": (236, 244, 250)}), ("k", body, {"round": 0.45}),
            ("w", belly, {"within": body, "ramp": 0.3}), ("k", fin, {"round": 0.15}),
            ("u", water, {"water": True, "ramp": 0.3, "light": 0.0, "outline": False})]


def whale_details(p):
    # The eye, the mouth's line, the grooves along the belly, barnacles, drops of the spout.
    p.oval(1.5, 4.75, 0.14, 0.14)
    p.oval(1.53, 4.71, 0.05, 0.05, fill=(250, 250, 250, 255))
    p.stroke([(0.45, 5.55), (1.4, 5.5), (2.4, 5.75)], 0.05, 0.03)
    for k in range(5):
        y = 6.15 + k * 0.22
        p.stroke([(2.4 + k * 0.25, y), (5.8 - k * 0.4, y + 0.05)], 0.03, 0.02, fill=(176, 180, 188, 255))
    for x, y in ((3.9, 3.3), (4.3, 3.15), (6.2, 3.7)):
        p.oval(x, y, 0.08, 0.06, fill=(200, 200, 206, 255))
    for x, y in ((1.6, 0.5), (3.5, 0.5), (2.45, 1.7), (2.35, 1.05), (2.75, 0.65)):
        p.oval(x, y, 0.07, 0.11, fill=(176, 208, 234, 255))


def seal_parts():
    def rock(p):
        p.blob([(0.6, 9.3), (0.8, 8.2), (2.2, 7.75), (5.5, 7.9), (8.8, 7.7), (10.4, 8.3), (10.5, 9.4), (5.5, 9.8)])

    def body(p):
        # The head raised to the ball, the neck and the body lying along the rock, the tail flippers up.
        p.blob([(1.85, 2.05), (2.55, 1.8), (3.35, 2.15), (3.75, 3.2), (4.2, 4.5), (5.3, 5.5), (6.9, 6.1),
                (8.3, 6.0), (9.2, 5.3), (10.1, 4.9), (10.75, 5.05), (10.2, 5.9), (9.6, 6.8), (8.2, 7.7),
                (5.0, 7.95), (2.6, 7.9), (1.7, 7.2), (1.9, 5.8), (2.5, 4.6), (2.2, 3.1)])

    def chest(p):
        p.blob([(2.0, 6.2), (2.5, 5.3), (3.2, 5.2), (3.8, 6.0), (4.1, 7.3), (3.3, 7.95), (2.3, 7.7), (1.9, 7.0)])

    def flipper(p):
        p.blob([(3.9, 6.2), (4.9, 6.4), (5.6, 7.6), (5.2, 7.9), (4.2, 7.3)])

    def ball(p):
        p.oval(2.0, 1.0, 0.95, 0.93)

    def water(p):
        p.sea(8.95, 11)

    return [("b", rock, {"round": 0.4}), ("k", body, {"round": 0.45}), ("w", chest, {"within": body, "ramp": 0.3}),
            ("k", flipper, {"round": 0.15}), ("r", ball, {"round": 0.4}),
            ("u", water, {"water": True, "ramp": 0.3, "light": 0.0, "outline": False})]


def seal_details(p):
    # The eye, nose and whiskers, the ball's stripes, spots on the coat, cracks in the rock.
    p.oval(3.0, 2.5, 0.13, 0.13)
    p.oval(3.03, 2.46, 0.045, 0.045, fill=(250, 250, 250, 255))
    p.oval(2.35, 1.9, 0.14, 0.11)
    for dy in (-0.12, 0.05, 0.22):
        p.stroke([(2.55, 2.2), (3.2, 2.05 + dy)], 0.025)
    white = (250, 250, 246, 255)
    p.stroke(bowed((1.2, 0.4), (2.95, 1.5), 0.15), 0.16, fill=white)
    p.stroke(bowed((1.15, 1.2), (2.45, 1.85), 0.1), 0.12, fill=(240, 196, 60, 255))
    for x, y in ((6.2, 6.3), (7.4, 6.5), (8.5, 6.3), (5.3, 6.0), (7.0, 7.0)):
        p.oval(x, y, 0.1, 0.07, fill=shade(PALETTE[8], 0.75) + (255,))
    crack = shade(PALETTE[2], 0.55) + (255,)
    p.stroke([(1.8, 8.3), (2.3, 8.5), (2.5, 8.85)], 0.04, fill=crack)
    p.stroke([(8.9, 8.0), (8.6, 8.4), (8.85, 8.85)], 0.04, fill=crack)


SUBJECTS = [
    Subject("swan", 11, 10, swan_parts(), swan_details, horizon=8.95, sun=(0.78, 0.16)),
    Subject("kite", 9, 12, kite_parts(), kite_details, sun=(0.86, 0.07), hills=True),
    Subject("buoy", 11, 10, buoy_parts(), buoy_details, horizon=8.95, sun=(0.18, 0.14)),
    Subject("island", 10, 9, island_parts(), island_details, horizon=8.0, sun=(0.86, 0.3)),
    Subject("whale", 11, 9, whale_parts(), whale_details, horizon=7.0, sun=(0.6, 0.12)),
    Subject("seal", 11, 10, seal_parts(), seal_details, horizon=8.95, sun=(0.72, 0.15)),
]

SKETCHES = [
    ("swan", """
...w.......
.oow.......
...w.......
..w........
..w......ww
..w...wwww.
..wwwwwwww.
.wwwwwwww..
.wwwwwww...
uuuuuuuuuuu
"""),
    ("kite", """
....b....
..rrbyy..
.rrrbyyy.
rrrrbyyyy
yyyybgggg
.yyybggg.
..yybgg..
...ybg...
....b....
...rbr...
.........
....rbr..
"""),
    ("buoy", """
.....y.....
...kkkkk...
...kkykk...
...kyyyk...
...kyyyk...
..kkkkkkk..
.rrrrrrrrr.
.wwwwwwwww.
.rrrrrrrrr.
uuuuuuuuuuu
"""),
    ("island", """
..ggggg...
.ggggggg..
.g.gb..g..
....b.....
....b.....
....b.....
..yyyyyy..
.yyyyyyry.
uuuuuuuuuu
"""),
    ("whale", """
..w.....k.k
..w......kk
..kk.....k.
.kkkkkk.kk.
kkkkkkkkkk.
kkkkkkkkk..
.kwwwwwk...
uuuuuuuuuuu
uuuuuuuuuuu
"""),
    ("seal", """
.rr........
.rr........
..k........
..kk.......
..kk.......
..wkk....k.
..wwkkkkkk.
..wwkkkkk..
.bbbbbbbbbb
uuuuuuuuuuu
"""),
]


def sketch_rows(text):
    return text.strip("\n").split("\n")


@functools.lru_cache(maxsize=None)
def painting_of(name):
    """The painting of one picture level, checked against its expected grid."""
    subject = next(s for s in SUBJECTS if s.name == name)
    painting = Painting(subject)
    if painting.rows != sketch_of(name):
        raise SystemExit("%s: the painting does not read back as its sketch:\n%s" % (name, "\n".join(painting.rows)))
    return painting


def is_picture_level(name):
    return name in dict(SKETCHES)


def paintings():
    """(name, painting, the grid read from it) of every picture level, in play order."""
    return [(subject.name, painting_of(subject.name), painting_of(subject.name).rows) for subject in SUBJECTS]


# The row each seaside picture's horizon lies on; the others have no sea.
def horizon_row(name):
    subject = next(s for s in SUBJECTS if s.name == name)
    return None if subject.horizon is None else int(round(subject.horizon))


# Scene pieces of each picture: whether the sea shimmers (only where there is one), and whether a gull
# crosses the sky (a picture without sea has birds of its own: a flock of three).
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
    return horizon_row(name) is not None


def flock(name):
    return "flock" if not has_sea(name) else ""


def shimmer(name, rows, phase):
    """Glints on the sea, clear elsewhere: a quarter of the grid's size, stretched over it."""
    cols, height = len(rows[0]), len(rows)
    width, total = (cols * CELL + (cols // 5) * GAP) // 4, (height * CELL + (height // 5) * GAP) // 4
    image = Image.new("RGBA", (width, total), (0, 0, 0, 0))
    pixels = image.load()
    y0 = horizon_row(name) * CELL // 4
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
        # Wings up, then down below the body: a flat stroke would read as a smudge, not a bird.
        lift = (6 if (frame + bird) % 2 == 0 else -3) * scale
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
