#!/usr/bin/env python3
"""The 10,000-box flowchart drawn by draw_picture to BMP and by Dia to PNG, side by side.

Writes the same flowchart as a diagram file (.qvd) and as a Dia file (.dia), then times
`draw_picture FILE.qvd OUT.bmp 1` and `dia -e OUT.png -t png FILE.dia` with /usr/bin/time -v
and prints the best wall time and the largest resident set of each over a few runs. Dia is
only the yardstick: install it by hand (apt-get install dia); nothing in the build needs it.

The flowchart is bench_draw's: 100 rows of 100 boxes of 60 by 20, 70 by 30 apart, run as a
snake (left to right, down, right to left, ...), each box joined to the next by an arrow;
every seventh box is a decision (a rhomb) and the first and last are ellipses.

usage: bench/flowchart_vs_dia.py [BUILD_BIN] [RUNS]
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ROWS, COLUMNS = 100, 100
WIDTH, HEIGHT, STEP_X, STEP_Y, MARGIN = 60, 20, 70, 30, 10
SQUARE, ELLIPSE, RHOMB = 0, 1, 2
ARROW_AT_END2 = 1


def boxes():
    """(kind, text, left, top) of each box in flow order."""
    count = ROWS * COLUMNS
    for k in range(count):
        row, col = divmod(k, COLUMNS)
        if row % 2:
            col = COLUMNS - 1 - col
        kind = ELLIPSE if k in (0, count - 1) else RHOMB if k % 7 == 0 else SQUARE
        text = "Start" if k == 0 else "End" if k == count - 1 else f"Step {k}"
        yield kind, text, MARGIN + STEP_X * col, MARGIN + STEP_Y * row


def links():
    """(from, to, pos1, pos2) of each arrow, positions relative to the box (0..65535)."""
    count = ROWS * COLUMNS
    for k in range(count - 1):
        row, next_row = k // COLUMNS, (k + 1) // COLUMNS
        if row != next_row:
            yield k, k + 1, (32767, 65535), (32767, 0)
        elif row % 2 == 0:
            yield k, k + 1, (65535, 32767), (0, 32767)
        else:
            yield k, k + 1, (0, 32767), (65535, 32767)


def write_qvd(path):
    out = bytearray(b"FileFlorivantEditorV2")
    for kind, text, left, top in boxes():
        out += struct.pack("<BB", 0, kind) + text.encode("cp1251") + b"\0"
        out += struct.pack("<4H", left, top, left + WIDTH, top + HEIGHT)
    for a, b, p1, p2 in links():
        out += struct.pack("<BBHH4H", 1, ARROW_AT_END2, a, b, *p1, *p2)
    with open(path, "wb") as f:
        f.write(out)


# Dia measures in centimetres; one unit of ours is a pixel at scale 1, 20 pixels a centimetre.
def cm(units):
    return f"{units / 20:g}"


DIA_SHAPES = {SQUARE: "Flowchart - Box", ELLIPSE: "Flowchart - Ellipse", RHOMB: "Flowchart - Diamond"}


def write_dia(path):
    placed = list(boxes())
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n'
             '<dia:diagram xmlns:dia="http://www.lysator.liu.se/~alla/dia/">\n'
             '<dia:layer name="Background" visible="true" active="true">\n']
    for k, (kind, text, left, top) in enumerate(placed):
        parts.append(
            f'<dia:object type="{DIA_SHAPES[kind]}" version="0" id="B{k}">'
            f'<dia:attribute name="elem_corner"><dia:point val="{cm(left)},{cm(top)}"/></dia:attribute>'
            f'<dia:attribute name="elem_width"><dia:real val="{cm(WIDTH)}"/></dia:attribute>'
            f'<dia:attribute name="elem_height"><dia:real val="{cm(HEIGHT)}"/></dia:attribute>'
            '<dia:attribute name="text"><dia:composite type="text">'
            f'<dia:attribute name="string"><dia:string>#{text}#</dia:string></dia:attribute>'
            '<dia:attribute name="font"><dia:font family="monospace" style="0" name="Courier"/></dia:attribute>'
            '<dia:attribute name="height"><dia:real val="0.35"/></dia:attribute>'
            '<dia:attribute name="alignment"><dia:enum val="1"/></dia:attribute>'
            '</dia:composite></dia:attribute></dia:object>\n')
    for n, (a, b, p1, p2) in enumerate(links()):
        def at(box, pos):
            _, _, left, top = placed[box]
            return f"{cm(left + WIDTH * pos[0] / 65535)},{cm(top + HEIGHT * pos[1] / 65535)}"
        parts.append(
            f'<dia:object type="Standard - Line" version="0" id="L{n}">'
            f'<dia:attribute name="conn_endpoints"><dia:point val="{at(a, p1)}"/>'
            f'<dia:point val="{at(b, p2)}"/></dia:attribute>'
            '<dia:attribute name="end_arrow"><dia:enum val="22"/></dia:attribute>'
            '<dia:attribute name="end_arrow_length"><dia:real val="0.2"/></dia:attribute>'
            '<dia:attribute name="end_arrow_width"><dia:real val="0.2"/></dia:attribute>'
            f'<dia:connections><dia:connection handle="0" to="B{a}" connection="0"/>'
            f'<dia:connection handle="1" to="B{b}" connection="0"/></dia:connections>'
            '</dia:object>\n')
    parts.append("</dia:layer>\n</dia:diagram>\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(parts))


def measure(command, env):
    """Wall seconds and maximum resident set in MiB of one run."""
    result = subprocess.run(["/usr/bin/time", "-v", *command], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{result.stderr}")
    wall = re.search(r"Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+)", result.stderr)
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    h, m, s = wall.groups()
    return int(h or 0) * 3600 + int(m) * 60 + float(s), int(rss.group(1)) / 1024


def best(command, env, runs):
    times, sizes = zip(*(measure(command, env) for _ in range(runs)))
    return min(times), max(sizes)


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "bin")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    draw_picture = os.path.join(bin_dir, "draw_picture")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        qvd, dia = os.path.join(folder, "flowchart.qvd"), os.path.join(folder, "flowchart.dia")
        write_qvd(qvd)
        write_dia(dia)
        ours = best([draw_picture, qvd, os.path.join(folder, "flowchart.bmp"), "1"], env, runs)
        print(f"draw_picture: {ours[0] * 1000:.0f} ms, {ours[1]:.0f} MiB")
        if not shutil.which("dia"):
            print("dia: not installed")
            return
        theirs = best(["dia", "-e", os.path.join(folder, "flowchart.png"), "-t", "png", dia], env, runs)
        print(f"dia:          {theirs[0] * 1000:.0f} ms, {theirs[1]:.0f} MiB")
        print(f"draw_picture is {theirs[0] / ours[0]:.1f}x faster and takes {ours[1] / theirs[1]:.2f} of the memory")


if __name__ == "__main__":
    main()
