/*
 * Converts between file paths and the link texts written into memos, and decides what the shell
 * opens for a click, the open-link command, a hover or the URL copy. Each action turns a "file"
 * link into a file name, expands "%DataPath%", and before opening checks the result with
 * IsOpenablePath; no value means the action does nothing.
 */
#include "app/core/edit/LinkText.h"

#include "memo-store/ZvCommonFuncs.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && AnsiSameText(s.substr(0, prefix.size()), prefix);
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string LinkToFileName(std::string_view Link) {
  if (!StartsWith(Link, "file")) return std::string(Link);
  std::string s = StringReplace(Link, "%20", " ", rfReplaceAll);
  s = StringReplace(s, "file:", "", rfReplaceAll);
  size_t slashes = 0;
  while (slashes + 1 < s.size() && s[slashes] == '/') ++slashes;
  return s.substr(slashes);
}

std::string ExpandDataPathMacro(std::string_view Text, std::string_view DataPath) {
  if (!StartsWithText(Text, kDataPathMacro)) return std::string(Text);
  return std::string(DataPath) + std::string(Text.substr(kDataPathMacro.size()));
}

std::string MakeLinkText(const std::string& Path, std::string_view DataPath, bool RelativeLinkPath,
                         const TUrlReader& ReadUrl) {
  std::string prefix = "file:///";
  std::string link = Path;
  if (FileExtIs(Path, ".url")) {
    prefix.clear();
    link = ReadUrl(Path);
  }
  if (RelativeLinkPath && !DataPath.empty() && StartsWithText(link, DataPath)) {
    link = std::string(kDataPathMacro) + link.substr(DataPath.size());
  }
  link = StringReplace(link, " ", "%20", rfReplaceAll);
  return prefix + link + "\r\n";
}

bool IsOpenablePath(std::string_view Text) {
  if (Text.empty()) return false;
  if (Text.size() >= 3 && IsAsciiLetter(Text[0]) && Text[1] == ':' &&
      (Text[2] == '\\' || Text[2] == '/')) {
    return true;
  }
  if (StartsWith(Text, "\\\\")) return true;
  // Any other colon, such as one after a protocol name, refuses the text; a relative name like
  // "a.txt" passes.
  return Text.find(':') == std::string_view::npos;
}

std::optional<std::string> FileLinkTarget(std::string_view Link, std::string_view DataPath) {
  // The macro is expanded only after the link has become a file name, so the check sees the final
  // path with the data folder in place.
  std::string file = ExpandDataPathMacro(LinkToFileName(Link), DataPath);
  if (!IsOpenablePath(file)) return std::nullopt;
  return file;
}

std::optional<TShellOpen> LinkClickAction(std::string_view Url, std::string_view WebBrowserPath,
                                          std::string_view DataPath) {
  // Any text starting with "http" (https too) goes to the configured browser with the URL in
  // quotes as its one parameter, or to the shell as it stands when no browser is set.
  if (StartsWith(Url, "http")) {
    if (!WebBrowserPath.empty()) {
      return TShellOpen{std::string(WebBrowserPath), "\"" + std::string(Url) + "\""};
    }
    return TShellOpen{std::string(Url), {}};
  }
  if (StartsWith(Url, "file")) {
    if (auto file = FileLinkTarget(Url, DataPath)) return TShellOpen{*file, {}};
  }
  return std::nullopt;
}

TLinkKind LinkKindOfToken(int32_t TokenKind) {
  switch (TokenKind) {
    case 21:
      return TLinkKind::Url;
    case 22:
      return TLinkKind::Mail;
    case 29:
      return TLinkKind::LocalFile;
    default:
      return TLinkKind::Other;
  }
}

std::optional<TShellOpen> LinkAtCaretAction(TLinkKind Kind, std::string_view Text,
                                            std::string_view DataPath) {
  switch (Kind) {
    case TLinkKind::Url:
      if (Text.empty()) return std::nullopt;
      if (StartsWith(Text, "www.")) return TShellOpen{"http://" + std::string(Text), {}};
      return TShellOpen{std::string(Text), {}};
    case TLinkKind::LocalFile:
      if (auto file = FileLinkTarget(Text, DataPath)) return TShellOpen{*file, {}};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> CopyUrlText(std::string_view HoverUrl) {
  if (StartsWith(HoverUrl, "http") || StartsWith(HoverUrl, "ftp")) return std::string(HoverUrl);
  return std::nullopt;
}

std::optional<std::string> HoverPopupFile(std::string_view Url, const THoverPopupRules& Rules,
                                          std::string_view DataPath) {
  // All rules must allow it: the pop-up setting on, nothing selected, a "file:" link, and, when
  // the setting asks for it, the application active.
  if (!Rules.PopupLink || !Rules.SelectionEmpty || !StartsWith(Url, "file:")) return std::nullopt;
  if (Rules.PopupWhenAppActive && !Rules.AppActive) return std::nullopt;
  return ExpandDataPathMacro(LinkToFileName(Url), DataPath);
}

std::optional<std::string> AutoPopupFile(const std::vector<std::string>& BodyLines,
                                         std::string_view DataPath) {
  // An empty URL means no file link was found.
  const std::string url = FindFileUrl(BodyLines);
  if (url.empty()) return std::nullopt;
  return ExpandDataPathMacro(LinkToFileName(url), DataPath);
}

std::string DateFileName(TDateTime Now, int32_t Index) {
  uint16_t y, m, d, h, n, s, ms;
  DecodeDateTime(Now, y, m, d, h, n, s, ms);
  // The seconds are followed by Index, printed with at least two digits: Index 3 gives "-03", 123
  // gives "-123".
  return Format("%.4d.%.2d.%.2d-%.2d.%.2d.%.2d-%.2d", y, m, d, h, n, s, Index);
}

}  // namespace qx
