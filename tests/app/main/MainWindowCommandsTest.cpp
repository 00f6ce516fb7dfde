// End-to-end runs of Quirnel.exe: the search box and its tabs, the memo files' commands on disk,
// and the faults of start-up, saving and the hand-over that the program must survive.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Capture.h"
#include "HeldFile.h"
#include "Input.h"
#include "Pump.h"
#include "QuirnelDriver.h"
#include "TextFit.h"
#include "app/core/main/HandOver.h"
#include "app/core/main/MemoFileNames.h"
#include "app/core/main/SearchText.h"
#include "app/core/main/SecondStart.h"
#include "rtl/Files.h"
#include "ui/Font.h"

namespace {

using apptest::Centre;
using apptest::Contains;
using apptest::HeldFile;
using apptest::Memo;
using apptest::Quirnel;
using testsupport::MessageBoxAnswerer;
namespace ids = qx::ids;
using Strings = std::vector<std::string>;

void SeedInbox(Quirnel& q, const std::string& settings = apptest::kNoTray) {
  q.folder.WriteSettings(settings);
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                           Memo("2024/01/01 09:00", "買い物", {"牛乳"}));
}

// The settings with the inbox's tabs after tab 0, given as the settings store them.
std::string InboxTabs(const std::string& tabs) {
  return std::string(apptest::kNoTray) +
         "[FilterTabs]\r\nNumFiles=1\r\nFile0-Filename=受信箱.txt\r\n" + tabs;
}

// Types text into the search box and presses Enter there.
bool SearchFor(Quirnel& q, const std::string& text) {
  HWND box = q.Child(ids::idcSearchBox);
  if (!q.Command(ids::cmdFilterSetFocus)) return false;
  SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ui::ToWide(text).c_str()),
                      SMTO_NORMAL, 5000, nullptr);
  return testsupport::Key(VK_RETURN, testsupport::kNone, box);
}

std::string BoxText(const Quirnel& q) {
  return testsupport::TextOf(q.Child(ids::idcSearchBox));
}

TEST(Search, TabsForNewWordsTheSameTabForTheSameWordsAndWarningsForTheRest) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});

  // Blanks are tidied in the box itself; a new tab shows what matches.
  ASSERT_TRUE(SearchFor(q, "  牛乳   買い物 "));
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 2; }));
  EXPECT_EQ(q.Tabs(), (Strings{"すべて", "牛乳 買い物"}));
  EXPECT_EQ(q.SelectedTab(), 1);
  EXPECT_EQ(q.Memos(), Strings{"買い物"});
  EXPECT_EQ(BoxText(q), "牛乳 買い物");
  EXPECT_EQ(q.Status(1), "アイテム数: 1/2");

  // The same words in another order and case select that tab.
  ASSERT_TRUE(q.Command(ids::cmdNextTab));
  ASSERT_EQ(q.SelectedTab(), 0);
  ASSERT_TRUE(SearchFor(q, "買い物 牛乳"));
  ASSERT_TRUE(q.Until([&] { return q.SelectedTab() == 1; }));
  EXPECT_EQ(q.Tabs().size(), 2u);

  // A phrase that cannot be searched: its message, and no tab.
  ASSERT_TRUE(SearchFor(q, "ok \"[\""));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
  EXPECT_EQ(q.Tabs().size(), 2u);

  // 256 bytes are too long, 255 are not.
  std::string longest;
  for (int i = 0; i < 127; ++i) longest += "あ";
  ASSERT_TRUE(SearchFor(q, longest + "い"));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }));
  EXPECT_EQ(boxes.Answered()[1].text, qx::kSearchTextTooLongMessage);
  EXPECT_EQ(q.Tabs().size(), 2u);
  ASSERT_TRUE(SearchFor(q, longest + "a"));
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 3; }));
  EXPECT_EQ(boxes.Count(), 2u);
  ASSERT_TRUE(q.Exit());

  // The tabs come back with the next start.
  const std::string ini = q.Data("Quirnel.ini");
  EXPECT_TRUE(Contains(ini, "File0-Filename=受信箱.txt\r\nFile0-Tab1=牛乳 買い物\r\n")) << ini;
  Quirnel again("");
  again.folder.WriteSettings(ini);
  again.folder.WriteDataFile("受信箱.txt", q.Data("受信箱.txt"));
  ASSERT_TRUE(again.Start());
  EXPECT_EQ(again.Tabs(), (Strings{"すべて", "牛乳 買い物", longest + "a"}));
  ASSERT_TRUE(again.Exit());
}

TEST(Search, ANewMemoOnACategoryTabTakesItsCategoryAndStaysOnTheTab) {
  Quirnel q;
  q.folder.WriteSettings(apptest::kNoTray);
  q.folder.WriteDataFile(
      "受信箱.txt", Memo("2024/01/02 10:00", "仕事: 報告") + Memo("2024/01/01 09:00", "買い物"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(SearchFor(q, "/c 仕事"));
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 2; }));
  ASSERT_EQ(q.Memos(), Strings{"仕事: 報告"});
  // A new memo's title is edited at once (the window is busy meanwhile): Enter ends it.
  HWND title = q.Child(ids::idcTitleBox);
  const auto endTitleEdit = [&] {
    return q.Until([&] { return IsWindowVisible(title) != FALSE; }) &&
           testsupport::Key(VK_RETURN, testsupport::kNone, title) &&
           q.Until([&] { return !IsWindowVisible(title); });
  };
  ASSERT_TRUE(q.Command(ids::cmdNewMemo));
  ASSERT_TRUE(endTitleEdit());
  EXPECT_EQ(q.SelectedTab(), 1);
  EXPECT_EQ(q.Memos(), (Strings{" 仕事: ", "仕事: 報告"}));
  EXPECT_EQ(q.SelectedMemo(), 0);
  // On tab 0's search of all memos a new memo is plain. (The title edit gave the focus to the
  // editor, where the tab keys move the focus instead: the tabs are switched from the list.)
  ASSERT_TRUE(q.Command(ids::cmdFocusMemoList));
  ASSERT_TRUE(q.Command(ids::cmdPrevTab));
  ASSERT_TRUE(q.Command(ids::cmdNewMemo));
  ASSERT_TRUE(endTitleEdit());
  EXPECT_EQ(q.Memos().front(), "新規メモ");
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "  仕事: \r\n")) << q.Data("受信箱.txt");
}

