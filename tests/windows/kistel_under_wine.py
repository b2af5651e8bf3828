#!/usr/bin/env python3
"""kistel.exe under Wine against the Linux kistel, on the show's own files.

  kistel_under_wine.py LINUX_KISTEL WINDOWS_KISTEL WINE_RUN SHOW_ARCHIVE WORK_DIR

Both run the same create/add/list/cat/extract/delete and vorn -c/-d steps in
folders of their own; the archives must be byte-identical apart from the
creation date (header bytes 12-19), and every output file and listing equal.
Then ten damaged archives must be refused by both with exit code 1 and a
"kistel:" message: no crash, no success.
"""
import os
import shutil
import struct
import subprocess
import sys

linux_kistel, windows_kistel, wine_run, show_archive, work = map(os.path.abspath, sys.argv[1:6])
failures = []


def run(side, args, cwd):
    command = [linux_kistel] if side == "linux" else [wine_run, windows_kistel]
    done = subprocess.run(command + args, cwd=cwd, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


shutil.rmtree(work, ignore_errors=True)
inputs = os.path.join(work, "inputs")
os.makedirs(inputs)
code, _, err = run("linux", ["extract", "-C", inputs, show_archive], work)
assert code == 0, err
names = sorted(os.listdir(inputs))
anms = [n for n in names if n.endswith(".anm")]
tgas = [n for n in names if n.endswith(".tga")]
mods = [n for n in names if n.endswith(".mod")]
assert len(anms) >= 3 and tgas and mods, names

# The steps, with paths relative to each side's folder; Windows gets
# backslashes in some of them, as a Windows user would type them, and the
# pictures as a wildcard, which its C runtime expands in kistel as a shell does
# on Linux (the archives must come out the same).
def steps(side):
    sep = "\\" if side == "windows" else "/"
    ins = ".." + sep + "inputs" + sep
    pictures = [ins + "*.tga"] if side == "windows" else [ins + n for n in tgas]
    return [
        ["create", "a.ks"],
        ["add", "--method", "vorn", "a.ks"] + [ins + n for n in anms],
        ["add", "--method", "zlib", "--extra", "pictures", "a.ks"] + pictures,
        ["add", "--method", "raw", "a.ks"] + [ins + n for n in mods],
        ["delete", "a.ks", anms[1]],
        ["list", "a.ks"],
        ["list", "--tsv", "a.ks"],
        ["cat", "a.ks", anms[0]],
        ["cat", "a.ks", tgas[0]],
        ["extract", "-C", "out", "a.ks"],
        ["vorn", "-c", ins + anms[2], "x.vorn"],
        ["vorn", "-d", "x.vorn", "x.anm"],
    ]


results = {}
for side in ("linux", "windows"):
    folder = os.path.join(work, side)
    os.makedirs(os.path.join(folder, "out"))
    results[side] = [run(side, s, folder) for s in steps(side)]

for step, lin, win in zip(steps("linux"), results["linux"], results["windows"]):
    label = " ".join(step[:2])
    check(lin[0] == 0, f"linux {label}: exit {lin[0]} {lin[2]!r}")
    check(win[0] == lin[0], f"windows {label}: exit {win[0]}, linux {lin[0]}; {win[2]!r}")
    check(win[1] == lin[1], f"windows {label}: standard output differs")


def read(side, name):
    path = os.path.join(work, side, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


lin_ks, win_ks = read("linux", "a.ks"), read("windows", "a.ks")
check(lin_ks is not None and win_ks is not None and len(lin_ks) == len(win_ks), "archive lengths differ")
check(lin_ks and win_ks and lin_ks[:12] == win_ks[:12] and lin_ks[20:] == win_ks[20:],
      "archives differ outside the date field")
for name in sorted(os.listdir(os.path.join(work, "linux", "out"))):
    check(read("linux", "out/" + name) == read("windows", "out/" + name), f"extracted {name} differs")
check(sorted(os.listdir(os.path.join(work, "linux", "out"))) ==
      sorted(os.listdir(os.path.join(work, "windows", "out"))), "extracted file lists differ")
for name in ("x.vorn", "x.anm"):
    check(read("linux", name) is not None and read("linux", name) == read("windows", name), f"{name} differs")
with open(os.path.join(inputs, anms[2]), "rb") as f:
    check(read("windows", "x.anm") == f.read(), "vorn -c/-d does not give the input back")

# Damaged archives: each a small archive of one VORN and one zlib entry, hurt
# in one way the hostile-input tests cover.
good = lin_ks
first = struct.unpack_from("<I", good, 64)[0]


def patched(offset, fmt, value):
    b = bytearray(good)
    struct.pack_into(fmt, b, offset, value)
    return bytes(b)


def flipped(start, count):
    b = bytearray(good)
    for i in range(start, min(start + count, len(b))):
        b[i] ^= 0x5A
    return bytes(b)


name_end = good.index(b"\0", 128)
data_start = name_end + 2  # empty extra
damaged = {
    "empty": b"",
    "short-header": good[:30],
    "bad-magic": b"[KISTAL]" + good[8:],
    "huge-count": patched(20, "<i", 0x7FFFFFFF),
    "negative-count": patched(20, "<i", -5),
    "cut-entry-header": good[:64 + 40],
    "entry-size-too-small": patched(64, "<I", 10),
    "packed-past-end": patched(72, "<I", 0x7FFFFFF0),
    "vorn-data-scrambled": flipped(data_start, 200),
    "cut-in-data": good[:first // 2 + 64],
}
for label, data in damaged.items():
    for side in ("linux", "windows"):
        path = os.path.join(work, side, label + ".ks")
        with open(path, "wb") as f:
            f.write(data)
    codes = {}
    for side in ("linux", "windows"):
        code, out, err = run(side, ["cat", label + ".ks", anms[0]], os.path.join(work, side))
        codes[side] = code
        check(code == 1 and err.startswith(b"kistel: "), f"{side} {label}: exit {code}, {err[:200]!r}")
    check(codes["linux"] == codes["windows"], f"{label}: exit codes differ {codes}")

print(f"kistel under Wine: {len(steps('linux'))} steps, {len(damaged)} damaged archives,",
      "all as on Linux" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
