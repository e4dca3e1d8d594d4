#!/usr/bin/env python3
"""Writes GIF files of one 1 x 1 frame with one long run of extension blocks,
in front of the frame or behind it, that time and weigh reading such runs.

    bench/make-block-run-gifs.py FOLDER [BLOCKS]

BLOCKS (default 5,000,000) blocks make each run:

FOLDER/letters-before.gif      one-letter comments, then the frame
FOLDER/letters-after.gif       the frame, then one-letter comments (the image comment)
FOLDER/empty-before.gif        empty comments, then the frame
FOLDER/empty-after.gif         the frame, then empty comments
FOLDER/sub-blocks-before.gif   one comment of 2 x BLOCKS one-byte sub-blocks, then the frame
FOLDER/sub-blocks-after.gif    the frame, then that comment
FOLDER/controls-before.gif     graphic controls, then the frame
FOLDER/applications-before.gif application blocks of two one-byte sub-blocks, then the frame
FOLDER/plain-texts-before.gif  a graphic control and a plain-text block, BLOCKS / 2 times, then the frame
"""
import pathlib
import sys

from tiny_gif_parts import EMPTY_COMMENT, GRAPHIC_CONTROL, HEADER, IMAGE, TRAILER

LETTER_COMMENT = b"\x21\xfe\x01a\x00"
APPLICATION = b"\x21\xff\x0bSPINNAROO01\x01a\x01b\x00"
PLAIN_TEXT = b"\x21\x01\x0c" + bytes(12) + b"\x01a\x00"


def main():
    folder = pathlib.Path(sys.argv[1])
    blocks = int(sys.argv[2]) if len(sys.argv) > 2 else 5_000_000
    folder.mkdir(parents=True, exist_ok=True)
    long_comment = b"\x21\xfe" + b"\x01a" * (2 * blocks) + b"\x00"
    files = {
        "letters-before.gif": HEADER + LETTER_COMMENT * blocks + IMAGE + TRAILER,
        "letters-after.gif": HEADER + IMAGE + LETTER_COMMENT * blocks + TRAILER,
        "empty-before.gif": HEADER + EMPTY_COMMENT * blocks + IMAGE + TRAILER,
        "empty-after.gif": HEADER + IMAGE + EMPTY_COMMENT * blocks + TRAILER,
        "sub-blocks-before.gif": HEADER + long_comment + IMAGE + TRAILER,
        "sub-blocks-after.gif": HEADER + IMAGE + long_comment + TRAILER,
        "controls-before.gif": HEADER + GRAPHIC_CONTROL * blocks + IMAGE + TRAILER,
        "applications-before.gif": HEADER + APPLICATION * blocks + IMAGE + TRAILER,
        "plain-texts-before.gif": HEADER + (GRAPHIC_CONTROL + PLAIN_TEXT) * (blocks // 2) + IMAGE + TRAILER,
    }
    for name, data in files.items():
        (folder / name).write_bytes(data)
        print(f"{folder / name}: {len(data):,} bytes")


if __name__ == "__main__":
    main()
