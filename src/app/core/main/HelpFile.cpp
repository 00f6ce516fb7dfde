/*
 * Builds the message shown when the help file cannot be opened, choosing its lead sentence by
 * found.
 */
#include "app/core/main/HelpFile.h"

namespace qx {

std::string HelpFileFailureMessage(const std::string& folder, bool found) {
  return std::string(found ? "ヘルプファイルを開けませんでした。"
                           : "ヘルプファイルが見つかりません。") +
         "\r\n\r\nファイル: " + kHelpFileName + "\r\nフォルダ: " + folder;
}

}  // namespace qx
