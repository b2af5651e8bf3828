// toolkit_probe - a program for RunProgram's tests to run.
//
//   toolkit_probe args A B ...   each argument on a line of its own, between < and >
//   toolkit_probe say OUT ERR N  OUT on standard output, ERR on standard error, exit N
//   toolkit_probe pwd            the working folder
//   toolkit_probe flood N        N bytes on each of standard output and error, interleaved
//   toolkit_probe endless        standard output without end
//   toolkit_probe sink N         reads standard input to its end, prints its length and
//                                hash (h = h * 31 + byte) on standard error, exits N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "args") {
    for (int i = 2; i < argc; ++i) std::printf("<%s>\n", argv[i]);
  } else if (what == "say" && argc == 5) {
    std::fputs(argv[2], stdout);
    std::fputs(argv[3], stderr);
    return std::atoi(argv[4]);
  } else if (what == "pwd") {
    std::printf("%s", std::filesystem::current_path().string().c_str());
  } else if (what == "flood" && argc == 3) {
    const long n = std::atol(argv[2]);
    for (long i = 0; i < n; ++i) {
      std::fputc('a' + i % 26, stdout);
      std::fputc('A' + i % 26, stderr);
    }
  } else if (what == "sink" && argc == 3) {
    unsigned long long length = 0, hash = 0;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
      for (size_t i = 0; i < got; ++i) hash = hash * 31 + static_cast<unsigned char>(buffer[i]);
      length += got;
    }
    std::fprintf(stderr, "%llu %llu", length, hash);
    return std::atoi(argv[2]);
  } else if (what == "endless") {
    for (;;) std::fputs("more\n", stdout);
  } else {
    return 99;
  }
  return 0;
}
