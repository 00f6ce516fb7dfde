#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "memo-store/FileStore.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoMessages.h"
#include "memo-store/SharedFuncs.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace qx;

// A folder of its own under the temporary folder, removed with the test.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // Under Wine every test program may get the same process id: add a random part.
    path_ = std::filesystem::temp_directory_path() /
            ("qx-memo-" + std::to_string(Pid()) + "-" + std::to_string(std::random_device()()) +
             "-" + std::to_string(++counter));
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Joined as bytes: the name is code-page-932 text, which the path class would take for
  // the system's code page.
  std::string File(const std::string& name) const {
#ifdef _WIN32
    return path_.string() + "\\" + name;
#else
    return path_.string() + "/" + name;
#endif
  }

 private:
  static long Pid();
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class MessageLog : public IMemoMessages {
 public:
  void ShowError(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

inline qx::TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return qx::EncodeDateTime(y, mo, d, h, mi, s, 0);
}

// A memo appended to file with the given title, date and body.
inline TMemoItem* AddMemo(TMemoFile& file, const std::string& title, TDateTime date,
                          std::vector<std::string> lines) {
  TMemoItem* m = file.NewMemo();
  m->SetTitle(title);
  m->Date = date;
  m->Lines = std::move(lines);
  return m;
}

// Date to the minute, title and body of every memo of file, one line each.
inline std::string Dump(const TMemoFile& f) {
  std::string r;
  for (TMemoItem* m : f.Items.Raw()) {
    r += FormatMemoDateTime(m->Date) + "|" + m->Title() + "|";
    for (const std::string& l : m->Lines) r += l + "/";
    r += "\n";
  }
  return r;
}
