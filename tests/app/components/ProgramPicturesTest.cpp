// The pictures as Windows loads them: from Quirnel.exe itself, and from a test program that
// compiles them in with qx_add_pictures; the image files beside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/core/ProgramPictures.h"
#include "editor/EditorResources.h"

namespace {

// Holds a module handle and frees it on destruction only when owned is set, so a handle the holder
// did not load can be held without being freed.
struct Module {
  explicit Module(HMODULE h, bool owned = false) : handle(h), owned(owned) {}
  ~Module() {
    if (owned && handle) FreeLibrary(handle);
  }
  HMODULE handle;
  bool owned;
};

// Widens each byte to one wchar_t, so it gives the right name only for ASCII text.
std::wstring Wide(const char* s) {
  return std::wstring(s, s + strlen(s));
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b{};
  // If GetObjectW fails, b stays zeroed and the size reads 0x0, which fails the size checks.
  GetObjectW(bitmap, sizeof b, &b);
  return {b.bmWidth, b.bmHeight};
}

void ExpectBitmap(HMODULE module, const std::wstring& name, int width, int height) {
  // Width and height 0 with no flags load the bitmap at its own size from the module's resources.
  HBITMAP b = static_cast<HBITMAP>(LoadImageW(module, name.c_str(), IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(b, nullptr) << std::string(name.begin(), name.end());
  SIZE s = BitmapSize(b);
  EXPECT_EQ(s.cx, width) << std::string(name.begin(), name.end());
  EXPECT_EQ(s.cy, height) << std::string(name.begin(), name.end());
  // Frees the GDI bitmap LoadImageW created. The ASSERT above returns before this line when
  // loading failed.
  DeleteObject(b);
}

// Every picture the windows name, with its size.
void ExpectPictures(HMODULE module) {
  using namespace qx::editor;
  for (const char* n : EditorMarkBitmapNames)
    ExpectBitmap(module, Wide(n), EditorMarkImageWidth, EditorMarkImageHeight);
  for (const char* n : EditorBarBitmapNames)
    ExpectBitmap(module, Wide(n), EditorBarImageSize, EditorBarImageSize);
  ExpectBitmap(module, qx::res::TrueTypeIcon, 16, 16);
  ExpectBitmap(module, qx::res::DeviceTypeIcon, 16, 16);
  for (int size : {16, 32, 48}) {
    HICON icon =
        static_cast<HICON>(LoadImageW(module, qx::res::MainIcon, IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    // GetIconInfo hands back copies of the colour and mask bitmaps, which must be deleted as well
    // as the icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(BitmapSize(info.hbmColor).cx, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  struct {
    const char* name;
    DWORD hotX;
  } cursors[] = {{RightArrowCursorName, 31}, {DragSelCopyCursorName, 0}};
  for (const auto& c : cursors) {
    // Cursors from LoadCursorW are shared and are not destroyed, but the bitmaps GetIconInfo
    // copied still are.
    HCURSOR cursor = LoadCursorW(module, Wide(c.name).c_str());
    ASSERT_NE(cursor, nullptr) << c.name;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, c.hotX) << c.name;
    EXPECT_EQ(info.yHotspot, 0u) << c.name;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

TEST(ProgramPictures, CompiledIntoATestProgram) {
  // The handle of the running test program itself; it is not loaded here, so it is not freed.
  ExpectPictures(GetModuleHandleW(nullptr));
}

TEST(ProgramPictures, CompiledIntoTheProgramWithItsImageFilesBesideIt) {
  // Maps the program file for its resources only, without running its code.
  Module program(LoadLibraryExW(QX_PROGRAM_PATH, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE), true);
  ASSERT_NE(program.handle, nullptr);
  ExpectPictures(program.handle);
  std::wstring folder = QX_PROGRAM_PATH;
  // Keeps the folder with its separator, as "C:\bin\Quirnel.exe" becomes "C:\bin\". With no
  // separator, npos + 1 is 0 and the whole string is erased.
  folder.erase(folder.find_last_of(L"/\\") + 1);
  // By the names the windows load them by.
  for (const char* file : {qx::MemoIconsFileName, qx::MainActionIconsFileName, qx::TabIconsFileName,
                           qx::FileIconsFileName})
    EXPECT_NE(GetFileAttributesW((folder + Wide(file)).c_str()), INVALID_FILE_ATTRIBUTES) << file;
}

}  // namespace
