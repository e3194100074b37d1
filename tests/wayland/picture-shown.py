#!/usr/bin/python3
"""Succeeds when a picture is seen whole, pixel for pixel, in a screenshot:
every row of it, the last included, at one place. Reads both PNG files
through ImageMagick's convert.

Usage: picture-shown.py SCREENSHOT PICTURE
Prints where the picture stands, or how many of its rows were seen there;
exits 1 when the picture is not seen whole.
"""

import subprocess
import sys


def rgb_rows(path):
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"],
                          capture_output=True, text=True, check=True).stdout
    width, height = (int(n) for n in size.split())
    data = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout
    stride = 3 * width
    return width, [data[y * stride:(y + 1) * stride] for y in range(height)]


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    _, shot = rgb_rows(argv[1])
    width, picture = rgb_rows(argv[2])
    # Found by its most varied row: a plain row would match any plain area.
    key = max(range(len(picture)), key=lambda y: len(set(picture[y][i:i + 3]
                                                         for i in range(0, len(picture[y]), 3))))
    best = (0, None)
    for y, row in enumerate(shot):
        at = row.find(picture[key])
        while at >= 0 and at % 3 != 0:
            at = row.find(picture[key], at + 1)
        if at < 0:
            continue
        top, left = y - key, at
        seen = sum(1 for dy, line in enumerate(picture)
                   if 0 <= top + dy < len(shot)
                   and shot[top + dy][left:left + len(line)] == line)
        if seen > best[0]:
            best = (seen, (left // 3, top))
    seen, place = best
    if place is None:
        print("the picture is not on the screen")
        return 1
    if seen != len(picture):
        print(f"only {seen} of the picture's {len(picture)} rows at {place[0]},{place[1]}")
        return 1
    print(f"the whole picture, {width} x {len(picture)}, at {place[0]},{place[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
