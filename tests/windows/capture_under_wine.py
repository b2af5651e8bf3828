#!/usr/bin/env python3
"""zemlo99-capture.exe under Wine against the Linux capture of the same archive.

  capture_under_wine.py LINUX_CAPTURE WINDOWS_CAPTURE WINE_RUN LINUX_ANMTOOL SHOW_ARCHIVE WORK_DIR

Both record `--seconds 5.5 --debug` (the first animation, then the next).
Outside the animation box every frame is byte-identical (loading screen,
background, scroller windows); the box holds, frame by frame, what the Linux
anmtool renders for the animations that the Windows capture reports in its
picks.txt (the first, and one more each time one ends), squeezed from 144 to
128 rows as the console copy does, and those picks are msvcrt's rand() order
(2.anm 8.anm ...), so a change of order shows; debug.txt is identical;
audio.wav has the same length, an RMS within 0.1 dB and a
correlation of at least 0.999 with the Linux one.
"""
import array
import glob
import math
import os
import shutil
import subprocess
import sys

(linux_capture, windows_capture, wine_run, anmtool, show_archive,
 work) = map(os.path.abspath, sys.argv[1:7])
W, H = 640, 480
BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM = 413, 324, 605, 452
SRC_W, SRC_H = 192, 144
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def capture(side):
    folder = os.path.join(work, side)
    os.makedirs(folder)
    shutil.copy(show_archive, os.path.join(folder, "zemlo99.ks"))
    os.makedirs(os.path.join(folder, "data"))
    command = [linux_capture] if side == "linux" else [wine_run, windows_capture]
    done = subprocess.run(command + ["--seconds", "5.5", "--debug", "--out", "out"], cwd=folder,
                          capture_output=True, timeout=900)
    assert done.returncode == 0, (side, done.returncode, done.stderr)
    return os.path.join(folder, "out")


def raw_frames(out):
    """Every frame-NNNNN.png as 640 x 480 RGB bytes, through one ImageMagick call."""
    names = sorted(glob.glob(os.path.join(out, "frame-*.png")))
    raw = os.path.join(out, "all.rgb")
    subprocess.run(["convert"] + names + ["-depth", "8", "rgb:" + raw], check=True)
    with open(raw, "rb") as f:
        data = f.read()
    size = W * H * 3
    assert len(data) == size * len(names), (len(data), len(names))
    return [data[i * size:(i + 1) * size] for i in range(len(names))]


def rows(frame, top, bottom, left, right):
    return [frame[(y * W + left) * 3:(y * W + right) * 3] for y in range(top, bottom)]


def outside_box_equal(a, b):
    if a[:BOX_TOP * W * 3] != b[:BOX_TOP * W * 3] or a[BOX_BOTTOM * W * 3:] != b[BOX_BOTTOM * W * 3:]:
        return False
    return (rows(a, BOX_TOP, BOX_BOTTOM, 0, BOX_LEFT) == rows(b, BOX_TOP, BOX_BOTTOM, 0, BOX_LEFT) and
            rows(a, BOX_TOP, BOX_BOTTOM, BOX_RIGHT, W) == rows(b, BOX_TOP, BOX_BOTTOM, BOX_RIGHT, W))


# msvcrt's rand(), never seeded, gives 41, 18467, 6334, 26500: the Windows show's first picks.
# (glibc's would be 4.anm 7.anm 8.anm 6.anm, musl's 1.anm 7.anm 6.anm 6.anm.)
MSVCRT_FIRST_PICKS = ["2.anm", "8.anm", "5.anm", "1.anm"]


def reported_picks(out):
    with open(os.path.join(out, "picks.txt")) as f:
        return f.read().split()


