// The main dialog in this process, run by the program's own entry point, so
// that its menu and icons can be inspected (menu handles do not cross
// processes under Wine).
#include "win/main_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/win/test_support.h"
#include "win/about_dialog.h"
#include "win/product_key_reader.h"

namespace {

struct MenuItem {
  bool separator;
  UINT id;
  std::wstring text;
  bool operator==(const MenuItem& o) const { return separator == o.separator && id == o.id && text == o.text; }
};
void PrintTo(const MenuItem& item, std::ostream* os) {
  *os << (item.separator ? "separator" : testing::PrintToString(item.text) + " " + std::to_string(item.id));
}

std::vector<MenuItem> Items(HMENU menu) {
  std::vector<MenuItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 64;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    const bool separator = (info.fType & MFT_SEPARATOR) != 0;
    items.push_back({separator, separator ? 0 : info.wID, separator ? L"" : text});
  }
  return items;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

int RunProgram(const std::function<void(HWND)>& whileOpen) {
  return static_cast<int>(RunModal(
      [] {
        return static_cast<INT_PTR>(
            wWinMain(GetModuleHandleW(nullptr), nullptr, const_cast<PWSTR>(L""), SW_SHOWNORMAL));
      },
      whileOpen));
}

class MainDialogTest : public ::testing::Test {
 protected:
  ScopedProductId productId_;
};

TEST_F(MainDialogTest, InitialisesKeyBoxIconsAndSystemMenu) {
  productId_.Set(REG_BINARY, ProductIdBytes(164, kExampleKey));
  const int exitCode = RunProgram([](HWND dialog) {
    const HWND keyBox = GetDlgItem(dialog, ID_EDIT_KEY);
    EXPECT_EQ(WindowText(keyBox), kExampleText);
    EXPECT_EQ(WindowText(keyBox), ToStd(ReadProductKeyText()));
    EXPECT_EQ(GetFocus(), keyBox);
    EXPECT_EQ(WindowText(dialog), L"Lumiqa");

    const SIZE small = IconSize(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0)));
    const SIZE big = IconSize(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0)));
    EXPECT_EQ(small.cx, 16);
    EXPECT_EQ(small.cy, 16);
    EXPECT_EQ(big.cx, 32);
    EXPECT_EQ(big.cy, 32);

    // Reverting gives back the menu as it was before the dialog added to it.
    const std::vector<MenuItem> extended = Items(GetSystemMenu(dialog, FALSE));
    GetSystemMenu(dialog, TRUE);
    std::vector<MenuItem> expected = Items(GetSystemMenu(dialog, FALSE));
    ASSERT_GE(expected.size(), 2u);
    expected.insert(expected.begin() + 1,
                    {{true, 0, L""}, {false, ID_SYSMENU_ABOUT, L"バージョン情報 (&A)..."}, {true, 0, L""}});
    EXPECT_EQ(extended, expected);

    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(exitCode, 0);
}