TEST(MemoList, HeaderClicksSortByTitleAndByDateEachWayInTurn) {
  Quirnel q;
  q.folder.WriteSettings(std::string(apptest::kNoTray) + "[MemoList]\r\nAllowSort=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "a") +
                                           Memo("2024/01/03 09:00", "b") +
                                           Memo("2024/01/01 09:00", "c"));
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.Memos(), (Strings{"b", "a", "c"})) << "newest first";
  HWND header =
      reinterpret_cast<HWND>(SendMessageW(q.Child(ids::idcMemoList), LVM_GETHEADER, 0, 0));
  // A column's header clicked at a third or at two thirds of its width: a click that follows
  // one on the same header lands far from it, or the header would take the two as a double
  // click.
  auto click = [&](int column, int thirds) {
    RECT r{};
    testsupport::RemoteBuffer buffer(header, sizeof r);
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), buffer.Param());
    buffer.Read(0, r);
    testsupport::Click(header, {r.left + (r.right - r.left) * thirds / 3, Centre(r).y});
  };
  const std::pair<int, Strings> steps[] = {
      {0, {"a", "b", "c"}}, {0, {"c", "b", "a"}}, {1, {"b", "a", "c"}}, {1, {"c", "a", "b"}}};
  int thirds = 1;
  for (const auto& [column, order] : steps) {
    click(column, thirds);
    thirds = 3 - thirds;
    EXPECT_TRUE(q.Until([&] { return q.Memos() == order; })) << column;
  }
  ASSERT_TRUE(q.Exit());
}

TEST(Search, TheMiddleButtonDeletesOnlyTabsThatMayGo) {
  Quirnel q;
  SeedInbox(q,
            InboxTabs("File0-Tab1=電話\r\nFile0-Lock1=1\r\nFile0-Tab2=牛乳\r\nFile0-Lock2=0\r\n"));
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.Tabs(), (Strings{"すべて", "電話", "牛乳"}));
  // Right and Left in the memo list switch tabs too.
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(testsupport::Key(VK_RIGHT, testsupport::kNone, q.Child(ids::idcMemoList)));
  EXPECT_TRUE(q.Until([&] { return q.SelectedTab() == 1; }));
  ASSERT_TRUE(testsupport::Key(VK_LEFT, testsupport::kNone, q.Child(ids::idcMemoList)));
  EXPECT_TRUE(q.Until([&] { return q.SelectedTab() == 0; }));
  HWND tabs = q.Child(ids::idcFilterTab);
  auto middleClick = [&](int index) {
    RECT r{};
    testsupport::TabRect(tabs, index, r);
    testsupport::Click(tabs, Centre(r), testsupport::MouseButton::Middle);
  };
  middleClick(0);
  middleClick(1);
  ASSERT_TRUE(q.InputTaken(tabs));
  EXPECT_EQ(q.Tabs().size(), 3u) << "tab 0 and a locked tab stay";
  middleClick(2);
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 2; }));
  EXPECT_EQ(q.Tabs(), (Strings{"すべて", "電話"}));
  ASSERT_TRUE(q.Exit());
}

// The tab menu, opened by the right button on a tab other than the selected one, works on the
// tab it was opened on.
TEST(Search, TheTabMenuWorksOnTheTabRightClicked) {
  Quirnel q;
  SeedInbox(q, InboxTabs("File0-Tab1=電話\r\nFile0-Tab2=牛乳\r\n"));
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.Tabs(), (Strings{"すべて", "電話", "牛乳"}));
  ASSERT_EQ(q.SelectedTab(), 0);
  HWND tabs = q.Child(ids::idcFilterTab);
  const struct {
    int tab;
    UINT item;  // the mnemonic of the menu's item
    Strings after;
  } steps[] = {{2, 'L', {"すべて", "電話", "牛乳"}}, {1, 'D', {"すべて", "牛乳"}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.tab);
    RECT r{};
    ASSERT_TRUE(testsupport::TabRect(tabs, s.tab, r));
    ASSERT_TRUE(testsupport::Click(tabs, Centre(r), testsupport::MouseButton::Right));
    ASSERT_TRUE(q.Until([&] { return q.ShownMenu() != nullptr; }));
    ASSERT_TRUE(testsupport::Key(s.item));
    ASSERT_TRUE(q.Until([&] { return q.ShownMenu() == nullptr; }));
    EXPECT_TRUE(q.Until([&] { return q.Tabs() == s.after; })) << ::testing::PrintToString(q.Tabs());
  }
  // The selected tab stays, with all memos.
  EXPECT_EQ(q.SelectedTab(), 0);
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  ASSERT_TRUE(q.Exit());
  const std::string ini = q.Data("Quirnel.ini");
  EXPECT_TRUE(Contains(ini, "File0-Tab1=牛乳\r\nFile0-Lock1=1\r\n")) << ini;
  EXPECT_FALSE(Contains(ini, "電話")) << ini;
}

