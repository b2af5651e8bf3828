#!/usr/bin/env python3
"""run_bench.py - the benchmark table of `make bench`.

    bench/run_bench.py BUILD_DIR [--quick]

Runs the in-process Google Benchmark binary (BUILD_DIR/bin/zemlo-bench), the
whole-process VORN comparisons (kistel vorn -c/-d against ncompress's
compress -b12 / uncompress, each writing its output to a file, best of several
runs) on the data sets zemlo-bench-data writes into BUILD_DIR/bench-data, and
the intro's peak memory during a headless pass (zemlo99-capture under GNU
time). Prints one table of ratios, each measured in the same run against its
peer, with its target and pass/fail, and the machine it ran on.
"""
import json
import os
import platform
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

SETS = ["text", "doctext", "smooth", "plasma", "random", "media"]
TARGET_SETS = {"text", "doctext", "smooth", "plasma"}  # whole-process targets: text and pictures
ENCODE_TARGET_SET, ENCODE_TARGET_MBS = "doctext", 250  # VornEncode in process on real text


def run_quiet(cmd, stdout=subprocess.DEVNULL, cwd=None):
    subprocess.run(cmd, stdout=stdout, stderr=subprocess.PIPE, check=True, cwd=cwd)


def best_time(fn, runs):
    """Best wall time and best CPU time (user + system of the child) over the runs.

    On a machine shared with other work the wall time of a short process swings
    with the load; its CPU time hardly does, so the targets are judged on it."""
    best, best_cpu = float("inf"), float("inf")
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        best_cpu = min(best_cpu, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
    return best, best_cpu


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    flags = open("/proc/cpuinfo").read()
    simd = [x for x in ("avx512bw", "avx2", "sse4_2") if re.search(r"\b%s\b" % x, flags)]
    cxx = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    return "%s, %d cores (%s), %s, Linux %s" % (model, os.cpu_count(), "/".join(simd), cxx,
                                                platform.release())


def in_process(build, quick):
    out = os.path.join(build, "bench-data", "gbench.json")
    reps = "1" if quick else "3"
    cmd = [os.path.join(build, "bin", "zemlo-bench"), "--benchmark_out=" + out,
           "--benchmark_out_format=json", "--benchmark_repetitions=" + reps,
           "--benchmark_min_time=" + ("0.05" if quick else "0.3")]
    run_quiet(cmd)
    results = {}
    for b in json.load(open(out))["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"]
        # Best of the repetitions, by the thread's CPU time (other work on the machine
        # shows in wall time, not in it); counters come along with it.
        if name not in results or b["cpu_time"] < results[name]["cpu_time"]:
            results[name] = b
    return results


def whole_process(build, data, runs):
    kistel = os.path.join(build, "bin", "kistel")
    work = tempfile.mkdtemp(prefix="zemlo-bench-")
    rows = {}
    try:
        for name in SETS:
            src = os.path.join(data, name + ".bin")
            if not os.path.exists(src):
                continue
            vorn, z = os.path.join(work, name + ".vorn"), os.path.join(work, name + ".Z")
            back, zback = os.path.join(work, name + ".back"), os.path.join(work, name + ".zback")

            def compress():
                with open(z, "wb") as f:
                    run_quiet(["compress", "-b12", "-c", src], stdout=f)

            def uncompress():
                with open(zback, "wb") as f:
                    run_quiet(["uncompress", "-c", z], stdout=f)

            t_c = best_time(lambda: run_quiet([kistel, "vorn", "-c", src, vorn]), runs)
            t_pc = best_time(compress, runs)
            t_d = best_time(lambda: run_quiet([kistel, "vorn", "-d", vorn, back]), runs)
            t_pd = best_time(uncompress, runs)
            original = os.path.getsize(src)
            same = open(back, "rb").read() == open(src, "rb").read()
            rows[name] = dict(c=t_c[1], pc=t_pc[1], d=t_d[1], pd=t_pd[1], wall=dict(c=t_c[0], pc=t_pc[0], d=t_d[0], pd=t_pd[0]), size=original,
                              vorn=os.path.getsize(vorn), z=os.path.getsize(z), same=same)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return rows


def peak_memory(build):
    capture = os.path.abspath(os.path.join(build, "bin", "zemlo99-capture"))
    intro = os.path.join(build, "intro")
    if not os.path.exists(capture) or not os.path.exists(os.path.join(intro, "zemlo99.ks")):
        return None
    out = tempfile.mkdtemp(prefix="zemlo-capture-")
    try:
        r = subprocess.run(["/usr/bin/time", "-v", capture, "--seconds", "4", "--fps", "25",
                            "--out", out], cwd=intro, capture_output=True, text=True)
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
        return int(m.group(1)) if m else None
    finally:
        shutil.rmtree(out, ignore_errors=True)


def cpu_and_peak(cmd, cwd):
    """CPU seconds (user + system) and peak resident memory in MB of one run of cmd."""
    r = subprocess.run(["/usr/bin/time", "-f", "%U %S %M"] + cmd, cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(" ".join(cmd) + ": " + r.stderr.strip())
    user, system, kib = r.stderr.strip().splitlines()[-1].split()
    return float(user) + float(system), int(kib) * 1024 / 1e6


def large_background(build, runs):
    """mkshow with an 8000 x 6000 background against the same show without one (one small
    animation, so that the default show's animations are not made): the picture's cost."""
    mkshow, anmtool = (os.path.abspath(os.path.join(build, "bin", b)) for b in ("mkshow", "anmtool"))
    if not os.path.exists(mkshow) or not os.path.exists(anmtool) or not shutil.which("ffmpeg"):
        return {}
    work = tempfile.mkdtemp(prefix="zemlo-bench-picture-")
    try:
        with open(os.path.join(work, "text.txt"), "w") as f:
            f.write("# Bench Party 2027\n\nA large background.\n")
        with open(os.path.join(work, "frame.ppm"), "wb") as f:
            f.write(b"P6\n96 72\n255\n" + bytes(96 * 72 * 3))
        run_quiet([anmtool, "encode", "--size", "96x72", "-o", "one.anm", "frame.ppm"], cwd=work)
        pictures = {}
        for ext in ("jpg", "bmp"):
            name = "big." + ext
            run_quiet(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "gradients=size=8000x6000:seed=3",
                       "-frames:v", "1"] + (["-q:v", "3"] if ext == "jpg" else ["-pix_fmt", "bgr24"]) + [name],
                      cwd=work)
            pictures[ext] = name
        base = [mkshow, "--force", "--animation", "one.anm", "-o", "show.ks", "text.txt"]
        without = min(cpu_and_peak(base, work)[0] for _ in range(runs))
        rows = {}
        for ext, name in pictures.items():
            best = min((cpu_and_peak(base + ["--background", name], work) for _ in range(runs)),
                       key=lambda r: r[0])
            rows[ext] = dict(cpu=best[0] - without, peak=best[1], without=without)
        return rows
    finally:
        shutil.rmtree(work, ignore_errors=True)


def video_export(build, runs, seconds=6, fps=50):
    """zemlo99-capture --video against ffmpeg alone encoding the same raw frames and audio
    with the same settings (H.264 yuv420p, AAC), alternated in one run, best wall time of
    each: both use the machine's cores as they can, so wall time is what a user waits."""
    capture = os.path.abspath(os.path.join(build, "bin", "zemlo99-capture"))
    show = os.path.abspath(os.path.join(build, "intro", "zemlo99.ks"))
    if not os.path.exists(capture) or not os.path.exists(show) or not shutil.which("ffmpeg"):
        return None
    work = tempfile.mkdtemp(prefix="zemlo-bench-video-")
    try:
        os.symlink(show, os.path.join(work, "zemlo99.ks"))
        common = ["--seconds", str(seconds), "--fps", str(fps)]
        run_quiet([capture] + common + ["--out", "frames"], cwd=work)
        frames = len([n for n in os.listdir(os.path.join(work, "frames")) if n.endswith(".png")])
        run_quiet(["ffmpeg", "-v", "error", "-i", "frames/frame-%05d.png", "-f", "rawvideo", "-pix_fmt", "bgr0",
                   "frames.raw"], cwd=work)
        os.rename(os.path.join(work, "frames", "audio.wav"), os.path.join(work, "audio.wav"))
        shutil.rmtree(os.path.join(work, "frames"), ignore_errors=True)
        peer = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-nostdin", "-y",
                "-f", "rawvideo", "-pix_fmt", "bgr0", "-video_size", "640x480", "-framerate", str(fps),
                "-i", "frames.raw", "-i", "audio.wav", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                "peer.mp4"]
        ours_best, peer_best = float("inf"), float("inf")
        for _ in range(runs):
            start = time.perf_counter()
            run_quiet([capture] + common + ["--video", "ours.mp4"], cwd=work)
            ours_best = min(ours_best, time.perf_counter() - start)
            start = time.perf_counter()
            run_quiet(peer, cwd=work)
            peer_best = min(peer_best, time.perf_counter() - start)
        return dict(ours=ours_best, peer=peer_best, frames=frames, shown=frames / fps)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def cpu_under_xvfb(build):
    intro = os.path.abspath(os.path.join(build, "bin", "zemlo99"))
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cpu_under_xvfb.sh")
    if not os.path.exists(intro):
        return None, "no zemlo99"
    result = (None, "no result")
    for _ in range(3):  # the dialog may miss the key that unticks full screen: try again
        r = subprocess.run([script, intro, os.path.join(build, "intro"), "5"], capture_output=True, text=True)
        m = re.search(r"cpu ([0-9.]+) window (\S*)", r.stdout)
        result = (float(m.group(1)), m.group(2)) if m else (None, r.stdout.strip() or r.stderr.strip())
        if m and m.group(2).startswith("640x480"):
            break
    return result


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours, peer, ratio, target=None, ok=None):
        verdict = "" if ok is None else ("pass" if ok else "FAIL")
        self.rows.append((what, ours, peer, "%.2f" % ratio if ratio is not None else "",
                          target or "", verdict))

    def show(self):
        head = ("measure", "ours", "peer", "ratio", "target", "")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(6)]
        line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
        print(line(head))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))


