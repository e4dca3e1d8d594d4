#!/usr/bin/python3
"""Spinners cut short at every 97th byte, and with a byte flipped, read by
spinnaroo-cli frames and info and by Pillow: every frame Pillow decodes whole
must be written by frames with the same pixels and be undamaged in info's
JSON; frames and info must still succeed, say that the file is damaged and
warn of it, and frames must keep the frame that was cut.

Usage: cut_spinners_against_pillow.py SPINNAROO-CLI
"""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

SPINNERS = [
    ["--size", "40", "--pattern", "dots", "--key", "#ff00ff"],
    ["--size", "33", "--pattern", "ring", "--smooth", "--fore", "navy", "--opaque", "--deg", "45"],
]
STEP = 97


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True, text=True)


def pillow_frames(path):
    """The frames Pillow decodes in full, as RGBA, up to the first it cannot."""
    frames = []
    try:
        with Image.open(path) as image:
            while True:
                image.load()
                frames.append(image.convert("RGBA"))
                image.seek(image.tell() + 1)
    except Exception:  # Pillow's end of frames or refusal of a damaged one
        pass
    return frames


def same_pixels(ours, theirs):
    """Transparent where the other is, the same colour where opaque."""
    if ours.size != theirs.size:
        return "size %s, Pillow %s" % (ours.size, theirs.size)
    for index, (a, b) in enumerate(zip(ours.getdata(), theirs.getdata())):
        if a[3] != b[3] or (a[3] and a[:3] != b[:3]):
            return "pixel %d is %s, Pillow %s" % (index, a, b)
    return ""


def check_damaged(cli, folder, path, what):
    """What is wrong with reading the damaged file at `path`, or []."""
    faults = []
    info = run(cli, "info", path)
    if info.returncode != 0:
        return ["%s: info exits %d: %s" % (what, info.returncode, info.stderr)]
    described = json.loads(info.stdout)
    if not described["corrupted"] or "warning:" not in info.stderr:
        faults.append("%s: info does not say it is damaged" % what)
    out = os.path.join(folder, "out")
    subprocess.run(["rm", "-rf", out], check=True)
    frames = run(cli, "frames", path, out, "-q")
    if not described["frames"]:
        if frames.returncode != 1 or "no frame to write" not in frames.stderr:
            faults.append("%s: frames of no frame exits %d: %s" % (what, frames.returncode, frames.stderr))
        return faults
    if frames.returncode != 0:
        return faults + ["%s: frames exits %d: %s" % (what, frames.returncode, frames.stderr)]
    written = sorted(os.listdir(out))
    if len(written) != len(described["frames"]):
        faults.append("%s: %d frame files for %d frames" % (what, len(written), len(described["frames"])))
    theirs = pillow_frames(path)
    if len(theirs) > len(written):
        faults.append("%s: Pillow decodes %d frames, frames writes %d" % (what, len(theirs), len(written)))
    for index, frame in enumerate(theirs[: len(written)]):
        if described["frames"][index]["corrupted"]:
            faults.append("%s: frame %d, whole for Pillow, is called damaged" % (what, index))
        with Image.open(os.path.join(out, written[index])) as ours:
            difference = same_pixels(ours.convert("RGBA"), frame)
        if difference:
            faults.append("%s: frame %d: %s" % (what, index, difference))
    return faults


def main():
    cli = sys.argv[1]
    faults = []
    cuts = 0
    with tempfile.TemporaryDirectory() as folder:
        for number, options in enumerate(SPINNERS):
            whole = os.path.join(folder, "whole.gif")
            made = run(cli, "make", *options, "-o", whole)
            if made.returncode != 0:
                sys.exit("make %s failed: %s" % (" ".join(options), made.stderr))
            data = open(whole, "rb").read()
            damaged = os.path.join(folder, "damaged.gif")
            for cut in range(STEP, len(data), STEP):
                with open(damaged, "wb") as file:
                    file.write(data[:cut])
                faults += check_damaged(cli, folder, damaged, "spinner %d cut at %d" % (number, cut))
                cuts += 1
            # A flipped byte inside the third frame's image data.
            flipped = bytearray(data)
            flipped[len(data) * 3 // 12 + 800] ^= 0xFF
            with open(damaged, "wb") as file:
                file.write(flipped)
            info = run(cli, "info", damaged)
            if info.returncode != 0:
                faults.append("spinner %d with a flipped byte: info exits %d: %s" % (number, info.returncode, info.stderr))
            frames = run(cli, "frames", damaged, os.path.join(folder, "flipped"), "-q", "--overwrite")
            if frames.returncode != 0:
                faults.append("spinner %d with a flipped byte: frames exits %d" % (number, frames.returncode))
    for fault in faults:
        print(fault)
    print("%d cuts, %d faults" % (cuts, len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
