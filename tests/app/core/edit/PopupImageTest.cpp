/*
 * Exercises TPopupImages on real files written into a temporary directory: Select decodes a file
 * of a supported kind, fits it to the options' box, may reduce its colours, and answers whether to
 * show the popup and with what error text. Current, OrigWidth, OrigHeight, CurrentFile and Decoded
 * expose the outcome, and the constructor's number is the cache size. The tests pin down fitting
 * and colour depth per format, thin images, errors told once per file, other file types never
 * looked up, and reuse of the shown and cached images without decoding again.
 */
#include "app/core/edit/PopupImage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../rtl/TestSupport.h"
#include "PopupTestImages.h"
#include "image-codecs/gif/GIFImage.h"
#include "rtl/Files.h"

namespace qx {
namespace {

using popuptest::HalvesPicture;
using popuptest::kBlue;
using popuptest::kRed;
using popuptest::NearColor;
using popuptest::WriteImageFile;

class PopupImageTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ / name; }
  // Writes the picture in the given format and returns its path; a failed write is recorded as a
  // non-fatal failure, so the test goes on and fails later where the file is read.
  std::string Write(const std::string& name, TPopupImageKind kind, const TBitmap& picture) {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteImageFile(path, kind, picture)) << name;
    return path;
  }

  test::TempDir dir_;
};

// The settings' defaults: at most 300 x 200, area averaging, 256 colours through JPEG.
const TPopupImageOptions kDefaults{300, 200, 1, 2};

// Each image kind is written as 600x200 with a red left and blue right half, then fitted into
// 300x200 by every pair of resize and colour method. Every pair must give 300x100; colour method 0
// keeps 24-bit pixels while 1 and 2 give 8-bit. Sampling x = 20 and x = 280 on row 50 shows each
// half stayed on its side, within a tolerance of 40 for lossy coding and colour reduction.
TEST_F(PopupImageTest, EveryFormatFittedByEveryMethod) {
  const struct {
    int32_t resize, color;
    TPixelFormat format;
  } methods[] = {{0, 0, pf24bit}, {1, 0, pf24bit}, {0, 1, pf8bit}, {1, 2, pf8bit}};
  for (const auto& k : popuptest::kImageKinds) {
    const std::string file =
        Write(std::string("wide") + k.ext, k.kind, HalvesPicture(600, 200, kRed, kBlue));
    for (const auto& m : methods) {
      SCOPED_TRACE(file + " resize " + std::to_string(m.resize) + " colour " +
                   std::to_string(m.color));
      // Capacity 0 turns the cache off, so every pass decodes the file afresh.
      TPopupImages images(0);
      const auto selection = images.Select(file, {300, 200, m.resize, m.color});
      ASSERT_TRUE(selection.Show);
      EXPECT_EQ(selection.Error, "");
      const TBitmap& shown = images.Current();
      EXPECT_EQ(shown.Width(), 300);
      EXPECT_EQ(shown.Height(), 100);
      EXPECT_EQ(shown.PixelFormat(), m.format);
      // OrigWidth and OrigHeight report the decoded size, not the fitted one.
      EXPECT_EQ(images.OrigWidth(), 600);
      EXPECT_EQ(images.OrigHeight(), 200);
      EXPECT_TRUE(NearColor(shown.Pixel(20, 50), kRed, 40));
      EXPECT_TRUE(NearColor(shown.Pixel(280, 50), kBlue, 40));
      EXPECT_EQ(images.CurrentFile(), file);
    }
  }
}

// An image already inside the box keeps its size whichever format it was stored in.
TEST_F(PopupImageTest, SmallImagesAreShownAsTheyAre) {
  for (const auto& k : popuptest::kImageKinds) {
    const std::string file =
        Write(std::string("small") + k.ext, k.kind, HalvesPicture(40, 30, kRed, kBlue));
    TPopupImages images(0);
    ASSERT_TRUE(images.Select(file, {300, 200, 0, 0}).Show) << file;
    EXPECT_EQ(images.Current().Width(), 40) << file;
    EXPECT_EQ(images.Current().Height(), 30) << file;
  }
}