// A click on a tab selects it, whatever came before: clicks, the arrow keys in the tab strip,
// the tab keys of the memo list.
TEST(Search, EveryClickOnATabSelectsIt) {
  Quirnel q;
  SeedInbox(q, InboxTabs("File0-Tab1=電話\r\nFile0-Tab2=牛乳\r\n"));
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.Tabs(), (Strings{"すべて", "電話", "牛乳"}));
  HWND tabs = q.Child(ids::idcFilterTab);
  struct Step {
    const char* what;
    int tab;   // the tab clicked, or -1 for a key
    UINT key;  // the key pressed in the focused pane
    unsigned modifiers;
    int selected;  // the tab selected afterwards
  };
  const Step steps[] = {
      {"click 1", 1, 0, 0, 1},
      {"Right in the tabs", -1, VK_RIGHT, testsupport::kNone, 2},
      {"click 0", 0, 0, 0, 0},
      {"click 2", 2, 0, 0, 2},
      {"Left in the tabs", -1, VK_LEFT, testsupport::kNone, 1},
      {"click 1 again", 1, 0, 0, 1},
      {"click 2 after it", 2, 0, 0, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.tab >= 0) {
      RECT r{};
      ASSERT_TRUE(testsupport::TabRect(tabs, s.tab, r));
      // Each click is on another tab than the click before, far from it: no two make a double
      // click.
      ASSERT_TRUE(testsupport::Click(tabs, Centre(r)));
    } else {
      ASSERT_TRUE(testsupport::Key(s.key, s.modifiers, tabs));
    }
    EXPECT_TRUE(q.Until([&] { return q.SelectedTab() == s.selected; }, 2000))
        << "tab " << q.SelectedTab() << " selected";
  }
  // The memo list shows the clicked tab's memos.
  EXPECT_EQ(q.Memos(), Strings{"買い物"});
  ASSERT_TRUE(q.Exit());
}

// Text alone in the font the window's own controls take by default (the tab strip's).
qx::TBitmap InDefaultFont(const std::string& text) {
  return testsupport::TextAlone(ui::TFont().Handle(), ui::ToWide(text));
}

TEST(Search, EveryTabHoldsItsPictureAndItsWholeCaption) {
  Quirnel q;
  SeedInbox(q,
            InboxTabs("File0-Tab1=電話\r\nFile0-Lock1=1\r\nFile0-Tab2=牛乳\r\nFile0-Lock2=0\r\n"));
  ASSERT_TRUE(q.Start());
  // The longest caption a search makes: 255 bytes; locked, so a picture goes before it.
  std::string longest = "会議録";
  while (longest.size() + 7 <= 255) longest += " 会議録";
  longest += " " + std::string(255 - longest.size() - 1, 'a');
  ASSERT_EQ(longest.size(), 255u);
  ASSERT_TRUE(SearchFor(q, longest));
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 4; }));
  ASSERT_TRUE(q.Command(ids::cmdLockTab));
  // Back to the first tab: the strip shows its start.
  ASSERT_TRUE(q.Command(ids::cmdNextTab));
  HWND tabs = q.Child(ids::idcFilterTab);
  ASSERT_TRUE(q.Until([&] { return q.SelectedTab() == 0; }));
  const struct {
    std::string caption;
    bool locked;
  } cases[] = {{"すべて", true}, {"電話", true}, {"牛乳", false}, {longest, true}};
  // A locked tab's caption starts 22 pixels in, after its picture; another's 6 pixels in.
  const qx::TBitmap shot = testsupport::CaptureClient(tabs);
  RECT client{};
  GetClientRect(tabs, &client);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    EXPECT_EQ(q.Tabs()[static_cast<size_t>(i)], c.caption);
    RECT r{};
    ASSERT_TRUE(testsupport::TabRect(tabs, i, r));
    const int text = InDefaultFont(c.caption).Width();
    EXPECT_GE(r.right - r.left, (c.locked ? 22 : 6) + text + 6) << text;
    if (r.right > client.right) continue;
    // What the tab shows: the caption's ink, in the window text colour, whole and clear of
    // the tab's right edge.
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top + 4; y < r.bottom - 2; ++y)
        if (shot.Pixel(x, y) == qx::RGBToColor(0, 0, 0)) {
          if (first < 0) first = x;
          last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first + 1, text - 3) << first << ".." << last;
    EXPECT_LT(last, r.right - 6) << first << ".." << last << " in " << r.left << ".." << r.right;
  }
  ASSERT_TRUE(q.Exit());
}

// Tabs in rows: every caption shows whole, the back rows' too under the front row.
TEST(Search, EveryCaptionShowsWholeInEveryRowOfTabs) {
  Quirnel q;
  const Strings captions = {"電話 gjpqy", "牛乳",       "会議録 gjpqy", "買い物",     "仕事 gjpqy",
                            "家",         "予定 gjpqy", "メモ",         "旅行 gjpqy", "本"};
  std::string stored;
  for (size_t i = 0; i < captions.size(); ++i)
    stored += "File0-Tab" + std::to_string(i + 1) + "=" + captions[i] + "\r\n";
  SeedInbox(q, InboxTabs(stored) + "[MemoList]\r\nMultiLineTab=1\r\n");
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.Tabs().size(), captions.size() + 1);
  HWND tabs = q.Child(ids::idcFilterTab);
  std::vector<RECT> places(captions.size() + 1);
  std::set<LONG> rowTops;
  for (size_t i = 0; i < places.size(); ++i) {
    ASSERT_TRUE(testsupport::TabRect(tabs, static_cast<int>(i), places[i]));
    rowTops.insert(places[i].top);
  }
  ASSERT_GE(rowTops.size(), 2u) << "the tabs fill more than one row";
  const qx::TBitmap shot = testsupport::CaptureClient(tabs);
  // Tab 0, the selected one in the front row, shows its picture.
  for (size_t i = 1; i < places.size(); ++i) {
    const std::string& caption = captions[i - 1];
    SCOPED_TRACE(caption);
    const int ink = testsupport::DarkPixels(InDefaultFont(caption));
    ASSERT_GT(ink, 0);
    EXPECT_EQ(testsupport::DarkPixels(shot, places[i]), ink) << "of the caption's ink";
  }
  ASSERT_TRUE(q.Exit());
}

