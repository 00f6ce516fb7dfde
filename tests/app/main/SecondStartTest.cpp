// Starts of Quirnel.exe that meet a running one around its own start and end: the mutex is taken
// before the window is made, and the window goes before the process ends. A stand-in first
// instance (stand_in_first) holds these moments as long as a test needs; what the second start
// hands over must arrive, in the running program or in the second start itself when that
// carries on as the program, and a start that cannot hand over says so in its exit code.
#include <windows.h>

#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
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
// And every send that reached its window, answered or not.
constexpr char kSends[] = "handed.log.sends";
// A start that nothing answers waits 10 s for a window or the mutex, and as long again after a
// window it saw go.
constexpr DWORD kSecondStartEnds = 2 * qx::kHandOverTimeoutMs + 10000;

const std::wstring& MainWindowClass() {
  static const std::wstring name = ui::ToWide(ids::kMainWindowClass);
  return name;
}

// How many handles the system's processes hold to the kernel object.
ULONG HandlesTo(HANDLE object) {
  PUBLIC_OBJECT_BASIC_INFORMATION info{};
  ULONG size = 0;
  return NtQueryObject(object, ObjectBasicInformation, &info, sizeof info, &size) == 0
             ? info.HandleCount
             : 0;
}

// A stand-in first instance (stand_in_first) that does each thing when the test tells it.
class StandIn {
 public:
  enum class TKind { kRunning, kEnding, kBusy };
  // What the test tells it (make its window, end, answer at last when busy), and what it tells
  // the test (busy, a hand-over waits for its answer).
  enum TWord { kWindow, kEnd, kAnswer, kSent, kWords };

  explicit StandIn(const Quirnel& q, TKind kind = TKind::kRunning) {
    static int made = 0;
    const std::wstring words = L"QxStandInFirst." + std::to_wstring(GetCurrentProcessId()) + L"." +
                               std::to_wstring(++made);
    const wchar_t* names[kWords] = {L".window", L".end", L".answer", L".sent"};
    for (int w = 0; w < kWords; ++w)
      events_[w] = CreateEventW(nullptr, TRUE, FALSE, (words + names[w]).c_str());
    const wchar_t* kinds[] = {L"", L" refuse", L" busy"};
    const std::wstring args = L"\"" + ui::ToWide(q.folder.DataFolder() + kRecord) + L"\" " + words +
                              kinds[static_cast<int>(kind)];
    started_ = process_.Start(QX_STAND_IN_FIRST, args);
  }
  ~StandIn() {
    for (HANDLE e : events_) CloseHandle(e);
    if (mutex_) CloseHandle(mutex_);
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // Started, and holding the program's mutex.
  bool HoldsTheMutex() {
    if (!started_ || !testsupport::WaitUntil(
                         [&] {
                           mutex_ = OpenMutexW(SYNCHRONIZE, FALSE,
                                               ui::ToWide(ids::kSingleInstanceMutex).c_str());
                           return mutex_ != nullptr;
                         },
                         10000))
      return false;
    holders_ = HandlesTo(mutex_);
    return holders_ >= 2;
  }
  // Another start has found the mutex taken (it holds a handle to it now) and waits.
  bool MetByAnotherStart() {
    return testsupport::WaitUntil([&] { return HandlesTo(mutex_) > holders_; }, 10000);
  }
  void Tell(TWord word) { SetEvent(events_[word]); }
  // Busy, it has a hand-over waiting for its answer.
  bool HandOverWaits() { return WaitForSingleObject(events_[kSent], 10000) == WAIT_OBJECT_0; }
  ProgramUnderTest& Process() { return process_; }

 private:
  ProgramUnderTest process_;
  bool started_ = false;
  HANDLE events_[kWords] = {};
  HANDLE mutex_ = nullptr;
  ULONG holders_ = 0;
};

void SeedInbox(Quirnel& q) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
}

size_t Times(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(SecondStart, AWindowMadeAfterTheStartLookedStillGetsTheHandOver) {
  Quirnel q;
  StandIn first(q);
  ASSERT_TRUE(first.HoldsTheMutex());
  ProgramUnderTest second;
  ASSERT_TRUE(second.Start(q.folder.ProgramPath(), L"-m * \"件名 二語\" 本文"));
  ASSERT_TRUE(first.MetByAnotherStart()) << "the second start did not find the mutex taken";
  ASSERT_EQ(FindWindowW(MainWindowClass().c_str(), nullptr), nullptr);
  first.Tell(StandIn::kWindow);
  DWORD code = 99;
  ASSERT_TRUE(second.WaitForExit(kSecondStartEnds, code)) << "the second start did not end";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(q.Data(kRecord), "-m$|$*$|$件名 二語$|$本文\n");
  EXPECT_TRUE(first.Process().Running());
}

TEST(SecondStart, AProgramThatEndsBeforeItHasAWindowLeavesTheStartRunningAsTheProgram) {
  Quirnel q;
  SeedInbox(q);
  StandIn first(q);
  ASSERT_TRUE(first.HoldsTheMutex());
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath(), L"-m * 追加 新しい本文"));
  ASSERT_TRUE(first.MetByAnotherStart()) << "the second start did not find the mutex taken";
  first.Tell(StandIn::kEnd);
  ASSERT_TRUE(q.StartedUp()) << "the second start runs as the program";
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
  StandIn first(q);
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
  StandIn first(q, StandIn::TKind::kEnding);
  ASSERT_TRUE(first.HoldsTheMutex());
  first.Tell(StandIn::kWindow);
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return FindWindowW(MainWindowClass().c_str(), nullptr) != nullptr; }, 10000));
  ASSERT_TRUE(q.program.Start(q.folder.ProgramPath(), L"-m * 断られた"));
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    return Contains(q.Data(kRecord), "-m$|$*$|$断られた\n");
  })) << "it was refused first";
  first.Tell(StandIn::kEnd);
  ASSERT_TRUE(q.StartedUp()) << "the second start runs as the program";
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "断られた"; }));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 断られた\r\n"));
}

