#pragma once
// The shell's own context menu of files (the menu the file manager shows on a right click),
// shown at a point of a window, with the command the user picks carried out by the shell.
//
// What callers rely on:
// - The files (full paths, 1 to 1024 of them) must lie in one folder; a file the shell cannot
//   find, files of different folders, or a window of 0 give false without a menu.
// - The result is true when a command ran; false when the menu was cancelled, and false without
//   a message when the user cancelled the command itself (a confirmation answered No). A command
//   that failed otherwise shows the shell's failure box.
// - "Send to" lists the entries of the user's send-to folder by name; the entry chosen is found
//   again by its name after the files were copied, and they are pasted into it; an entry that has
//   gone meanwhile gets nothing.
// - COM must be initialised on the calling thread (the program does it at start).
#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class TContextMenuEx {
 public:
  // Where the menu object of files (items of one folder) comes from: the shell's own, unless
  // this is set. Tests set one that builds a menu in the shell's shape with items the shell they
  // run on lacks, such as "send to".
  using TMenuSource = std::function<Microsoft::WRL::ComPtr<IContextMenu>(
      IShellFolder& folder, const std::vector<LPCITEMIDLIST>& items, HWND window)>;
  TMenuSource MenuSource;

  const std::vector<std::string>& FileNames() const { return files_; }
  void SetFileNames(std::vector<std::string> names) { files_ = std::move(names); }

  // The menu of fileName alone at client point (x, y) of window.
  bool PopupForFile(HWND window, const std::string& fileName, int x, int y);
  // The menu of every file of FileNames at client point (x, y) of window.
  bool Popup(HWND window, int x, int y);
  // Runs a standard verb (qx::TShellVerb: create link, delete, properties, cut, copy, paste) on
  // the files without showing the menu, when every file allows it; false otherwise and for an
  // index outside the verbs.
  bool ExecuteVerb(int32_t index, HWND window = nullptr);

 private:
  std::vector<std::string> files_;
};

}  // namespace app
