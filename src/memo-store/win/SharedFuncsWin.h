#pragma once
// Thin wrappers over the window system that the shared helpers offer: user name, the
// application-data folder, long path names, the recycle bin, text width and file versions.
// Texts are code page 932; every call goes through the wide API.
#include <windows.h>

#include <cstdint>
#include <string>

namespace qx {

// Empty when the system cannot tell.
std::string GetWindowsUserName();
// The roaming application-data folder, without a trailing backslash; empty on failure.
std::string GetAppDataFolder();
// Width in pixels of text in font on the screen.
int32_t GetTextWidth(HFONT font, const std::string& text);
// Moves the file to the recycle bin (the shell may ask first); 0 when done.
int DeleteToRecycleBin(const std::string& fileName);
// The long form of path; path itself when the system cannot give one.
std::string ExpandLongPath(const std::string& path);
// The file version from the version resource; false (outputs untouched) when there is none.
bool GetFileVersion(const std::string& fileName, uint16_t& major, uint16_t& minor,
                    uint16_t& release, uint16_t& build);

}  // namespace qx
