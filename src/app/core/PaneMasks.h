#pragma once
// The bits of an action's Tag, its pane mask: the action's shortcuts are active only while a
// pane of its mask has the focus; bit 1 lists it on the key-assignment and toolbar pages of the
// settings. Plug-in commands bring their own panes, to which bits 1 and 2 are added.
#include <cstdint>

namespace qx {

inline constexpr int32_t paneListed = 1;      // on the key-assignment and toolbar pages
inline constexpr int32_t paneListedToo = 2;   // set together with paneListed
inline constexpr int32_t paneFileList = 4;    // the memo file list
inline constexpr int32_t paneMemoList = 8;    // the memo list or the tab control ...
inline constexpr int32_t paneEditor = 16;     // the editor or the title box of the edit window
inline constexpr int32_t paneMemoTabs = 32;   // ... always set together with paneMemoList
inline constexpr int32_t paneSearchBox = 64;  // the search box
inline constexpr int32_t paneListedBits = paneListed | paneListedToo;

// The masks the actions are given.
inline constexpr int32_t maskEverywhere = 127;
inline constexpr int32_t maskNotInEditor = 111;
inline constexpr int32_t maskMemoListAndEditor = 27;
inline constexpr int32_t maskEditor = 19;
inline constexpr int32_t maskMemoList = 11;
inline constexpr int32_t maskFileList = 7;
inline constexpr int32_t maskEditorUnlisted = 16;
inline constexpr int32_t maskNever = 0;

}  // namespace qx
