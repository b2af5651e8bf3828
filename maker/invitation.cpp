// invitation.cpp - what the invitation says. Everything in it is made up: the party,
// the town, the hall and every group greeted.
#include "invitation.h"

#include <array>
#include <cstddef>

namespace {

using S = InviteStyle;

// kPartyDates with the weekdays: "Friday 20 \u2013 Sunday 22 August 1999".
template <size_t N>
struct FixedText {
  // Holds exactly N bytes of text with no terminating null, so the length comes from the type. The
  // braces zero the array before it is filled byte by byte.
  std::array<char, N> chars{};
  // The view points into this object, so the object must outlive it. That holds for
  // kDatesWithWeekdays, which has static storage, but not for a temporary.
  constexpr operator std::string_view() const { return {chars.data(), N}; }
};
// Both weekday names are written by hand, not worked out from kPartyDates, so a change of dates
// means checking them too. Each ends in a space because the pieces are joined with nothing between
// them.
constexpr std::string_view kFirstWeekday = "Friday ";
constexpr std::string_view kLastWeekday = "Sunday ";
// Built at compile time by a lambda called on the spot, so the table below can hold a view of the
// result and nothing is assembled at start-up.
constexpr auto kDatesWithWeekdays = [] {
  // The size is the sum of the three parts in bytes, not letters: 7 + 21 + 7 = 35, the dash taking
  // three bytes in UTF-8. Every part must be put exactly once: a missing one would leave null
  // bytes in the text, and an extra one would overrun the array and stop the build.
  FixedText<kFirstWeekday.size() + kPartyDates.size() + kLastWeekday.size()> out;
  size_t n = 0;
  const auto put = [&](std::string_view s) {
    for (char c : s) out.chars[n++] = c;
  };
  constexpr std::string_view kDash = "\u2013 ";
  // The split falls just behind the dash and its space: the dash is found at byte 3 and the
  // pattern is 4 bytes long, so the last day starts at byte 7. kPartyDates must keep this dash and
  // space; without them find returns npos, the sum wraps round to 3, and the second weekday lands
  // in the wrong place without an error.
  const size_t last_day = kPartyDates.find(kDash) + kDash.size();
  put(kFirstWeekday);
  put(kPartyDates.substr(0, last_day));
  put(kLastWeekday);
  put(kPartyDates.substr(last_day));
  return out;
}();

// Order here is order on the sheet. Rule and Gap lines have no font, so their text is never drawn.
// The dividers also take up the spare height: with 11 of them, 300 spare rows give 300 / 22 = 13
// extra rows above and below each. MakeInfoText passes on only the picture, so text that grows too
// tall, or a letter its font lacks, shows up as an empty picture. Some facts appear twice, such as
// the Saturday 18:00 deadline under Schedule and Rules; change them together.
constexpr InviteLine kLines[] = {
    {S::Title, kPartyName},
    {S::Subtitle, "the summer demo party by the river"},
    {S::Accent, kDatesWithWeekdays},
    {S::Accent, kPartyPlace},
    {S::Rule, ""},
    {S::Heading, "Welcome"},
    {S::Paragraph,
     "Three days and two nights of demos, music and pixels under one old wooden roof. "
     "Bring your computer, your friends and the production you have been hiding all year."},
    {S::Paragraph,
     "The hall opens on Friday at noon, the competitions run on Saturday night and the "
     "prizegiving ends the party on Sunday afternoon."},
    {S::Rule, ""},
    {S::Heading, "Schedule"},
    {S::Item, "Friday 12:00 – the doors open"},
    {S::Item, "Friday 20:00 – opening on the big screen"},
    {S::Item, "Saturday 14:00 – seminars in the small hall"},
    {S::Item, "Saturday 18:00 – deadline for every entry"},
    {S::Item, "Saturday 21:00 – the competitions"},
    {S::Item, "Sunday 13:00 – prizegiving"},
    {S::Item, "Sunday 16:00 – the hall closes"},
    {S::Rule, ""},
    {S::Heading, "Competitions"},
    {S::Item, "Demo \u2013 up to eight minutes"},
    {S::Item, "64k intro \u00b7 4k intro"},
    {S::Item, "Tracked music \u2013 four channels"},
    {S::Item, "Tracked music \u2013 multichannel"},
    {S::Item, "Pixel graphics \u2013 no scans, no renders"},
    {S::Item, "Wild \u2013 anything that runs or plays"},
    {S::Accent, "Prizes for the best three of every competition"},
    {S::Rule, ""},
    {S::Heading, "Rules"},
    {S::Item, "Entries must be new and never shown before."},
    {S::Item, "Deadline: Saturday at six in the evening."},
    {S::Item, "Late entries go to the wild competition."},
    {S::Item, "Graphics: hand in three work stages."},
    {S::Item, "Music: the compo machine plays it as it is."},
    {S::Item, "Remote entries on disk, before Friday."},
    {S::Item, "Everybody with a ticket votes."},
    {S::Paragraph,
     "The compo machine: Pentium II at 350 MHz, 64 MB of memory, a 3D card and a sound card "
     "that plays everything. DOS and Windows 98 are installed; ask the organisers for anything "
     "else."},
    {S::Rule, ""},
    {S::Heading, "Seminars"},
    {S::Paragraph,
     "On Saturday afternoon sceners talk about squeezing intros into four kilobytes, tracking "
     "on four channels and pixelling by hand. Want to give a talk? Tell us at the info desk."},
    {S::Rule, ""},
    {S::Heading, "Entrance"},
    {S::Item, "Whole weekend: 150 crowns"},
    {S::Item, "One day: 90 crowns"},
    {S::Item, "Free for everyone who releases"},
    {S::Paragraph,
     "Sleep in the upper hall: bring a mat and a sleeping bag. No smoking inside, "
     "no drinks near the compo machine and quiet in the sleeping hall after three."},
    {S::Rule, ""},
    {S::Heading, "Getting there"},
    {S::Paragraph,
     "By train: to Trellum Central, then fifteen minutes on foot along the river, or bus 7 "
     "to Mill Bridge. On Friday afternoon we meet every train: look for the orange flag."},
    {S::Paragraph,
     "By car: leave the ring road at exit 12 and follow the signs to the old harbour. "
     "Park in the yard behind the hall."},
    {S::Rule, ""},
    {S::Heading, "In the hall"},
    {S::Item, "Power and network at every seat"},
    {S::Item, "Bring a five metre network cable"},
    {S::Item, "Big screen and a loud sound system"},
    {S::Item, "Food bar open day and night"},
    {S::Item, "Showers downstairs"},
    {S::Rule, ""},
    {S::Heading, "Bring along"},
    {S::Item, "Your computer and a power strip"},
    {S::Item, "Headphones for the quiet hours"},
    {S::Item, "Disks for swapping"},
    {S::Item, "A sleeping bag and a good mood"},
    {S::Rule, ""},
    {S::Heading, "Greetings"},
    {S::Paragraph,
     "Quadbit Orchard \u00b7 Ninefold Spoon \u00b7 the Mothlamp Society \u00b7 Copper Kettle "
     "\u00b7 "
     "Tea and Vectors \u00b7 Seventh Gearbox \u00b7 Sleepless Wombats \u00b7 Blue Nibble Club "
     "\u00b7 "
     "Halfpixel Harbour \u00b7 the Lamplighters"},
    {S::Paragraph, "and everyone who ever finished a production at five in the morning."},
    {S::Rule, ""},
    {S::Gap, ""},
    {S::Accent, "See you by the river in August!"},
    {S::Subtitle, "the Zemlo 99 organisers"},
};

}  // namespace

// The span refers to the static table, so it and the views in it stay valid for the whole run.
std::span<const InviteLine> Invitation() { return kLines; }
