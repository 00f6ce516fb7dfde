#pragma once
// The clipboard: text in CP932 (kept as CF_UNICODETEXT, from which the system makes the other
// text formats) and data under formats registered by name.
//
// What callers rely on: every call answers whether it worked. Another program may hold the
// clipboard open; opening then waits a little and gives up, and nothing is written or read.
// Several formats go on together in one session: open, Empty, then each Set.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace ui {

class TClipboard {
 public:
  // Opens the clipboard for owner (the program's utility window when none is given).
  explicit TClipboard(HWND owner = nullptr);
  ~TClipboard();
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  bool IsOpen() const { return open_; }
  // Takes the clipboard over with nothing on it (needed before setting data).
  bool Empty();
  bool SetText(std::string_view cp932);
  bool SetData(UINT format, std::string_view bytes);
  // Nothing when the clipboard is not open or holds no such data.
  std::optional<std::string> Text() const;
  std::optional<std::string> Data(UINT format) const;

  // Need no open clipboard.
  static bool HasText();
  static bool HasFormat(UINT format);
  // 0 when the system refuses the name.
  static UINT RegisterFormat(std::string_view name);

 private:
  bool Put(UINT format, const void* data, size_t size);
  std::optional<std::string> Get(UINT format) const;

  bool open_ = false;
};

// One session each: the clipboard emptied and the text put on it; the text on it.
bool SetClipboardText(std::string_view cp932);
std::optional<std::string> ClipboardText();

// The CP932 text of CF_UNICODETEXT read from the open clipboard. Text this program put there
// comes back byte for byte; another program's is converted as the system converts it to
// CF_TEXT, a character CP932 cannot hold (a lone surrogate among them) becoming "?", and one
// outside the BMP "??".
std::string FromClipboardWide(std::wstring_view text);

}  // namespace ui
