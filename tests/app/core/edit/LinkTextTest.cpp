#include "app/core/edit/LinkText.h"

#include <gtest/gtest.h>

#include <map>

namespace qx {
namespace {

// The data folder ends with a backslash, so an expansion just puts it in front:
// "%DataPath%files\\x.png" becomes "C:\\Memo Data\\files\\x.png".
const char* const kData = "C:\\Memo Data\\";

TEST(LinkText, LinkToFileName) {
  const struct {
    const char* link;
    const char* file;
  } cases[] = {
      {"file:///C:\\My%20Pictures\\a%20b.png", "C:\\My Pictures\\a b.png"},
      {"file:///%DataPath%files\\x.png", "%DataPath%files\\x.png"},
      {"file:///\\\\server\\share\\x.png", "\\\\server\\share\\x.png"},
      {"file:///", "/"},
      {"file:///a/file:b", "a/b"},
      {"http://example.com/%20", "http://example.com/%20"},
      {"FILE:///C:\\x", "FILE:///C:\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkToFileName(c.link), c.file) << c.link;
}

TEST(LinkText, ExpandDataPathMacro) {
  EXPECT_EQ(ExpandDataPathMacro("%DataPath%files\\x.png", kData), "C:\\Memo Data\\files\\x.png");
  EXPECT_EQ(ExpandDataPathMacro("%datapath%files\\x.png", kData), "C:\\Memo Data\\files\\x.png");
  // The macro is expanded only at the start of the text and in any letter case; in the middle it
  // stays as it is.
  EXPECT_EQ(ExpandDataPathMacro("x%DataPath%", kData), "x%DataPath%");
  EXPECT_EQ(ExpandDataPathMacro("C:\\x", kData), "C:\\x");
}

TEST(LinkText, MakeLinkText) {
  const std::map<std::string, std::string> urls = {
      {"C:\\links\\site.url", "http://example.com/a b"},
      {"C:\\Memo Data\\files\\Site.URL", "http://example.com/"},
  };
  // Stands in for reading a .url file: it returns the URL for known names and an empty string for
  // any other file.
  auto reader = [&](const std::string& f) {
    auto it = urls.find(f);
    return it == urls.end() ? std::string() : it->second;
  };
  const struct {
    const char* path;
    bool relative;
    const char* text;
  } cases[] = {
      {"C:\\Memo Data\\files\\a b.png", true, "file:///%DataPath%files\\a%20b.png\r\n"},
      {"c:\\memo data\\files\\x.png", true, "file:///%DataPath%files\\x.png\r\n"},
      {"C:\\Memo Data\\files\\a b.png", false, "file:///C:\\Memo%20Data\\files\\a%20b.png\r\n"},
      {"D:\\elsewhere\\x.png", true, "file:///D:\\elsewhere\\x.png\r\n"},
      {"C:\\links\\site.url", true, "http://example.com/a%20b\r\n"},
      {"C:\\Memo Data\\files\\Site.URL", true, "http://example.com/\r\n"},
      {"C:\\Memo Data\\日本語 の.txt", true, "file:///%DataPath%日本語%20の.txt\r\n"},
  };
  // Paths inside the data folder, matched in any letter case, become %DataPath% links when
  // relative is set; spaces become %20, .url files in any letter case become their URL, other
  // characters are kept, and each text ends with "\r\n".
  for (const auto& c : cases) {
    EXPECT_EQ(MakeLinkText(c.path, kData, c.relative, reader), c.text) << c.path;
  }
  // Without a data folder nothing is relative.
  EXPECT_EQ(MakeLinkText("C:\\x", "", true, reader), "file:///C:\\x\r\n");
}

TEST(LinkText, OnlyPathsAreOpened) {
  const struct {
    const char* text;
    bool openable;
  } cases[] = {
      {"C:\\x.txt", true},           {"c:/x.txt", true}, {"\\\\server\\share\\x", true},
      {"files\\x.png", true},        {"x.png", true},    {"ms-msdt:/id PCWDiagnostic", false},
      {"search-ms:query=x", false},  {"C:x.txt", false}, {"1:\\x", false},
      {"http://example.com", false}, {"", false},
  };
  // Accepted forms are a drive letter followed by a slash, a UNC path or a relative name;
  // drive-relative paths, digit drives, scheme-like names and the empty string are refused.
  for (const auto& c : cases) EXPECT_EQ(IsOpenablePath(c.text), c.openable) << c.text;
}

// Clicking an http link with a browser set starts that browser with the URL in quotes; without one
// the URL itself is opened. File links are decoded and expanded, and mail and ftp links open
// nothing.
TEST(LinkText, Click) {
  using R = std::optional<TShellOpen>;
  EXPECT_EQ(LinkClickAction("http://a.example/", "C:\\b\\browser.exe", kData),
            R(TShellOpen{"C:\\b\\browser.exe", "\"http://a.example/\""}));
  EXPECT_EQ(LinkClickAction("https://a.example/", "", kData),
            R(TShellOpen{"https://a.example/", ""}));
  EXPECT_EQ(LinkClickAction("file:///C:\\My%20Docs\\a.txt", "", kData),
            R(TShellOpen{"C:\\My Docs\\a.txt", ""}));
  EXPECT_EQ(LinkClickAction("file:///%DataPath%files\\a%20b.png", "", kData),
            R(TShellOpen{"C:\\Memo Data\\files\\a b.png", ""}));
  // A protocol handler behind a file link is never started.
  EXPECT_EQ(LinkClickAction("file:///ms-msdt:/id%20PCWDiagnostic", "", kData), std::nullopt);
  EXPECT_EQ(LinkClickAction("user@example.com", "", kData), std::nullopt);
  EXPECT_EQ(LinkClickAction("ftp://example.com/", "", kData), std::nullopt);
}

TEST(LinkText, OpenLinkAtCaret) {
  using R = std::optional<TShellOpen>;
  EXPECT_EQ(LinkKindOfToken(21), TLinkKind::Url);
  EXPECT_EQ(LinkKindOfToken(22), TLinkKind::Mail);
  EXPECT_EQ(LinkKindOfToken(29), TLinkKind::LocalFile);
  EXPECT_EQ(LinkKindOfToken(0), TLinkKind::Other);
  // "www." would make the shell look for a file of that name first.
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::Url, "www.example.com/x", kData),
            R(TShellOpen{"http://www.example.com/x", ""}));
  // At the caret an ftp link is opened, unlike with a click; a mail or non-link token gives
  // nothing.
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::Url, "ftp://example.com", kData),
            R(TShellOpen{"ftp://example.com", ""}));
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::LocalFile, "file:///%DataPath%a.txt", kData),
            R(TShellOpen{"C:\\Memo Data\\a.txt", ""}));
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::LocalFile, "file:///ms-msdt:x", kData), std::nullopt);
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::Mail, "user@example.com", kData), std::nullopt);
  EXPECT_EQ(LinkAtCaretAction(TLinkKind::Other, "word", kData), std::nullopt);
}

