#!/usr/bin/env python3
"""Draws Quillon's pictures into the folder of this script.

busy.gif      36 x 36, a ring of six dots with a dark dot running round it: six frames of 20 ms,
              repeated 1000 times
idle.gif      36 x 36, the same ring at rest
check.png     16 x 16, a green check mark
cross.png     16 x 16, a red cross
walk.png      16 x 16, a green walking figure
double-check.png  16 x 16, a double green check mark

Standard library only: the GIF (LZW) and PNG (zlib) encoders are below. Run it after changing a
picture and commit the files it writes; the build does not run it.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------------------
# Drawing: shapes are functions telling whether a point lies inside; each pixel is covered by
# SAMPLES x SAMPLES points, which gives smooth edges.

SAMPLES = 4


class Canvas:
    """An RGBA picture with colours from 0 to 1, transparent at first."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, inside, colour):
        """Paints colour (r, g, b from 0 to 255) over every part of a pixel that inside() holds."""
        source = tuple(channel / 255 for channel in colour)
        for y in range(self.height):
            for x in range(self.width):
                covered = sum(
                    inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                    for i in range(SAMPLES)
                    for j in range(SAMPLES)
                )
                if covered:
                    self.pixels[y][x] = over(source, covered / SAMPLES**2, self.pixels[y][x])


def over(source, alpha, below):
    """The colour source with opacity alpha laid over the RGBA colour below."""
    below_alpha = below[3] * (1 - alpha)
    total = alpha + below_alpha
    rgb = tuple((s * alpha + b * below_alpha) / total for s, b in zip(source, below[:3]))
    return rgb + (total,)


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def stroke(points, width):
    """A line through the points, width wide, with round ends and joints."""
    pairs = list(zip(points, points[1:]))
    return lambda x, y: any(
        segment_distance(x, y, ax, ay, bx, by) <= width / 2 for (ax, ay), (bx, by) in pairs
    )


def outlined(canvas, shapes, fill, outline):
    """Draws shapes(width) with a darker rim, so that they stand out on any background; the rims
    of all parts come first, so that no rim crosses a part."""
    canvas.fill(shapes(1.2), outline)
    canvas.fill(shapes(0), fill)


def strokes(lines, width):
    """A function giving the lines as strokes width wide, widened by its argument."""
    return lambda extra: lambda x, y: any(stroke(line, width + extra)(x, y) for line in lines)


# ---------------------------------------------------------------------------------------------
# PNG: 8-bit RGBA, unfiltered rows, zlib-compressed.


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def encode_png(canvas):
    rows = b""
    for row in canvas.pixels:
        rows += b"\0"  # filter type: none
        for r, g, b, a in row:
            rows += bytes(round(channel * 255) for channel in (r, g, b, a))
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(rows, 9))
        + png_chunk(b"IEND", b"")
    )


# ---------------------------------------------------------------------------------------------
# GIF: one global colour table whose entry 0 is transparent; edges are blended against the
# window's colour, since a GIF pixel is either opaque or transparent.

WINDOW_COLOUR = (239, 239, 239)


def flatten(canvas):
    """The canvas as rows of opaque 8-bit colours, None where it is transparent."""
    flat = []
    for row in canvas.pixels:
        out = []
        for r, g, b, a in row:
            if a < 1 / 32:
                out.append(None)
            else:
                out.append(tuple(
                    round(channel * 255 * a + window * (1 - a))
                    for channel, window in zip((r, g, b), WINDOW_COLOUR)
                ))
        flat.append(out)
    return flat


def lzw_compress(indices, min_code_size):
    """The GIF variant of LZW: variable code sizes up to 12 bits, packed from the lowest bit."""
    clear = 1 << min_code_size
    end = clear + 1
    output = bytearray()
    bit_buffer = 0
    bit_count = 0

    def write(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            output.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(index,): index for index in range(clear)}, end + 1, min_code_size + 1

    table, next_code, code_size = fresh_table()
    write(clear, code_size)
    current = (indices[0],)
    for index in indices[1:]:
        extended = current + (index,)
        if extended in table:
            current = extended
            continue
        write(table[current], code_size)
        if next_code < 4096:
            table[extended] = next_code
            next_code += 1
            # The decoder adds each entry one code later, so it widens its codes one code later.
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            write(clear, code_size)
            table, next_code, code_size = fresh_table()
        current = (index,)
    write(table[current], code_size)
    write(end, code_size)
    if bit_count:
        output.append(bit_buffer & 0xFF)
    return bytes(output)


def sub_blocks(data):
    return b"".join(
        bytes([len(data[start:start + 255])]) + data[start:start + 255]
        for start in range(0, len(data), 255)
    ) + b"\0"