TEST_F(PopupImageTest, AThinImageKeepsARowOfPixels) {
  // 1000 x 1 into 300 x 200 is 300 x 0.3: an empty bitmap would make the colour reduction fail
  // on a valid image.
  for (const auto& k : popuptest::kImageKinds) {
    const std::string file =
        Write(std::string("thin") + k.ext, k.kind, HalvesPicture(1000, 1, kRed, kBlue));
    // Both resize methods are tried with colour method 2, the reduction that would fail on an
    // empty bitmap.
    for (int32_t resize : {0, 1}) {
      TPopupImages images(0);
      const auto selection = images.Select(file, {300, 200, resize, 2});
      ASSERT_TRUE(selection.Show) << file << " " << selection.Error;
      EXPECT_EQ(selection.Error, "");
      EXPECT_EQ(images.Current().Width(), 300) << file;
      EXPECT_EQ(images.Current().Height(), 1) << file;
    }
  }
  // The same rule the other way: 1x900 into 300x200 scales by 200/900, so the width of 0.22 is
  // kept at 1 and the height becomes 200.
  const std::string tall =
      Write("tall.png", TPopupImageKind::Png, HalvesPicture(1, 900, kRed, kRed));
  TPopupImages images(0);
  ASSERT_TRUE(images.Select(tall, kDefaults).Show);
  EXPECT_EQ(images.Current().Width(), 1);
  EXPECT_EQ(images.Current().Height(), 200);
}

// After a good PNG is shown, each broken file hides the popup and gives a non-empty error the
// first time. Selecting it again, or under an upper-case spelling, hides it silently, and the good
// image stays the current one throughout.
TEST_F(PopupImageTest, ADecoderErrorHidesKeepsThePreviousImageAndIsToldOncePerFile) {
  const std::string good =
      Write("good.png", TPopupImageKind::Png, HalvesPicture(60, 40, kRed, kBlue));
  const std::string jpeg = popuptest::EncodeJpeg(HalvesPicture(64, 64, kRed, kBlue));
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
      {"notajpeg.jpg", "this is no picture"},
      {"cut.png",
       [&] {
         // A PNG cut 20 bytes short, made from the good file's own bytes.
         std::string png = ReadFileBytes(good);
         return png.substr(0, png.size() - 20);
       }()},
      {"bad.gif", "GIF89a\x10\x00\x10\x00"},
      {"bad.bmp", "BM not really"},
  };
  TPopupImages images(5);
  ASSERT_TRUE(images.Select(good, kDefaults).Show);
  for (const auto& b : broken) {
    const std::string file = Path(b.name);
    WriteFileBytes(file, b.bytes);
    const auto first = images.Select(file, kDefaults);
    EXPECT_FALSE(first.Show) << b.name;
    EXPECT_NE(first.Error, "") << b.name;
    // The codec's own message ("JPEG エラー #n" for JPEG files).
    if (FileExtIs(b.name, ".jpg")) {
      // rfind with position 0 can only match at the start, so this checks that the message begins
      // with "JPEG".
      EXPECT_EQ(first.Error.rfind("JPEG", 0), 0u) << first.Error;
    }
    // The link is hovered again, and a link names the file in other letters: nothing more is
    // told. The other spelling is written as a file too, so that it is read and fails to decode
    // whether the file system tells the two names apart or not.
    const std::string otherCase = Path(AnsiUpperCase(b.name));
    WriteFileBytes(otherCase, b.bytes);
    for (const std::string& name : {file, otherCase}) {
      const auto again = images.Select(name, kDefaults);
      EXPECT_FALSE(again.Show) << name;
      EXPECT_EQ(again.Error, "") << name;
    }
    EXPECT_EQ(images.CurrentFile(), good) << b.name;
    EXPECT_EQ(images.Current().Width(), 60) << b.name;
  }
}

