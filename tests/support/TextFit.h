#pragma once
// Whether the texts of a window of the test's own process show whole: every label's,
// button's, check box's, radio button's and group box's text measured in its own font against
// its window, a label's text against the controls beside it, and every control against the
// client area of its parent. Hidden pages count as shown: a window hidden only because its
// parent is hidden is checked all the same.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// One line per fault: what and where, with the rectangles in the parent's client area.
std::vector<std::string> TextFitFaults(HWND root);

// Whether a message box, of any process, shows its whole text: the system lays the box out in
// its message font, so the text is measured in that font against the box's text control, that
// control against the box, and the box against its screen.
std::vector<std::string> MessageBoxTextFaults(HWND box);

// Whether the item captions of a report list view of the test's own process show whole in
// its first column, measured in the list's font: one line per caption it cuts, or that runs
// past a list that cannot scroll sideways.
std::vector<std::string> ListCaptionFaults(HWND list);

// The faults as one text, for a test's message.
std::string Lines(const std::vector<std::string>& faults);

}  // namespace testsupport
