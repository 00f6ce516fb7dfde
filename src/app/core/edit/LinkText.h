// Links in memo text: the texts the edit window writes for files, how a link text turns back
// into a file name, and what a click, the open-link command, the URL copy and a hover do with
// a link. File links are "file:///" + the path with every blank written "%20"; a path inside
// the data folder may start with "%DataPath%" instead of the folder.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateUtils.h"

namespace qx {

inline constexpr std::string_view kDataPathMacro = "%DataPath%";

// A "file..." link as a file name: "%20" becomes a blank, every "file:" goes, then the leading
// slashes (a text of slashes keeps its last one). Other texts pass unchanged.
std::string LinkToFileName(std::string_view Link);
// A leading "%DataPath%" (any letter case) replaced by the data folder.
std::string ExpandDataPathMacro(std::string_view Text, std::string_view DataPath);

// Reads the URL of an Internet shortcut (".url") file.
using TUrlReader = std::function<std::string(const std::string& FileName)>;

// The text inserted for a link to Path, line break included: "file:///" + the path, or the URL
// of an Internet shortcut file; with RelativeLinkPath a leading data folder is written
// "%DataPath%"; blanks become "%20".
std::string MakeLinkText(const std::string& Path, std::string_view DataPath, bool RelativeLinkPath,
                         const TUrlReader& ReadUrl);

// A converted file link is opened only when it is a path: a drive letter with ":\" (or ":/"),
// a "\\server" name, or a text without any ":". Anything else ("ms-msdt:...") would start a
// protocol handler from one click.
bool IsOpenablePath(std::string_view Text);
// The file a "file..." link names, when it may be opened.
std::optional<std::string> FileLinkTarget(std::string_view Link, std::string_view DataPath);

// What the shell is asked to open.
struct TShellOpen {
  std::string File;
  std::string Parameters;
  bool operator==(const TShellOpen&) const = default;
};

// A click on a link (only while nothing is selected): web links in the configured browser (or
// the shell's), file links when they are paths; mail and "ftp" links do nothing.
std::optional<TShellOpen> LinkClickAction(std::string_view Url, std::string_view WebBrowserPath,
                                          std::string_view DataPath);

enum class TLinkKind : uint8_t { Other, Url, Mail, LocalFile };
// The editor's token kinds of links.
TLinkKind LinkKindOfToken(int32_t TokenKind);

// The open-link command at the caret: a web token opens as it stands ("www." as "http://" +
// text, so the shell does not look for a file of that name first); a file token when its
// file name is a path.
std::optional<TShellOpen> LinkAtCaretAction(TLinkKind Kind, std::string_view Text,
                                            std::string_view DataPath);

// The text the URL copy puts on the clipboard for the link under the mouse.
std::optional<std::string> CopyUrlText(std::string_view HoverUrl);

struct THoverPopupRules {
  bool PopupLink = false;
  bool PopupWhenAppActive = false;
  bool AppActive = true;
  bool SelectionEmpty = true;
};
// The image file a hovered link shows in the pop-up, when it shows one.
std::optional<std::string> HoverPopupFile(std::string_view Url, const THoverPopupRules& Rules,
                                          std::string_view DataPath);

// The image a newly shown memo pops up in auto mode: the first file link in the first five
// lines of its body, as a file name; none when there is no such link.
std::optional<std::string> AutoPopupFile(const std::vector<std::string>& BodyLines,
                                         std::string_view DataPath);

// The base name of a copy named by date: "yyyy.mm.dd-hh.nn.ss-ii", ii keeping the files of
// one drop apart.
std::string DateFileName(TDateTime Now, int32_t Index);

}  // namespace qx
