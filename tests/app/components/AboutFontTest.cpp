// The about box and the font-name combo box in the test's own process. The test program
// carries version 1.4.5.0 and the program's pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "Capture.h"
#include "Input.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramUnderTest.h"
#include "TextFit.h"
#include "WindowFinder.h"
#include "app/components/FontNameComboBox.h"
#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "app/main/AboutFrm.h"
#include "rtl/SysUtils.h"
#include "ui/Colors.h"
#include "ui/StdCtrls.h"
#include "ui/WinText.h"

namespace {

using uitest::App;
using uitest::MakeForm;
using uitest::PumpUntil;

std::string ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ui::FromWide(path);
}

TEST(AboutBox, TheVersionLineComesFromTheVersionResourceOrIsZero) {
  EXPECT_EQ(app::ProductLine(ThisProgram()), "Quirnel version 1.4.5");
  // No file, and a file without a version resource: zeros, never what the memory held.
  EXPECT_EQ(app::ProductLine("Z:\\nowhere\\missing.exe"), "Quirnel version 0.0.0");
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring plain = std::wstring(temp) + L"qx-about-plain.txt";
  // CREATE_ALWAYS makes the file, or cuts it to zero bytes. The handle is closed at once so that
  // ProductLine can open the file and DeleteFileW can remove it afterwards.
  CloseHandle(CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  EXPECT_EQ(app::ProductLine(ui::FromWide(plain)), "Quirnel version 0.0.0");
  DeleteFileW(plain.c_str());
}

// An owner window is shown first so the box's centring can be measured against it. OpenPage is
// replaced by a recorder, so the link click is seen without opening a browser.
TEST(AboutBox, ShowsItsCaptionSizeVersionAndLinkAndClosesWithOk) {
  ui::TForm owner("TQxAboutOwner");
  MakeForm(owner, {100, 100, 700, 500});
  owner.Show();
  app::TAboutForm about;
  std::vector<std::string> opened;
  about.OpenPage = [&](const std::string& url) { opened.push_back(url); };
  about.Create(&owner);
  EXPECT_EQ(about.Caption(), "バージョン情報");
  RECT client{};
  GetClientRect(about.Handle(), &client);
  // The design's size, wider where a line of text needs it.
  EXPECT_GE(client.right, 309);
  EXPECT_EQ(client.bottom, 168);
  RECT a{}, o{};
  GetWindowRect(about.Handle(), &a);
  GetWindowRect(owner.Handle(), &o);
  // Integer midpoints are compared within one pixel because halving an odd span rounds down, e.g.
  // (101 + 410) / 2 = 255.
  EXPECT_NEAR((a.left + a.right) / 2, (o.left + o.right) / 2, 1) << "centred on its owner";
  EXPECT_NEAR((a.top + a.bottom) / 2, (o.top + o.bottom) / 2, 1);
  EXPECT_EQ(about.ProductName().Caption(), "Quirnel version 1.4.5");
  EXPECT_TRUE(about.ProductName().Font().Styles() & ui::fsBold);
  EXPECT_EQ(about.UrlLabel().Caption(), app::kHomePage);
  EXPECT_EQ(about.UrlLabel().Cursor(), ui::crHandPoint);

  // ShowModal blocks in its own message loop, so the steps that drive the box are posted ahead and
  // run inside that loop. PumpUntil keeps messages flowing while it waits.
  App().Post([&] {
    EXPECT_TRUE(PumpUntil([&] { return about.Showing(); }, 2000)) << "the about box showing";
    testsupport::Click(about.UrlLabel().Handle(), {3, 3});
    EXPECT_TRUE(PumpUntil([&] { return !opened.empty(); }, 2000))
        << "the address opened by the click";
    testsupport::Key(VK_ESCAPE, testsupport::kNone, about.Handle());
  });
  // Escape is sent only after the link has been seen, so this modal result is checked after the
  // click was recorded.
  EXPECT_EQ(about.ShowModal(), ui::TModalResult::mrOk) << "Esc presses OK";
  EXPECT_EQ(opened, std::vector<std::string>{app::kHomePage});
}

// The font is set before Create so the layout is built with it. TextFitFaults reports each control
// whose text would be clipped, and an empty joined string means there were none at either size.
TEST(AboutBox, EveryTextShowsWholeInTheBoxsFontAndInALargerOne) {
  for (int points : {9, 12}) {
    SCOPED_TRACE(points);
    app::TAboutForm about;
    ui::TFont font;
    font.SetSize(points);
    about.SetFont(font);
    about.Create(nullptr);
    EXPECT_EQ(testsupport::Lines(testsupport::TextFitFaults(about.Handle())), "");
  }
}

// Carries the class name sought and the texts found through the LPARAM of EnumChildWindows.
struct ChildSearch {
  const wchar_t* cls;
  std::vector<std::string> texts;
};

// Returns TRUE so enumeration goes on. EnumChildWindows also visits grandchildren, so nested
// controls of the class are collected too.
BOOL CALLBACK CollectChild(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<ChildSearch*>(p);
  if (testsupport::ClassOf(h) == s->cls) s->texts.push_back(testsupport::TextOf(h));
  return TRUE;
}

// The texts of a window's children of a class, as another program reads them.
std::vector<std::string> ChildTexts(HWND parent, const wchar_t* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.texts;
}

// Starts the program from folder and waits until its main window answers.
HWND StartProgram(testsupport::ProgramUnderTest& program,
                  const testsupport::ProgramFolder& folder) {
  // Returns null when the process fails to start or no window of the main class appears within 10
  // s. The timed WM_NULL proves the window's thread is pumping messages, so the commands posted
  // afterwards get handled.
  if (!program.Start(folder.ProgramPath())) return nullptr;
  HWND main = program.WaitForWindow(ui::ToWide(qx::ids::kMainWindowClass).c_str(), 10000);
  DWORD_PTR answer = 0;
  // When main is null the answer check is skipped and null is returned, leaving the caller's
  // ASSERT to report it.
  if (main && !SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) {
    ADD_FAILURE() << "waited for the main window to answer after start-up";
    return nullptr;
  }
  return main;
}

void ExitProgram(testsupport::ProgramUnderTest& program, HWND main) {
  // The exit code starts at 1, so a code that is never filled in cannot read as a clean exit of 0.
  PostMessageW(main, WM_COMMAND, qx::ids::cmdExit, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(program.WaitForExit(10000, exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// The program run here is the built executable copied into a fresh folder, so its about box shows
// its own resource version, not the test program's 1.4.5.
TEST(Program, TheAboutBoxShowsTheProgramsOwnVersion) {
  testsupport::ProgramFolder folder(testsupport::BuiltProgram());
  testsupport::ProgramUnderTest program;
  HWND main = StartProgram(program, folder);
  ASSERT_NE(main, nullptr);
  PostMessageW(main, WM_COMMAND, qx::ids::cmdShowAbout, 0);
  HWND about = program.WaitForWindow(ui::ToWide(qx::ids::kAboutFormClass).c_str(), 5000);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(testsupport::TextOf(about), "バージョン情報");
  // The labels are read from another process through their window texts. The count must be exactly
  // one, so the version line appears once.
  const std::vector<std::string> labels = ChildTexts(about, L"TLabel");
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Quirnel version 0.1.0"), 1)
      << "the version of Quirnel.rc";
  HWND ok = testsupport::FindChildByClass(about, L"Button");
  ASSERT_NE(ok, nullptr);
  DWORD_PTR answer = 0;
  // BM_CLICK goes through SendMessageTimeoutW, so a box that stops answering costs at most 5 s
  // instead of hanging the test. The box is closed before the program is told to exit.
  SendMessageTimeoutW(ok, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &answer);
  ExitProgram(program, main);
}

// Each pass uses a fresh program folder. In one pass all four image files are deleted; in the
// other they are overwritten with a short body. Either way the program must come up, show no
// dialog and exit with code 0.
TEST(Program, StartsWithMissingAndWithDamagedImageFiles) {
  const char* files[] = {qx::MemoIconsFileName, qx::MainActionIconsFileName, qx::TabIconsFileName,
                         qx::FileIconsFileName};
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    testsupport::ProgramFolder folder(testsupport::BuiltProgram());
    for (const char* f : files) {
      if (damaged)
        folder.WriteProgramFile(f, std::string("BM\x10\0\0\0garbage", 12));
      else
        folder.DeleteProgramFile(f);
    }
    testsupport::ProgramUnderTest program;
    HWND main = StartProgram(program, folder);
    ASSERT_NE(main, nullptr) << "the program did not come up";
    // VisibleDialogs looks at the program's process id, so it catches any error box raised during
    // start-up.
    EXPECT_TRUE(testsupport::VisibleDialogs(program.ProcessId()).empty()) << "no error box";
    ExitProgram(program, main);
  }
}

std::vector<std::string> Items(const app::TFontNameComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.Count(); ++i) items.push_back(box.Item(i));
  return items;
}

// Searches every collected face for the name. Returns null when the name is not a collected face,
// which the callers assert against.
const qx::TFontFace* FaceOf(const std::string& name) {
  for (const qx::TFontFace& f : app::TFontNameComboBox::Fonts().Faces())
    if (f.Name == name) return &f;
  return nullptr;
}

class FontCombo : public ::testing::Test {
 protected:
  // Each test gets a fresh parent form. Make puts each box at (10, 10), 250 by 300, and creates
  // its window in that form.
  void SetUp() override { MakeForm(form, {60, 60, 460, 300}, "フォント"); }
  void Make(app::TFontNameComboBox& box) {
    box.SetBounds(10, 10, 250, 300);
    box.Create(form);
  }
  ui::TForm form{"TQxFontComboForm"};
};

TEST_F(FontCombo, TheFamiliesAreReadWhenTheFirstBoxIsMadeEachOnceSorted) {
  // Fonts() is one list shared by all boxes and is filled only when the first box window is made.
  // This check holds only if no earlier test in the process created a box.
  EXPECT_TRUE(app::TFontNameComboBox::Fonts().Empty()) << "nothing read before a box exists";
  app::TFontNameComboBox all;
  Make(all);
  const std::vector<std::string> names = Items(all);
  ASSERT_FALSE(names.empty());
  std::set<std::string> folded;
  for (size_t i = 0; i < names.size(); ++i) {
    // Upper-cased names must be unique, so two faces that differ only in case count as one name
    // twice. A strictly negative AnsiCompareText means the list is sorted ignoring case, with no
    // equal neighbours.
    EXPECT_TRUE(folded.insert(qx::AnsiUpperCase(names[i])).second) << "twice: " << names[i];
    if (i) {
      EXPECT_LT(qx::AnsiCompareText(names[i - 1], names[i]), 0) << names[i];
    }
    EXPECT_NE(names[i][0], '@') << "vertical faces are not collected";
    EXPECT_EQ(ui::FromWide(ui::ToWide(names[i])), names[i]);
  }
}

TEST_F(FontCombo, FixedPitchOnlyListsFixedPitchFacesAndPicksTheFirstForAnyOther) {
  app::TFontNameComboBox all, fixed;
  Make(all);
  // The filter is set before Make so that the box is filled with fixed-pitch faces only when its
  // window is created.
  fixed.SetExclusiveFilters(qx::fnfFixedPitch);
  Make(fixed);
  const std::vector<std::string> fixedNames = Items(fixed);
  ASSERT_FALSE(fixedNames.empty()) << "the prefix has fixed-pitch faces";
  EXPECT_LT(fixedNames.size(), Items(all).size());
  std::string proportional;
  for (const std::string& n : Items(all)) {
    const qx::TFontFace* f = FaceOf(n);
    ASSERT_NE(f, nullptr);
    const bool isFixed = qx::FilterFlags(*f) & qx::fnfFixedPitch;
    // Each name in the full list must appear in the fixed list exactly once if its face flags say
    // fixed pitch, and not at all otherwise. The first proportional name found is kept to try as
    // an unlisted value.
    EXPECT_EQ(std::count(fixedNames.begin(), fixedNames.end(), n) == 1, isFixed) << n;
    if (!isFixed && proportional.empty()) proportional = n;
  }
  ASSERT_FALSE(proportional.empty());

  int changes = 0;
  fixed.OnChange = [&](ui::TComboBox&) { ++changes; };
  EXPECT_EQ(fixed.Value(), fixedNames[0]) << "the first name without a value";
  // A lower-cased name is found ignoring case and read back in the list's own spelling, counting
  // one change. Setting the same name again fires nothing. An unlisted name falls back to the
  // first item and counts as a change.
  fixed.SetValue(qx::AnsiLowerCase(fixedNames.back()));
  EXPECT_EQ(fixed.Value(), fixedNames.back()) << "found ignoring case";
  EXPECT_EQ(changes, 1);
  fixed.SetValue(fixedNames.back());
  EXPECT_EQ(changes, 1) << "no change, no event";
  fixed.SetValue(proportional);
  EXPECT_EQ(fixed.Value(), fixedNames[0]) << "a name not listed selects the first";
  EXPECT_EQ(changes, 2);

  // A name made visible is listed whatever the filters; the value stays.
  fixed.SetValue(fixedNames.back());
  // The visible list adds the proportional name to the fixed box. Naming it invisible afterwards
  // takes it out of the visible list again.
  fixed.SetVisibleFontNames({proportional});
  const std::vector<std::string> withVisible = Items(fixed);
  EXPECT_EQ(std::count(withVisible.begin(), withVisible.end(), proportional), 1);
  EXPECT_EQ(fixed.Value(), fixedNames.back());
  fixed.SetInvisibleFontNames({proportional});
  EXPECT_TRUE(fixed.VisibleFontNames().empty()) << "a name is in one of the lists only";
}

// The faces the settings name by default (the memo list "ＭＳ Ｐゴシック", the editor
// "ＭＳ ゴシック") and their kin are listed by their Japanese and their Latin names, the
// fixed-pitch ones among the fixed-pitch faces, so that the boxes keep them as values.
TEST_F(FontCombo, TheJapaneseSystemFacesAreListedTheFixedPitchOnesAlsoAsFixedPitch) {
  app::TFontNameComboBox all, fixed;
  Make(all);
  fixed.SetExclusiveFilters(qx::fnfFixedPitch);
  Make(fixed);
  const std::vector<std::string> allNames = Items(all), fixedNames = Items(fixed);
  struct Case {
    const char* face;
    bool fixedPitch;
  };
  // Nine faces, Japanese and Latin names alike. Fixed-pitch faces are set on the fixed box and the
  // others on the full box, and each value must read back unchanged.
  for (const Case& c :
       {Case{"ＭＳ ゴシック", true}, Case{"ＭＳ Ｐゴシック", false}, Case{"ＭＳ 明朝", true},
        Case{"ＭＳ Ｐ明朝", false}, Case{"MS UI Gothic", false}, Case{"MS Gothic", true},
        Case{"MS PGothic", false}, Case{"MS Mincho", true}, Case{"MS PMincho", false}}) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(std::count(allNames.begin(), allNames.end(), c.face), 1);
    EXPECT_EQ(std::count(fixedNames.begin(), fixedNames.end(), c.face), c.fixedPitch ? 1 : 0);
    app::TFontNameComboBox& box = c.fixedPitch ? fixed : all;
    box.SetValue(c.face);
    EXPECT_EQ(box.Value(), c.face);
  }
}

TEST_F(FontCombo, AnEmptyListKeepsTheConfiguredName) {
  app::TFontNameComboBox none;
  // Collect filters of 0 gather no faces. SetValue then keeps the given name as the value, and
  // fires no OnChange because no selection changed.
  none.SetCollectFilters(0);
  Make(none);
  EXPECT_EQ(none.Count(), 0);
  int changes = 0;
  none.OnChange = [&](ui::TComboBox&) { ++changes; };
  none.SetValue("ＭＳ ゴシック");
  EXPECT_EQ(none.Value(), "ＭＳ ゴシック") << "not an empty name";
  EXPECT_EQ(changes, 0);

  // Given before the window exists, the value is selected when it is made.
  app::TFontNameComboBox later;
  // The name is taken from the shared list, so the box will list it. Set before Make, the value is
  // held until the window exists.
  const std::string first = app::TFontNameComboBox::Fonts().Faces().back().Name;
  later.SetValue(first);
  Make(later);
  EXPECT_EQ(later.Value(), first);
}

TEST_F(FontCombo, ItemHeightAndFontHeightFollowEachOtherOnce) {
  app::TFontNameComboBox box;
  Make(box);
  // Traced: the default item height is 16. Items of 8 raise the font to its 12-pixel floor, shown
  // as height -12, and the items follow to 12. A font of -24 lifts the items to 24. Items of 30
  // leave that font alone.
  EXPECT_EQ(box.ItemHeight(), 16);
  box.SetItemHeight(8);
  EXPECT_EQ(box.Font().Height(), -12) << "the font shrinks to 12 pixels at least";
  EXPECT_EQ(box.ItemHeight(), 12) << "and the items are as high as the font";
  ui::TFont big = box.Font();
  big.SetHeight(-24);
  box.SetFont(big);
  EXPECT_EQ(box.ItemHeight(), 24) << "a higher font raises the items";
  box.SetItemHeight(30);
  EXPECT_EQ(box.ItemHeight(), 30);
  EXPECT_EQ(box.Font().Height(), -24) << "a font lower than the items stays";
}

// How many pixels of the columns [left, right) of the closed box's item differ from colour.
int MarkedPixels(const qx::TBitmap& shot, const RECT& item, int left, int right,
                 qx::TColor colour) {
  int marked = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left + left; x < item.left + right; ++x)
      if (shot.Pixel(x, y) != colour) ++marked;
  return marked;
}

TEST_F(FontCombo, TrueTypeFacesShowTheirMarkBeforeTheNameAndOtherFacesNone) {
  app::TFontNameComboBox box;
  Make(box);
  std::string trueType, other;
  // Keeps the first TrueType face and the first other face in list order.
  for (int i = 0; i < box.Count(); ++i) {
    const qx::TFontFace* f = FaceOf(box.Item(i));
    ASSERT_NE(f, nullptr);
    const bool isTrueType = qx::FilterFlags(*f) & qx::fnfTrueType;
    std::string& kind = isTrueType ? trueType : other;
    if (kind.empty()) kind = f->Name;
  }
  // An edit control takes the focus, so the combo box is captured without the focus.
  uitest::TTestEdit focus;
  focus.SetBounds(10, 200, 100, 24);
  focus.Create(form);
  uitest::ShowActive(form);
  uitest::Focus(focus);
  // Skips when the collected faces lack one of the two kinds.
  if (trueType.empty() || other.empty()) GTEST_SKIP() << "the prefix lacks one kind of face";

  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(box.Handle(), &info));
  // The system window colour is turned into RGB and then into a TColor, so it can be compared with
  // captured pixels.
  const COLORREF ref = ui::ColorToRGB(ui::clWindow);
  const qx::TColor window = qx::RGBToColor(GetRValue(ref), GetGValue(ref), GetBValue(ref));
  auto shot = [&](const std::string& name) {
    box.SetValue(name);
    EXPECT_EQ(box.Value(), name);
    return testsupport::CaptureClient(box.Handle());
  };
  // The mark lies in the 16 columns from x 2; the name starts at x 20 either way.
  const qx::TBitmap marked = shot(trueType);
  ASSERT_FALSE(marked.Empty());
  // More than 10 differing pixels in columns 2..17 show the mark. Columns 0..1 must stay plain.
  // Columns 20..59 hold the name.
  EXPECT_GT(MarkedPixels(marked, info.rcItem, 2, 18, window), 10) << trueType;
  EXPECT_EQ(MarkedPixels(marked, info.rcItem, 0, 2, window), 0);
  EXPECT_GT(MarkedPixels(marked, info.rcItem, 20, 60, window), 0) << "the name";
  const qx::TBitmap plain = shot(other);
  EXPECT_EQ(MarkedPixels(plain, info.rcItem, 0, 19, window), 0) << other;
  EXPECT_GT(MarkedPixels(plain, info.rcItem, 20, 60, window), 0) << "the name";
  // Without marks the name moves to x 2.
  box.SetIconVisible(false);
  const qx::TBitmap unmarked = shot(trueType);
  // With marks hidden, columns 2..11 hold the start of the name.
  EXPECT_GT(MarkedPixels(unmarked, info.rcItem, 2, 12, window), 0) << "the name at x 2";
}

// SetChangeControl first takes the label's font name, names[1], as the box's value. After that,
// each new value is written into the label's font.
TEST_F(FontCombo, TheChangeControlTakesEveryNewName) {
  app::TFontNameComboBox box;
  Make(box);
  ui::TLabel label;
  label.SetCaption("見本");
  label.SetBounds(10, 60, 10, 10);
  label.Create(form);
  const std::vector<std::string> names = Items(box);
  ASSERT_GE(names.size(), 2u);
  ui::TFont f = label.Font();
  f.SetName(names[1]);
  label.SetFont(f);
  box.SetChangeControl(&label);
  EXPECT_EQ(box.Value(), names[1]) << "the control's name first";
  box.SetValue(names[0]);
  EXPECT_EQ(label.Font().Name(), names[0]);
}

}  // namespace
