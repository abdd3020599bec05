"""The virtual screen of Xvfb as a PNG.

Xvfb started with `-fbdir DIR` keeps its screen in DIR/Xvfb_screen0 as an XWD image: a
header of big-endian 32-bit fields, the window name, a colour map, then the pixels. Only
the true-colour layouts Xvfb writes at depth 24 (32 bits a pixel) are read.
"""

import struct
import zlib

_FIELDS = (
    "header_size file_version pixmap_format pixmap_depth width height xoffset byte_order "
    "bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel bytes_per_line visual_class "
    "red_mask green_mask blue_mask bits_per_rgb colormap_entries ncolors"
).split()


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def read_rgb(path):
    """(width, height, rows of RGB bytes) of an XWD file."""
    with open(path, "rb") as f:
        data = f.read()
    header = dict(zip(_FIELDS, struct.unpack(">20I", data[:80])))
    if header["bits_per_pixel"] != 32 or header["pixmap_format"] != 2:
        raise ValueError("only 32-bit ZPixmap screens are read")
    start = header["header_size"] + header["ncolors"] * 12
    width, height, stride = header["width"], header["height"], header["bytes_per_line"]
    order = "<" if header["byte_order"] == 0 else ">"
    masks = [header["red_mask"], header["green_mask"], header["blue_mask"]]
    shifts = [_shift(m) for m in masks]
    rows = []
    for y in range(height):
        line = data[start + y * stride : start + y * stride + width * 4]
        pixels = struct.unpack(order + "%dI" % width, line)
        row = bytearray(width * 3)
        for x, p in enumerate(pixels):
            row[3 * x] = (p & masks[0]) >> shifts[0]
            row[3 * x + 1] = (p & masks[1]) >> shifts[1]
            row[3 * x + 2] = (p & masks[2]) >> shifts[2]
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        block = kind + body
        return struct.pack(">I", len(body)) + block + struct.pack(">I", zlib.crc32(block))

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def xwd_to_png(xwd_path, png_path):
    width, height, rows = read_rgb(xwd_path)
    write_png(png_path, width, height, rows)
    return rows