TEST_F(MainDialogTest, EnterIsIgnoredAndEscEnds) {
  bool stillOpen = false;
  const int exitCode = RunProgram([&](HWND dialog) {
    PressKey(VK_RETURN);
    Later([&, dialog] {
      stillOpen = IsWindowVisible(dialog) != FALSE;
      PressKey(VK_ESCAPE);
    });
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(exitCode, 0);
}

// Each dialog procedure called directly, on a real dialog made from the
// program's own template: what it returns, and what it does (ends the dialog
// with a result, opens the about box, or nothing). Called through the dialog
// manager, the platform's own handling would hide a wrong result: it ends
// the dialog on SC_CLOSE whatever the procedure says.
TEST(DialogProcedures, ReturnAndActAsTheirTablesSay) {
  constexpr INT_PTR kOpen = 77;  // the test's own result for a dialog left open
  struct Case {
    const char* name;
    DLGPROC procedure;  // run on the dialog of its own template
    UINT message;
    WPARAM wParam;
    INT_PTR returns;
    INT_PTR endsWith;
    bool opensAbout;
  };
  const Case cases[] = {
      // TRUE lets the dialog manager give the focus to the first tab stop.
      {"main: WM_INITDIALOG", MainDialogProc, WM_INITDIALOG, 0, TRUE, kOpen, false},
      {"main: About", MainDialogProc, WM_SYSCOMMAND, ID_SYSMENU_ABOUT, TRUE, kOpen, true},
      {"main: About, low bits set", MainDialogProc, WM_SYSCOMMAND, ID_SYSMENU_ABOUT | 0xF, TRUE, kOpen, true},
      {"main: SC_CLOSE", MainDialogProc, WM_SYSCOMMAND, SC_CLOSE, FALSE, IDCANCEL, false},
      {"main: SC_CLOSE, low bits set", MainDialogProc, WM_SYSCOMMAND, SC_CLOSE | 0x3, FALSE, IDCANCEL, false},
      {"main: SC_MINIMIZE", MainDialogProc, WM_SYSCOMMAND, SC_MINIMIZE, FALSE, kOpen, false},
      {"main: IDCANCEL", MainDialogProc, WM_COMMAND, IDCANCEL, TRUE, IDCANCEL, false},
      {"main: IDOK", MainDialogProc, WM_COMMAND, IDOK, FALSE, kOpen, false},
      {"main: WM_MOUSEMOVE", MainDialogProc, WM_MOUSEMOVE, 0, FALSE, kOpen, false},
      {"about: WM_INITDIALOG", AboutDialogProc, WM_INITDIALOG, 0, TRUE, kOpen, false},
      {"about: About", AboutDialogProc, WM_SYSCOMMAND, ID_SYSMENU_ABOUT, FALSE, kOpen, false},
      {"about: SC_CLOSE", AboutDialogProc, WM_SYSCOMMAND, SC_CLOSE, FALSE, kOpen, false},
      {"about: SC_MINIMIZE", AboutDialogProc, WM_SYSCOMMAND, SC_MINIMIZE, FALSE, kOpen, false},
      {"about: IDCANCEL", AboutDialogProc, WM_COMMAND, IDCANCEL, TRUE, IDCANCEL, false},
      {"about: IDOK", AboutDialogProc, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), TRUE, IDOK, false},
      {"about: another control", AboutDialogProc, WM_COMMAND, 1234, FALSE, kOpen, false},
      {"about: WM_MOUSEMOVE", AboutDialogProc, WM_MOUSEMOVE, 0, FALSE, kOpen, false},
  };
  // The entry point stores the module whose resources MainDialogProc loads.
  ASSERT_EQ(RunProgram([](HWND dialog) { EndDialog(dialog, IDCANCEL); }), 0);
  // The main dialog has no owner, as in the program; the about box gets one to centre on.
  const HWND aboutOwnerWindow = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(aboutOwnerWindow, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    INT_PTR returned = -1;
    HWND aboutOwner = nullptr;
    const INT_PTR result = RunModal(
        [&] {
          const bool main = c.procedure == MainDialogProc;
          return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(main ? ID_DIALOG_MAIN : ID_DIALOG_ABOUT),
                                 main ? nullptr : aboutOwnerWindow, c.procedure, 0);
        },
        [&](HWND dialog) {
          const auto send = [&] { return c.procedure(dialog, c.message, c.wParam, 0); };
          returned = !c.opensAbout ? send() : RunModal(send, [&](HWND box) {
            EXPECT_EQ(WindowText(box), L"バージョン情報");
            aboutOwner = GetWindow(box, GW_OWNER);
            EndDialog(box, IDOK);
          });
          EXPECT_EQ(aboutOwner, c.opensAbout ? dialog : nullptr);
          // EndDialog hides the dialog at once; one still shown was left open.
          if (IsWindowVisible(dialog)) EndDialog(dialog, kOpen);
        });
    EXPECT_EQ(returned, c.returns);
    EXPECT_EQ(result, c.endsWith);
  }
  DestroyWindow(aboutOwnerWindow);
}

}  // namespace
