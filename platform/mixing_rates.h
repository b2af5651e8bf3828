// mixing_rates.h - the mixing rates a program offers in its sound set-up, in the order
// its list shows them: the first is the default. The configuration dialog fills its
// list from here and maps the choice back; the tools that answer that dialog find a
// rate's place in the list here.
//
//   for (const zemlo99::MixingRate& r : zemlo99::kMixingRates) AddItem(list, r.label);
//   Settings.mixingRate = zemlo99::kMixingRates[chosen].rate;
#pragma once

#include <iterator>
#include <string>

namespace zemlo99 {

struct MixingRate {
  int rate;           // Hz
  const char* label;  // as the list shows it
};

inline constexpr MixingRate kMixingRates[] = {
    {44100, "44100 Hz"}, {22050, "22050 Hz"}, {11025, "11025 Hz"}, {8000, "8000 Hz"}};
inline constexpr int kMixingRateCount = static_cast<int>(std::size(kMixingRates));

// The place of `rate` in the list, or -1 for a rate it does not offer.
constexpr int MixingRateIndex(int rate) {
  for (int i = 0; i < kMixingRateCount; ++i)
    if (kMixingRates[i].rate == rate) return i;
  return -1;
}

// The rates for a message: "44100, 22050, 11025 or 8000".
inline std::string MixingRateList() {
  std::string list;
  for (int i = 0; i < kMixingRateCount; ++i) {
    if (i > 0) list += i + 1 < kMixingRateCount ? ", " : " or ";
    list += std::to_string(kMixingRates[i].rate);
  }
  return list;
}

}  // namespace zemlo99
