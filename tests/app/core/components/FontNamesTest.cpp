// The font-name combo box's rules without a window: families kept once whatever order the
// system reports them in, the filters, the exclusive type and the icon of each name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/components/FontNames.h"
#include "rtl/SysUtils.h"

namespace {

using namespace qx;

// Character-set bytes for FontInfo, used next to the named kShiftJisCharset and kSymbolCharset.
// kGreek only serves as one more set under which a family that is already kept is reported again.
constexpr uint8_t kAnsi = 0, kGreek = 161;

// Each row combines a font type, a character set, a pitch and a vector flag into one value, and
// the whole value is compared. The info printed on failure tells which row broke. The type-0 row
// shows that a vector font is told apart by its flag alone. The last row joins two type bits with
// the symbol set and no vector flag.
TEST(FontNames, TheInfoValueHoldsTypePitchAndCharacterSet) {
  struct Case {
    uint32_t type;
    uint8_t charset;
    bool variablePitch, vector;
    uint32_t info;
  };
  const Case cases[] = {
      {kFontTypeTrueType, kAnsi, true, true, 0x000004},
      {kFontTypeTrueType, kShiftJisCharset, false, true, 0x800404},  // fixed-pitch TrueType
      {kFontTypeRaster, kAnsi, false, false, 0x000401},
      {0, kAnsi, true, true, 0x000200},  // a vector font has no type of its own
      {kFontTypeDevice | kFontTypeTrueType, kSymbolCharset, true, false, 0x020006},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FontInfo(c.type, c.charset, c.variablePitch, c.vector), c.info) << c.info;
}

// Add returns true only for a name it newly keeps. A later report of a family is refused, even
// when it differs only in case or comes after other names, and the empty name is refused as well.
// The first report's info is the one kept, so Arial keeps its ANSI value through the Greek report.
TEST(FontNames, AFamilyReportedForSeveralCharacterSetsIsKeptOnceWhereverItComes) {
  TFontList list;
  EXPECT_TRUE(list.Add("Arial", FontInfo(kFontTypeTrueType, kAnsi, true, true)));
  EXPECT_TRUE(
      list.Add("ＭＳ ゴシック", FontInfo(kFontTypeTrueType, kShiftJisCharset, false, true)));
  // Not right after the first report of the family, and in another case.
  EXPECT_FALSE(list.Add("ARIAL", FontInfo(kFontTypeTrueType, kGreek, true, true)));
  EXPECT_FALSE(list.Add("ＭＳ ゴシック", FontInfo(kFontTypeTrueType, kAnsi, false, true)));
  EXPECT_FALSE(list.Add("", 0));
  EXPECT_TRUE(list.Add("courier", FontInfo(kFontTypeRaster, kAnsi, false, false)));
  EXPECT_TRUE(list.Add("Terminal", FontInfo(kFontTypeRaster, kAnsi, false, false)));
  // Four of the seven calls kept a name: Arial, the Gothic face, courier and Terminal.
  ASSERT_EQ(list.Faces().size(), 4u);
  EXPECT_EQ(list.Faces()[0].Info, 0x000004u) << "the first report's info stays";
  // After Sort, each name must compare strictly below the next under AnsiCompareText, which also
  // proves no duplicate is left.
  list.Sort();
  std::vector<std::string> names;
  for (const TFontFace& f : list.Faces()) names.push_back(f.Name);
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_LT(AnsiCompareText(names[i - 1], names[i]), 0) << names[i - 1] << " " << names[i];
  // Arial sorting before courier shows that the capital A gives it no later place.
  EXPECT_LT(std::find(names.begin(), names.end(), "Arial"),
            std::find(names.begin(), names.end(), "courier"))
      << "case does not count";
  // Clear forgets the names already seen as well as the faces, so Arial is accepted again.
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.Add("Arial", 4)) << "cleared names come again";
}