// A search whose tab is wider than the strip: its scroll arrows show at once, the pointer
// nowhere near them, so the other tabs can be reached.
TEST(Search, ATabWiderThanTheStripBringsItsScrollArrows) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  std::string wide = "会議録";
  while (wide.size() + 7 <= 255) wide += " 会議録";
  ASSERT_TRUE(SearchFor(q, wide));
  ASSERT_TRUE(q.Until([&] { return q.Tabs().size() == 2; }));
  HWND tabs = q.Child(ids::idcFilterTab);
  EXPECT_TRUE(q.Until([&] { return testsupport::TabScrollArrowsShow(tabs); }));
  ASSERT_TRUE(q.Exit());
}

// The search box shows the colour of the settings' row for its state: active while it has the
// focus, and the plain row again once the focus has gone.
TEST(Search, TheBoxTakesItsActiveColourWhileFocused) {
  Quirnel q;
  SeedInbox(q, std::string(apptest::kNoTray) +
                   "[Colors]\r\nSearchBgColor=1056816\r\nSearchActiveBgColor=7372944\r\n");
  ASSERT_TRUE(q.Start());
  HWND box = q.Child(ids::idcSearchBox);
  const qx::TColor plain = qx::RGBToColor(0x30, 0x20, 0x10);
  const qx::TColor active = qx::RGBToColor(0x90, 0x80, 0x70);
  RECT client{};
  GetClientRect(box, &client);
  // Right in the empty box: its ground.
  const auto shows = [&](qx::TColor colour) {
    return q.Until([&] {
      const qx::TBitmap shot = testsupport::CaptureClient(box);
      return !shot.Empty() && shot.Pixel(client.right - 4, client.bottom / 2) == colour;
    });
  };
  EXPECT_TRUE(shows(plain)) << "before it has the focus";
  ASSERT_TRUE(testsupport::Click(box, testsupport::ClientCentre(box)));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == box; }));
  EXPECT_TRUE(shows(active)) << "while it has the focus";
  ASSERT_TRUE(q.ClickMemo(1));
  EXPECT_TRUE(shows(plain)) << "once the memo list has the focus";
  ASSERT_TRUE(q.Exit());
}

TEST(Search, TheBoxTakesTypingPastItsWidthAndShowsItsHintUnderThePointer) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  HWND box = q.Child(ids::idcSearchBox);
  RECT r{};
  GetClientRect(box, &r);
  // Far wider than the box, typed into it after a click.
  std::wstring typed;
  while (typed.size() < 150) typed += L"会議 meeting ";
  ASSERT_TRUE(testsupport::Click(box, {r.right / 2, r.bottom / 2}));
  ASSERT_TRUE(testsupport::TypeText(typed, box));
  EXPECT_TRUE(q.Until([&] { return ui::ToWide(BoxText(q)) == typed; }))
      << ui::ToWide(BoxText(q)).size() << " of " << typed.size() << " characters";

  // The pointer resting on the box shows its hint.
  testsupport::MoveMouse(box, {r.right / 2, r.bottom / 2});
  std::string shown;
  EXPECT_TRUE(q.Until(
      [&] {
        for (HWND tip : testsupport::TopLevelWindows(q.program.ProcessId(), L"tooltips_class32"))
          if (IsWindowVisible(tip)) shown = testsupport::TextOf(tip);
        return !shown.empty();
      },
      5000));
  EXPECT_EQ(shown, qx::kSearchBoxHint);
  ASSERT_TRUE(q.Exit());
}

TEST(StartUp, ABadStoredTabIsDroppedOnceAndTheRestStartsUp) {
  Quirnel q;
  SeedInbox(q, InboxTabs("File0-Tab1=bad \"[\"\r\nFile0-Tab2=牛乳\r\n"));
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath()));
  const auto found = testsupport::WaitForMessageBox(q.program.ProcessId(), 10000);
  ASSERT_TRUE(found);
  const testsupport::MessageBoxInfo box = *found;
  EXPECT_TRUE(Contains(box.text, "bad \"[\"")) << box.text;
  testsupport::PressButton(box.window, IDOK);
  q.main = q.program.WaitForWindow(L"TQxMainForm", 5000);
  ASSERT_NE(q.main, nullptr) << "the main window after the box";
  ASSERT_TRUE(q.Idle());
  EXPECT_TRUE(testsupport::VisibleDialogs(q.program.ProcessId()).empty()) << "reported once";
  EXPECT_EQ(q.Tabs(), (Strings{"すべて", "牛乳"}));
  EXPECT_EQ(q.Memos().size(), 2u);
  ASSERT_TRUE(q.Exit());
  EXPECT_FALSE(Contains(q.Data("Quirnel.ini"), "bad"));
}

TEST(StartUp, NothingIsSavedWhileAStartUpMessageIsUp) {
  Quirnel q;
  // The second memo's date cannot be read: the memo file reports it while loading.
  const std::string inbox = Memo("2024/01/02 10:00", "電話") + Memo("2024/13/45 99:99", "壊れた");
  q.folder.WriteDataFile("受信箱.txt", inbox);
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath()));
  const auto box = testsupport::WaitForMessageBox(q.program.ProcessId(), 10000);
  ASSERT_TRUE(box);
  q.main = q.program.WaitForWindow(L"TQxMainForm", 5000);
  ASSERT_NE(q.main, nullptr);
  // While the box is up: the program loses the activation, and a second start hands over.
  DWORD_PTR r = 0;
  SendMessageTimeoutW(q.main, WM_ACTIVATEAPP, FALSE, 0, SMTO_NORMAL, 5000, &r);
  ASSERT_TRUE(q.SecondStart(L"-m * 追加"));
  EXPECT_EQ(q.Data("受信箱.txt"), inbox);
  EXPECT_FALSE(q.folder.ReadDataFile("受信箱.bak"));
  // Once the box is answered, start-up ends and the hand-over runs.
  testsupport::PressButton(box->window, IDOK);
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "追加"; }));
  ASSERT_TRUE(q.Exit());
  const std::string saved = q.Data("受信箱.txt");
  EXPECT_TRUE(Contains(saved, " 追加\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, " 電話\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, " 壊れた\r\n")) << saved;
}