// A program busy with a long load, or stopped a while, answers late: the start waits in its
// hand-over as long as the window is there, past the time it gives a program that answers
// nothing at all, and the parameters arrive once, in the one send.
TEST(SecondStart, AProgramThatAnswersAfterTheLimitStillGetsTheHandOver) {
  Quirnel q;
  StandIn first(q, StandIn::TKind::kBusy);
  ASSERT_TRUE(first.HoldsTheMutex());
  first.Tell(StandIn::kWindow);
  ProgramUnderTest second;
  ASSERT_TRUE(second.Start(q.folder.ProgramPath(), L"-m * 遅い返事 本文"));
  ASSERT_TRUE(first.HandOverWaits()) << "no hand-over came to the busy program";
  DWORD code = 99;
  // The time is the point here: the program stays busy past the start's limit.
  EXPECT_FALSE(second.WaitForExit(qx::kHandOverTimeoutMs + 2000, code))
      << "the start ended with " << code << " while the program was busy";
  EXPECT_EQ(q.Data(kRecord), "") << "the busy program handled something";
  first.Tell(StandIn::kAnswer);
  ASSERT_TRUE(second.WaitForExit(10000, code)) << "the second start did not end";
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(q.Data(kRecord), "-m$|$*$|$遅い返事$|$本文\n");
  EXPECT_EQ(q.Data(kSends), "-m$|$*$|$遅い返事$|$本文\n") << "the start sent again";
}

// At log-off the session asks, the program saves and says yes; a second start before the end
// hands its memo over, which the program takes, and the session's end saves it.
TEST(SecondStart, AMemoHandedOverBetweenTheSessionsQueryAndItsEndIsOnDisk) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  10000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  ASSERT_TRUE(q.SecondStart(L"-m * 退出前 本文")) << "the memo was not taken";
  ASSERT_TRUE(q.Until([&] { return !q.Memos().empty() && q.Memos().front() == "退出前"; }));
  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended()) << "the session's end did not end the program";
  const std::string saved = q.Data("受信箱.txt");
  EXPECT_EQ(Times(saved, " 退出前\r\n\t本文\r\n"), 1u) << saved;
  EXPECT_EQ(Times(saved, " 電話\r\n\t折り返す\r\n"), 1u) << saved;
}

// The program asks whether to end without the file it could not save, and the user takes longer
// than a start gives a program that answers nothing: the refusals say the program is there, so
// the start waits for the answer. No: the program takes the memo. Yes: it ends, and the start
// runs as the program with it.
TEST(SecondStart, AnExitQuestionAnsweredAfterTheLimitLosesNoHandedOverMemo) {
  for (const int button : {IDNO, IDYES}) {
    SCOPED_TRACE(button == IDNO ? "no" : "yes");
    Quirnel q;
    SeedInbox(q);
    q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
    ASSERT_TRUE(q.Start());
    ASSERT_TRUE(q.SecondStart(L"-m 仕事 保存できない"));
    // A folder where the backup must go: the file cannot be put in place.
    const std::string blocker = q.folder.DataFolder() + "仕事.bak";
    ASSERT_TRUE(qx::ForceDirectories(blocker));
    ProgramUnderTest second;
    bool started = false, waited = false;
    DWORD code = 99;
    {
      testsupport::MessageBoxAnswerer boxes(
          q.program.ProcessId(), {IDOK, button}, [&](const testsupport::MessageBoxInfo&, size_t n) {
            if (n != 1) return;
            started = second.Start(q.folder.ProgramPath(), L"-m 受信箱 手渡し 本文");
            // The time is the point here: the question stays up past the start's limit.
            waited = started && !second.WaitForExit(qx::kHandOverTimeoutMs + 2000, code);
          });
      PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return boxes.Count() == 2; }, 30000))
          << boxes.Count() << " boxes";
    }
    ASSERT_TRUE(started);
    EXPECT_TRUE(waited) << "the start ended with " << code << " while the question was up";
    if (button == IDNO) {
      ASSERT_TRUE(second.WaitForExit(10000, code) && code == 0) << "the memo was not taken";
      ASSERT_TRUE(qx::RemoveDir(blocker));
      ASSERT_TRUE(q.Exit());
    } else {
      ASSERT_TRUE(q.Ended()) << "the program did not end";
      ASSERT_TRUE(qx::RemoveDir(blocker));
      q.main = second.WaitForWindow(MainWindowClass().c_str(), kSecondStartEnds);
      ASSERT_NE(q.main, nullptr) << "the start does not run as the program";
      ASSERT_TRUE(q.Until([&] {
        const std::vector<std::string> memos = q.Memos();
        return std::find(memos.begin(), memos.end(), "手渡し") != memos.end();
      }));
      PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
      ASSERT_TRUE(second.WaitForExit(10000, code) && code == 0) << "the program did not end";
    }
    EXPECT_EQ(Times(q.Data("受信箱.txt"), " 手渡し\r\n\t本文\r\n"), 1u) << q.Data("受信箱.txt");
  }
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
  q.main = program.WaitForWindow(MainWindowClass().c_str(), 10000);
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
