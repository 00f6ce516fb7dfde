// Starts of Quirnel.exe that meet a running one around its own start and end: the mutex is taken
// before the window is made, and the window goes before the process ends. A stand-in first
// instance (stand_in_first) holds these moments as long as a test needs; what the second start
// hands over must arrive, in the running program or in the second start itself when that
// carries on as the program, and a start that cannot hand over says so in its exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageBoxes.h"
#include "Pump.h"
#include "QuirnelDriver.h"
#include "StartsAtOnce.h"
#include "app/core/main/HandOver.h"
#include "app/core/main/SecondStart.h"
#include "rtl/Files.h"

namespace {

using apptest::Contains;
using apptest::Memo;
using apptest::Quirnel;
using testsupport::ProgramUnderTest;
namespace ids = qx::ids;

// The stand-in records what it was handed here, in the data folder under a name that is no
// memo file's.
constexpr char kRecord[] = "handed.log";
// A second start waits 10 s for a window or the mutex, and as long again for an answer.
constexpr DWORD kSecondStartEnds = 2 * qx::kHandOverTimeoutMs + 10000;

class StandIn {
 public:
  // windowMs and endMs as stand_in_first takes them; refuse makes it a program that ends.
  StandIn(const Quirnel& q, int windowMs, int endMs, bool refuse = false) {
    const std::wstring args = std::to_wstring(windowMs) + L" " + std::to_wstring(endMs) + L" \"" +
                              ui::ToWide(q.folder.DataFolder() + kRecord) + L"\"" +
                              (refuse ? L" refuse" : L"");
    started_ = process_.Start(QX_STAND_IN_FIRST, args);
  }
  // Started, and holding the program's mutex.
  bool HoldsTheMutex() {
    return started_ && testsupport::WaitUntil(
                           [&] {
                             HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE,
                                                   ui::ToWide(ids::kSingleInstanceMutex).c_str());
                             if (m) CloseHandle(m);
                             return m != nullptr;
                           },
                           10000);
  }
  ProgramUnderTest& Process() { return process_; }

 private:
  ProgramUnderTest process_;
  bool started_ = false;
};

void SeedInbox(Quirnel& q) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
}

TEST(SecondStart, AWindowMadeAfterTheStartLookedStillGetsTheHandOver) {
  Quirnel q;
  StandIn first(q, 2000, -1);
  ASSERT_TRUE(first.HoldsTheMutex());
  ASSERT_EQ(FindWindowW(L"TQxMainForm", nullptr), nullptr) << "the window is not there yet";
  ProgramUnderTest second;
  ASSERT_TRUE(second.Start(q.folder.ProgramPath(), L"-m * \"件名 二語\" 本文"));
  DWORD code = 99;
  ASSERT_TRUE(second.WaitForExit(kSecondStartEnds, code)) << "the second start did not end";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(q.Data(kRecord), "-m$|$*$|$件名 二語$|$本文\n");
  EXPECT_TRUE(first.Process().Running());
}