// FilterFlags derives a face's filters from its info and its name. The Shift JIS set adds the
// Japanese filter, fixed pitch adds its own flag, the symbol set adds the symbol filter, and a
// leading @ adds the lying filter. A raster face gets the raster and fixed-pitch flags, type 0
// gets only the vector filter, and a device face without the vector flag gets only the device
// filter.
TEST(FontNames, FiltersOfAFace) {
  struct Case {
    TFontFace face;
    TFontNameFilters flags;
  };
  const Case cases[] = {
      {{"Arial", FontInfo(kFontTypeTrueType, kAnsi, true, true)}, fnfTrueType},
      {{"ＭＳ ゴシック", FontInfo(kFontTypeTrueType, kShiftJisCharset, false, true)},
       fnfTrueType | fnfJapanese | fnfFixedPitch},
      {{"@ＭＳ ゴシック", FontInfo(kFontTypeTrueType, kShiftJisCharset, false, true)},
       fnfTrueType | fnfJapanese | fnfFixedPitch | fnfLyingFont},
      {{"Symbol", FontInfo(kFontTypeTrueType, kSymbolCharset, true, true)},
       fnfTrueType | fnfSymbolFont},
      {{"Fixedsys", FontInfo(kFontTypeRaster, kAnsi, false, false)}, fnfRaster | fnfFixedPitch},
      {{"Modern", FontInfo(0, kAnsi, true, true)}, fnfVector},
      {{"Printer", FontInfo(kFontTypeDevice, kAnsi, true, false)}, fnfDevice},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterFlags(c.face), c.flags) << c.face.Name;
}

TEST(FontNames, WhichFacesAreListed) {
  const TFontFace arial{"Arial", FontInfo(kFontTypeTrueType, kAnsi, true, true)};
  const TFontFace gothic{"ＭＳ ゴシック",
                         FontInfo(kFontTypeTrueType, kShiftJisCharset, false, true)};
  // This face has the same info as gothic under the @ name, so only the lying filter tells the two
  // apart.
  const TFontFace vertical{"@ＭＳ ゴシック", gothic.Info};
  const TFontFace courier{"Courier", FontInfo(kFontTypeRaster, kAnsi, false, false)};
  const TFontFace symbol{"Symbol", FontInfo(kFontTypeTrueType, kSymbolCharset, true, true)};
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    const TFontFace& face;
    TFontNameFilters collect, exclusive;
    std::vector<std::string> visible, invisible;
    bool listed;
  };
  // Going by these rows, a face is left out when it has a filter that the collect set lacks:
  // vertical under the defaults, Japanese, symbol, or raster under TrueType only. A face is also
  // left out when it lacks an exclusive filter. A name in the visible list, matched here ignoring
  // case, is listed despite the exclusive filter, and it wins over the same name in the invisible
  // list.
  const Case cases[] = {
      {"all but vertical: a proportional face", arial, kDefaultCollectFilters, 0, none, none, true},
      {"all but vertical: a vertical face", vertical, kDefaultCollectFilters, 0, none, none, false},
      {"vertical faces collected", vertical, kAllFontFilters, 0, none, none, true},
      {"fixed pitch only: proportional", arial, kDefaultCollectFilters, fnfFixedPitch, none, none,
       false},
      {"fixed pitch only: fixed", gothic, kDefaultCollectFilters, fnfFixedPitch, none, none, true},
      {"fixed pitch only: a raster face", courier, kDefaultCollectFilters, fnfFixedPitch, none,
       none, true},
      {"no Japanese collected", gothic, kDefaultCollectFilters & ~fnfJapanese, 0, none, none,
       false},
      {"no symbol faces collected", symbol, kDefaultCollectFilters & ~fnfSymbolFont, 0, none, none,
       false},
      {"TrueType only", courier, fnfTrueType | fnfFixedPitch, 0, none, none, false},
      {"a visible name beats the filters",
       arial,
       kDefaultCollectFilters,
       fnfFixedPitch,
       {"ARIAL"},
       none,
       true},
      {"an invisible name goes",
       gothic,
       kDefaultCollectFilters,
       0,
       none,
       {"ｍｓ ゴシック", "ＭＳ ゴシック"},
       false},
      {"visible beats invisible", arial, kDefaultCollectFilters, 0, {"Arial"}, {"Arial"}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FontListed(c.face, c.collect, c.exclusive, c.visible, c.invisible), c.listed)
        << c.name;
}

