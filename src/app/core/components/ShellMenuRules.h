#pragma once
// What the shell context menu component decides without the shell: which item of the shell's
// menu is "send to" and whether it offers paste (by the mnemonic at its place in the Japanese
// caption, "送る(&N)", "貼り付け(&P)"), the commands given to the send-to entries, and the
// standard verbs with the item attribute each needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qx {

struct TShellMenuItem {
  std::string Caption;
  bool Enabled = true;
  bool Separator = false;
};

// The first enabled item, not a separator, with "(&N)" starting at byte 5 of its caption, else
// the first such item with "(&T)" there; -1 when there is none.
int32_t FindSendToItem(const std::vector<TShellMenuItem>& items);
// An item with "(&P)" starting at byte 9 of its caption.
bool HasPasteItem(const std::vector<TShellMenuItem>& items);

// Entry k of the send-to folder gets command kSendToFirstCommand + k; the shell's own items get
// commands below kSendToFirstCommand, so that the two never meet.
inline constexpr uint32_t kShellFirstCommand = 1;
inline constexpr uint32_t kSendToFirstCommand = 1525;
inline constexpr int32_t kMaxSendToEntries = 100;
// The send-to entry of a chosen command, when it is one of the entries' commands.
std::optional<int32_t> SendToEntryOfCommand(uint32_t command, int32_t entries);

// A command's result (an HRESULT) that the failure box reports: not a success, and not the
// user's own cancel of the command (HRESULT_FROM_WIN32(ERROR_CANCELLED)), which is no failure.
bool ShowsCommandFailure(int32_t result);

// The standard verbs that can be run on files without showing the menu.
enum TShellVerb : int32_t { svCreateLink, svDelete, svProperties, svCut, svCopy, svPaste };
struct TShellVerbInfo {
  // Command offset in the shell's menu; the verb handed to the shell is Offset - 1.
  uint32_t Offset;
  // Item attributes (SFGAO_*) every file must have; 0 for paste, which depends on the menu.
  uint32_t RequiredAttributes;
};
// None for an index outside the verbs.
std::optional<TShellVerbInfo> ShellVerbInfo(int32_t index);

}  // namespace qx
