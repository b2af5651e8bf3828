// bench_vorn.cpp - the VORN codec against zlib's compress and uncompress
// (default level), in process, on each data set. The counter "ratio" is
// packed size / original size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <vector>

#include "data_sets.h"
#include "vorn.h"

using namespace zemlo99;

namespace {

// Each set is generated on first request and cached for the rest of the run, so the benchmarks of
// one set share identical input and building it stays outside their timed loops. The reference
// remains valid because inserting into a std::map does not move existing elements. An empty result
// is cached too.
const std::vector<uint8_t>& Data(DataSet set) {
  static std::map<DataSet, std::vector<uint8_t>> cache;
  auto it = cache.find(set);
  if (it == cache.end()) it = cache.emplace(set, MakeDataSet(set, kDataSetSize)).first;
  return it->second;
}

// VornEncode prints progress dots; the benchmark's output stays readable without them.
class QuietStdout {
 public:
  QuietStdout() {
    // Text already buffered must reach the real output before the descriptor is swapped, or it
    // would end up in /dev/null.
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  ~QuietStdout() {
    // Flushes while descriptor 1 still points at /dev/null, so buffered dots are dropped there
    // instead of appearing once the real output is back.
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

// Both directions count original bytes, so packing and unpacking speeds compare directly. Packing
// 4 MiB into 1 MiB gives a ratio of 0.25. The callers return early on empty data, which keeps the
// divisor above zero.
void Finish(benchmark::State& state, size_t original, size_t packed) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(original));
  state.counters["ratio"] = double(packed) / double(original);
}

void BM_VornEncode(benchmark::State& state, DataSet set) {
  const auto& data = Data(set);
  if (data.empty()) return state.SkipWithError("no such data on this machine");
  size_t length = 0;
  for (auto _ : state) {
    OwnedBuffer stream = VornEncode(data.data(), uint32_t(data.size()), length);
    benchmark::DoNotOptimize(stream.get());
  }
  Finish(state, data.size(), length);
}

void BM_VornDecode(benchmark::State& state, DataSet set) {
  const auto& data = Data(set);
  if (data.empty()) return state.SkipWithError("no such data on this machine");
  size_t length = 0;
  // Packed once, outside the timed loop; length then serves both as the decoder's input size and
  // for the ratio.
  OwnedBuffer stream = VornEncode(data.data(), uint32_t(data.size()), length);
  for (auto _ : state) {
    uint32_t n = 0;
    OwnedBuffer content = VornDecode(stream.get(), length, n);
    if (!content) state.SkipWithError("stream does not decode");
    benchmark::DoNotOptimize(content.get());
  }
  Finish(state, data.size(), length);
}

// zlib as the archive uses it: an output buffer of compressBound, default level.
void BM_ZlibCompress(benchmark::State& state, DataSet set) {
  const auto& data = Data(set);
  if (data.empty()) return state.SkipWithError("no such data on this machine");
  uLongf length = 0;
  for (auto _ : state) {
    OwnedBuffer out = AllocateBuffer(compressBound(uLong(data.size())));
    // compress reads length as the buffer's capacity and overwrites it with the packed size, so it
    // is set again each round. Otherwise the second round would offer only the first result's
    // size.
    length = compressBound(uLong(data.size()));
    if (compress(out.get(), &length, data.data(), uLong(data.size())) != Z_OK)
      state.SkipWithError("compress failed");
    benchmark::DoNotOptimize(out.get());
  }
  Finish(state, data.size(), length);
}

void BM_ZlibUncompress(benchmark::State& state, DataSet set) {
  const auto& data = Data(set);
  if (data.empty()) return state.SkipWithError("no such data on this machine");
  std::vector<uint8_t> packed(compressBound(uLong(data.size())));
  uLongf packed_length = uLongf(packed.size());
  compress(packed.data(), &packed_length, data.data(), uLong(data.size()));
  for (auto _ : state) {
    OwnedBuffer out = AllocateBuffer(data.size());
    // In and out again: capacity on entry, bytes produced on return.
    uLongf length = uLongf(data.size());
    if (uncompress(out.get(), &length, packed.data(), packed_length) != Z_OK)
      state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(out.get());
  }
  Finish(state, data.size(), packed_length);
}

int Register() {
  for (DataSet set : kAllDataSets) {
    const std::string name = DataSetName(set);
    benchmark::RegisterBenchmark(("VornEncode/" + name).c_str(), [set](benchmark::State& s) {
      QuietStdout q;
      BM_VornEncode(s, set);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ZlibCompress/" + name).c_str(), [set](benchmark::State& s) {
      BM_ZlibCompress(s, set);
    })->Unit(benchmark::kMillisecond);
    // BM_VornDecode encodes its own input first, so it needs the silenced output as well.
    benchmark::RegisterBenchmark(("VornDecode/" + name).c_str(), [set](benchmark::State& s) {
      QuietStdout q;
      BM_VornDecode(s, set);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ZlibUncompress/" + name).c_str(), [set](benchmark::State& s) {
      BM_ZlibUncompress(s, set);
    })->Unit(benchmark::kMillisecond);
  }
  return 0;
}
// Exists for its initialiser, which registers the benchmarks during static initialisation.
const int registered = Register();

}  // namespace