// NewExclusiveFilters keeps at most one font type. In the third row Raster is new, so it replaces
// TrueType while fixed pitch passes through. A value that adds no new type is returned unchanged.
// When TrueType and Device arrive together, Device is the one kept.
TEST(FontNames, OneFontTypeAtMostIsExclusive) {
  struct Case {
    TFontNameFilters old, value, result;
  };
  const Case cases[] = {
      {0, fnfFixedPitch, fnfFixedPitch},
      {0, fnfTrueType | fnfFixedPitch, fnfTrueType | fnfFixedPitch},
      {fnfTrueType, fnfTrueType | fnfRaster | fnfFixedPitch, fnfRaster | fnfFixedPitch},
      {fnfTrueType, fnfTrueType | fnfJapanese, fnfTrueType | fnfJapanese},  // nothing new
      {fnfRaster, 0, 0},
      {0, fnfTrueType | fnfDevice, fnfDevice},  // two new at once: the first type
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewExclusiveFilters(c.old, c.value), c.result) << c.old << " " << c.value;
}

// FontIconOf gives an icon only for a type the collect set contains, so TrueType gives None once
// it is removed from collect. A face that is both TrueType and printer takes its icon from the
// priority. A raster face gets no icon.
TEST(FontNames, TheIconOfAName) {
  using enum TFontIconPriority;
  struct Case {
    TFontNameFilters flags, collect;
    TFontIconPriority priority;
    TFontIcon icon;
  };
  const Case cases[] = {
      {fnfTrueType, kAllFontFilters, fipTrueType, TFontIcon::TrueType},
      {fnfTrueType, kAllFontFilters & ~fnfTrueType, fipTrueType, TFontIcon::None},
      {fnfPrinter, kAllFontFilters, fipTrueType, TFontIcon::Device},
      {fnfTrueType | fnfPrinter, kAllFontFilters, fipTrueType, TFontIcon::TrueType},
      {fnfTrueType | fnfPrinter, kAllFontFilters, fipPrinter, TFontIcon::Device},
      {fnfRaster, kAllFontFilters, fipPrinter, TFontIcon::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FontIconOf(c.flags, c.collect, c.priority), c.icon) << c.flags;
}

// HasCp932Form tells whether a UTF-16 name has a code page 932 form. Latin letters and the
// full-width Japanese name do. Hangul, an emoji outside the BMP and an accented Latin letter do
// not.
TEST(FontNames, NamesWithoutACodePage932Form) {
  struct Case {
    std::u16string name;
    bool kept;
  };
  const Case cases[] = {
      {u"Arial", true},
      {u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", true},  // ＭＳ ゴシック
      {u"\uB9D1\uC740 \uACE0\uB515", false},             // Hangul
      {u"Emoji \U0001F600", false},
      {u"Caf\u00E9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasCp932Form(c.name), c.kept);
}

// RemoveName drops every entry equal to the name ignoring case, both Arial and arial here. It
// returns false when nothing matched.
TEST(FontNames, ANameIsRemovedIgnoringCase) {
  std::vector<std::string> names{"Arial", "Courier", "arial"};
  EXPECT_TRUE(RemoveName(names, "ARIAL"));
  EXPECT_EQ(names, std::vector<std::string>{"Courier"});
  EXPECT_FALSE(RemoveName(names, "Symbol"));
}

}  // namespace
