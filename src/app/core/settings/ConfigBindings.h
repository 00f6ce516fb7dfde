// Every plain control of the settings dialog bound to its setting, in one table: the dialog
// fills its controls from the working copy through ReadBinding and writes each change back
// through WriteBinding, so reading and writing cannot disagree, and one table test covers
// every binding. Check boxes, edits and combo boxes write at once; up-down values at OK.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "memo-store/settings/Cfg.h"

namespace qx {

enum class TBindingKind : uint8_t {
  Check,      // a check box: bool
  Text,       // an edit: string, at most MaxBytes bytes when MaxBytes > 0
  Delimiter,  // the category delimiter edit: empty or one single-byte character
  FontName,   // a font-name combo box: string
  UpDown,     // an edit with its up-down: int in Min..Max, written at OK
  Combo,      // a drop-down list: the item index
  Radio,      // a group of radio buttons (Choices are their controls): the checked index
  HotKey,     // a hot-key combo pair (Control + "Mod", Control + "Key"): the shortcut value
  Lines,      // a multi-line edit: its lines joined by CR LF, written at OK
};

using TBindingValue = std::variant<bool, int32_t, std::string>;

struct TConfigBinding {
  const char* Control;
  const char* Page;
  TBindingKind Kind;
  const char* Section;  // where the setting is stored in "Quirnel.ini"
  const char* Key;
  const char* Caption;
  int32_t Min = 0;  // UpDown range
  int32_t Max = 0;
  int32_t MaxBytes = 0;                          // Text
  const char* Buddy = nullptr;                   // UpDown: the up-down control beside the edit
  std::vector<const char*> Choices = {};         // Combo items, Radio buttons
  std::vector<const char*> ChoiceCaptions = {};  // Radio button captions
  std::vector<const char*> Enables = {};         // Check: the controls it enables when checked
  bool NeedsRestart = false;                     // takes effect only at the next start
  bool FixedPitch = false;                       // FontName: fixed-pitch faces only
  TBindingValue (*Read)(const TConfig&) = nullptr;
  void (*Write)(TConfig&, const TBindingValue&) = nullptr;
};

const std::vector<TConfigBinding>& ConfigBindings();
const TConfigBinding* FindBinding(std::string_view Control);

TBindingValue ReadBinding(const TConfigBinding& Binding, const TConfig& Config);
// Stores Value within the binding's limits (ranges clamped, texts cut at a character
// boundary). False when the value is refused and the setting kept: a category delimiter that
// is not a single-byte character (a longer one would disable categories), a combo or radio
// index outside its choices, a value of the wrong kind.
bool WriteBinding(const TConfigBinding& Binding, TConfig& Config, const TBindingValue& Value);

// The caption the dialog shows: an option the program takes only at its next start is marked
// "(*)" before the caption's closing ": ", unless the caption says so itself.
std::string BindingCaption(const TConfigBinding& Binding);
// Whether the bindings of page show a bare mark, which the page's note then explains.
bool PageNeedsRestartNote(std::string_view Page);
extern const char* const kRestartNote;  // "(*) 再起動後に有効"

// The names of a binding's windows: the control itself, then an up-down's up-down, a radio
// group's buttons, a hot-key pair's two combos (Control + "Mod", Control + "Key").
std::vector<std::string> BindingWindows(const TConfigBinding& Binding);

// The dialog's controls that are bound to no setting, by name.
const std::vector<const char*>& ConfigDialogControls();

// The control id of a window of the settings dialog by its name: the bound controls' windows
// in the table's order, then the other controls, numbered from ids::idcFirstConfigControl;
// 0 for a name the dialog does not have. Tests, in the program's process or outside it, find
// the dialog's controls by these ids.
int32_t ConfigControlId(std::string_view Control);

// Whether a dependent control is enabled, from the check boxes that enable it.
bool BindingEnabled(std::string_view Control, const TConfig& Config);

}  // namespace qx