def encode_gif(frames, delay_hundredths=0, loop_count=None):
    """frames: canvases of one size. loop_count: the stored repeat count of an animation."""
    width, height = frames[0].width, frames[0].height
    flat_frames = [flatten(frame) for frame in frames]
    colours = sorted({colour for flat in flat_frames for row in flat for colour in row if colour})
    assert len(colours) < 256, "too many colours for one table"
    palette = {colour: number + 1 for number, colour in enumerate(colours)}
    table_bits = max(1, math.ceil(math.log2(len(colours) + 1)))
    table = [(0, 0, 0)] + colours + [(0, 0, 0)] * ((1 << table_bits) - len(colours) - 1)

    gif = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF0 | (table_bits - 1), 0, 0)
    gif += b"".join(bytes(colour) for colour in table)
    if loop_count is not None:
        gif += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loop_count) + b"\0"
    min_code_size = max(2, table_bits)
    for flat in flat_frames:
        # Graphic control: clear to the background after the frame, entry 0 is transparent.
        gif += b"\x21\xf9\x04" + struct.pack("<BHB", (2 << 2) | 1, delay_hundredths, 0) + b"\0"
        gif += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        indices = [palette[colour] if colour else 0 for row in flat for colour in row]
        gif += bytes([min_code_size]) + sub_blocks(lzw_compress(indices, min_code_size))
    return gif + b"\x3b"


# ---------------------------------------------------------------------------------------------
# The pictures.

DOTS = 6
# The dot that runs round, then the trail behind it, fading.
TRAIL = [(21, 76, 170), (74, 121, 200), (120, 158, 218), (156, 184, 228), (178, 199, 232),
         (190, 207, 234)]
RESTING_DOT = (96, 134, 196)


def ring(colours):
    """The figure: six dots round the centre of a 36 x 36 picture, dot i in colours[i]."""
    canvas = Canvas(36, 36)
    for number, colour in enumerate(colours):
        angle = 2 * math.pi * number / DOTS - math.pi / 2
        centre_x = 18 + 11.5 * math.cos(angle)
        centre_y = 18 + 11.5 * math.sin(angle)
        canvas.fill(disc(centre_x, centre_y, 4.6), colour)
    return canvas


def busy_frames():
    # In frame k the dark dot is dot k (clockwise from the top), the trail runs behind it.
    return [ring([TRAIL[(k - number) % DOTS] for number in range(DOTS)]) for k in range(DOTS)]


GREEN = (46, 160, 46)
DARK_GREEN = (20, 96, 20)
RED = (214, 40, 40)
DARK_RED = (128, 16, 16)

CHECK = [(3.2, 8.6), (6.4, 11.8), (12.8, 4.2)]


def check_mark():
    canvas = Canvas(16, 16)
    outlined(canvas, strokes([CHECK], 2.4), GREEN, DARK_GREEN)
    return canvas


def double_check_mark():
    """Two smaller check marks, the second in front of the first."""
    canvas = Canvas(16, 16)
    for dx, dy in ((-0.6, 0.0), (3.6, 3.0)):
        points = [(x * 0.8 + dx, y * 0.8 + dy) for x, y in CHECK]
        outlined(canvas, strokes([points], 2.0), GREEN, DARK_GREEN)
    return canvas


def cross():
    canvas = Canvas(16, 16)
    outlined(canvas, strokes([[(4, 4), (12, 12)], [(12, 4), (4, 12)]], 2.6), RED, DARK_RED)
    return canvas


def walking_figure():
    canvas = Canvas(16, 16)
    limbs = [
        [(9.0, 5.0), (7.8, 9.4)],  # body, leaning into the step
        [(8.8, 5.8), (7.2, 7.6), (5.8, 9.4)],  # arm swinging back
        [(8.8, 5.8), (10.6, 7.6), (12.4, 7.4)],  # arm swinging forward
        [(7.8, 9.4), (6.0, 11.8), (3.6, 13.6)],  # leg behind
        [(7.8, 9.4), (10.0, 11.6), (10.6, 14.6)],  # leg in front, bent at the knee
    ]
    limb_strokes = strokes(limbs, 1.5)
    head = lambda extra: disc(9.7, 2.6, 1.9 + extra / 2)
    outlined(canvas, lambda extra: lambda x, y: limb_strokes(extra)(x, y) or head(extra)(x, y),
             GREEN, DARK_GREEN)
    return canvas


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as file:
        file.write(data)


def main():
    write("busy.gif", encode_gif(busy_frames(), delay_hundredths=2, loop_count=1000))
    write("idle.gif", encode_gif([ring([RESTING_DOT] * DOTS)]))
    write("check.png", encode_png(check_mark()))
    write("cross.png", encode_png(cross()))
    write("walk.png", encode_png(walking_figure()))
    write("double-check.png", encode_png(double_check_mark()))


if __name__ == "__main__":
    main()
