// The pictures compiled into Quirnel.exe (resources/Pictures.rc), by resource name. The editor's
// cursors and mark bitmaps are named in editor/EditorResources.h: cursor slots 1958 and 1959 hold
// the cursors "RightArrow" and "DragSelCopy".
#pragma once

namespace ui::res {

// The program's icon, 16, 32 and 48 pixels: the windows, the notification area, the about box.
inline constexpr wchar_t MainIcon[] = L"MAINICON";
// The font-name combo box's marks of TrueType and printer fonts: 16 x 16 bitmaps on white, drawn
// with SRCAND.
inline constexpr wchar_t TrueTypeIcon[] = L"TrueTypeIcon";
inline constexpr wchar_t DeviceTypeIcon[] = L"DeviceTypeIcon";

}  // namespace ui::res
