#pragma once
// What the end-to-end tests of the actions put around Quirnel.exe: the stand-in external editor
// (helpers/FakeEditor.cpp) where the settings name it, the probe plug-ins (helpers/ProbePlugin.cpp)
// in the program's "plugins" folder with the log they write, and the inbox they work on.
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "QuirnelDriver.h"
#include "app/core/main/ExternalEditor.h"
#include "rtl/Files.h"

namespace apptest {

using Strings = std::vector<std::string>;

// A file's bytes, or "" while it cannot be read (the editor may be writing it).
inline std::string Peek(const std::string& path) {
  std::string bytes;
  return qx::TryReadFileBytes(path, bytes) ? bytes : std::string();
}

// Types text into the memo editor as a person does, once it has the focus; true when the
// program has taken the keys (whether they changed the text is the caller's to see).
inline bool TypeIntoEditor(const Quirnel& q, const std::wstring& text) {
  HWND editor = q.Child(ids::idcEditor);
  return q.Command(ids::cmdFocusEditor) && q.Until([&] { return q.Focus() == editor; }) &&
         testsupport::TypeText(text, editor) && q.InputTaken(editor);
}

inline std::string EditorText(const Quirnel& q) {
  return testsupport::TextOf(q.Child(ids::idcEditor));
}

inline void SeedInbox(Quirnel& q, const std::string& settings = kNoTray) {
  q.folder.WriteSettings(settings);
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"abcdef"}) +
                                           Memo("2024/01/01 09:00", "買い物", {"xxxx"}));
}

// The stand-in editor, copied where the test wants it (a folder with a blank: the user quotes
// such a path in the settings).
struct Editor {
  std::string path;
  explicit Editor(Quirnel& q) {
    const std::string folder = q.folder.Root() + "エディタ フォルダ\\";
    qx::ForceDirectories(folder);
    path = folder + "editor.exe";
    qx::CopyFile(ui::FromWide(QX_FAKE_EDITOR), path, false);
  }
  // What the editor does on its next start (FakeEditor.cpp).
  void Does(const std::string& mode) const {
    qx::WriteFileBytes(qx::ExtractFilePath(path) + "mode.txt", mode);
  }
  // Opens the selected memo in the editor, which writes text into the exchange file and runs on
  // until Release: true once the text is there.
  bool HoldsMemo(const Quirnel& q, const std::string& text) const {
    Does("hold:" + text);
    return q.Command(ids::cmdEditAlt) &&
           q.Until([&] { return Contains(Peek(Exchange(q)), text); }, 10000);
  }
  // Starts the program on the inbox with this editor watched (method 0) and opens the first
  // memo in it, as HoldsMemo.
  bool HoldsFirstMemo(Quirnel& q, const std::string& text) const {
    SeedInbox(q, Settings(0));
    return q.Start() && q.ClickMemo(0) && HoldsMemo(q, text);
  }
  // Tells the editor of the memo, or of the memo file name, that the user is done, and waits
  // until it has taken the word: it saves what it saves, then removes the word and ends. (An
  // editor told just before the test's folder goes would never see the word, and would run on
  // until its own time is up, holding the test's output open.)
  static bool Release(const Quirnel& q) { return Tell(Exchange(q)); }
  static bool ReleaseFile(const Quirnel& q, const std::string& name) {
    return Tell(q.folder.DataFolder() + name);
  }

  static std::string Exchange(const Quirnel& q) { return q.folder.DataFolder() + qx::kAltTempFile; }
  static bool Tell(const std::string& file) {
    const std::string word = file + ".release";
    qx::WriteFileBytes(word, "");
    return testsupport::WaitUntil([&] { return !qx::FileExists(word); }, 10000);
  }
  std::string Settings(int method, const std::string& extra = "") const {
    return std::string(kNoTray) + "[AltTools]\r\nAltEditorPath=\"" + path +
           "\"\r\nAltEditorMethod=" + std::to_string(method) + "\r\n" + extra;
  }
};

struct Plugins {
  std::string log;
  explicit Plugins(Quirnel& q) {
    const std::string folder = q.folder.Folder() + "plugins\\";
    qx::ForceDirectories(folder);
    const char* names[] = {"probe.dll", "probe2.dll", "overflow.dll", "noentry.dll", "fault.dll"};
    int i = 0;
    for (const std::wstring& source : testsupport::SplitFileList(QX_PROBE_PLUGINS))
      qx::CopyFile(ui::FromWide(source), folder + names[i++], false);
    log = q.folder.Root() + "probe.log";
    SetEnvironmentVariableW(L"QX_PROBE_LOG", ui::ToWide(log).c_str());
  }
  Strings Lines() const {
    Strings lines;
    std::istringstream in(qx::ReadFileBytes(log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void Clear() const { qx::WriteFileBytes(log, ""); }
  std::string Line(const std::string& prefix) const {
    for (const std::string& l : Lines())
      if (l.size() >= 2 && l.compare(2, prefix.size(), prefix) == 0) return l.substr(2);
    return {};
  }
};

// The plug-in actions' command ids follow the order of their names.
enum : uint16_t {
  cmdChange = ids::cmdFirstPlugin,
  cmdDup,
  cmdFault,
  cmdInspect,
  cmdOverflow,
  cmdRemember,
  cmdStale,
};

}  // namespace apptest