// The bytes of a memo file saved as UTF-16 (little-endian, with its byte-order mark).
std::string Utf16File(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : ui::ToWide(text)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// What the memo file reader says of a file whose headers from memo first on have no date it
// can read, more of them after the first.
std::string BadDatesText(const std::string& path, int first, int more) {
  return path + " のファイル形式が不正です\r\n" + std::to_string(first) +
         "番目のメモの日付が読み込めませんでした。\r\n適当な日付をセットして読み込みます" +
         "\r\nほかに" + std::to_string(more) + "件のメモの日付も読み込めず、同様に読み込みます";
}

TEST(StartUp, AFileOfUnreadableHeadersIsReportedInOneBoxThatCountsThem) {
  Quirnel q;
  // A memo file saved as UTF-16, and a text without dates copied into the data folder.
  std::string memos, lines;
  for (int i = 1; i <= 40; ++i)
    memos += Memo("2024/01/02 10:00", "メモ" + std::to_string(i), {"本文"});
  for (int i = 1; i <= 200; ++i) lines += "日付のない行" + std::to_string(i) + "\r\n";
  const std::string utf16 = Utf16File(memos);
  q.folder.WriteDataFile("ユニコード.txt", utf16);
  q.folder.WriteDataFile("日付なし.txt", lines);
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath()));

  std::vector<testsupport::MessageBoxInfo> boxes;
  for (int i = 0; i < 2; ++i) {
    const auto box = testsupport::WaitForMessageBox(q.program.ProcessId(), 10000);
    ASSERT_TRUE(box) << i;
    EXPECT_EQ(testsupport::Lines(testsupport::MessageBoxTextFaults(box->window)), "");
    boxes.push_back(*box);
    ASSERT_TRUE(testsupport::PressButton(box->window, IDOK));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !IsWindowVisible(box->window); }, 5000));
  }
  // A hand-over runs once start-up has ended, with no box left to answer.
  q.main = q.program.WaitForWindow(L"TQxMainForm", 5000);
  ASSERT_NE(q.main, nullptr);
  ASSERT_TRUE(q.SelectFile(L"日付なし"));
  const bool handedOver = q.Until([&] { return q.Status(1) == "アイテム数: 200/200"; }, 10000);
  std::vector<std::string> left;
  for (HWND box : testsupport::VisibleDialogs(q.program.ProcessId()))
    left.push_back(testsupport::ReadMessageBox(box).text);
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(left, std::vector<std::string>{});

  // Each UTF-16 memo's three lines read as six headers (a NUL on either side of every break),
  // and the NUL after the last break as one more: all 241 without a date.
  const std::string data = q.folder.DataFolder();
  std::vector<std::string> texts{boxes[0].text, boxes[1].text};
  if (!Contains(texts[0], "ユニコード.txt")) std::swap(texts[0], texts[1]);
  EXPECT_EQ(texts[0], BadDatesText(data + "ユニコード.txt", 1, 240));
  EXPECT_EQ(texts[1], BadDatesText(data + "日付なし.txt", 1, 199));
  ASSERT_TRUE(q.SelectFile(L"ユニコード"));
  EXPECT_TRUE(q.Until([&] { return q.Status(1) == "アイテム数: 241/241"; }));

  // Read as they were: nothing is written back.
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(q.Data("ユニコード.txt"), utf16);
  EXPECT_EQ(q.Data("日付なし.txt"), lines);
  EXPECT_FALSE(q.folder.ReadDataFile("日付なし.bak"));
}

TEST(Exit, AFailedSaveAsksFirstAndNoKeepsTheProgramWithItsEdits) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SecondStart(L"-m * 残す"));
  // A folder where the backup must go: the save cannot put the new file in place.
  ASSERT_TRUE(qx::ForceDirectories(q.folder.DataFolder() + "受信箱.bak"));
  {
    MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK, IDNO});
    PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
    ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }, 10000));
    EXPECT_EQ(boxes.Answered()[1].pressed, IDNO);
  }
  EXPECT_FALSE(q.Ended(500)) << "No keeps the program running";
  EXPECT_FALSE(Contains(q.Data("受信箱.txt"), "残す"));
  ASSERT_TRUE(qx::RemoveDir(q.folder.DataFolder() + "受信箱.bak"));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 残す\r\n"));
}

// Types "至急" at the start of the first memo's text, as a person does; true once the editor
// shows it.
bool TypeUrgent(const Quirnel& q) {
  HWND editor = q.Child(ids::idcEditor);
  return q.ClickMemo(0) && q.Command(ids::cmdFocusEditor) &&
         q.Until([&] { return q.Focus() == editor; }) &&
         testsupport::Key(VK_HOME, testsupport::kCtrl, editor) &&
         testsupport::TypeText(L"至急", editor) &&
         q.Until([&] { return testsupport::TextOf(editor) == "至急折り返す\r\n"; });
}

