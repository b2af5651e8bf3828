// bench_frame.cpp - the frame decoders against libyuv at the same output sizes,
// and against a plain memcpy of the output bytes. Items are output pixels, so
// items_per_second is pixels per second.
//   Decode/WxH          a W x H frame to W x H pixels
//   DecodeDoubled/WxH   a W/2 x H/2 frame to W x H pixels (smoothed)
//   I420ToARGB/WxH      libyuv, W x H
//   I420ToARGBScale/WxH libyuv, W/2 x H/2 converted, then ARGBScale bilinear to W x H
//   OutputMemcpy/WxH    memcpy of W x H x 4 bytes
#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <cstring>
#include <vector>

#include "anm_encoder.h"
#include "data_sets.h"
#include "frame.h"

using namespace zemlo99;

namespace {

struct Size {
  int32_t width, height;
};
constexpr Size kSizes[] = {{192, 144}, {640, 480}};

CYCrCbFrame MakeFrame(int32_t width, int32_t height) {
  const std::vector<uint32_t> picture = MakePlasmaPicture(width, height, 0.3);
  const std::vector<uint8_t> record = EncodeFrameRecord(picture.data(), width, height, true);
  CYCrCbFrame frame;
  frame.ReadFrom(record.data(), record.size());
  return frame;
}

// The same picture as libyuv's input planes.
struct I420 {
  int32_t width, height;
  std::vector<uint8_t> y, u, v;
  I420(int32_t w, int32_t h)
      : width(w), height(h), y(size_t(w) * h), u(size_t(w / 2) * (h / 2)), v(u.size()) {
    const std::vector<uint32_t> picture = MakePlasmaPicture(w, h, 0.3);
    libyuv::ARGBToI420(reinterpret_cast<const uint8_t*>(picture.data()), w * 4, y.data(), w,
                       u.data(), w / 2, v.data(), w / 2, w, h);
  }
  void ToArgb(uint32_t* out) const {
    libyuv::I420ToARGB(y.data(), width, u.data(), width / 2, v.data(), width / 2,
                       reinterpret_cast<uint8_t*>(out), width * 4, width, height);
  }
};

void SetPixels(benchmark::State& state, Size out) {
  state.SetItemsProcessed(int64_t(state.iterations()) * out.width * out.height);
}

void BM_Decode(benchmark::State& state, Size s) {
  const CYCrCbFrame frame = MakeFrame(s.width, s.height);
  std::vector<uint32_t> out(size_t(s.width) * s.height);
  for (auto _ : state) {
    frame.Decode(out.data(), 0);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s);
}

void BM_DecodeDoubled(benchmark::State& state, Size s) {
  const CYCrCbFrame frame = MakeFrame(s.width / 2, s.height / 2);
  std::vector<uint32_t> out(size_t(s.width) * s.height);
  for (auto _ : state) {
    frame.DecodeDoubled(out.data(), 0);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s);
}

void BM_I420ToARGB(benchmark::State& state, Size s) {
  const I420 in(s.width, s.height);
  std::vector<uint32_t> out(size_t(s.width) * s.height);
  for (auto _ : state) {
    in.ToArgb(out.data());
    benchmark::ClobberMemory();
  }
  SetPixels(state, s);
}

void BM_I420ToARGBScale(benchmark::State& state, Size s) {
  const I420 in(s.width / 2, s.height / 2);
  std::vector<uint32_t> half(size_t(in.width) * in.height);
  std::vector<uint32_t> out(size_t(s.width) * s.height);
  for (auto _ : state) {
    in.ToArgb(half.data());
    libyuv::ARGBScale(reinterpret_cast<const uint8_t*>(half.data()), in.width * 4, in.width,
                      in.height, reinterpret_cast<uint8_t*>(out.data()), s.width * 4, s.width,
                      s.height, libyuv::kFilterBilinear);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s);
}

void BM_OutputMemcpy(benchmark::State& state, Size s) {
  std::vector<uint32_t> in(size_t(s.width) * s.height, 0x123456), out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s);
}

int Register() {
  using Fn = void (*)(benchmark::State&, Size);
  const std::pair<const char*, Fn> benches[] = {{"Decode", BM_Decode},
                                                {"I420ToARGB", BM_I420ToARGB},
                                                {"DecodeDoubled", BM_DecodeDoubled},
                                                {"I420ToARGBScale", BM_I420ToARGBScale},
                                                {"OutputMemcpy", BM_OutputMemcpy}};
  for (const auto& bench : benches)
    for (Size s : kSizes)
      benchmark::RegisterBenchmark(
          (std::string(bench.first) + "/" + std::to_string(s.width) + "x" +
           std::to_string(s.height))
              .c_str(),
          [fn = bench.second, s](benchmark::State& state) { fn(state, s); });
  return 0;
}
const int registered = Register();

}  // namespace
