#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into tests/fuzz/corpus/: the data
files the program ships with, and boundary files exactly at each limit of
a reader and one past it. Run from the repository's top folder with the
build's data folder: tests/fuzz/seeds.py build/data"""
import os
import struct
import sys
import zlib

data = sys.argv[1]
top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, content):
    folder = os.path.join(top, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(content, str):
        content = content.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def shipped(name):
    with open(os.path.join(data, name), "rb") as f:
        return f.read()


def picture_file(length, body):
    return bytes([0xFD]) + struct.pack("<HHH", 0xA000, 0, length) + body


def block(width, height, fill=0x55):
    rows = 4 * ((width + 7) // 8)
    return struct.pack("<HH", width, height) + bytes([fill]) * (rows * height)


def shape(width, height, ox=0, oy=0, codes=0x1B):
    return struct.pack("<hhhh", width, height, ox, oy) + bytes([codes]) * 256


# Colour map: the shipped map, and components and keys at their limits.
put("colour_map", "default", shipped("Default.MAP"))
put("colour_map", "components_at_63_and_64", "1=63,63,63\n2=64,64,64\n3=0,0,0\n4=-1,0,0\n")
put("colour_map", "generated", "BRIGHT=63,0,0\n3=-1,-1,-1\n0=-1,-1,-1\n5=-1,-1,-1\n15=-1,-1,-1\n")
put("colour_map", "keys_16_and_17", "16=1,2,3\n17=1,2,3\n-1=4,5,6\nbright =7,8,9\n")
put("colour_map", "halves_and_huge", "1=62.5,63.5,0.5\n2=999999,1000000,1000001\n3=1.5000001,,\n")
put("colour_map", "dos_lines", "1=10,20,30\r\n\r\n;comment\r\n")

# Pointer shape: the shipped arrow, and each limit exactly and one past it.
put("pointer_shape", "cursor", shipped("Cursor.Cur"))
put("pointer_shape", "exactly_264", shape(16, 16))
put("pointer_shape", "263_bytes", shape(16, 16)[:263])
put("pointer_shape", "265_bytes", shape(16, 16) + b"x")
put("pointer_shape", "height_32", shape(8, 32))
put("pointer_shape", "height_33", shape(8, 33))
put("pointer_shape", "width_33", shape(33, 8))
put("pointer_shape", "width_34", shape(34, 8))
# 4 + (h + 1) * 4 * ceil((w + 1) / 8) against the 630-byte buffer.
put("pointer_shape", "save_buffer_624_fits", shape(32, 30))
put("pointer_shape", "save_buffer_644_does_not", shape(32, 31))
put("pointer_shape", "offsets_at_the_edge", shape(16, 16, 311, 231))
put("pointer_shape", "offsets_past_the_edge", shape(16, 16, 312, 232))
put("pointer_shape", "negative_offset", shape(16, 16, -1, 0))
put("pointer_shape", "zero_size", shape(0, 0))


# Picture: x, y, w, h as four 16-bit words, then the file.
def placed(x, y, w, h, file):
    return struct.pack("<hhhh", x, y, w, h) + file


about = shipped("Aboutu.bsv")
put("picture", "about_on_its_button", placed(500, 300, 75, 50, about))
put("picture", "about_at_the_corner", placed(600, 450, 75, 50, about))
put("picture", "about_off_the_left", placed(-40, -20, 75, 50, about))
put("picture", "check_marks", placed(10, 10, 255, 1, shipped("check.bsv")))
# The 75 x 50 button's buffer is 2120 bytes: a length exactly that and one past.
put("picture", "length_at_the_buffer", placed(0, 0, 75, 50, picture_file(2120, block(76, 51) + b"\0" * 76)))
put("picture", "length_past_the_buffer", placed(0, 0, 75, 50, picture_file(2121, block(76, 51) + b"\0" * 77)))
put("picture", "shorter_than_its_length", placed(0, 0, 75, 50, picture_file(2044, block(76, 51)[:2000])))
put("picture", "header_only", placed(0, 0, 75, 50, picture_file(0, b"")))
put("picture", "six_bytes", placed(0, 0, 75, 50, picture_file(0, b"")[:6]))
# The reader's limit: the header and 65535 bytes, and one byte past it.
big = block(640, 102)  # 4 + 102 * 320 = 32644 bytes
put("picture", "file_at_the_limit", placed(0, 0, 639, 479, picture_file(65535, big + b"\x11" * (65535 - len(big)))))
put("picture", "file_past_the_limit", placed(0, 0, 639, 479, picture_file(65535, big + b"\x11" * (65536 - len(big)))))
put("picture", "block_wider_than_the_screen", placed(0, 0, 1000, 10, picture_file(4 + 11 * 4 * 126, block(1001, 11))))

# Script: every command, and the limits of numbers.
put("script", "every_command",
    "# a comment\nmove 10 20\nclick 700 -5\ndown right\nup left\nkey PageUp\nkey F12\nkey #\nwheel 100 400 -3\nwheel 0 0 32767\n"
    'type "a\\"b\\\\\xe9"\nwait 250\nshot out/first screen.png\nstate end.json\nquit\n')
put("script", "widget_steps",
    'click-widget 102\ntype-into 500 "A\\"d"\ntype-into 1 ""\nwheel-widget 601 -32767\ndrag-widget 32767 -32768 32767\n')
put("script", "widget_id_past_the_limits", "click-widget 0\n")
put("script", "coordinates_at_the_limits", "move 32767 -32768\nmove -32768 32767\n")
put("script", "coordinates_past_the_limits", "move 32768 0\n")
put("script", "wait_at_the_limit", "wait 86400000\nwait 0\n")
put("script", "wait_past_the_limit", "wait 86400001\n")
put("script", "dos_lines_and_blanks", "\tclick 1 1 \r\n\r\n  # x\r\ntype \"\"\r\n")
put("script", "typed_bytes", 'type "' + "".join(chr(c) for c in range(1, 256) if chr(c) not in '"\\\n') + '"\n')
put("script", "unclosed_text", 'type "abc\n')

# PNG: the screenshot writer's kind, and sides at the 4096 limit and past it.
def chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def png(width, height, depth, colour, rows, palette=None):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", palette)
    return out + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


grey16 = bytes(range(0, 48))
put("png", "palette_4_bit", png(4, 2, 4, 3, b"\0\x01\x23\0\x45\x67", grey16))
put("png", "rgb_8_bit", png(2, 2, 8, 2, b"\0" + b"\xff\0\0\0\xff\0" + b"\0" + b"\0\0\xff\xff\xff\xff"))
put("png", "grey_alpha_16_bit", png(1, 1, 16, 4, b"\0\x12\x34\x56\x78"))
put("png", "side_at_the_limit", png(4096, 1, 1, 0, b"\0" + b"\xff" * 512))
put("png", "side_past_the_limit", png(4097, 1, 1, 0, b"\0" + b"\xff" * 513))
put("png", "height_at_the_limit", png(1, 4096, 1, 0, b"\0\x80" * 4096))
put("png", "cut_short", png(4, 2, 4, 3, b"\0\x01\x23\0\x45\x67", grey16)[:60])

# Text art: the shipped sources, and pictures and pointers at their limits.
src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
for name in ("Cursor.art", "check.art", "Aboutu.art"):
    with open(os.path.join(src, name), "rb") as f:
        put("art", name.replace(".art", ""), f.read())


def art_picture(width, height):
    return "legend # 1\nlegend . 2\npicture\n" + "\n".join(("#." * width)[:width] for _ in range(height)) + "\n"


def art_pointer(width, height, ox=0, oy=0):
    return "legend # 0\nlegend . 2\npointer %d %d\n" % (ox, oy) + "\n".join("#" * width for _ in range(height)) + "\n"


put("art", "picture_640_wide", art_picture(640, 2))
put("art", "picture_641_wide", art_picture(641, 2))
put("art", "picture_480_tall", art_picture(1, 480))
put("art", "picture_481_tall", art_picture(1, 481))
put("art", "pointer_32_by_15", art_pointer(32, 15))
put("art", "pointer_33_wide", art_pointer(33, 4))
put("art", "pointer_31_by_31", art_pointer(31, 31))
put("art", "two_pictures_of_21", art_picture(21, 21) + "\npicture\n" + "\n".join(["#" * 21] * 21) + "\n")
put("art", "two_pictures_of_22", art_picture(22, 21) + "\npicture\n" + "\n".join(["#" * 22] * 21) + "\n")

# Converter views: a first byte chooses the picture file (even) or the
# pointer shape file (odd).
put("converter_view", "check", b"\0" + shipped("check.bsv"))
put("converter_view", "about", b"\0" + shipped("Aboutd.bsv"))
put("converter_view", "cursor", b"\1" + shipped("Cursor.Cur"))
put("converter_view", "slot_at_256", b"\0" + picture_file(512, block(21, 21) + b"\0" * 0 + b"\0" * (256 - len(block(21, 21))) + block(20, 20) + b"\0" * (256 - len(block(20, 20)))))
put("converter_view", "pointer_1_wide", b"\1" + shape(1, 8))
put("converter_view", "pointer_2_wide", b"\1" + shape(2, 8))
