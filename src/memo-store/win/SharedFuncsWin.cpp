/*
 * Implements the Windows helpers by converting CP932 text to UTF-16 for each wide call and
 * converting results back. Path calls that can outgrow a fixed buffer retry with the size the
 * system reports.
 */
#include "memo-store/win/SharedFuncsWin.h"

#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "rtl/Cp932.h"

namespace qx {

namespace {

// Each UTF-16 code unit becomes one wchar_t, which is 16 bits on Windows.
std::wstring Wide(std::string_view s) {
  const std::u16string u = Cp932ToUtf16(s);
  return std::wstring(u.begin(), u.end());
}

std::string Narrow(std::wstring_view w) {
  return Utf16ToCp932(std::u16string(w.begin(), w.end()));
}

}  // namespace

std::string GetWindowsUserName() {
  // 256 characters is the longest user name the system allows, plus the terminator.
  wchar_t buf[257];
  DWORD size = 257;
  if (!GetUserNameW(buf, &size) || size == 0) return {};
  // On success size counts the terminator, so only size - 1 characters are taken.
  return Narrow(std::wstring_view(buf, size - 1));
}

std::string GetAppDataFolder() {
  wchar_t buf[MAX_PATH + 1] = {};
  if (!SHGetSpecialFolderPathW(nullptr, buf, CSIDL_APPDATA, FALSE)) return {};
  std::wstring path(buf);
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return Narrow(path);
}

int32_t GetTextWidth(HFONT font, const std::string& text) {
  const std::wstring w = Wide(text);
  HDC dc = GetDC(nullptr);
  if (!dc) return 0;
  // The font is selected into the screen DC only for the measurement, and the previous object is
  // put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

namespace {
std::wstring FullPath(const std::wstring& name) {
  std::vector<wchar_t> buf(MAX_PATH + 1);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD n =
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (n == 0) return name;
    // A result that is not below the buffer size is the length needed, terminator included, so the
    // buffer grows to it and the call is repeated.
    if (n < buf.size()) return std::wstring(buf.data(), n);
    buf.resize(n + 1);
  }
  return name;
}
}  // namespace

int DeleteToRecycleBin(const std::string& fileName) {
  // The shell reads a list of names ended by an empty one, and resolves a relative name
  // against whatever folder is current when it runs: always hand it the full path.
  std::wstring from = FullPath(Wide(fileName));
  // Together with the string's own terminator, these nulls end the name and then the list.
  from.push_back(L'\0');
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO;
  return SHFileOperationW(&op);
}

std::string ExpandLongPath(const std::string& path) {
  using GetLongPathNameFn = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  // GetLongPathNameW is looked up at run time, and when kernel32 lacks it the path is returned
  // unchanged.
  auto fn = kernel ? reinterpret_cast<GetLongPathNameFn>(
                         reinterpret_cast<void*>(GetProcAddress(kernel, "GetLongPathNameW")))
                   : nullptr;
  if (!fn) return path;
  const std::wstring w = Wide(path);
  std::vector<wchar_t> buf(261);
  // A result as large as the buffer is the size needed, not a path: try once more with it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = fn(w.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return path;
    if (n < buf.size()) return Narrow(std::wstring_view(buf.data(), n));
    buf.resize(n + 1);
  }
  return path;
}

bool GetFileVersion(const std::string& fileName, uint16_t& major, uint16_t& minor,
                    uint16_t& release, uint16_t& build) {
  const std::wstring w = Wide(fileName);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(w.c_str(), &handle);
  if (size == 0) return false;
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(w.c_str(), 0, size, data.data())) return false;
  void* block = nullptr;
  UINT length = 0;
  // The root block "\\" holds the fixed version record, and a block shorter than that record is
  // refused.
  if (!VerQueryValueW(data.data(), L"\\", &block, &length) || !block ||
      length < sizeof(VS_FIXEDFILEINFO))
    return false;
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(block);
  // For example, a dwFileVersionMS of 0x00020005 gives major 2 and minor 5.
  major = HIWORD(info->dwFileVersionMS);
  minor = LOWORD(info->dwFileVersionMS);
  release = HIWORD(info->dwFileVersionLS);
  build = LOWORD(info->dwFileVersionLS);
  return true;
}

}  // namespace qx
