"""Exits 0 when two GIF files show the same frames, as Pillow decodes them.

Frames are compared as composed RGBA pictures with their delays; pixels that
are fully transparent count as equal whatever colour they hold, since two
files of one design may use different transparent key colours.
"""
import sys

from PIL import Image, ImageSequence


def frames(path):
    shown = []
    with Image.open(path) as image:
        for frame in ImageSequence.Iterator(image):
            rgba = frame.convert("RGBA")
            pixels = [p if p[3] else (0, 0, 0, 0) for p in rgba.getdata()]
            shown.append((rgba.size, frame.info.get("duration"), pixels))
    return shown


def main():
    first, second = frames(sys.argv[1]), frames(sys.argv[2])
    if len(first) != len(second):
        print(f"{len(first)} frames against {len(second)}")
        return 1
    for index, (a, b) in enumerate(zip(first, second)):
        if a[:2] != b[:2]:
            print(f"frame {index}: size and delay {a[:2]} against {b[:2]}")
            return 1
        if a[2] != b[2]:
            differing = sum(1 for p, q in zip(a[2], b[2]) if p != q)
            print(f"frame {index}: {differing} pixels differ")
            return 1
    print(f"{len(first)} frames equal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