// A memo file another program holds open cannot be saved while it does. The failure is reported
// once: the switches to another window and the close to the notification area that follow try
// again in silence (each box's closing moved the activation and started the next try). The edit
// stays in memory, and the first switch after the file is let go writes it.
TEST(Save, AFileThatKeepsFailingIsReportedOnceAndWrittenOnceItIsLetGo) {
  Quirnel q;
  SeedInbox(q, "[General]\r\nUseTaskTray=1\r\nShowWindow=1\r\n");
  const std::string before = q.Data("受信箱.txt");
  ASSERT_TRUE(q.Start());
  HeldFile held(q, "受信箱.txt");
  ASSERT_TRUE(held.Held());
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  apptest::OtherWindow other;

  // An edit of the first memo's text, typed in the editor.
  ASSERT_TRUE(TypeUrgent(q));

  // The first switch fails and says so.
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(q.Until([&] { return boxes.Count() >= 1; }, 10000));
  EXPECT_TRUE(Contains(boxes.Answered()[0].text, "ファイルの保存に失敗しました。\r\n"));
  EXPECT_TRUE(Contains(boxes.Answered()[0].text, "受信箱.txt"));
  // Back and away again, a few times, then the close to the notification area.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(testsupport::BringToFront(q.main, 5000)) << boxes.Count() << " boxes";
    ASSERT_TRUE(q.Idle());
    ASSERT_TRUE(other.Activate()) << boxes.Count() << " boxes";
    ASSERT_TRUE(q.Idle());
  }
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); })) << boxes.Count() << " boxes";
  ASSERT_TRUE(q.Idle());
  EXPECT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(held.Bytes(), before);
  EXPECT_FALSE(q.folder.ReadDataFile("受信箱.bak"));

  // Let go: the window shown from its icon, the next switch writes the edit.
  held.LetGo();
  ASSERT_TRUE(q.ShowFromTheIcon());
  ASSERT_TRUE(other.Activate());
  EXPECT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\t至急折り返す\r\n"); }))
      << q.Data("受信箱.txt");
  EXPECT_EQ(q.Data("受信箱.bak"), before);
  EXPECT_EQ(boxes.Count(), 1u);
  ASSERT_TRUE(q.Exit());
}

// The session's end comes with nobody there to answer a box. A memo file another program holds
// open was told at the session's question; at its end the program tries it again in silence,
// writes what can be written (a memo handed over after the question) and ends. The file that
// could not be written keeps what it had.
TEST(SessionEnd, AFileThatCannotBeWrittenIsTriedAgainWithoutABoxAndTheProgramEnds) {
  Quirnel q;
  SeedInbox(
      q, std::string(apptest::kNoTray) + "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n");
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  const std::string before = q.Data("受信箱.txt");
  ASSERT_TRUE(q.Start());
  HeldFile held(q, "受信箱.txt");
  ASSERT_TRUE(held.Held());
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  ASSERT_TRUE(TypeUrgent(q));
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  10000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  ASSERT_EQ(boxes.Count(), 1u) << "the question's save told the failure";
  ASSERT_TRUE(q.SecondStart(L"-m 仕事 退出前 本文")) << "the memo was not taken";
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "退出前"; }));

  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended()) << "the session's end did not end the program";
  EXPECT_EQ(boxes.Count(), 1u) << "a box inside the session's end: "
                               << boxes.Answered().back().text;
  EXPECT_EQ(held.Bytes(), before);
  held.LetGo();
  EXPECT_EQ(q.Data("受信箱.txt"), before);
  EXPECT_FALSE(q.folder.ReadDataFile("受信箱.txt.tmp"));
  EXPECT_TRUE(Contains(q.Data("仕事.txt"), " 退出前\r\n\t本文\r\n")) << q.Data("仕事.txt");
}

// The end can come while a box is up: the exit question over a file that could not be saved
// (the session's question comes inside it and tells the failure once more), or the session
// question's own report of the failure, not yet answered. The box goes with the program, and no
// other comes.
TEST(SessionEnd, TheEndWhileABoxIsUpBringsNoOtherAndEndsTheProgram) {
  for (const bool exitQuestion : {true, false}) {
    SCOPED_TRACE(exitQuestion ? "the exit question" : "the session question's report");
    Quirnel q;
    SeedInbox(q);
    const std::string before = q.Data("受信箱.txt");
    ASSERT_TRUE(q.Start());
    HeldFile held(q, "受信箱.txt");
    ASSERT_TRUE(held.Held());
    ASSERT_TRUE(TypeUrgent(q));
    // Reports are answered with OK on the way to the exit question, which stays up; the
    // session question's report stays up.
    MessageBoxAnswerer boxes(q.program.ProcessId(),
                             exitQuestion ? std::vector<int>{IDOK} : std::vector<int>{});
    std::thread session;
    if (exitQuestion) {
      PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
      ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }, 10000)) << boxes.Count() << " boxes";
      ASSERT_EQ(boxes.Answered()[1].pressed, 0) << boxes.Answered()[1].text;
      DWORD_PTR answer = 0;
      ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                      10000, &answer));
      EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    } else {
      // The system's question waits for its answer on a thread of its own.
      session = std::thread([&] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                            &answer);
      });
    }
    const size_t told = exitQuestion ? 3u : 1u;
    EXPECT_TRUE(q.Until([&] { return boxes.Count() == told; }, 10000)) << boxes.Count() << " boxes";
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                        &answer);
    const bool ended = q.Ended();
    if (session.joinable()) session.join();
    ASSERT_TRUE(ended) << "the session's end did not end the program";
    EXPECT_EQ(boxes.Count(), told)
        << "a box inside the session's end: " << boxes.Answered().back().text;
    EXPECT_EQ(held.Bytes(), before);
  }
}

// The caption editor of the file list, while a file name is edited.
HWND CaptionEditor(const Quirnel& q) {
  return reinterpret_cast<HWND>(SendMessageW(q.Child(ids::idcFileList), LVM_GETEDITCONTROL, 0, 0));
}

