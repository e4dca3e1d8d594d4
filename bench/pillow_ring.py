#!/usr/bin/python3
"""The Pillow peer of `spinnaroo-cli make --size 512 --pattern ring`: what a
user scripting the same spinner would write. Per frame a 512 x 512 RGB image
with twelve 30-degree arcs of width 64 in a grey ramp, reduced with
Image.ADAPTIVE, saved as a looping GIF at 70 ms a frame, disposal 2.
Usage: bench/pillow_ring.py OUTPUT.gif"""
import sys

from PIL import Image, ImageDraw

SIZE = 512
ARCS = 12
STEP = 360 // ARCS

frames = []
for frame in range(ARCS):
    image = Image.new("RGB", (SIZE, SIZE), "white")
    draw = ImageDraw.Draw(image)
    for arc in range(ARCS):
        grey = 255 * arc // (ARCS - 1)
        start = frame * STEP + arc * STEP
        draw.arc((0, 0, SIZE - 1, SIZE - 1), start, start + STEP, fill=(grey, grey, grey), width=64)
    frames.append(image.convert("P", palette=Image.ADAPTIVE))

frames[0].save(sys.argv[1], save_all=True, append_images=frames[1:], duration=70, loop=0, disposal=2)
