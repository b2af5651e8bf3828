// debug_screen.cpp - the 80 x 25 log screen behind DebugInit and DebugPrint.
//
// The cells live in a 4000-byte buffer of the program: there is no monochrome
// text adapter to write to, so a viewer window renders these cells instead.
#include "debug_screen.h"

#include <cstdio>
#include <cstring>

#include "log.h"

using namespace zemlo99;

namespace {

uint8_t g_screen[kDebugCellBytes];
bool g_enabled = false;
bool g_echo = false;
int32_t g_next_row = 0;  // 1..25 once enabled; 25 means the screen is full
void (*g_listener)() = nullptr;

constexpr int kRowBytes = kDebugColumns * 2;

uint8_t* Row(int row) { return g_screen + row * kRowBytes; }

void ClearRow(int row) { std::memset(Row(row), 0, kRowBytes); }

}  // namespace

void DebugInit(bool enable, bool echo) {
  g_enabled = enable;
  g_echo = echo;
  if (!enable) return;
  g_next_row = 1;
  std::memset(g_screen, 0, kDebugCellBytes);
  uint8_t* banner = Row(0);
  for (int x = 0; x < kDebugColumns; ++x) {
    banner[2 * x] = 0;
    banner[2 * x + 1] = kDebugAttrBanner;
  }
  for (int i = 0; kDebugBanner[i] != '\0'; ++i) {
    banner[2 * (kDebugBannerColumn + i)] = static_cast<uint8_t>(kDebugBanner[i]);
  }
  if (g_listener) g_listener();
}

void DebugPrint(const char* text) {
  if (g_echo) LogFormat(LogLevel::Trace, "%s\n", text);
  if (!g_enabled) return;
  if (g_next_row == kDebugRows) {
    std::memmove(Row(1), Row(2), (kDebugRows - 2) * kRowBytes);
    ClearRow(kDebugRows - 1);
    g_next_row = kDebugRows - 1;
  }
  // A long line runs on into the following rows but never past the last cell.
  const int first_cell = g_next_row * kDebugColumns;
  const int room = kDebugColumns * kDebugRows - first_cell;
  for (int i = 0; i < room && text[i] != '\0'; ++i) {
    g_screen[2 * (first_cell + i)] = static_cast<uint8_t>(text[i]);
    g_screen[2 * (first_cell + i) + 1] = kDebugAttrText;
  }
  ++g_next_row;
  if (g_listener) g_listener();
}

namespace zemlo99 {

const uint8_t* DebugCells() { return g_screen; }

void DebugSetListener(void (*listener)()) { g_listener = listener; }

}  // namespace zemlo99
