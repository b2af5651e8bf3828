// invitation.h - the words of the invitation, in reading order, with the style of each
// line; info_text.cpp sets them. Paragraphs are wrapped there.
//
//   for (const InviteLine& line : Invitation()) ...
#pragma once

#include <span>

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
  const char* text;
};

std::span<const InviteLine> Invitation();