// A missing .png, a .jpeg copy of a real JPEG, a text file and a UNC document all hide with no
// error. The callback records every name it is asked about, so the test can see which files were
// looked up.
TEST_F(PopupImageTest, MissingFilesAndOtherTypesHideWithoutAWord) {
  const std::string good =
      Write("a.jpg", TPopupImageKind::Jpeg, HalvesPicture(20, 20, kRed, kBlue));
  // A real JPEG under an extension that is not taken, showing that the kind is judged by the name
  // alone.
  std::filesystem::copy_file(good, Path("a.jpeg"));
  std::vector<std::string> asked;
  TPopupImages images(5, [&](const std::string& f) {
    asked.push_back(f);
    return FileExists(f);
  });
  for (const std::string& file : {Path("missing.png"), Path("a.jpeg"), Path("notes.txt"),
                                  std::string("\\\\server\\share\\x.doc")}) {
    const auto selection = images.Select(file, kDefaults);
    EXPECT_FALSE(selection.Show) << file;
    EXPECT_EQ(selection.Error, "") << file;
  }
  // Only the image file was looked for: links to other files never touch the file system.
  EXPECT_EQ(asked, std::vector<std::string>{Path("missing.png")});
}

// With capacity 2, Decoded counts decodes: selecting the shown file again, or a cached one in
// other letter case, decodes nothing. Storing C overwrites A's record, since the ring then holds B
// and C, so A is decoded a fourth time and C then comes from the cache.
TEST_F(PopupImageTest, TheShownFileAndCachedFilesAreNotDecodedAgain) {
  const std::string a = Write("A.bmp", TPopupImageKind::Bitmap, HalvesPicture(20, 20, kRed, kRed));
  const std::string b = Write("B.png", TPopupImageKind::Png, HalvesPicture(20, 20, kBlue, kBlue));
  const std::string c = Write("C.gif", TPopupImageKind::Gif, HalvesPicture(30, 20, kRed, kBlue));
  TPopupImages images(2);
  auto show = [&](const std::string& f) {
    EXPECT_TRUE(images.Select(f, kDefaults).Show) << f;
    return images.Decoded();
  };
  EXPECT_EQ(show(a), 1);
  EXPECT_EQ(show(a), 1);  // the same file: only placed again
  EXPECT_EQ(show(b), 2);
  EXPECT_EQ(show(AnsiLowerCase(a)), 2);  // from the cache
  // The red pixel shows that the cached A, not B, became current, and OrigWidth follows the record
  // that was selected.
  EXPECT_TRUE(NearColor(images.Current().Pixel(5, 5), kRed));
  EXPECT_EQ(images.OrigWidth(), 20);
  EXPECT_EQ(show(c), 3);
  EXPECT_EQ(images.OrigWidth(), 30);
  EXPECT_EQ(show(a), 4);  // A's record was overwritten by C
  EXPECT_EQ(show(c), 4);

  // Without a cache only re-selecting the current file is free: a, b and then a again make three
  // decodes.
  TPopupImages none(0);
  EXPECT_EQ(none.CacheCapacity(), 0);
  none.Select(a, kDefaults);
  none.Select(b, kDefaults);
  none.Select(a, kDefaults);
  EXPECT_EQ(none.Decoded(), 3);
  // A hand-edited cache size is bounded.
  EXPECT_EQ(TPopupImages(100000).CacheCapacity(), 100);
  EXPECT_EQ(TPopupImages(-3).CacheCapacity(), 0);
}

// Two frames, red then blue; a red pixel at the centre shows that only the first frame is used.
TEST_F(PopupImageTest, AGifShowsItsFirstFrame) {
  gif::TGIFImage gif;
  gif.Add(HalvesPicture(16, 16, kRed, kRed));
  gif.Add(HalvesPicture(16, 16, kBlue, kBlue));
  const std::string file = Path("two frames.gif");
  gif.SaveToFile(file);
  TPopupImages images(0);
  ASSERT_TRUE(images.Select(file, {300, 200, 0, 0}).Show);
  EXPECT_TRUE(NearColor(images.Current().Pixel(8, 8), kRed));
}

}  // namespace
}  // namespace qx
