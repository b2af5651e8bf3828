// data_sets.h - the benchmark's own inputs, made in code from fixed seeds.
//
//   std::vector<uint8_t> text = MakeDataSet(DataSet::kText, kDataSetSize);
//   for (DataSet s : kAllDataSets) ... DataSetName(s) ...   // "random", "text", ...
//   std::vector<uint32_t> px = MakePlasmaPicture(640, 480);   // 0x00RRGGBB
//
// Every call gives the same bytes, so figures compare across runs and machines.
//   random  uniformly random bytes (incompressible)
//   text    English-like prose from a word model: common words with skewed
//           frequencies, sentences, punctuation, lines of about 72 characters
//   smooth  a 32-bit picture of broad gradients with a little noise on each channel
//   plasma  a 32-bit picture of summed sine waves, the demoscene classic
//   doctext real text from this machine: the licence texts in
//           /usr/share/common-licenses, then the /usr/share/doc/*/copyright
//           files, each in path order, cut at the size asked for. The same on
//           one machine; empty where there are none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class DataSet { kRandom, kText, kSmooth, kPlasma, kDocText };
inline constexpr std::array<DataSet, 5> kAllDataSets{
    DataSet::kRandom, DataSet::kText, DataSet::kSmooth, DataSet::kPlasma, DataSet::kDocText};
inline constexpr size_t kDataSetSize = size_t{4} << 20;

const char* DataSetName(DataSet set);
std::vector<uint8_t> MakeDataSet(DataSet set, size_t size);

// Pictures as pixels, for the frame and scroller benchmarks.
std::vector<uint32_t> MakeSmoothPicture(int32_t width, int32_t height, uint32_t seed);
std::vector<uint32_t> MakePlasmaPicture(int32_t width, int32_t height, double phase = 0.0);
