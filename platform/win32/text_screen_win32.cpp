// text_screen_win32.cpp - the debug screen's viewer on Windows: a window of
// its own that draws the 80 x 25 cells like a green monochrome monitor in the
// system's Lucida Console, through GDI (no font files to ship), by the
// attribute rule and colours of text_cells.h. Character bytes are Latin-1
// (code page 1252's printable range). The window paints from a copy of the cells
// taken at the last refresh; its messages are pumped on every refresh, and
// SDL's own pump reaches it too, as both live on the program's one thread.
//
// It joins the window pair (window_pair.h) as the viewer, so it stands beside
// a windowed console by the same rule as on Linux; keys typed into it are
// posted to the console's window, where SDL takes them as if typed there: a
// key press, Escape and the rest count the same in either window. Alt+F4
// closes the viewer alone, as closing it does.
#include <windows.h>

#include <cstring>

#include "log.h"
#include "text_cells.h"
#include "text_screen.h"
#include "window_pair.h"

namespace zemlo99 {

namespace {

constexpr int kFontHeight = 16;
constexpr char kClassName[] = "Zemlo99TextScreen";

struct TextScreen {
  HWND window = nullptr;
  HFONT font = nullptr;
  int cell_w = 0, cell_h = 0;
  const uint8_t* cells = nullptr;
  uint8_t shown[kTextCellBytes] = {};
};

TextScreen* g_screen = nullptr;

COLORREF Colour(TextRgb c) { return RGB(c.r, c.g, c.b); }

void Paint(const TextScreen& s, HDC dc) {
  RECT all = {0, 0, kTextColumns * s.cell_w, kTextRows * s.cell_h};
  HBRUSH black = CreateSolidBrush(Colour(kTextBlack));
  FillRect(dc, &all, black);
  DeleteObject(black);
  HGDIOBJ old_font = SelectObject(dc, s.font);
  SetBkMode(dc, OPAQUE);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const int i = 2 * (row * kTextColumns + col);
      const uint8_t ch = s.shown[i];
      const TextCellLook look = TextCellLookOf(s.shown[i + 1]);
      if (!look.shown) continue;
      SetTextColor(dc, Colour(look.ink));
      SetBkColor(dc, Colour(look.paper));
      const char text = TextCellHasGlyph(ch) ? char(ch) : ' ';
      RECT cell = {col * s.cell_w, row * s.cell_h, (col + 1) * s.cell_w, (row + 1) * s.cell_h};
      ExtTextOutA(dc, cell.left, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, &text, 1, nullptr);
      if (look.underline) {
        RECT line = {cell.left, cell.bottom - 2, cell.right, cell.bottom - 1};
        HBRUSH ink = CreateSolidBrush(Colour(look.ink));
        FillRect(dc, &line, ink);
        DeleteObject(ink);
      }
    }
  }
  SelectObject(dc, old_font);
}

bool OuterRect(void* window, ScreenRect* rect) {
  RECT r;
  if (!GetWindowRect(static_cast<HWND>(window), &r)) return false;
  *rect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  return true;
}

void MoveOuter(void* window, int x, int y) {
  SetWindowPos(static_cast<HWND>(window), nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Destroy(TextScreen* s) {
  if (s->window) {
    WindowPairLeave(WindowPairRole::Viewer, s->window);
    DestroyWindow(s->window);
  }
  if (s->font) DeleteObject(s->font);
  delete s;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (g_screen && g_screen->window == window) Paint(*g_screen, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Alt+F4 closes this window, as a window manager does on Linux.
      if (message == WM_SYSKEYDOWN && wparam == VK_F4) break;
      if (HWND console = static_cast<HWND>(WindowPairSystemWindow(WindowPairRole::Console))) {
        PostMessageA(console, message, wparam, lparam);
        return 0;
      }
      break;
    case WM_CLOSE:  // the viewer goes; the run goes on
      if (g_screen && g_screen->window == window) TextScreenClose();
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  return registered;
}

void PumpMessages(HWND window) {
  MSG msg;
  while (window && PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

bool TextScreenOpen(const uint8_t* cells) {
  if (!cells) return false;
  if (g_screen) {
    g_screen->cells = cells;
    InvalidateRect(g_screen->window, nullptr, FALSE);
    return true;
  }
  if (!RegisterOnce()) {
    LogFormat(LogLevel::Error, "text screen: cannot register its window class (%lu)\n",
              GetLastError());
    return false;
  }
  auto* s = new TextScreen;
  s->cells = cells;
  std::memcpy(s->shown, cells, kTextCellBytes);
  s->font = CreateFontA(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                        FIXED_PITCH | FF_MODERN, "Lucida Console");
  HDC screen = GetDC(nullptr);
  HGDIOBJ old_font = SelectObject(screen, s->font);
  TEXTMETRICA tm = {};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old_font);
  ReleaseDC(nullptr, screen);
  s->cell_w = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
  s->cell_h = tm.tmHeight > 0 ? tm.tmHeight : kFontHeight;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame = {0, 0, kTextColumns * s->cell_w, kTextRows * s->cell_h};
  AdjustWindowRect(&frame, style, FALSE);
  s->window = CreateWindowExA(0, kClassName, "Debug screen", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (!s->window) {
    LogFormat(LogLevel::Error, "text screen: cannot open its window (%lu)\n", GetLastError());
    Destroy(s);
    return false;
  }
  g_screen = s;
  ShowWindow(s->window, SW_SHOWNOACTIVATE);
  UpdateWindow(s->window);
  WindowPairJoin(WindowPairRole::Viewer, {s->window, s->window, OuterRect, MoveOuter, nullptr});
  return true;
}

void TextScreenRefresh() {
  if (!g_screen) return;
  PumpMessages(g_screen->window);
  if (!g_screen) return;  // the pump may have closed it
  if (std::memcmp(g_screen->shown, g_screen->cells, kTextCellBytes) != 0) {
    std::memcpy(g_screen->shown, g_screen->cells, kTextCellBytes);
    InvalidateRect(g_screen->window, nullptr, FALSE);
    UpdateWindow(g_screen->window);
  }
}

void TextScreenClose() {
  if (!g_screen) return;
  TextScreen* s = g_screen;
  g_screen = nullptr;
  Destroy(s);
}

}  // namespace zemlo99
