#!/usr/bin/env python3
"""A release's video against the desktop capture of the same archive.

  video_check.py VIDEO CAPTURE_DIR ANMTOOL SHOW_CHECK ARCHIVE WORK_DIR
                 [--codecs VIDEO,AUDIO] [--outside LEFT,TOP,RIGHT,BOTTOM] [--at SECONDS,SECONDS]

- One whole pass: from the loading screen until the info sheet's last inked row
  has scrolled out of the window, within one frame at 50 frames a second. The
  loop begins after the loading screen and four presentations of the background;
  its frame k shows the text k / 50 s on, 15 rows a second, so row r is gone
  from frame ceil((r + 1) * 50 / 15) on, and that frame is the video's last.
- H.264 video and AAC audio (mkshow's; the maker page's is VP9 and Opus where the
  browser has no AAC encoder: --codecs names them as ffprobe does);
  the audio lasts as long as the video and is not silent (show_check audio).
- The frames at 2 s and at 60 s (or the whole seconds --at names, for a shorter
  pass) equal the capture's frames 100 and 3000 within the codec's tolerance: a PSNR of at least MIN_PSNR dB over the whole frame
  (H.264 at its default quality and 4:2:0 colour gives about 30.5 dB here; a
  frame one update off is as close, two updates off about 25 dB). The
  capture's frames a tenth of a second later must not pass: else the threshold
  could not tell a wrong frame from the right one. With --outside, the pixels of that
  rectangle are left out of both: the maker page's capture runs on another C library,
  whose rand() picks other animations for the box.
"""
import math
import os
import subprocess
import sys

video, capture, anmtool, show_check, archive, work = sys.argv[1:7]
options = dict(zip(sys.argv[7::2], sys.argv[8::2]))
codecs = options.get("--codecs", "h264,aac").split(",")
left, top, right, bottom = (int(n) for n in options.get("--outside", "0,0,0,0").split(","))
at_seconds = [int(n) for n in options.get("--at", "2,60").split(",")]
FPS = 50
W, H = 640, 480
SCROLL_ROWS_PER_SECOND = 15
PRESENTATIONS = 5  # the loading screen, then the background four times
MIN_PSNR = 28.0
COLOUR_KEY = (255, 0, 255)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw).stdout


def probe(stream, entries):
    out = run(["ffprobe", "-v", "error", "-select_streams", stream, "-count_packets",
               "-show_entries", entries, "-of", "default=noprint_wrappers=1", video]).decode()
    return dict(line.split("=", 1) for line in out.split())


def rgb(args):
    """Raw 640 x 480 RGB frames that ffmpeg decodes from args."""
    data = run(["ffmpeg", "-v", "error"] + args + ["-f", "rawvideo", "-pix_fmt", "rgb24", "-"])
    size = W * H * 3
    assert len(data) % size == 0 and data, len(data)
    return [data[i:i + size] for i in range(0, len(data), size)]


def outside(frame):
    """The frame's RGB bytes but those of the --outside rectangle."""
    if right <= left:
        return frame
    rows = []
    for y in range(H):
        row = frame[y * W * 3:(y + 1) * W * 3]
        rows.append(row[:left * 3] + row[right * 3:] if top <= y < bottom else row)
    return b"".join(rows)


def psnr(a, b):
    a, b = outside(a), outside(b)
    error = sum((x - y) * (x - y) for x, y in zip(a, b)) / len(a)
    return math.inf if error == 0 else 10 * math.log10(255 * 255 / error)


def last_inked_row():
    """The info sheet's last row holding anything but the colour key."""
    ppm = os.path.join(work, "info.ppm")
    run([anmtool, "tga", "--archive", archive, "info.tga", "-o", ppm])
    with open(ppm, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    key = bytes(COLOUR_KEY) * width
    for y in range(height - 1, -1, -1):
        if pixels[y * width * 3:(y + 1) * width * 3] != key:
            return y
    return -1


os.makedirs(work, exist_ok=True)

# The length, counted in frames.
v = probe("v:0", "stream=codec_name,nb_read_packets,width,height")
a = probe("a:0", "stream=codec_name,duration,sample_rate")
check([v["codec_name"], a["codec_name"]] == codecs,
      "the streams are %s and %s, not %s" % (v["codec_name"], a["codec_name"], " and ".join(codecs)))
check((v["width"], v["height"]) == (str(W), str(H)), "the video is not 640 x 480")
frames = int(v["nb_read_packets"])
row = last_inked_row()
gone = math.ceil((row + 1) * FPS / SCROLL_ROWS_PER_SECOND)
expected = PRESENTATIONS + gone + 1
print("%d frames (%.2f s); the last inked row %d is gone from the loop's frame %d: %d frames" %
      (frames, frames / FPS, row, gone, expected))
check(abs(frames - expected) <= 1, "%d frames, not %d within one" % (frames, expected))

# The sound (WebM keeps no duration per stream: there, its length as decoded).
raw = os.path.join(work, "audio.raw")
run(["ffmpeg", "-v", "error", "-y", "-i", video, "-vn", "-f", "s16le", "-ac", "2", raw])
if a["duration"] != "N/A":
    audio_seconds = float(a["duration"])
else:
    audio_seconds = os.path.getsize(raw) / 4 / int(a["sample_rate"])
check(abs(audio_seconds - frames / FPS) < 0.1,
      "the audio lasts %.2f s, the video %.2f s" % (audio_seconds, frames / FPS))
heard = subprocess.run([show_check, "audio", raw], capture_output=True, text=True)
print(heard.stdout.strip())
check(heard.returncode == 0, "the video's audio track is silent")

# The frames, against the capture's at the same times and a tenth of a second later.
late = FPS // 10
picks = [s * FPS for s in at_seconds]
select = "+".join("eq(n\\,%d)" % n for n in picks)
shown = rgb(["-i", video, "-vf", "select=" + select, "-fps_mode", "passthrough"])
check(len(shown) == len(picks), "%d frames picked from the video, not %d" % (len(shown), len(picks)))
for n, frame in zip(picks, shown):
    same, later = (rgb(["-i", os.path.join(capture, "frame-%05d.png" % i)])[0] for i in (n, n + late))
    near, far = psnr(frame, same), psnr(frame, later)
    print("%d s: PSNR %.1f dB against the capture's frame %d, %.1f dB against frame %d" %
          (n // FPS, near, n, far, n + late))
    check(near >= MIN_PSNR, "%d s: PSNR %.1f dB, below %.0f" % (n // FPS, near, MIN_PSNR))
    check(far < MIN_PSNR, "%d s: the frame %d later passes too (%.1f dB)" % (n // FPS, late, far))

print("FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
