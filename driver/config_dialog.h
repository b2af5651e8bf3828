// config_dialog.h - the configuration dialog (template 101), the About box
// (template 102) and the program instance that lists both templates.
//
//   SetDialogInstance(ProgramDialogs());          // once, before the dialog
//   if (RunConfigDialog() <= 0) return 0;         // "Quit", Escape or the close box
//   // Settings holds the choices; output, device and mixer went to the music layer.
//
// "Run" stores the video choices and the mixing rate in Settings and hands
// output, device and mixer to the music layer; "Quit" stores nothing and
// makes no sound call. Results are values; nothing here throws.
#pragma once

#include "dialog.h"

inline constexpr int kConfigDialogId = 101;
inline constexpr int kAboutDialogId = 102;

// Control ids of the configuration dialog.
inline constexpr int kIdRun = 1;
inline constexpr int kIdQuit = 2;
inline constexpr int kIdAbout = 3;
inline constexpr int kIdOutputList = 1000;
inline constexpr int kIdDeviceList = 1001;
inline constexpr int kIdMixerList = 1002;
inline constexpr int kIdFrequencyList = 1003;
inline constexpr int kIdFullscreen = 1004;
inline constexpr int kIdDoublePixels = 1005;
inline constexpr int kIdDebug = 1006;
inline constexpr int kIdLoopDemo = 1007;
inline constexpr int kIdWidescreen = 1008;
inline constexpr int kIdHardware3D = 1011;

// The program's instance: the templates 101 and 102.
zemlo99::HINSTANCE ProgramDialogs();

// Where RunConfigDialog and the About button find their templates.
void SetDialogInstance(zemlo99::HINSTANCE instance);

// Shows the modal configuration dialog without owner window: 1 for "Run",
// 0 for "Quit", -1 when the dialog could not be shown.
zemlo99::INT_PTR RunConfigDialog();

zemlo99::INT_PTR ConfigDialogProc(zemlo99::HWND dialog, zemlo99::UINT message,
                                  zemlo99::WPARAM wparam, zemlo99::LPARAM lparam);
zemlo99::INT_PTR AboutDialogProc(zemlo99::HWND dialog, zemlo99::UINT message,
                                 zemlo99::WPARAM wparam, zemlo99::LPARAM lparam);
