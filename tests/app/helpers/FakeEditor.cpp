// A stand-in for the external editor, started by Quirnel.exe as its editor would be. What it
// does with the file named on its command line the test writes into "mode.txt" beside it:
//   append:TEXT  appends TEXT and a line break, then ends
//   memo:TITLE   appends a memo titled TITLE in the memo file format, then ends
//   same         turns every "x" into "y" (the same size), then ends
//   hold:TEXT    appends TEXT and a line break, then waits until FILE.release exists
//   save:TEXT    reads the file, waits until FILE.release exists, then writes what it read
//                with TEXT and a line break after it: a plain editor saving when the user is
//                done, over whatever reached the file meanwhile
//   none         ends without touching the file
//   keep         waits until FILE.release exists, then ends without touching the file
// Whatever it waited for, it removes FILE.release as it ends.
// Each waits for its messages once first, as an editor showing its window does: the program
// waits (a while) for its editor to get ready for input.
// It notes its folder of start in FILE.cwd.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string Narrow(const std::wstring& w) {
  std::string s(static_cast<size_t>(w.size() * 2 + 1), '\0');
  const int n = WideCharToMultiByte(932, 0, w.c_str(), static_cast<int>(w.size()), s.data(),
                                    static_cast<int>(s.size()), nullptr, nullptr);
  s.resize(static_cast<size_t>(n > 0 ? n : 0));
  return s;
}

std::string Read(const std::wstring& path) {
  std::string bytes;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(f);
  return bytes;
}

void Write(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 1;
  const std::wstring file = argv[argc - 1];
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  Write(file + L".cwd", Narrow(cwd));

  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring modeFile = self;
  modeFile = modeFile.substr(0, modeFile.find_last_of(L'\\') + 1) + L"mode.txt";
  const std::string modeBytes = Read(modeFile);
  std::wstring mode(modeBytes.size() + 1, L'\0');
  mode.resize(static_cast<size_t>(MultiByteToWideChar(932, 0, modeBytes.data(),
                                                      static_cast<int>(modeBytes.size()),
                                                      mode.data(), static_cast<int>(mode.size()))));
  const size_t colon = mode.find(L':');
  const std::wstring verb = mode.substr(0, colon);
  const std::string text = colon == std::wstring::npos ? "" : Narrow(mode.substr(colon + 1));
  // A look at the messages gives the editor its message queue; waiting for them makes it ready
  // for input.
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
  std::string bytes = Read(file);
  if (verb == L"append" || verb == L"hold") {
    Write(file, bytes + text + "\r\n");
  } else if (verb == L"memo") {
    Write(file, bytes + "2024/05/05 05:05 " + text + "\r\n\r\n");
  } else if (verb == L"same") {
    for (char& c : bytes)
      if (c == 'x') c = 'y';
    Write(file, bytes);
  }
  if (verb == L"hold" || verb == L"keep" || verb == L"save") {
    const std::wstring release = file + L".release";
    for (int i = 0; i < 2400 && GetFileAttributesW(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
      Sleep(50);
  }
  if (verb == L"save") Write(file, bytes + text + "\r\n");
  // The word taken: the test knows the editor has done all it does.
  DeleteFileW((file + L".release").c_str());
  return 0;
}