TEST(SecondStart, AProgramThatEndsBeforeItHasAWindowLeavesTheStartRunningAsTheProgram) {
  Quirnel q;
  SeedInbox(q);
  StandIn first(q, -1, 3000);
  ASSERT_TRUE(first.HoldsTheMutex());
  ASSERT_TRUE(q.Start(L"-m * 追加 新しい本文")) << "the second start runs as the program";
  DWORD code = 99;
  EXPECT_TRUE(first.Process().WaitForExit(0, code)) << "only once the first one ended";
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "追加"; }));
  ASSERT_TRUE(q.Exit());
  const std::string saved = q.Data("受信箱.txt");
  EXPECT_TRUE(Contains(saved, " 追加\r\n\t新しい本文\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, " 電話\r\n\t折り返す\r\n")) << saved;
  EXPECT_EQ(q.Data(kRecord), "");
}

TEST(SecondStart, AMutexHeldWithoutAWindowEndsTheStartWithAFailureWithinItsLimit) {
  Quirnel q;
  SeedInbox(q);
  const std::string inbox = q.Data("受信箱.txt");
  StandIn first(q, -1, -1);
  ASSERT_TRUE(first.HoldsTheMutex());
  ProgramUnderTest second;
  ASSERT_TRUE(second.Start(q.folder.ProgramPath(), L"-m * 消える"));
  DWORD code = 0;
  ASSERT_TRUE(second.WaitForExit(kSecondStartEnds, code)) << "the second start did not end";
  EXPECT_EQ(code, static_cast<DWORD>(qx::kSecondStartFailedExitCode));
  EXPECT_EQ(testsupport::TopLevelWindows(second.ProcessId()), std::vector<HWND>{});
  EXPECT_EQ(q.Data("受信箱.txt"), inbox);
  EXPECT_TRUE(first.Process().Running());
}

// A program that ends refuses the hand-over; the start waits for the end and runs as the program.
TEST(SecondStart, AStartRefusedByAnEndingProgramRunsAsTheProgramOnceItHasEnded) {
  Quirnel q;
  SeedInbox(q);
  StandIn first(q, 0, 1000, true);
  ASSERT_TRUE(first.HoldsTheMutex());
  ASSERT_TRUE(q.Start(L"-m * 断られた")) << "the second start runs as the program";
  EXPECT_TRUE(Contains(q.Data(kRecord), "-m$|$*$|$断られた\n")) << "it was refused first";
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "断られた"; }));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 断られた\r\n"));
}

// The program's side of it: while it ends (here it asks whether to end without the file it could
// not save) it refuses what is handed over, where a memo added would be lost with it; once the
// user keeps it running it takes hand-overs again.
TEST(SecondStart, AnEndingProgramRefusesTheHandOverUntilTheUserKeepsItRunning) {
  Quirnel q;
  SeedInbox(q);
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SecondStart(L"-m 受信箱 保存できない"));
  // A folder where the backup must go: the inbox cannot be put in place.
  ASSERT_TRUE(qx::ForceDirectories(q.folder.DataFolder() + "受信箱.bak"));
  const std::string handOver = std::string("-m$|$仕事$|$後から") + '\0';
  auto hand = [&](DWORD_PTR& answer) {
    COPYDATASTRUCT cds{ids::kHandOverDataTag, static_cast<DWORD>(handOver.size()),
                       const_cast<char*>(handOver.data())};
    return SendMessageTimeoutW(q.main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                               10000, &answer) != 0;
  };
  DWORD_PTR whileEnding = 0;
  bool answered = false;
  {
    // The save's failure, then the question whether to end without it: the hand-over comes
    // while that is up, and the user keeps the program.
    testsupport::MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK, IDNO},
                                          [&](const testsupport::MessageBoxInfo&, size_t n) {
                                            if (n == 1) answered = hand(whileEnding);
                                          });
    PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
    ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }, 10000)) << boxes.Count() << " boxes";
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(whileEnding, static_cast<DWORD_PTR>(ids::kHandOverRefusedAnswer));
  ASSERT_TRUE(q.SelectFile(L"仕事"));
  EXPECT_EQ(q.Memos(), std::vector<std::string>{"会議"}) << "nothing was added while it ended";

  DWORD_PTR running = 99;
  ASSERT_TRUE(hand(running));
  EXPECT_EQ(running, 0u);
  EXPECT_TRUE(q.Until([&] { return q.Memos().size() == 2 && q.Memos().front() == "後から"; }));
  ASSERT_TRUE(qx::RemoveDir(q.folder.DataFolder() + "受信箱.bak"));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("仕事.txt"), " 後から\r\n"));
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 保存できない\r\n"));
}

