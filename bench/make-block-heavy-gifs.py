#!/usr/bin/env python3
"""Writes the GIF files that time reading and saving against many small blocks.

    bench/make-block-heavy-gifs.py FOLDER [COUNT]

FOLDER/tiny-frames.gif     COUNT 1 x 1 frames (default 10,000), each behind a
                           graphic control block
FOLDER/comments.gif        one 1 x 1 image, then 10 x COUNT empty comment blocks
FOLDER/graphic-controls.gif  10 x COUNT graphic control blocks, then one plain-text block
"""
import pathlib
import sys

from tiny_gif_parts import EMPTY_COMMENT, GRAPHIC_CONTROL, HEADER, IMAGE, TRAILER

PLAIN_TEXT = b"\x21\x01\x0c" + bytes(12) + b"\x00"


def main():
    folder = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000
    folder.mkdir(parents=True, exist_ok=True)
    files = {
        "tiny-frames.gif": HEADER + (GRAPHIC_CONTROL + IMAGE) * count + TRAILER,
        "comments.gif": HEADER + IMAGE + EMPTY_COMMENT * (10 * count) + TRAILER,
        "graphic-controls.gif": HEADER + GRAPHIC_CONTROL * (10 * count) + PLAIN_TEXT + TRAILER,
    }
    for name, data in files.items():
        (folder / name).write_bytes(data)
        print(f"{folder / name}: {len(data):,} bytes")


if __name__ == "__main__":
    main()