// Only web and ftp URLs can be copied; mail, file links and the empty string give no value.
TEST(LinkText, CopyUrl) {
  EXPECT_EQ(CopyUrlText("http://a.example/").value(), "http://a.example/");
  EXPECT_EQ(CopyUrlText("ftp://a.example/").value(), "ftp://a.example/");
  EXPECT_FALSE(CopyUrlText("user@example.com").has_value());
  EXPECT_FALSE(CopyUrlText("file:///C:\\x").has_value());
  EXPECT_FALSE(CopyUrlText("").has_value());
}

TEST(LinkText, HoverPopup) {
  THoverPopupRules on{true, true, true, true};
  EXPECT_EQ(HoverPopupFile("file:///%DataPath%a%20b.png", on, kData).value(),
            "C:\\Memo Data\\a b.png");
  EXPECT_FALSE(HoverPopupFile("http://x/a.png", on, kData).has_value());
  THoverPopupRules background = on;
  background.AppActive = false;
  EXPECT_FALSE(HoverPopupFile("file:///C:\\a.png", background, kData).has_value());
  // With the application inactive a popup shows only when PopupWhenAppActive is off; a selection,
  // turning PopupLink off or a non-file link stops it.
  background.PopupWhenAppActive = false;
  EXPECT_TRUE(HoverPopupFile("file:///C:\\a.png", background, kData).has_value());
  THoverPopupRules selected = on;
  selected.SelectionEmpty = false;
  EXPECT_FALSE(HoverPopupFile("file:///C:\\a.png", selected, kData).has_value());
  THoverPopupRules off = on;
  off.PopupLink = false;
  EXPECT_FALSE(HoverPopupFile("file:///C:\\a.png", off, kData).has_value());
}

// The first file link in the first five lines is found even in the middle of a line; a link on the
// sixth line or an empty list gives nothing.
TEST(LinkText, AutoPopupFromTheFirstFiveLines) {
  EXPECT_EQ(AutoPopupFile({"text", "see file:///%DataPath%files\\a%20b.png here"}, kData).value(),
            "C:\\Memo Data\\files\\a b.png");
  EXPECT_FALSE(AutoPopupFile({"1", "2", "3", "4", "5", "file:///C:\\six.png"}, kData).has_value());
  EXPECT_FALSE(AutoPopupFile({}, kData).has_value());
}

TEST(LinkText, DateFileName) {
  // The name is year.month.day-hour.minute.second followed by the two-digit number given;
  // milliseconds are dropped, so 999 does not round 07 up to 08.
  EXPECT_EQ(DateFileName(EncodeDateTime(2004, 9, 12, 23, 15, 7, 999), 1), "2004.09.12-23.15.07-01");
  EXPECT_EQ(DateFileName(EncodeDateTime(2024, 1, 2, 3, 4, 5, 0), 0), "2024.01.02-03.04.05-00");
}

}  // namespace
}  // namespace qx
