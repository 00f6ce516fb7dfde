// CP932 <-> UTF-16 conversion: our fixed table against glibc's iconv on the same memo-like text,
// side by side in each iteration (../SideBySide.h: ref/ours above 1, ours is faster).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

#include "../SideBySide.h"
#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

using qx::bench::SideBySide;

namespace {

// About 1 MB of mixed memo text: kanji, kana, ASCII, line breaks.
const std::string& MemoText() {
  static const std::string text = [] {
    std::string line =
        "2024/03/09 07:05 [予定] 会議の資料を準備する。Quirnel memo line ｱｲｳｴｵ 123\r\n";
    std::string s;
    while (s.size() < (1u << 20)) s += line;
    return s;
  }();
  return text;
}

const std::u16string& MemoText16() {
  static const std::u16string text = qx::Cp932ToUtf16(MemoText());
  return text;
}

// iconv converts into a buffer of the caller's, made once; ours returns a new string each time.
void BM_Decode(benchmark::State& state) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  std::u16string out(MemoText().size(), u'\0');
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([] { benchmark::DoNotOptimize(qx::Cp932ToUtf16(MemoText())); });
    t.ref += SideBySide::Time([&] {
      char* in = const_cast<char*>(MemoText().data());
      size_t inLeft = MemoText().size();
      char* o = reinterpret_cast<char*>(out.data());
      size_t outLeft = out.size() * 2;
      iconv(cd, &in, &inLeft, &o, &outLeft);
      benchmark::DoNotOptimize(out.data());
    });
  }
  iconv_close(cd);
  t.Report(state);
}

void BM_Encode(benchmark::State& state) {
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  std::string out(MemoText().size() * 2, '\0');
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([] { benchmark::DoNotOptimize(qx::Utf16ToCp932(MemoText16())); });
    t.ref += SideBySide::Time([&] {
      char* in = reinterpret_cast<char*>(const_cast<char16_t*>(MemoText16().data()));
      size_t inLeft = MemoText16().size() * 2;
      char* o = out.data();
      size_t outLeft = out.size();
      iconv(cd, &in, &inLeft, &o, &outLeft);
      benchmark::DoNotOptimize(out.data());
    });
  }
  iconv_close(cd);
  t.Report(state);
}

// Case-insensitive comparison as sorted lists and settings use it.
void BM_AnsiCompareText(benchmark::State& state) {
  const std::string a = "予定表_Memo_File_Name_ａｂｃ.txt";
  const std::string b = "予定表_MEMO_FILE_NAME_ＡＢＣ.TXU";
  for (auto _ : state) benchmark::DoNotOptimize(qx::AnsiCompareText(a, b));
}

}  // namespace

BENCHMARK(BM_Decode);
BENCHMARK(BM_Encode);
BENCHMARK(BM_AnsiCompareText);
