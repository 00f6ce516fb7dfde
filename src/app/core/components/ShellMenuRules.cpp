/*
 * Matches shell menu captions against mnemonics at fixed byte positions, maps chosen commands back
 * to send-to entries, sorts command results for the failure box, and looks up the standard verbs
 * in a fixed table. Every function works only from its arguments.
 */
#include "app/core/components/ShellMenuRules.h"

#include <string_view>

namespace qx {

namespace {

// caption holds mnemonic starting at the 1-based byte position.
bool HasAt(const std::string& caption, size_t position, std::string_view mnemonic) {
  // The length test comes first so substr never starts past the caption's end; position 5 means
  // the mnemonic starts at index 4.
  return caption.size() >= position - 1 + mnemonic.size() &&
         std::string_view(caption).substr(position - 1, mnemonic.size()) == mnemonic;
}

int32_t FindUsable(const std::vector<TShellMenuItem>& items, std::string_view mnemonic) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Enabled && !items[i].Separator && HasAt(items[i].Caption, 5, mnemonic))
      return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

int32_t FindSendToItem(const std::vector<TShellMenuItem>& items) {
  int32_t found = FindUsable(items, "(&N)");
  return found >= 0 ? found : FindUsable(items, "(&T)");
}

bool HasPasteItem(const std::vector<TShellMenuItem>& items) {
  for (const TShellMenuItem& item : items)
    if (!item.Separator && HasAt(item.Caption, 9, "(&P)")) return true;
  return false;
}

std::optional<int32_t> SendToEntryOfCommand(uint32_t command, int32_t entries) {
  if (command < kSendToFirstCommand) return std::nullopt;
  uint32_t entry = command - kSendToFirstCommand;
  // Example: with 3 entries, command 1527 gives entry 2, and 1528 gives none.
  if (entries <= 0 || entry >= static_cast<uint32_t>(entries)) return std::nullopt;
  return static_cast<int32_t>(entry);
}

bool ShowsCommandFailure(int32_t result) {
  constexpr uint32_t kCancelled = 0x800704C7;
  return result < 0 && static_cast<uint32_t>(result) != kCancelled;
}

std::optional<TShellVerbInfo> ShellVerbInfo(int32_t index) {
  // SFGAO_CANLINK, SFGAO_CANDELETE, SFGAO_HASPROPSHEET, SFGAO_CANMOVE, SFGAO_CANCOPY.
  static constexpr TShellVerbInfo kVerbs[] = {{17, 0x4}, {18, 0x20}, {20, 0x40},
                                              {25, 0x2}, {26, 0x1},  {27, 0}};
  // Example: index 4 (svCopy) gives offset 26, so the verb handed to the shell is 25.
  if (index < 0 || index >= static_cast<int32_t>(std::size(kVerbs))) return std::nullopt;
  return kVerbs[index];
}

}  // namespace qx
