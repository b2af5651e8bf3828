// info_text.cpp - info.tga: the invitation set line by line, centred, on the colour key.
//
// The text is drawn over a backing of the scroller panel's own colour, then every
// pixel the text covers too faintly to matter becomes the colour key. What is left
// carries its anti-aliased edge already blended against the panel, so it sits on the
// background without a halo, and no edge pixel can come out as a near-key colour.
#include "info_text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "font.h"
#include "pictures.h"
#include "scene_style.h"
#include "utf8.h"

using namespace zemlo99;

namespace {

constexpr int32_t kWrapWidth = 540;
constexpr int kKeyThreshold = 72;    // coverage below this shows the background
constexpr int32_t kMaxStretch = 40;  // the most space added around one divider
constexpr int32_t kRuleWidth = 320;
constexpr int32_t kRuleHeight = 2;

// The look of one line style: font, a top-to-bottom colour ramp and spacing.
struct Look {
  const Font* font;
  uint32_t top_colour;
  uint32_t bottom_colour;
  int32_t space_before;
  int32_t space_after;
};

struct Fonts {
  Font title, heading, accent, body;
  // The name of the font that failed, or null.
  const std::string* Open(const ShowFonts& files) {
    if (!title.Open(files.bold.bytes, 50) || !heading.Open(files.bold.bytes, 26) ||
        !accent.Open(files.bold.bytes, 19))
      return &files.bold.name;
    if (!body.Open(files.regular.bytes, 18)) return &files.regular.name;
    return nullptr;
  }
};

Look LookOf(InviteStyle style, const Fonts& f) {
  switch (style) {
    case InviteStyle::Title:
      return {&f.title, Rgb(255, 255, 255), Rgb(110, 210, 255), 0, 4};
    case InviteStyle::Subtitle:
      return {&f.body, Rgb(200, 170, 255), Rgb(200, 170, 255), 0, 6};
    case InviteStyle::Heading:
      return {&f.heading, Rgb(255, 214, 100), Rgb(255, 92, 150), 6, 10};
    case InviteStyle::Accent:
      return {&f.accent, Rgb(255, 200, 96), Rgb(255, 170, 80), 2, 2};
    case InviteStyle::Item:
      return {&f.body, Rgb(176, 236, 255), Rgb(176, 236, 255), 0, 0};
    case InviteStyle::Paragraph:
      return {&f.body, Rgb(232, 234, 246), Rgb(232, 234, 246), 4, 4};
    case InviteStyle::Rule:
      return {nullptr, Rgb(110, 220, 255), Rgb(110, 220, 255), 20, 22};
    case InviteStyle::Gap:
      return {nullptr, 0, 0, 0, 30};
  }
  return {nullptr, 0, 0, 0, 0};
}

// One line placed on the sheet: its coverage, its colours and its top row.
struct Block {
  Mask mask;
  uint32_t top_colour;
  uint32_t bottom_colour;
  int32_t top;
};

// A word wider than the width, in pieces that fit, broken between code points.
std::vector<std::string> BreakWord(const Font& font, const std::string& word) {
  std::vector<std::string> pieces;
  std::string piece;
  size_t at = 0;
  char32_t c;
  while (at < word.size()) {
    const size_t start = at;
    if (!NextCodePoint(word, &at, &c)) at = start + 1;  // checked before; never splits a letter
    const std::string letter = word.substr(start, at - start);
    if (!piece.empty() && font.Width(piece + letter) > kWrapWidth)
      pieces.push_back(piece), piece.clear();
    piece += letter;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// Greedy word wrap: as many words per line as fit the width.
std::vector<std::string> Wrap(const Font& font, std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(at, end - at));
    at = end + 1;
    if (word.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    if (font.Width(candidate) <= kWrapWidth) {
      line = candidate;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line = word;
    if (font.Width(word) > kWrapWidth) {
      std::vector<std::string> pieces = BreakWord(font, word);
      lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
      line = pieces.back();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A thin line that fades out towards both ends.
Mask RuleMask() {
  Mask m(kRuleWidth, kRuleHeight);
  for (int32_t x = 0; x < kRuleWidth; ++x) {
    int32_t edge = std::min(x, kRuleWidth - 1 - x);
    auto a = static_cast<uint8_t>(std::min(255, edge * 4));
    for (int32_t y = 0; y < kRuleHeight; ++y) m.At(x, y) = a;
  }
  return m;
}

// Places every line from row 0 down, with stretch extra rows above and below each
// divider; returns the height used. ends[i] is the row below line i.
int32_t Layout(std::span<const InviteLine> lines, const Fonts& fonts, int32_t stretch,
               std::vector<Block>& blocks, std::vector<int32_t>* ends = nullptr) {
  int32_t y = 0;
  for (const InviteLine& line : lines) {
    Look look = LookOf(line.style, fonts);
    y += look.space_before;
    if (line.style == InviteStyle::Rule) {
      y += stretch;
      blocks.push_back({RuleMask(), look.top_colour, look.bottom_colour, y});
      y += kRuleHeight + stretch;
    } else if (look.font) {
      for (const std::string& row : Wrap(*look.font, line.text)) {
        blocks.push_back({look.font->Render(row), look.top_colour, look.bottom_colour, y});
        y += look.font->LineHeight();
      }
    }
    y += look.space_after;
    if (ends) ends->push_back(y);
  }
  return y;
}

// Paints the blocks, centred, over the panel colour and keys out what they barely cover.
Picture Compose(const std::vector<Block>& blocks, int32_t offset) {
  Picture sheet(kInfoWidth, kInfoPeriod, kPanelColour);
  Mask coverage(kInfoWidth, kInfoPeriod);
  for (const Block& b : blocks) {
    const int32_t left = (kInfoWidth - b.mask.width) / 2, top = b.top + offset;
    const int32_t h = b.mask.height;
    PaintMask(sheet, b.mask, left, top, [&b, h](int32_t, int32_t y) {
      return Lerp(b.top_colour, b.bottom_colour, static_cast<float>(y) / h);
    });
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < b.mask.width; ++x)
        if (coverage.Inside(left + x, top + y)) {
          uint8_t& c = coverage.At(left + x, top + y);
          c = std::max(c, b.mask.At(x, y));
        }
  }
  for (size_t i = 0; i < sheet.pixels.size(); ++i)
    if (coverage.alpha[i] < kKeyThreshold) sheet.pixels[i] = kInfoColourKey;
  return sheet;
}

// The first code point of the line the font of its style lacks, or 0.
char32_t MissingGlyph(const InviteLine& line, const Font& font) {
  size_t at = 0;
  char32_t c;
  while (at < line.text.size()) {
    const size_t start = at;
    if (!NextCodePoint(line.text, &at, &c)) {
      at = start + 1;
      c = 0xFFFD;  // not UTF-8: no font shows it as written
    }
    if (c != U' ' && !font.HasGlyph(c)) return c;
  }
  return 0;
}

}  // namespace

InfoSheet SetInfoText(std::span<const InviteLine> lines, const ShowFonts& files, InfoPlace place) {
  InfoSheet sheet;
  Fonts fonts;
  if (const std::string* failed = fonts.Open(files)) {
    sheet.problem = InfoProblem::FontUnreadable;
    sheet.font = *failed;
    return sheet;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const Look look = LookOf(lines[i].style, fonts);
    if (!look.font) continue;
    if (const char32_t c = MissingGlyph(lines[i], *look.font)) {
      sheet.problem = InfoProblem::MissingGlyph;
      sheet.font = look.font == &fonts.body ? files.regular.name : files.bold.name;
      sheet.line = i;
      sheet.code_point = c;
      return sheet;
    }
  }
  // Set once to measure, then again with the spare rows spread around the dividers.
  const int32_t room = kInfoPeriod - 2 * kInfoMargin;
  std::vector<Block> blocks;
  std::vector<int32_t> ends;
  const int32_t natural = Layout(lines, fonts, 0, blocks, &ends);
  if (natural > room) {
    sheet.problem = InfoProblem::TooLong;
    sheet.line =
        static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), room) - ends.begin());
    sheet.rows_needed = natural;
    sheet.rows_available = room;
    return sheet;
  }
  const auto rules = std::count_if(
      lines.begin(), lines.end(), [](const InviteLine& l) { return l.style == InviteStyle::Rule; });
  const int32_t stretch =
      rules == 0
          ? 0
          : std::min<int32_t>(kMaxStretch, static_cast<int32_t>((room - natural) / (2 * rules)));
  blocks.clear();
  const int32_t height = Layout(lines, fonts, stretch, blocks);
  sheet.picture =
      Compose(blocks, place == InfoPlace::Top ? kInfoMargin : (kInfoPeriod - height) / 2);
  return sheet;
}

Picture MakeInfoText(const ShowFonts& fonts) {
  return SetInfoText(Invitation(), fonts, InfoPlace::Middle).picture;
}
