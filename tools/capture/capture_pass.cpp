// capture_pass.cpp - one run of the intro through WinMain on the headless backends, the
// dialog answered and the keys pressed as a capture's options say, and how long a
// recording of a whole pass of a show runs.
#include "capture_pass.h"

#include <cmath>
#include <utility>

#include "archive_error.h"
#include "config_dialog.h"
#include "error.h"
#include "headless.h"
#include "kistel_archive.h"
#include "media_error.h"
#include "show_layout.h"
#include "surface.h"
#include "targa.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

// The configuration dialog, answered as a user choosing these options and "Run".
void AnswerDialog(const CaptureOptions& options, int rate_index) {
  // The script keeps its own copies of the options and the index, so it does not depend on this
  // call's arguments once AnswerDialog has returned.
  HeadlessDialogSetScript([options, rate_index](HWND dialog, int template_id) {
    if (template_id != kConfigDialogId) return;
    if (options.windowed) HeadlessDialogClick(dialog, kIdFullscreen);
    if (options.debug) HeadlessDialogClick(dialog, kIdDebug);
    if (options.loop >= 1) HeadlessDialogClick(dialog, kIdLoopDemo);
    SendDlgItemMessageA(dialog, kIdFrequencyList, CB_SETCURSEL, static_cast<WPARAM>(rate_index), 0);
    HeadlessDialogClick(dialog, kIdRun);
  });
}

}  // namespace

// For a rate not in the list index keeps the caller's value; the negative result is never stored.
bool CaptureRateIndex(int rate, int& index) {
  const int found = MixingRateIndex(rate);
  if (found < 0) return false;
  index = found;
  return true;
}

// With after_ 500 and a first check at update 3, checks answer None up to update 502, and the one
// at 503 ends the pass; the next check then opens another pass from its own count. Passes count
// from 1, so a quit_pass_ of 0 never matches.
CaptureKeyPolicy::Answer CaptureKeyPolicy::Check(uint64_t update_count) {
  if (!in_pass_) {
    in_pass_ = true;
    pass_start_ = update_count;
    ++pass_;
  }
  if (update_count - pass_start_ < after_) return Answer::None;
  in_pass_ = false;
  return pass_ == quit_pass_ ? Answer::Quit : Answer::Key;
}

void RunCapturePass(const CaptureOptions& options, int rate_index,
                    std::function<void(const uint32_t*, int32_t, int32_t)> on_update) {
  // The reset comes first, since the frame rate, the dialog's answers and the hooks set below have
  // to hold for the run.
  HeadlessReset();
  HeadlessSetFrameRate(options.fps);
  AnswerDialog(options, rate_index);

  // Seconds become a whole number of updates, rounded to the nearest: 10 s at 50 fps is 500, 0.25
  // s is 13.
  const auto after = static_cast<uint64_t>(std::llround(options.seconds * options.fps));
  CaptureKeyPolicy keys(after, options.loop);
  HeadlessSetKeyHook([&keys](double) -> int32_t {
    switch (keys.Check(HeadlessUpdateCount())) {
      case CaptureKeyPolicy::Answer::Quit:
        RaiseQuit();
      case CaptureKeyPolicy::Answer::Key:
        return 1;
      default:
        return 0;
    }
  });
  HeadlessSetUpdateHook(std::move(on_update));
  WinMain(ProgramDialogs(), nullptr, nullptr, 0);
  // The key hook refers to the local keys, and the update hook may refer to the caller's locals,
  // so neither may stay set after the run. The mixed sound is left for the caller to read.
  HeadlessSetUpdateHook(nullptr);
  HeadlessSetKeyHook(nullptr);
}

// Goes from the archive to its info sheet, decodes that as a Targa picture and turns its last
// inked row into seconds. *seconds is written only on success; each failure leaves it alone and
// sets *error.
bool CapturePassSeconds(const std::string& archive, double fps, double* seconds,
                        std::string* error) {
  KistelArchive show;
  if (!show.OpenReadOnly(archive.c_str())) {
    *error = "cannot open " + archive + ": " + ArchiveErrorText(show.LastError());
    return false;
  }
  size_t length = 0;
  const OwnedBuffer bytes = show.Read(kInfoFile, length);
  if (!bytes) {
    *error = std::string("cannot read ") + kInfoFile + " from " + archive + ": " +
             ArchiveErrorText(show.LastError());
    return false;
  }
  MediaError why = MediaError::None;
  const std::unique_ptr<Surface> info = LoadTargaFromMemory(bytes.get(), length, &why);
  if (!info) {
    *error = std::string(kInfoFile) + " in " + archive + ": " + MediaErrorText(why);
    return false;
  }
  const int32_t row = InfoLastInkedRow(info->Lock(), info->Width(), info->Height());
  info->Unlock();
  *seconds = PassSeconds(row, fps);
  return true;
}