bool TypeFileName(Quirnel& q, const std::string& name) {
  HWND edit = nullptr;
  if (!q.Until([&] { return (edit = CaptionEditor(q)) != nullptr; })) return false;
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ui::ToWide(name).c_str()),
                      SMTO_NORMAL, 5000, nullptr);
  return testsupport::Key(VK_RETURN, testsupport::kNone, edit) &&
         q.Until([&] { return CaptionEditor(q) == nullptr; });
}

TEST(Files, NewRenameAndDeleteWorkOnTheFilesOnDisk) {
  Quirnel q;
  SeedInbox(q);
  // A folder with the name a new file would get: names taken on disk are taken.
  ASSERT_TRUE(qx::ForceDirectories(q.folder.DataFolder() + "新規メモ.txt"));
  ASSERT_TRUE(qx::ForceDirectories(q.folder.DataFolder() + "files\\受信箱"));
  ASSERT_TRUE(q.Start());
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK, IDYES});

  ASSERT_TRUE(q.Command(ids::cmdNewFile));
  ASSERT_TRUE(q.Until([&] { return q.Files().size() == 3; }));
  EXPECT_EQ(q.Files().front(), "新規メモ(2).txt");
  EXPECT_EQ(q.folder.ReadDataFile("新規メモ(2).txt"), std::string()) << "saved at once, empty";
  ASSERT_TRUE(TypeFileName(q, "計画"));
  EXPECT_EQ(q.Files().front(), "計画.txt");
  EXPECT_TRUE(q.folder.ReadDataFile("計画.txt"));
  EXPECT_FALSE(q.folder.ReadDataFile("新規メモ(2).txt"));

  // A name with a path character is refused; the file keeps its name.
  ASSERT_TRUE(q.SelectFile(L"受信箱"));
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdRenameFile));
  ASSERT_TRUE(TypeFileName(q, "a/b"));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
  EXPECT_EQ(boxes.Answered()[0].text, qx::kBadTypedFileNameMessage);
  EXPECT_EQ(q.Files()[1], "受信箱.txt");
  EXPECT_TRUE(qx::DirectoryExists(q.folder.DataFolder() + "files\\受信箱"));
  // A real rename takes the folder of linked files along.
  ASSERT_TRUE(q.Command(ids::cmdRenameFile));
  ASSERT_TRUE(TypeFileName(q, "予定"));
  EXPECT_EQ(q.Files()[1], "予定.txt");
  EXPECT_TRUE(q.folder.ReadDataFile("予定.txt"));
  EXPECT_TRUE(qx::DirectoryExists(q.folder.DataFolder() + "files\\予定"));
  EXPECT_FALSE(qx::DirectoryExists(q.folder.DataFolder() + "files\\受信箱"));

  // Delete: to the recycle bin, after the question.
  ASSERT_TRUE(q.Command(ids::cmdDeleteFile));
  ASSERT_TRUE(q.Until([&] { return q.Files().size() == 2; }));
  EXPECT_EQ(boxes.Answered()[1].text, qx::kDeleteFileConfirmation);
  EXPECT_FALSE(q.folder.ReadDataFile("予定.txt"));
  EXPECT_EQ(q.Files(), (Strings{"計画.txt", "ごみ箱"}));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "[FileOrder]\r\nOrder0=計画.txt\r\n"));
}

TEST(Files, TheRenameBoxShowsTheWholeNameInsideTheFileList) {
  Quirnel q;
  q.folder.WriteSettings(std::string(apptest::kNoTray) + "[View]\r\nShowFileExt=0\r\n");
  q.folder.WriteDataFile("あいうえお.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  HWND list = q.Child(ids::idcFileList);
  RECT area{};
  GetClientRect(list, &area);
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdRenameFile));
  HWND box = nullptr;
  ASSERT_TRUE(q.Until([&] {
    return (box = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0))) != nullptr;
  }));
  // Where the box is in the list, and whether its text shows from its first character to its
  // last (the box scrolls when it is narrower than its text).
  const auto check = [&](const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testsupport::TextOf(box), name);
    RECT r{};
    GetWindowRect(box, &r);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(r.left >= 0 && r.right <= area.right)
        << r.left << ".." << r.right << " in a list " << area.right << " wide";
    const size_t n = ui::ToWide(name).size();
    EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    const auto x = [&](size_t i) {
      return static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, i, 0)));
    };
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_LE(x(n - 1) + (x(n - 1) - x(n - 2)), client.right) << "the last character shows whole";
  };
  check("あいうえお");
  ASSERT_TRUE(testsupport::Key(VK_END, testsupport::kNone, box));
  ASSERT_TRUE(testsupport::TypeText(L"か", box));
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(box) == "あいうえおか"; }));
  RECT r{};
  GetWindowRect(box, &r);
  MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_TRUE(r.left >= 0 && r.right <= area.right) << "typing keeps the box in the list";
  ASSERT_TRUE(testsupport::Key(VK_ESCAPE, testsupport::kNone, box));
  ASSERT_TRUE(q.Until([&] { return SendMessageW(list, LVM_GETEDITCONTROL, 0, 0) == 0; }));
  ASSERT_TRUE(q.Exit());
}

TEST(Files, AFileTheRecycleBinDoesNotTakeStaysWithItsMemos) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SecondStart(L"-m * 未保存"));
  // Held open without sharing: the shell cannot move it.
  HeldFile held(q, "受信箱.txt");
  ASSERT_TRUE(held.Held());
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDYES, IDOK});
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdDeleteFile));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() >= 1; }))
      << "the question whether to delete the file";
  ASSERT_TRUE(q.InputTaken(q.Child(ids::idcFileList)));
  EXPECT_EQ(q.Files(), (Strings{"受信箱.txt", "ごみ箱"}));
  held.LetGo();
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 未保存\r\n"));
}

