/*
 * Reads, writes and copies the two colour tables of TConfig against the [Colors] and
 * [EditorColors] sections of a TMemIniFile. Rows follow the order of kColorDefaults and
 * kEditorColorDefaults, and each row's KeyName is the prefix of its keys. LoadColors fills every
 * row from the file or from the row's default, and SaveColors writes the rows back. The style
 * helpers turn a row's flags into TFontStyles bits.
 */
#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

namespace qx {

namespace {

// The keys both tables share; the defaults are resolved to today's RGB before they are used.
template <typename Entry>
void ReadColorRow(const TMemIniFile& Ini, const char* Section, const std::string& Name, Entry& e,
                  TColor FwColor, TColor BgColor, bool Bold, bool Underline) {
  // A system-colour default is turned into RGB here, so a missing key stores the colour the system
  // has at load time; a value present in the file is stored as read.
  e.FwColor = Ini.ReadInteger(Section, Name + "FwColor", ResolveColor(FwColor));
  e.BgColor = Ini.ReadInteger(Section, Name + "BgColor", ResolveColor(BgColor));
  e.Bold = Ini.ReadBool(Section, Name + "Bold", Bold);
  e.Italic = Ini.ReadBool(Section, Name + "Italic", false);
  e.Underline = Ini.ReadBool(Section, Name + "Underline", Underline);
}

}  // namespace

void TConfig::LoadColors(const TMemIniFile& Ini) {
  for (size_t i = 0; i < kColorCount; ++i) {
    const TColorDefault& d = kColorDefaults[i];
    // Main rows have no underline default, so a missing Underline key reads as false.
    ReadColorRow(Ini, "Colors", d.KeyName, Colors[i], d.FwColor, d.BgColor, d.Bold, false);
  }
  for (size_t i = 0; i < kEditorColorCount; ++i) {
    const TEditorColorDefault& d = kEditorColorDefaults[i];
    ReadColorRow(Ini, "EditorColors", d.KeyName, EditorColors[i], d.FwColor, d.BgColor, d.Bold,
                 d.Underline);
    // Only editor rows have Transparent, so it is read outside the shared helper.
    EditorColors[i].Transparent =
        Ini.ReadBool("EditorColors", std::string(d.KeyName) + "Transparent", d.Transparent);
  }
}

void TConfig::SaveColors(TMemIniFile& Ini) const {
  // [EditorColors] is kept and [Colors] rebuilt; writing the kept one first gives a new file the
  // same section order that every later save keeps, so a saved file saves again unchanged.
  for (int i = 0; i < kEditorColorCount; ++i) {
    const TEditorColorEntry& e = EditorColors[static_cast<size_t>(i)];
    std::string name = kEditorColorDefaults[static_cast<size_t>(i)].KeyName;
    Ini.WriteInteger("EditorColors", name + "FwColor", e.FwColor);
    Ini.WriteInteger("EditorColors", name + "BgColor", e.BgColor);
    Ini.WriteBool("EditorColors", name + "Bold", e.Bold);
    Ini.WriteBool("EditorColors", name + "Italic", e.Italic);
    Ini.WriteBool("EditorColors", name + "Underline", e.Underline);
    Ini.WriteBool("EditorColors", name + "Transparent", e.Transparent);
  }
  Ini.EraseSection("Colors");
  for (int i = 0; i < kColorCount; ++i) {
    const TColorDefault& d = kColorDefaults[static_cast<size_t>(i)];
    const TColorEntry& e = Colors[static_cast<size_t>(i)];
    std::string name = d.KeyName;
    // A clNone colour writes no key, so the next load falls back to the row's default for it.
    if (e.FwColor != clNone) Ini.WriteInteger("Colors", name + "FwColor", e.FwColor);
    if (e.BgColor != clNone) Ini.WriteInteger("Colors", name + "BgColor", e.BgColor);
    // Rows without StylesWritten leave their style keys out, so a load gives them their default
    // Bold and no italic or underline.
    if (d.StylesWritten) {
      Ini.WriteBool("Colors", name + "Bold", e.Bold);
      Ini.WriteBool("Colors", name + "Italic", e.Italic);
      Ini.WriteBool("Colors", name + "Underline", e.Underline);
    }
  }
}

void TConfig::AssignColors(const TConfig& Source) {
  Colors = Source.Colors;
  EditorColors = Source.EditorColors;
}

TFontStyles TConfig::ColorStyles(const TColorEntry& Entry) {
  return StylesOf(Entry.Bold, Entry.Italic, Entry.Underline);
}

TFontStyles TConfig::EditorColorStyles(int Index) const {
  // at throws std::out_of_range for an Index outside 0 .. kEditorColorCount - 1.
  const TEditorColorEntry& e = EditorColors.at(static_cast<size_t>(Index));
  return StylesOf(e.Bold, e.Italic, e.Underline);
}

}  // namespace qx
