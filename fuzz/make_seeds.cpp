// make_seeds - writes the seed corpora of the harnesses, one folder each, with
// the project's own archive code, storage methods and animation encoder.
//
//   fuzz_make_seeds OUT      # OUT/archive_open, OUT/archive_read, OUT/vorn_decode, ...
//
// Seeds are small on purpose: libFuzzer works best from short, valid inputs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "anm_encoder.h"
#include "archive_methods.h"
#include "frame.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

using Bytes = std::vector<uint8_t>;

// Set once by main before any seed is written; Write and ArchiveSeeds build their paths from it.
std::string out_dir;

// mkdir makes one level only, so out_dir must exist already. Its result is ignored because a
// corpus folder usually exists from the previous seed, and a file of the same name is overwritten.
void Write(const std::string& corpus, const std::string& name, const Bytes& bytes) {
  const std::string dir = out_dir + "/" + corpus;
  mkdir(dir.c_str(), 0777);
  std::ofstream(dir + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that can't be opened reads as empty.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Contents that reach the coders' interesting paths: tiny, repetitive, noisy.
std::vector<Bytes> Contents() {
  Bytes noise(700);
  uint32_t x = 12345;
  // A fixed start value makes the noise the same on every run. Bits 16 to 23 are taken because the
  // low bits of such a generator repeat after short periods.
  for (uint8_t& b : noise) b = uint8_t((x = x * 1103515245 + 12345) >> 16);
  Bytes ramp(600);
  // The steps grow with i and the cast wraps them at 256: i = 50 gives 2500 / 7 = 357, stored as
  // 101.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i * i / 7);
  // The order matters: main picks entries 1 and 2 by index, and the index becomes part of the seed
  // names.
  return {Bytes{},
          Text("abc"),
          Text("abababab"),
          Text("Zemlo 99 invitation, Zemlo 99 invitation!"),
          Bytes(1500, 'x'),
          noise,
          ramp};
}

// The content as the method stores it, by the archive's own pack (raw: as it
// is); nothing when the method refuses it, as zlib does contents too small to
// fit twice their length.
std::optional<Bytes> Stored(const StorageMethod& method, const Bytes& content) {
  // A method without a pack function stores the content unchanged.
  if (!method.pack) return content;
  OwnedBuffer stored;
  uint32_t length = 0;
  if (method.pack(content.data(), uint32_t(content.size()), stored, length) != ArchiveError::None)
    return std::nullopt;
  return Bytes(stored.get(), stored.get() + length);
}

// Archives built by KistelArchive itself from temporary files.
void ArchiveSeeds(const std::vector<Bytes>& contents) {
  const std::string work = out_dir + "/.work";
  mkdir(work.c_str(), 0777);
  struct Plan {
    std::string name;
    std::vector<int32_t> methods;
  };
  // An empty archive, one of each method, and every method in turn with the first again.
  std::vector<Plan> plans = {{"empty", {}}};
  Plan mixed{"mixed", {}};
  for (const StorageMethod& method : StorageMethods()) {
    plans.push_back({method.name, {method.flag}});
    mixed.methods.push_back(method.flag);
  }
  // front() needs at least one storage method in the list.
  mixed.methods.push_back(mixed.methods.front());
  plans.push_back(mixed);
  for (const Plan& plan : plans) {
    const std::string path = work + "/" + plan.name + ".ks";
    // An archive left by an interrupted run would otherwise be opened and added to.
    unlink(path.c_str());
    KistelArchive archive;
    if (!archive.Open(path.c_str())) continue;
    for (size_t i = 0; i < plan.methods.size(); ++i) {
      const std::string file = work + "/f" + std::to_string(i) + ".bin";
      // Starting at 1 gives the first entry "abc" rather than the empty content; the index wraps
      // after the last one.
      const Bytes& content = contents[(i + 1) % contents.size()];
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
      archive.SetMethod(plan.methods[i]);
      archive.Add(file.c_str(), i % 2 ? "extra" : "", false);
      unlink(file.c_str());
    }
    // Closed before ReadFile takes the bytes, so the seed is the finished archive.
    archive.Close();
    Write("archive_open", plan.name, ReadFile(path));
    unlink(path.c_str());
  }
  rmdir(work.c_str());
}

// archive_read: Flags, Originalsize, stored data.
Bytes ReadSeed(uint8_t flags, const Bytes& content, const Bytes& stored) {
  Bytes seed{flags};
  const uint32_t n = uint32_t(content.size());
  // Low byte first, as ByteSource::Le32 reads it: a length of 1500 (0x5DC) becomes DC 05 00 00.
  for (int i = 0; i < 4; ++i) seed.push_back(uint8_t(n >> (8 * i)));
  seed.insert(seed.end(), stored.begin(), stored.end());
  return seed;
}

// The seed shifts red by 16 and blue by 1 per step, while green depends on the row alone, so
// pictures with neighbouring seeds differ slightly, like frames of an animation.
std::vector<uint32_t> Picture(int32_t w, int32_t h, uint32_t seed) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      px[size_t(y * w + x)] = uint32_t((x * 40 + seed * 16) & 0xFF) << 16 |
                              uint32_t((y * 50) & 0xFF) << 8 | uint32_t((x ^ y) * 30 + seed);
  return px;
}

// The options must be the last four bytes, low byte first, because the frame and animation
// harnesses read them with Le32At from the end of the input.
Bytes WithOptions(Bytes bytes, uint32_t options) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(options >> (8 * i)));
  return bytes;
}

