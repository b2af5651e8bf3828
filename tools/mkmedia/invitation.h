// invitation.h - the words of the invitation, in reading order, with the style of each
// line; info_text.cpp sets them. Paragraphs are wrapped there.
//
//   for (const InviteLine& line : Invitation()) ...
#pragma once

#include <span>
#include <string_view>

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