// Back, after the file shown was deleted, goes to the memo shown before it, and on from there.
TEST(Files, BackAfterTheShownFileWasDeletedReachesTheMemoBeforeIt) {
  Quirnel q;
  SeedInbox(
      q, std::string(apptest::kNoTray) + "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n");
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  // 電話 (selected at start), 買い物, then 仕事's 会議.
  ASSERT_TRUE(q.ClickMemo(1));
  HWND files = q.Child(ids::idcFileList);
  RECT r{};
  ASSERT_TRUE(testsupport::ListViewItemRect(files, 1, r));
  ASSERT_TRUE(testsupport::Click(files, Centre(r)));
  ASSERT_TRUE(q.Until([&] { return q.SelectedFile() == 1 && q.Memos() == Strings{"会議"}; }));
  {
    MessageBoxAnswerer yes(q.program.ProcessId(), {IDYES});
    ASSERT_TRUE(q.Command(ids::cmdDeleteFile));
    ASSERT_TRUE(q.Until([&] { return q.Files() == Strings{"受信箱.txt", "ごみ箱"}; }));
  }
  const auto shown = [&] {
    const int row = q.SelectedMemo();
    return q.SelectedFile() == 0 && row >= 0 ? q.Memos()[static_cast<size_t>(row)] : "";
  };
  for (const char* memo : {"買い物", "電話"}) {
    ASSERT_TRUE(testsupport::Key(VK_LEFT, testsupport::kAlt, files));
    EXPECT_TRUE(q.Until([&] { return shown() == memo; })) << "\"" << shown() << "\", not " << memo;
  }
  ASSERT_TRUE(q.Exit());
}

TEST(HandOver, DataIsReadWithinItsLengthAndOtherTagsAreIgnored) {
  Quirnel q;
  SeedInbox(
      q, std::string(apptest::kNoTray) + "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n");
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  ASSERT_EQ(q.SelectedFile(), 0);
  auto send = [&](ULONG_PTR tag, const std::string& bytes, DWORD count) {
    COPYDATASTRUCT cds{tag, count, const_cast<char*>(bytes.data())};
    q.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  };
  // No NUL within cbData: the rest of the buffer is not part of the parameters.
  const std::string selectWork = "-s仕事";
  send(ids::kHandOverDataTag, selectWork + "X", static_cast<DWORD>(selectWork.size()));
  EXPECT_EQ(q.SelectedFile(), 1);
  send(ids::kHandOverDataTag, "-s受信箱", 0);
  send(ids::kHandOverDataTag + 1, std::string("-s受信箱") + '\0', 9);
  EXPECT_EQ(q.SelectedFile(), 1);
  // A parameter holding the separator is two.
  const std::string split = "-m$|$*$|$分割";
  send(ids::kHandOverDataTag, split + '\0', static_cast<DWORD>(split.size() + 1));
  EXPECT_EQ(q.SelectedFile(), 0);
  ASSERT_FALSE(q.Memos().empty());
  EXPECT_EQ(q.Memos().front(), "分割");
  ASSERT_TRUE(q.Exit());
}

// A first instance that hangs: the start's hand-over waits while its window is there (it may
// yet answer). Once the window goes unanswered and the mutex stays held, nothing answers at all,
// and the start fails within its limit.
TEST(HandOver, AFirstInstanceThatHangsAndLosesItsWindowFailsTheSecondStartWithinItsLimit) {
  Quirnel q;
  // A window of the program's class in a thread that never handles a message, as a first
  // instance that hangs, holding the program's mutex.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, ui::ToWide(ids::kSingleInstanceMutex).c_str());
  ASSERT_NE(mutex, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<HWND> hung{nullptr};
  std::atomic<bool> handOverWaits{false};
  std::thread first([&] {
    const std::wstring name = ui::ToWide(ids::kMainWindowClass);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name.c_str();
    RegisterClassW(&wc);
    hung = CreateWindowW(name.c_str(), L"Quirnel", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         wc.hInstance, nullptr);
    // The queue's state only: nothing is taken from it.
    while (WaitForSingleObject(release, 10) == WAIT_TIMEOUT)
      if (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) handOverWaits = true;
    DestroyWindow(hung);
  });
  while (!hung) Sleep(10);
  testsupport::ProgramUnderTest second;
  ASSERT_TRUE(second.Start(q.folder.ProgramPath(), L"-s受信箱"));
  const bool sent = testsupport::WaitUntil([&] { return handOverWaits.load(); }, 10000);
  SetEvent(release);
  first.join();
  DWORD code = 0;
  const bool ended = second.WaitForExit(qx::kHandOverTimeoutMs + 10000, code);
  CloseHandle(release);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  EXPECT_TRUE(sent) << "the hand-over did not come";
  EXPECT_TRUE(ended) << "the second start waits at most its time limit";
  EXPECT_EQ(code, static_cast<DWORD>(qx::kSecondStartFailedExitCode)) << "and says it failed";
}

TEST(Trash, EmptyingItWhileTheEditWindowShowsOneOfItsMemosLeavesNothingBehind) {
  Quirnel q;
  SeedInbox(q);
  q.folder.WriteDataFile("trash_.txt", Memo("2023/12/01 10:00", "古い", {"本文"}));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SelectFile(L"trash_"));
  ASSERT_TRUE(q.ClickMemo(0));  // the edit window holds the trash's memo now
  {
    MessageBoxAnswerer yes(q.program.ProcessId(), {IDYES});
    ASSERT_TRUE(q.Command(ids::cmdEmptyTrash));
    EXPECT_EQ(yes.Count(), 1u);
  }
  EXPECT_EQ(q.Memos(), Strings{});
  // The edit window let go of the memo: there is nothing to append to.
  ASSERT_TRUE(q.SecondStart(L"-a 消えた"));
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(q.Data("trash_.txt"), "");
  EXPECT_FALSE(Contains(q.Data("受信箱.txt"), "消えた"));
}

}  // namespace
