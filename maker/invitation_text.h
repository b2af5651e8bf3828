// invitation_text.h - the invitation text format mkshow reads, as lines to set.
//
//   InvitationText text;
//   std::string error;
//   if (!ParseInvitation(file_bytes, &text, &error)) ...   // "line 7 is not UTF-8"
//   SetInfoText(text.lines, fonts);
//
// One line of the file is one line of the invitation (InviteLine i is file line i + 1):
//   "# Title"       a big heading            "## Section"   a smaller heading
//   "- item"        a list item              "---"          a divider (three or more dashes)
//   a blank line    space                    anything else  running text, wrapped
// Text is UTF-8 (a leading byte-order mark and CR of CRLF line ends are dropped);
// leading and trailing spaces and tabs are trimmed, tabs inside become spaces.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "invitation.h"

struct InvitationText {
  InvitationText() = default;
  InvitationText(const InvitationText&) = delete;  // lines point into texts
  InvitationText& operator=(const InvitationText&) = delete;
  std::deque<std::string> texts;  // the lines' words; lines point into them
  std::vector<InviteLine> lines;
};

bool ParseInvitation(std::string_view file, InvitationText* out, std::string* error);
// The first big heading's words ("# Title"), or empty when there is none.
std::string_view FirstTitle(const std::vector<InviteLine>& lines);