Bytes Targa(int32_t w, int32_t h, int depth) {
  Bytes tga(18);
  tga[2] = 2;
  tga[12] = uint8_t(w), tga[13] = uint8_t(w >> 8), tga[14] = uint8_t(h), tga[15] = uint8_t(h >> 8);
  tga[16] = uint8_t(depth);
  for (uint32_t p : Picture(w, h, 3)) {
    // Pixels go out as blue, green, red; a 32-bit picture gets 0x80 as fourth byte, which must not
    // show up in the loaded pixel.
    for (int c = 0; c < depth / 8; ++c) tga.push_back(uint8_t(c < 3 ? p >> (8 * c) : 0x80));
  }
  return tga;
}

// info_scroller: depth, width, height, position, target sizes above the minimum, colours.
Bytes ScrollerSeed(uint8_t depth, uint16_t w, uint16_t h, uint32_t position, uint8_t tw,
                   uint8_t th) {
  // The harness looks only at bit 0 of the depth byte: 0 means 24 bits, 1 means 32.
  Bytes seed{depth, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
  for (int i = 0; i < 4; ++i) seed.push_back(uint8_t(position >> (8 * i)));
  seed.push_back(tw);
  seed.push_back(th);
  // Every fourth byte has its low two bits clear (i = 3 gives 40), which MakeTarga turns into the
  // colour key, so 16 of the 64 are transparent.
  for (int i = 0; i < 64; ++i) seed.push_back(uint8_t(i * 13 + 1));
  return seed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds OUT\n");
    return 2;
  }
  out_dir = argv[1];
  mkdir(out_dir.c_str(), 0777);
  const std::vector<Bytes> contents = Contents();

  ArchiveSeeds(contents);
  // Dereferenced unchecked, so the method list must contain "vorn".
  const StorageMethod& vorn = *MethodNamed("vorn");
  for (size_t i = 0; i < contents.size(); ++i) {
    const std::string n = std::to_string(i);
    // Relies on VORN packing every content, the empty one included.
    Write("vorn_decode", n, *Stored(vorn, contents[i]));
    Write("vorn_roundtrip", n, [&] {
      // Mode 0 leaves bit 0 clear, so the harness encodes the content without expanding runs.
      Bytes b{0};
      b.insert(b.end(), contents[i].begin(), contents[i].end());
      return b;
    }());
    for (const StorageMethod& method : StorageMethods())
      if (const std::optional<Bytes> stored = Stored(method, contents[i]))
        Write("archive_read", method.name + n,
              ReadSeed(uint8_t(method.flag), contents[i], *stored));
  }
  // Two flag bits at once exercise the order in which the reader picks a method; the harness
  // expects raw before VORN before zlib.
  Write("archive_read", "flags3", ReadSeed(3, contents[1], contents[1]));
  Write("archive_read", "flags5", ReadSeed(5, contents[2], *Stored(vorn, contents[2])));
  // Mode 1 selects short runs of count * 4 + 1 bytes: 1021 of 'a', 13 of 'b', then 801 of 'a'.
  Write("vorn_roundtrip", "runs", Bytes{1, 'a', 255, 'b', 3, 'a', 200});

  const struct { int32_t w, h; } sizes[] = {{4, 2}, {8, 6}, {16, 12}};
  uint32_t k = 0;
  for (const auto& s : sizes) {
    for (bool rle : {false, true}) {
      const std::string n = std::to_string(s.w) + "x" + std::to_string(s.h) + (rle ? "rle" : "");
      // k advances twice a pass, so a and b always differ, and no two passes share a picture seed.
      const auto a = Picture(s.w, s.h, k++), b = Picture(s.w, s.h, k++);
      Write("frame", n,
            WithOptions(EncodeFrameRecord(a.data(), s.w, s.h, rle),
                        k % 2 ? 0 : ANIM_TINT | 0x82000000));
      // The third frame repeats the first, so the sequence changes and then returns.
      Write("anim", n, WithOptions(EncodeAnimation({a, b, a}, s.w, s.h, rle), 0));
    }
  }
  Write("targa", "2x2x24", Targa(2, 2, 24));
  Write("targa", "3x2x32", Targa(3, 2, 32));
  Write("targa", "5x3x24", Targa(5, 3, 24));
  // Zero width leaves just the 18-byte header, with no pixel data behind it.
  Write("targa", "0x4x32", Targa(0, 4, 32));
  Write("info_scroller", "exact", ScrollerSeed(0, 600, 2800, 0, 20, 192));
  Write("info_scroller", "wrap", ScrollerSeed(1, 601, 2800, 2790, 0, 0));
  // Pictures must stay within the harness's 4 << 20 pixels or the input is dropped; 700 x 2803 is
  // 1,962,100.
  Write("info_scroller", "wide", ScrollerSeed(0, 700, 2803, 123456, 7, 3));
  return 0;
}
