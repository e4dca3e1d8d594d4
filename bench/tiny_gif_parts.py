"""The pieces the bench's made-up GIF files are put together from: a 1 x 1
screen with a two-colour table, a 1 x 1 image, and a few extension blocks."""
import struct

HEADER = b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff"
# A 1 x 1 image: descriptor, minimum code size 2, codes clear, 0, end.
IMAGE = b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00"
GRAPHIC_CONTROL = b"\x21\xf9\x04\x00\x01\x00\x00\x00"
EMPTY_COMMENT = b"\x21\xfe\x00"
TRAILER = b"\x3b"
