// Lets scripts show Lumiqa on a machine without a display: run in the same
// Wine prefix, it reads the running program's key box, opens its system menu
// or its about box for a picture, tells where its windows are, and closes it.
//   headless key FILE      wait for the dialog; write the key box's text, UTF-8
//   headless active        draw the dialog's frame as the active window's
//   headless menu          open the dialog's system menu, as Alt+Space does
//   headless about         choose the About item of the system menu
//   headless bounds FILE   write the rectangle around the program's visible
//                          windows, menus included, with a margin of 8
//                          pixels within the screen, as WIDTHxHEIGHT+X+Y
//   headless close         close the dialog as its close box does
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "res/resource.h"

namespace {

// Polls for up to 30 seconds; the program may still be starting.
template <typename Found>
bool WaitFor(Found found) {
  for (int tries = 0; tries < 600; ++tries) {
    if (found()) return true;
    Sleep(50);
  }
  return false;
}

HWND FindDialog() {
  HWND dialog = nullptr;
  WaitFor([&] {
    dialog = FindWindowW(L"#32770", L"Lumiqa");
    return dialog != nullptr && IsWindowVisible(dialog);
  });
  return dialog;
}

struct Windows {
  DWORD processId;
  int count;
  RECT bounds;
};

// Counts the visible top-level windows of one process and the rectangle
// around them. A popup menu is a top-level window of the thread that tracks it.
BOOL CALLBACK AddWindow(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<Windows*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != found->processId || !IsWindowVisible(window)) return TRUE;
  RECT rect{};
  GetWindowRect(window, &rect);
  UnionRect(&found->bounds, &found->bounds, &rect);
  ++found->count;
  return TRUE;
}

Windows VisibleWindows(HWND dialog) {
  Windows found{0, 0, {}};
  GetWindowThreadProcessId(dialog, &found.processId);
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

int WriteText(const wchar_t* path, const char* text) {
  FILE* out = _wfopen(path, L"wb");
  if (out == nullptr) return 1;
  std::fputs(text, out);
  return std::fclose(out) == 0 ? 0 : 1;
}

int WriteKey(const wchar_t* path) {
  const HWND dialog = FindDialog();
  if (dialog == nullptr) return 1;
  wchar_t text[64] = {};
  SendDlgItemMessageW(dialog, ID_EDIT_KEY, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  char utf8[256] = {};
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8 - 1, nullptr, nullptr) <= 0) return 1;
  std::strcat(utf8, "\n");
  return WriteText(path, utf8);
}

// Sends a system command and waits for one more window of the program to show.
int Open(WPARAM command, LPARAM parameter) {
  const HWND dialog = FindDialog();
  if (dialog == nullptr) return 1;
  const int before = VisibleWindows(dialog).count;
  PostMessageW(dialog, WM_SYSCOMMAND, command, parameter);
  return WaitFor([&] { return VisibleWindows(dialog).count > before; }) ? 0 : 1;
}

int WriteBounds(const wchar_t* path) {
  const HWND dialog = FindDialog();
  if (dialog == nullptr) return 1;
  RECT r = VisibleWindows(dialog).bounds;
  InflateRect(&r, 8, 8);
  RECT screen{};
  GetWindowRect(GetDesktopWindow(), &screen);
  IntersectRect(&r, &r, &screen);
  char text[64] = {};
  std::snprintf(text, sizeof text, "%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  return WriteText(path, text);
}

// Wine 8 activates a new dialog in a virtual desktop a moment before it makes
// it the foreground window, and so draws its frame as inactive although it is
// the active window. Drawing the frame again shows it as Windows does.
int DrawActive() {
  const HWND dialog = FindDialog();
  return dialog != nullptr && GetForegroundWindow() == dialog && PostMessageW(dialog, WM_NCACTIVATE, TRUE, 0) ? 0 : 1;
}

int Close() {
  const HWND dialog = FindDialog();
  return dialog != nullptr && PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const wchar_t* command = argc >= 2 ? argv[1] : L"";
  if (argc == 3 && wcscmp(command, L"key") == 0) return WriteKey(argv[2]);
  if (argc == 2 && wcscmp(command, L"menu") == 0) return Open(SC_KEYMENU, VK_SPACE);
  if (argc == 2 && wcscmp(command, L"about") == 0) return Open(ID_SYSMENU_ABOUT, 0);
  if (argc == 3 && wcscmp(command, L"bounds") == 0) return WriteBounds(argv[2]);
  if (argc == 2 && wcscmp(command, L"close") == 0) return Close();
  if (argc == 2 && wcscmp(command, L"active") == 0) return DrawActive();
  std::fputs("usage: headless key FILE | active | menu | about | bounds FILE | close\n", stderr);
  return 2;
}
