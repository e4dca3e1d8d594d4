"""Prints how far a screenshot of a spinner lies from one frame of an APNG.

Usage: frame_difference.py SHOT.png SPINNER.apng FRAME
Both are laid over white. Prints one JSON object: "mean", the mean absolute
difference of the colour channels (0 to 255), and "far", the share of pixels
with a channel more than 64 apart.
"""
import json
import sys

from PIL import Image


def over_white(image):
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, image.convert("RGBA")).convert("RGB")


def main():
    shot = over_white(Image.open(sys.argv[1]))
    with Image.open(sys.argv[2]) as animation:
        animation.seek(int(sys.argv[3]))
        frame = over_white(animation)
    if shot.size != frame.size:
        print(json.dumps({"error": f"sizes {shot.size} and {frame.size}"}))
        return 1
    total = 0
    far = 0
    for p, q in zip(shot.getdata(), frame.getdata()):
        apart = [abs(a - b) for a, b in zip(p, q)]
        total += sum(apart)
        far += max(apart) > 64
    pixels = shot.size[0] * shot.size[1]
    print(json.dumps({"mean": total / (3 * pixels), "far": far / pixels}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
