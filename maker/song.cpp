// song.cpp - the composition. Channels: 0 drums, 1 bass, 2 chords, 3 lead.
#include "song.h"

#include <array>
#include <sstream>
#include <string>

#include "mod_writer.h"
#include "synth.h"

namespace {

enum Channel { kDrums = 0, kBass = 1, kChords = 2, kLead = 3 };
enum Sample : uint8_t {
  kKick = 1,
  kSnare,
  kHat,
  kOpenHat,
  kBassSample,
  kMinorPad,
  kMajorPad,
  kLeadSample
};

// Effects used, by their command numbers.
constexpr uint8_t kArpeggio = 0x0, kVibrato = 0x4, kVolumeSlide = 0xA, kPositionJump = 0xB,
                  kSetVolume = 0xC, kExtended = 0xE, kSetSpeed = 0xF;
constexpr uint8_t kNoteCut = 0xC0;  // extended command ECx: cut the note after x ticks

constexpr int kRowsPerBar = 16;
constexpr uint8_t kChordVolume = 0x3C;
constexpr int kBars = kModRows / kRowsPerBar;

// MIDI note numbers (C4 = 60) of the note each tone sounds at C-2.
constexpr int kBassBase = 36, kPadBase = 48, kLeadBase = 60;
// Drums play at one fixed note: the kick at C-2, the others an octave up (see synth.h).
constexpr int kC2 = 12, kC3 = 24;

struct Chord {
  int root;  // MIDI number of the pad's root
  bool minor;
};
// Am - F - C - G, one bar each.
constexpr std::array<Chord, kBars> kProgression = {
    {{57, true}, {53, false}, {60, false}, {55, false}}};

// The ProTracker note index (0 = C-1) that sounds midi on an instrument of the given base.
uint16_t Period(int midi, int base) { return NotePeriod(midi - base + 12); }

ModCell Note(uint8_t sample, int midi, int base, uint8_t effect = 0, uint8_t param = 0) {
  return {sample, Period(midi, base), effect, param};
}
ModCell Effect(uint8_t effect, uint8_t param) { return {0, 0, effect, param}; }

// "A4", "C#5", "Bb3" -> MIDI number; -1 for anything else.
int Midi(const std::string& name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int pitch = kSteps[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    ++pitch, ++at;
  else if (name[at] == 'b')
    --pitch, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -1;
  return (name[at] - '0' + 1) * 12 + pitch;
}

// ---- drums ---------------------------------------------------------------------

enum class Beat { None, HatsOnly, Backbeat, FourOnFloor, Roll, Fill };

void Drums(ModPattern& p, int bar, Beat beat) {
  auto put = [&](int row, uint8_t sample, uint8_t volume) {
    const uint16_t period = NotePeriod(sample == kKick ? kC2 : kC3);
    p.rows[bar * kRowsPerBar + row][kDrums] = {sample, period, kSetVolume, volume};
  };
  switch (beat) {
    case Beat::None:
      return;
    case Beat::HatsOnly:
      for (int row = 2; row < kRowsPerBar; row += 4) put(row, kHat, 0x26);
      return;
    case Beat::Backbeat:
    case Beat::Fill:
      for (int row = 2; row < kRowsPerBar; row += 4) put(row, kHat, 0x2A);
      put(0, kKick, 0x40), put(4, kSnare, 0x40), put(8, kKick, 0x40), put(12, kSnare, 0x40);
      if (bar % 2 == 1) put(10, kKick, 0x3C);
      if (beat == Beat::Fill)
        put(13, kSnare, 0x2A), put(14, kSnare, 0x36), put(15, kSnare, 0x40);
      else
        put(15, kHat, 0x16);
      return;
    case Beat::FourOnFloor:
      for (int row = 0; row < kRowsPerBar; row += 4)
        put(row, kKick, 0x40), put(row + 2, kHat, 0x2A);
      if (bar == kBars - 2) put(14, kOpenHat, 0x34);
      return;
    case Beat::Roll:
      for (int row = 0; row < kRowsPerBar; ++row)
        put(row, kSnare, static_cast<uint8_t>(0x13 + row * 3));
      return;
  }
}

// ---- bass and chords -------------------------------------------------------------

// Eighth notes on the chord's root, jumping an octave on the off-beats; each note cut
// short for a tight, bouncing line.
void Bass(ModPattern& p, int bar, bool sustained) {
  const int root = kProgression[bar].root - 24;
  if (sustained) {
    p.rows[bar * kRowsPerBar][kBass] = Note(kBassSample, root, kBassBase);
    return;
  }
  static constexpr int kOctaves[8] = {0, 0, 12, 0, 0, 12, 0, 12};
  for (int step = 0; step < 8; ++step)
    p.rows[bar * kRowsPerBar + step * 2][kBass] =
        Note(kBassSample, root + kOctaves[step], kBassBase, kExtended, kNoteCut | 4);
}

void Chords(ModPattern& p, int bar, uint8_t volume) {
  const Chord& c = kProgression[bar];
  p.rows[bar * kRowsPerBar][kChords] =
      Note(c.minor ? kMinorPad : kMajorPad, c.root, kPadBase, kSetVolume, volume);
}

// ---- lead ----------------------------------------------------------------------

// A melody in rows: one token per row, "A4" starts a note, "." holds it (with vibrato
// once it has sounded a while), "-" silences it.
void Melody(ModPattern& p, const char* tokens) {
  std::istringstream in(tokens);
  std::string token;
  int held = 0;
  for (int row = 0; row < kModRows && in >> token; ++row) {
    ModCell& cell = p.rows[row][kLead];
    if (token == ".") {
      if (++held >= 3) cell = Effect(kVibrato, 0x45);
    } else if (token == "-") {
      cell = Effect(kSetVolume, 0);
      held = -1000;
    } else {
      cell = Note(kLeadSample, Midi(token), kLeadBase);
      held = 0;
    }
  }
}

constexpr const char* kThemeA =
    "A4 . . . C5 . E5 . . . D5 . C5 . B4 . "
    "A4 . . . . . . . F4 . A4 . C5 . . . "
    "G4 . . . E5 . . . D5 . C5 . G4 . . . "
    "B4 . . . D5 . . . G5 . . . F5 . D5 . ";
constexpr const char* kThemeB =
    "E5 . . . . . A5 . G5 . E5 . . . D5 . "
    "C5 . . . . . . . A4 . C5 . F5 . E5 . "
    "G5 . E5 . . . . . C5 . D5 . E5 . . . "
    "D5 . . . . . . . B4 . . . G4 . - . ";

// Chip-style chords: the lead plays each chord's root an octave up, arpeggiated
// through the chord on every tick.
void Arpeggios(ModPattern& p) {
  static constexpr int kHits[] = {0, 3, 6, 10, 12};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kProgression[bar];
    const uint8_t shape = c.minor ? 0x37 : 0x47;
    for (int row = 0; row < kRowsPerBar - 2; ++row) {
      ModCell& cell = p.rows[bar * kRowsPerBar + row][kLead];
      cell = Effect(kArpeggio, shape);
      for (int hit : kHits)
        if (row == hit) cell = Note(kLeadSample, c.root + 12, kLeadBase, kArpeggio, shape);
    }
    p.rows[bar * kRowsPerBar + kRowsPerBar - 2][kLead] = Effect(kSetVolume, 0);
  }
}

// ---- patterns ------------------------------------------------------------------

struct Section {
  Beat beats[kBars];
  bool sustained_bass;
  bool bass;
  uint8_t chord_volume;
};

ModPattern Groove(const Section& s) {
  ModPattern p;
  for (int bar = 0; bar < kBars; ++bar) {
    Drums(p, bar, s.beats[bar]);
    if (s.bass) Bass(p, bar, s.sustained_bass);
    Chords(p, bar, s.chord_volume);
  }
  return p;
}

ModPattern Intro() {
  ModPattern p =
      Groove({{Beat::None, Beat::None, Beat::HatsOnly, Beat::FourOnFloor}, false, false, 0x08});
  for (int row = 1; row <= 5; ++row)
    p.rows[row][kChords] = Effect(kVolumeSlide, 0x10);  // swell in, 5 a row
  for (int bar = 1; bar < kBars; ++bar) p.rows[bar * kRowsPerBar][kChords].param = kChordVolume;
  p.rows[0][kLead] = Effect(kSetSpeed, 6);
  p.rows[1][kLead] = Effect(kSetSpeed, 125);
  return p;
}

constexpr Section kFull = {
    {Beat::Backbeat, Beat::Backbeat, Beat::Backbeat, Beat::Fill}, false, true, kChordVolume};

ModPattern WithMelody(const char* melody) {
  ModPattern p = Groove(kFull);
  Melody(p, melody);
  return p;
}

ModPattern Breakdown() {
  ModPattern p = Groove({{Beat::HatsOnly, Beat::HatsOnly, Beat::HatsOnly, Beat::HatsOnly},
                         true,
                         true,
                         kChordVolume + 4});
  Arpeggios(p);
  return p;
}

ModPattern Build() {
  ModPattern p = Groove({{Beat::FourOnFloor, Beat::FourOnFloor, Beat::FourOnFloor, Beat::Roll},
                         false,
                         true,
                         kChordVolume - 4});
  Arpeggios(p);
  return p;
}

// The last pattern: the second melody once more, then back to the groove.
ModPattern Closing(uint8_t loop_to) {
  ModPattern p = WithMelody(kThemeB);
  p.rows[kModRows - 1][kChords] = Effect(kPositionJump, loop_to);
  return p;
}

// A note outside an instrument's three octaves, or a misspelt one, has no period:
// that is a mistake in the score, not something to play.
bool EveryNoteHasAPeriod(const Module& m) {
  for (const ModPattern& p : m.patterns)
    for (const auto& row : p.rows)
      for (const ModCell& c : row)
        if (c.sample != 0 && c.period == 0) return false;
  return true;
}

ModSample Pad(bool minor) {
  return minor ? ChordPad({0, 3, 7, 12}, "minor pad") : ChordPad({0, 4, 7, 12}, "major pad");
}

}  // namespace

std::vector<uint8_t> MakeSong() {
  Module m;
  m.title = "trellum";
  m.samples = {KickDrum(), SnareDrum(), HiHat(),    OpenHiHat(),
               BassTone(), Pad(true),   Pad(false), LeadTone()};
  enum { kIntro, kGroove, kThemeAPattern, kThemeBPattern, kBreakdown, kBuild, kClosing };
  m.order = {kIntro,     kGroove, kThemeAPattern, kThemeBPattern, kThemeAPattern,
             kBreakdown, kBuild,  kThemeAPattern, kThemeBPattern, kClosing};
  const uint8_t groove_position = 1;
  m.patterns = {Intro(),     Groove(kFull), WithMelody(kThemeA),     WithMelody(kThemeB),
                Breakdown(), Build(),       Closing(groove_position)};
  return EveryNoteHasAPeriod(m) ? EncodeMod(m) : std::vector<uint8_t>{};
}
