// invitation.h - the words of the invitation, in reading order, with the style of each
// line; info_text.cpp sets them. Paragraphs are wrapped there.
//
//   for (const InviteLine& line : Invitation()) ...
#pragma once

#include <span>
#include <string_view>

// The party's basic facts, which the pictures show as they are and the text says too.
inline constexpr std::string_view kPartyName = "ZEMLO 99";
inline constexpr std::string_view kPartyDates =
    "20 \u2013 22 August 1999";  // the text adds weekdays
inline constexpr std::string_view kPartyPlace = "The Old Grain Hall \u00b7 Trellum";

enum class InviteStyle {
  Title,      // the party's name, large
  Subtitle,   // under the title
  Heading,    // a section
  Paragraph,  // running text, wrapped to the width
  Item,       // one line of a list
  Accent,     // a line that should catch the eye
  Rule,       // a decorative divider
  Gap,        // empty space
};

struct InviteLine {
  InviteStyle style;
  std::string_view text;  // UTF-8
};

std::span<const InviteLine> Invitation();