def mbs(b):
    return "%.0f MB/s" % (b["bytes_per_second"] / 1e6)


def us(b):
    return "%.1f us" % (b["cpu_time"] / 1000 if b["time_unit"] == "ns" else b["cpu_time"])


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
    return b["cpu_time"] * scale


def seconds(b):
    return ms(b) / 1000


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    quick = "--quick" in sys.argv
    data = os.path.join(build, "bench-data")
    g = in_process(build, quick)
    wp = whole_process(build, data, 2 if quick else 5)
    peak = peak_memory(build)
    cpu, window = cpu_under_xvfb(build)
    background = large_background(build, 2 if quick else 3)
    video = video_export(build, 2 if quick else 3)
    t = Table()

    for s in ["text", "doctext", "smooth", "plasma", "random"]:
        for ours, peer, what, target in (("VornEncode", "ZlibCompress", "encode", 2.0),
                                         ("VornDecode", "ZlibUncompress", "decode", 1.0)):
            a, b = g.get(ours + "/" + s), g.get(peer + "/" + s)
            if not a or not b:
                continue
            ratio = seconds(b) / seconds(a)
            t.add("VORN %s %s, in process vs zlib (packed %.3f vs %.3f)" % (what, s, a["ratio"], b["ratio"]),
                  mbs(a), mbs(b), ratio, ">= %.1f" % target if s == "text" else None,
                  ratio >= target if s == "text" else None)
            if ours == "VornEncode" and s == ENCODE_TARGET_SET:
                rate = a["bytes_per_second"] / 1e6
                t.add("VornEncode %s, in process (absolute)" % s, mbs(a), "", None,
                      ">= %d MB/s" % ENCODE_TARGET_MBS, rate >= ENCODE_TARGET_MBS)
    for s in SETS:
        r = wp.get(s)
        if not r:
            continue
        target = s in TARGET_SETS
        for what, ours, peer in (("kistel vorn -c vs compress -b12", "c", "pc"),
                                 ("kistel vorn -d vs uncompress", "d", "pd")):
            ratio = r[peer] / r[ours]
            extra = " (size %.3f vs %.3f)" % (r["vorn"] / r["size"], r["z"] / r["size"]) if ours == "c" else ""
            if ours == "d" and not r["same"]:
                extra = " (ROUND TRIP DIFFERS)"
            wall = r["wall"]
            t.add("%s, %s%s, CPU" % (what, s, extra), "%.1f ms" % (r[ours] * 1000), "%.1f ms" % (r[peer] * 1000),
                  ratio, ">= 1.5" if target else None, (ratio >= 1.5 and r["same"]) if target else None)
            t.add("%s, %s, wall" % (what, s), "%.1f ms" % (wall[ours] * 1000), "%.1f ms" % (wall[peer] * 1000),
                  wall[peer] / wall[ours])

    for size in ("192x144", "640x480"):
        d, y, m = g.get("Decode/" + size), g.get("I420ToARGB/" + size), g.get("OutputMemcpy/" + size)
        mp = lambda b: "%.0f Mpx/s" % (b["items_per_second"] / 1e6)
        if d and y:
            ratio = seconds(y) / seconds(d)
            t.add("Decode %s vs libyuv I420ToARGB" % size, mp(d), mp(y), ratio, ">= 1.0", ratio >= 1.0)
        if d and m:
            t.add("Decode %s vs memcpy of the output" % size, mp(d), mp(m), seconds(m) / seconds(d))
        dd, ys = g.get("DecodeDoubled/" + size), g.get("I420ToARGBScale/" + size)
        if dd and ys:
            ratio = seconds(ys) / seconds(dd)
            t.add("DecodeDoubled to %s vs I420ToARGB+ARGBScale" % size, mp(dd), mp(ys), ratio, ">= 1.0",
                  ratio >= 1.0)

    frame = g.get("BM_FrameMemcpy")
    for name, what, target in (("BM_AnimDraw/steady", "CAnim::Draw steady, per call", None),
                               ("BM_AnimDraw/crossfade", "CAnim::Draw cross-faded steps, per call", None),
                               ("BM_DrawInfoScroller", "DrawInfoScroller, per call", 1.3),
                               ("BM_LoopIteration/plain", "loop iteration, no scroller redraw", 2.0),
                               ("BM_LoopIteration/mixed", "loop iteration, redraws at 15/s of 50/s", None)):
        b = g.get(name)
        if b and frame:
            cost = seconds(b) / seconds(frame)
            t.add(what + " / 640x480 memcpy (cost)", us(b), us(frame), cost,
                  "<= %.1f" % target if target else None, cost <= target if target else None)

    o10, o100k = g.get("BM_ArchiveOpen/10"), g.get("BM_ArchiveOpen/100000")
    if o100k:
        t.add("Open of 100 000 entries", "%.1f ms" % ms(o100k), "%.3f ms (10)" % ms(o10) if o10 else "",
              None, "< 100 ms", ms(o100k) < 100)
    f10, f100k = g.get("BM_FileLoad/10"), g.get("BM_FileLoad/100000")
    if f10 and f100k:
        cost = seconds(f100k) / seconds(f10)
        t.add("FileLoad at 100 000 entries / at 10 (cost)", us(f100k), us(f10), cost, "<= 2.0", cost <= 2.0)
    if peak:
        t.add("peak memory of the intro, headless pass (VmHWM)", "%.1f MiB" % (peak / 1024), "", None)
    if video:
        speed = video["peer"] / video["ours"]
        t.add("video export (zemlo99-capture --video, %d frames) vs ffmpeg alone on the raw frames (speed)"
              % video["frames"], "%.2f s" % video["ours"], "%.2f s" % video["peer"], speed, ">= 0.9",
              speed >= 0.9)
        t.add("video export, multiple of real time (%.1f s of show)" % video["shown"],
              "%.2fx" % (video["shown"] / video["ours"]), "%.2fx" % (video["shown"] / video["peer"]), None)
    for ext, what in (("jpg", "JPEG"), ("bmp", "BMP")):
        r = background.get(ext)
        if r:
            t.add("mkshow, 8000x6000 %s background: CPU over the same show without it" % what,
                  "%.2f s" % r["cpu"], "%.2f s (without)" % r["without"], None, "<= 1.0 s", r["cpu"] <= 1.0)
            t.add("mkshow, 8000x6000 %s background: peak memory" % what, "%.0f MB" % r["peak"], "", None,
                  "<= 200 MB", r["peak"] <= 200)
    if cpu is not None:
        t.add("CPU of the windowed intro under Xvfb, audio included (%s)" % window, "%.1f %%" % cpu,
              "one core", None, "<= 15 %", cpu <= 15)
    else:
        t.add("CPU of the windowed intro under Xvfb: %s" % window, "", "", None)

    print()
    print("Zemlo 99 benchmarks, %s" % time.strftime("%Y-%m-%d"))
    print("Machine: " + machine())
    print("Ratios: peer time / our time (higher is better), or our cost / peer cost where marked.")
    print()
    t.show()
    failed = sum(1 for r in t.rows if r[5] == "FAIL")
    print()
    print("%d targets missed" % failed if failed else "all targets met")


if __name__ == "__main__":
    main()