def rendered_boxes(name, cache):
    """The box as the show draws animation `name`, one entry per frame."""
    if name in cache:
        return cache[name]
    folder = os.path.join(work, "render", name)
    os.makedirs(folder)
    subprocess.run([os.path.join(os.path.dirname(anmtool), "kistel"), "extract", "-C", folder, show_archive, name],
                   check=True, capture_output=True)
    info = subprocess.run([anmtool, "info", os.path.join(folder, name)], check=True, capture_output=True,
                          text=True).stdout
    count = int(info.splitlines()[0].split(", ")[1].split()[0])
    subprocess.run([anmtool, "render", "--size", f"{SRC_W}x{SRC_H}", "--out", os.path.join(folder, "r-%d.ppm"),
                    os.path.join(folder, name)] + [str(i) for i in range(count)], check=True, capture_output=True)
    boxes = []
    for i in range(count):
        with open(os.path.join(folder, f"r-{i}.ppm"), "rb") as f:
            ppm = f.read()
        pixels = ppm[-SRC_W * SRC_H * 3:]
        src_rows = [pixels[y * SRC_W * 3:(y + 1) * SRC_W * 3] for y in range(SRC_H)]
        boxes.append([src_rows[i * SRC_H // (BOX_BOTTOM - BOX_TOP)] for i in range(BOX_BOTTOM - BOX_TOP)])
    cache[name] = boxes
    return boxes


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
lin_out, win_out = capture("linux"), capture("windows")
lin, win = raw_frames(lin_out), raw_frames(win_out)
check(len(lin) == len(win) and len(lin) > 0, f"frame counts differ: linux {len(lin)}, windows {len(win)}")

for i, (a, b) in enumerate(zip(lin, win)):
    if not outside_box_equal(a, b):
        check(False, f"frame {i} differs outside the box")
        break

# The box, frame by frame: the animations the Windows capture reports, walked as
# the show plays them. Before the loop (loading screen, background) the box is as on Linux.
cache = {}
picks = reported_picks(win_out)
# CHECK_WITH_GLIBC_RAND: the script checked on two Linux captures, whose order is glibc's.
first_picks = ["4.anm", "7.anm", "8.anm"] if os.environ.get("CHECK_WITH_GLIBC_RAND") else MSVCRT_FIRST_PICKS
check(len(picks) > 0 and picks == first_picks[:len(picks)],
      f"the picks are {picks}, not the C library's first picks {first_picks}")
pick, frame = 0, 0
first_loop = None
for i, b in enumerate(win if picks else []):
    box = rows(b, BOX_TOP, BOX_BOTTOM, BOX_LEFT, BOX_RIGHT)
    if first_loop is None:
        if box != rendered_boxes(picks[0], cache)[0]:
            check(i >= len(lin) or box == rows(lin[i], BOX_TOP, BOX_BOTTOM, BOX_LEFT, BOX_RIGHT),
                  f"frame {i}, before the loop: the box differs from Linux")
            continue
        first_loop = i
    boxes = rendered_boxes(picks[pick], cache)
    if box == boxes[frame]:
        continue
    if frame + 1 < len(boxes) and box == boxes[frame + 1]:
        frame += 1
        continue
    if frame + 1 == len(boxes) and pick + 1 < len(picks):  # the animation ended: the next pick
        pick, frame = pick + 1, 0
        if box == rendered_boxes(picks[pick], cache)[0]:
            continue
    check(False, f"windows frame {i}: the box is not frame {frame} of {picks[pick]} or the one after")
    break
check(first_loop is not None, "the box never shows the first frame of the first animation picked")
check(pick + 1 == len(picks), f"{len(picks)} picks reported, {pick + 1} shown")
print("animations shown on Windows:", " ".join(picks[:pick + 1]))


def read(out, name):
    with open(os.path.join(out, name), "rb") as f:
        return f.read()


check(read(lin_out, "debug.txt") == read(win_out, "debug.txt"), "debug.txt differs")


def samples(out):
    data = read(out, "audio.wav")
    at = data.index(b"data") + 8
    s = array.array("h")
    s.frombytes(data[at:at + (len(data) - at) // 2 * 2])
    return s


a, b = samples(lin_out), samples(win_out)
check(len(a) == len(b), f"audio lengths differ: {len(a)} and {len(b)} samples")
n = min(len(a), len(b))
if n:
    ea = sum(x * x for x in a[:n]) / n
    eb = sum(x * x for x in b[:n]) / n
    check(ea > 0 and eb > 0, "silent audio")
    if ea > 0 and eb > 0:
        db = 10 * math.log10(eb / ea)
        corr = sum(x * y for x, y in zip(a[:n], b[:n])) / math.sqrt(ea * eb) / n
        print(f"audio: RMS difference {db:.4f} dB, correlation {corr:.6f}")
        check(abs(db) <= 0.1, f"RMS differs by {db:.3f} dB")
        check(corr >= 0.999, f"correlation {corr:.5f}")

print(f"capture under Wine: {len(win)} frames,", "as expected" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
