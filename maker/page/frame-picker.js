// frame-picker.js - which decoded frame fills each of the show's 25-a-second frames, the
// way mkshow's reading of a video does it (ffmpeg's fps filter, tools/anmtool/video_frames.cpp):
// output frame n, at n / 25 s from the first frame's time, shows the last decoded frame whose
// time rounds to n or before; the last frame lasts until its own end, rounded (so a frame
// whose slot is already past is dropped).
//
//   const picker = new FramePicker(25);
//   for each decoded frame, in presentation order:
//     const k = picker.add(timestamp, duration);   // show the previous frame k times (0: drop it)
//   const last = picker.finish();                  // show the last frame that many times

export class FramePicker {
  constructor(fps) {
    this.fps = fps;
    this.start = null;  // the first frame's time, seconds
    this.next = 0;      // the next output frame's number
    this.started = false;
    this.end = 0;       // where the current frame ends, in output frames
  }

  add(timestamp, duration) {
    if (this.start === null) this.start = timestamp;
    const at = Math.round((timestamp - this.start) * this.fps);
    let times = 0;
    if (this.started && this.next < at) {
      times = at - this.next;
      this.next = at;
    }
    this.started = true;
    // A frame without a duration counts as one output frame long.
    this.end = duration > 0 ? Math.round((timestamp - this.start + duration) * this.fps) : at + 1;
    return times;
  }

  finish() {
    if (!this.started) return 0;
    const times = Math.max(0, this.end - this.next);
    this.next = this.end;
    return times;
  }
}
