/*
 * Exercises the PNG codec's chunk layer with small files built in memory by the pngtest helpers.
 * GreyPng wraps one fixed 2 x 2 grey image with chosen chunks around its image data. LoadError
 * loads bytes and reduces any EPngError to the exact class thrown, so table-driven cases can
 * compare classes with EXPECT_EQ. The tests cover CRC values, rejection of damaged files, and what
 * a failed load leaves behind. They also cover how gAMA builds the forward and inverse tables,
 * text and time chunks surviving a save and reload, the codec's messages, and the chunk list's
 * lookup, removal and Assign rules.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <typeindex>

#include "PngTestFiles.h"

using namespace qx;

namespace {

using namespace pngtest;

// A 2 x 2 8-bit grey image: filter byte 0 and two samples per row.
const Bytes kGreyRows = {0, 10, 20, 0, 30, 40};

// Both vectors default to empty, giving a minimal file; chunks in before sit between IHDR and the
// image data, chunks in after follow it.
Bytes GreyPng(const std::vector<Bytes>& before = {}, const std::vector<Bytes>& after = {}) {
  return Png(Ihdr(2, 2, 8, 0), before, kGreyRows, after);
}

// Wraps typeid so an expected error class, or void for success, can sit in a table beside the
// result of LoadError.
template <class E>
std::type_index Type() {
  return std::type_index(typeid(E));
}

// Loads bytes and answers the class of the error raised (void without one).
std::type_index LoadError(const Bytes& bytes, TPNGObject* png = nullptr) {
  // Uses a throwaway object when the caller passes none. Only EPngError and its subclasses are
  // caught, so any other exception still fails the test. typeid on the caught reference names the
  // class actually thrown, so each case checks the exact subclass.
  TPNGObject local;
  try {
    Load(png ? *png : local, bytes);
  } catch (const EPngError& e) {
    return std::type_index(typeid(e));
  }
  return Type<void>();
}

TEST(PngCrc, MatchesTheStandardCheckValues) {
  const uint8_t iend[] = {'I', 'E', 'N', 'D'};
  // Crc32 takes and returns the running register without the final inversion, so the caller seeds
  // it with all ones and inverts the result. The expected values are the CRC stored after every
  // empty IEND chunk and the standard check value for the nine digits.
  EXPECT_EQ(png::Crc32(0xFFFFFFFFu, iend, 4) ^ 0xFFFFFFFFu, 0xAE426082u);
  const char* digits = "123456789";
  EXPECT_EQ(png::Crc32(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(digits), 9) ^ 0xFFFFFFFFu,
            0xCBF43926u);
}

TEST(PngLoad, RejectsBrokenFilesWithTheirOwnErrors) {
  Bytes good = GreyPng();
  Bytes signature = good;
  signature[1] = 'X';
  Bytes badCrc = good;
  // 8 signature bytes, plus 8 bytes of length and type, plus 13 data bytes, lands on the first
  // byte of IHDR's CRC.
  badCrc[8 + 8 + 13] ^= 1;  // IHDR's CRC
  // An empty IEND chunk is 12 bytes, so this drops exactly that chunk.
  Bytes noIend(good.begin(), good.end() - 12);
  // Offset 33 is the signature plus the 25-byte IHDR chunk. The header then claims almost 4 GiB of
  // data with none following, which must be reported as a short file.
  Bytes hugeLength =
      Join({Bytes(good.begin(), good.begin() + 33), Be32(0xFFFFFFF0u), {'t', 'E', 'X', 't'}});
  Bytes beyondData = Join({Bytes(good.begin(), good.begin() + 33), Chunk("tEXt", Bytes(100, 'a'))});
  // Cutting 20 bytes from the 112-byte tEXt chunk removes its CRC and 16 data bytes, so the stated
  // length runs past the end.
  beyondData.resize(beyondData.size() - 20);
  struct Case {
    const char* what;
    Bytes file;
    std::type_index error;
  };
  // 770 bytes is not a whole number of 3-byte entries, 771 bytes is 257 entries, and a tRNS of 257
  // bytes is longer than the 2-entry palette it follows; all three are palette errors. The storage
  // case asks for 65535 x 65535 pixels of 8 bytes each.
  const Case cases[] = {
      {"good", good, Type<void>()},
      {"signature", signature, Type<EPNGInvalidFileHeader>()},
      {"empty", {}, Type<EPNGInvalidFileHeader>()},
      {"crc", badCrc, Type<EPngInvalidCRC>()},
      {"no IEND", noIend, Type<EPngUnexpectedEnd>()},
      {"huge length", hugeLength, Type<EPngUnexpectedEnd>()},
      {"length beyond the data", beyondData, Type<EPngUnexpectedEnd>()},
      {"IHDR not first",
       Join({Bytes(good.begin(), good.begin() + 8), Chunk("tEXt", {'a', 0, 'b'}),
             Bytes(good.begin() + 8, good.end())}),
       Type<EPNGIHDRNotFirst>()},
      {"no IDAT", Join({Bytes(good.begin(), good.begin() + 33), Chunk("IEND", {})}),
       Type<EPNGNoImageData>()},
      {"unknown critical chunk", GreyPng({Chunk("AbCd", {1, 2})}),
       Type<EPNGUnknownCriticalChunk>()},
      {"PLTE of 770 bytes", Png(Ihdr(2, 2, 8, 3), {Chunk("PLTE", Bytes(770))}, kGreyRows),
       Type<EPNGInvalidPalette>()},
      {"PLTE of 257 entries", Png(Ihdr(2, 2, 8, 3), {Chunk("PLTE", Bytes(771))}, kGreyRows),
       Type<EPNGInvalidPalette>()},
      {"tRNS of 257 bytes",
       Png(Ihdr(2, 2, 8, 3), {Chunk("PLTE", Bytes(6)), Chunk("tRNS", Bytes(257))}, kGreyRows),
       Type<EPNGInvalidPalette>()},
      {"width 65536", Png(Ihdr(65536, 1, 8, 0), {}, {0, 0}), Type<EPNGSizeExceeds>()},
      {"compression 1", Png(Ihdr(2, 2, 8, 0, 0, 1), {}, kGreyRows), Type<EPNGUnknownCompression>()},
      {"interlace 2", Png(Ihdr(2, 2, 8, 0, 2), {}, kGreyRows), Type<EPNGUnknownInterlace>()},
      {"short IHDR", Join({Bytes(good.begin(), good.begin() + 8), Chunk("IHDR", Bytes(12, 1))}),
       Type<EPngInvalidIHDR>()},
      {"width 0", Png(Ihdr(0, 2, 8, 0), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"height 0", Png(Ihdr(2, 0, 8, 0), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"RGB of 4 bits", Png(Ihdr(2, 2, 4, 2), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"palette of 16 bits", Png(Ihdr(2, 2, 16, 3), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"grey of 3 bits", Png(Ihdr(2, 2, 3, 0), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"colour type 5", Png(Ihdr(2, 2, 8, 5), {}, kGreyRows), Type<EPngInvalidIHDR>()},
      {"storage beyond the cap", Png(Ihdr(65535, 65535, 16, 6), {}, {}), Type<EPNGOutMemory>()},
      {"corrupt deflate data",
       Join({Bytes(good.begin(), good.begin() + 33), Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF}),
             Chunk("IEND", {})}),
       Type<EPNGZLIBError>()},
      {"preset dictionary",
       Join({Bytes(good.begin(), good.begin() + 33),
             Chunk("IDAT", {0x78, 0x3F, 0x63, 0x94, 0x7F, 0xBA}), Chunk("IEND", {})}),
       Type<EPNGZLIBError>()},
  };
  // The case name goes into the failure message, so a mismatch names the file that caused it.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.file), c.error) << c.what;
}

TEST(PngLoad, WidthOf65535IsAccepted) {
  // 65535 one-bit pixels need 8192 bytes, so the row is the filter byte plus 65535 / 8 + 1 bytes.
  Bytes row(1 + 65535 / 8 + 1, 0);
  TPNGObject png;
  EXPECT_EQ(LoadError(Png(Ihdr(65535, 1, 1, 0), {}, row), &png), Type<void>());
  EXPECT_EQ(png.Width(), 65535);
}

TEST(PngLoad, FailedLoadsKeepTheChunksReadSoFar) {
  TPNGObject png;
  Bytes good = GreyPng();
  // Dropping IEND makes the load fail after IHDR and IDAT were parsed, and both stay in the list.
  EXPECT_EQ(LoadError(Bytes(good.begin(), good.end() - 12), &png), Type<EPngUnexpectedEnd>());
  EXPECT_EQ(png.ChunkList.Count(), 2);  // IHDR and IDAT
  // A second load into the same object that fails on its first chunk leaves the object empty, so
  // the earlier chunks do not outlive a new load.
  EXPECT_EQ(LoadError(Join({Bytes(good.begin(), good.begin() + 8), Chunk("tEXt", {'a'})}), &png),
            Type<EPNGIHDRNotFirst>());
  EXPECT_TRUE(png.Empty());
}

TEST(PngLoad, KeepsUnknownAncillaryChunksAndDropsChromaticity) {
  TPNGObject png;
  // cHRM is read but left out of the saved file, while the unknown ancillary abCd keeps its place
  // ahead of IDAT and its data byte for byte.
  Load(png, GreyPng({Chunk("cHRM", Bytes(32, 1)), Chunk("abCd", {7, 8, 9})}));
  Bytes saved = Save(png);
  EXPECT_EQ(ChunkNames(saved), (std::vector<std::string>{"IHDR", "abCd", "IDAT", "IEND"}));
  TPNGObject again;
  Load(again, saved);
  EXPECT_EQ(again.ChunkList.Item(1)->Data(), (Bytes{7, 8, 9}));
}

TEST(PngGamma, TablesFollowAValidChunkOnly) {
  struct Case {
    Bytes data;
    bool identity;
  };
  // Only a 4-byte gAMA with a nonzero value changes the tables; the other chunks leave the
  // identity mapping, and the ends 0 and 255 stay fixed in every case.
  const Case cases[] = {
      {Be32(45455), true},                          // 1 / (0.45455 x 2.2) is 1 within rounding
      {Be32(100000), false},      {Be32(0), true},  // a zero gamma would turn the picture black
      {{0, 1, 0x86}, true},                         // wrong size
      {Be32(0xFFFFFFFFu), false},  // read unsigned: a tiny exponent, not a negative one
  };
  for (const Case& c : cases) {
    TPNGObject png;
    Load(png, GreyPng({Chunk("gAMA", c.data)}));
    bool identity = true;
    for (int i = 0; i < 256; ++i) identity = identity && png.GammaLut[i] == i;
    EXPECT_EQ(identity, c.identity) << c.data.size();
    EXPECT_EQ(png.GammaLut[0], 0);
    EXPECT_EQ(png.GammaLut[255], 255);
    // Saved and loaded again, the chunk means what it meant.
    TPNGObject again;
    Load(again, Save(png));
    // Comparing whole tables shows that the saved chunk reproduces the same mapping, including
    // when the loaded chunk was ignored.
    EXPECT_EQ(again.GammaLut, png.GammaLut) << c.data.size();
  }
  TPNGObject png;
  Load(png, GreyPng({Chunk("gAMA", Be32(100000))}));
  // Gamma 100000 is 1.0, so the exponent is 1 / 2.2: 128/255 is about 0.502, raised to 0.4545
  // about 0.731, and times 255 about 186.4, which rounds to 186.
  EXPECT_EQ(png.GammaLut[128], 186);  // 255 x (128/255)^(1/2.2)
  EXPECT_EQ(png.InverseGammaLut[186], 128);

  // A darkening gamma reaches only some display values; the others map back to themselves, so
  // that a light pixel set on such an image is not written as black.
  TPNGObject dark;
  // Gamma 25000 gives an exponent of about 1.82, so bright inputs step by more than one output
  // value and leave gaps such as 128.
  Load(dark, Png(Ihdr(1, 1, 8, 2), {Chunk("gAMA", Be32(25000))}, {0, 0, 0, 0}));
  std::array<bool, 256> reached{};
  for (int i = 0; i < 256; ++i) reached[dark.GammaLut[i]] = true;
  EXPECT_FALSE(reached[128]);
  std::vector<int> moved;
  for (int v = 0; v < 256; ++v)
    if (!reached[v] && dark.InverseGammaLut[v] != v) moved.push_back(v);
  EXPECT_EQ(moved, std::vector<int>{});
  dark.SetPixelColor(0, 0, RGBToColor(128, 128, 128));
  // The row starts with filter byte 1, Sub, which leaves a lone first pixel as is, so the stored
  // 128s show that the inverse table kept the value.
  EXPECT_EQ(IdatData(Save(dark)), (Bytes{1, 128, 128, 128}));
}

TEST(PngText, KeywordsTextsAndCompressedTexts) {
  std::string longText(2000, 'x');
  // bomb inflates to one byte more than kMaxTextSize. packed is keyword key, its NUL and
  // compression method 0, then the deflated 2000-character text. Item 0 is IHDR, so the chunks
  // passed below are items 1 to 7 in order.
  Bytes bomb = Join({{'k', 0, 0}, Deflate(Bytes(TChunkzTXt::kMaxTextSize + 1, 'z'))});
  Bytes packed = Join({{'k', 'e', 'y', 0, 0}, Deflate(Bytes(longText.begin(), longText.end()))});
  TPNGObject png;
  Load(png, GreyPng({Chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'a', 'b'}),
                     Chunk("tEXt", {'a', 'b', 'c'}), Chunk("zTXt", packed), Chunk("zTXt", bomb),
                     Chunk("zTXt", {'n', 'o', 0}), Chunk("tIME", {0x07, 0xEA, 12, 31, 23, 59, 58}),
                     Chunk("tEXt", {'k', 0})}));
  // The cast also succeeds for zTXt items, so they are read through the tEXt fields.
  auto text = [&](int i) { return dynamic_cast<TChunktEXt*>(png.ChunkList.Item(i)); };
  EXPECT_EQ(text(1)->Keyword, "Title");
  EXPECT_EQ(text(1)->Text, "ab");
  EXPECT_EQ(text(2)->Keyword, "abc");  // no NUL: all keyword
  EXPECT_EQ(text(2)->Text, "");
  EXPECT_EQ(text(3)->Keyword, "key");
  EXPECT_EQ(text(3)->Text, longText);
  EXPECT_EQ(text(4)->Text, "");       // inflates past the cap
  EXPECT_EQ(text(5)->Keyword, "no");  // the method byte lies beyond the data
  EXPECT_EQ(text(5)->Text, "");
  auto time = dynamic_cast<TChunktIME*>(png.ChunkList.Item(6));
  EXPECT_EQ(time->Year, 2026);
  EXPECT_EQ(time->Second, 58);
  EXPECT_EQ(text(7)->Keyword, "k");  // the shortest chunk PNG allows keeps its keyword
  EXPECT_EQ(text(7)->Text, "");

  // Non-ASCII text and an emptied text both go through Save and Load again.
  text(3)->Text = "日本語のメモ";
  text(4)->Text = "";
  TPNGObject again;
  Load(again, Save(png));
  EXPECT_EQ(dynamic_cast<TChunktEXt*>(again.ChunkList.Item(3))->Text, "日本語のメモ");
  EXPECT_EQ(dynamic_cast<TChunktEXt*>(again.ChunkList.Item(4))->Text,
            " ");  // empty is saved as a blank
  EXPECT_EQ(dynamic_cast<TChunktIME*>(again.ChunkList.Item(6))->Year, 2026);
}

TEST(PngErrors, MessagesAreTheCodecsOwn) {
  // The codes are zlib's: -3 is a data error and 2 asks for a preset dictionary, and the number
  // follows the description in parentheses.
  EXPECT_EQ(png::ZlibErrorMessage(-3),
            "Could not decompress the image because it contains invalid compressed data.\r\n "
            "Description: data error (-3)");
  EXPECT_EQ(png::ZlibErrorMessage(2).substr(png::ZlibErrorMessage(2).size() - 19),
            "need dictionary (2)");
  try {
    TPNGObject png;
    // An empty buffer fails at the signature, and the exception carries the codec's own header
    // text.
    Load(png, {});
    FAIL();
  } catch (const EPNGInvalidFileHeader& e) {
    EXPECT_EQ(e.Message(), png::kInvalidFileHeaderText);
  }
}

TEST(PngList, ItemsOutsideAndRemovalOfTheLastOccurrence) {
  TPNGObject owner;
  TPNGList list;
  // Add takes ownership and returns the raw pointer, which stays valid while the list owns the
  // chunk.
  TChunk* a = list.Add(std::make_unique<TChunkIEND>(&owner));
  TChunk* b = list.Add(std::make_unique<TChunktEXt>(&owner));
  EXPECT_EQ(list.Item(-1), nullptr);
  EXPECT_EQ(list.Item(2), nullptr);
  EXPECT_EQ(list.ItemFromClass<TChunktEXt>(), b);
  // Remove hands ownership back; for a chunk no longer in the list it gives null and the count is
  // unchanged.
  EXPECT_EQ(list.Remove(a).get(), a);
  EXPECT_EQ(list.Remove(a), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST(PngChunks, AssignNeedsTheSameClass) {
  TPNGObject owner;
  TChunkIHDR header(&owner);
  TChunkgAMA gamma(&owner);
  TChunkPLTE palette(&owner);
  // Assign throws on any mismatch between chunk classes, whichever side is which, but zTXt accepts
  // a tEXt and copies its keyword.
  EXPECT_THROW(header.Assign(gamma), EPngError);
  EXPECT_THROW(palette.Assign(header), EPngError);
  EXPECT_THROW(gamma.Assign(palette), EPngError);
  TChunktEXt text(&owner);
  text.Keyword = "a";
  TChunkzTXt z(&owner);
  z.Assign(text);
  EXPECT_EQ(z.Keyword, "a");
}

}  // namespace