// The real program and starts that find it between its mutex and its window: once all the
// others have ended (each with 0: it handed its memo over), one of them runs as the program, and
// it holds every start's memo once; so does the file after it ends.
void ExpectOneProgramWithEveryMemo(Quirnel& q, std::vector<ProgramUnderTest*> starts,
                                   const std::vector<std::string>& titles) {
  auto running = [&] {
    std::vector<ProgramUnderTest*> r;
    for (ProgramUnderTest* s : starts)
      if (s->Running()) r.push_back(s);
    return r;
  };
  ASSERT_TRUE(testsupport::WaitUntil([&] { return running().size() <= 1; }, kSecondStartEnds))
      << running().size() << " starts still run";
  ASSERT_EQ(running().size(), 1u) << "one start runs as the program";
  ProgramUnderTest& program = *running().front();
  for (size_t i = 0; i < starts.size(); ++i) {
    DWORD code = 99;
    if (starts[i] == &program) continue;
    EXPECT_TRUE(starts[i]->WaitForExit(0, code) && code == 0) << titles[i] << ": " << code;
  }
  q.main = program.WaitForWindow(L"TQxMainForm", 10000);
  ASSERT_NE(q.main, nullptr);
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() >= titles.size() + 1; }, 10000))
      << q.Memos().size() << " memos";
  PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
  DWORD code = 99;
  ASSERT_TRUE(program.WaitForExit(10000, code) && code == 0) << "the program did not end";
  const std::string saved = q.Data("受信箱.txt");
  for (const std::string& title : titles) {
    const std::string line = " " + title + "\r\n";
    const size_t at = saved.find(line);
    EXPECT_TRUE(at != std::string::npos && saved.find(line, at + 1) == std::string::npos)
        << title << " is not once in\n"
        << saved;
  }
}

// Starts at the same moment (a double click that came twice, a launcher and a click): one runs as
// the program, the others meet its mutex before its window is there.
TEST(SecondStart, StartsAtOnceEachHandTheirMemoToTheOneThatRuns) {
  Quirnel q;
  SeedInbox(q);
  constexpr int kStarts = 4;
  std::vector<std::unique_ptr<ProgramUnderTest>> starts;
  std::vector<ProgramUnderTest*> all;
  std::vector<std::wstring> arguments;
  std::vector<std::string> titles;
  for (int i = 1; i <= kStarts; ++i) {
    titles.push_back("同時" + std::to_string(i));
    arguments.push_back(L"-m * " + ui::ToWide(titles.back()));
    starts.push_back(std::make_unique<ProgramUnderTest>());
    all.push_back(starts.back().get());
  }
  ASSERT_EQ(
      testsupport::StartAtOnceAtMutex(starts, q.folder.ProgramPath(),
                                      ui::ToWide(ids::kSingleInstanceMutex), 30000, arguments),
      kStarts);
  ExpectOneProgramWithEveryMemo(q, all, titles);
}

// The program started, and starts at moments after it from none to half a second (a launcher,
// a script or a second click), while it has its mutex but perhaps no window yet.
TEST(SecondStart, StartsAMomentAfterTheProgramEachHandTheirMemoOver) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath(), L"-m * 最初"));
  const ULONGLONG started = GetTickCount64();
  std::vector<std::unique_ptr<ProgramUnderTest>> seconds;
  std::vector<ProgramUnderTest*> all{&q.program};
  std::vector<std::string> titles{"最初"};
  for (int ms = 0; ms <= 500; ms += 50) {
    // The moments of the starts are what the test is about, not a wait for something.
    while (GetTickCount64() < started + static_cast<ULONGLONG>(ms)) Sleep(5);
    titles.push_back("直後" + std::to_string(ms));
    seconds.push_back(std::make_unique<ProgramUnderTest>());
    all.push_back(seconds.back().get());
    ASSERT_TRUE(
        seconds.back()->Start(q.folder.ProgramPath(), L"-m * " + ui::ToWide(titles.back())));
  }
  ExpectOneProgramWithEveryMemo(q, all, titles);
}

}  // namespace
