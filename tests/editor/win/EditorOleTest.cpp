// OLE drag and drop of the editor: the COM objects called as OLE calls them, and real drags with
// DoDragDrop into, out of and within editors, the mouse driven by a second thread through
// SendInput while this thread runs the drag loop.
#include "EditorTestSupport.h"

#include <shlobj.h>

#include <cstring>
#include <functional>

#include "ExceptionLog.h"
#include "OleDrag.h"
#include "editor/win/hOledd.h"
#include "editor/win/hOleddEditor.h"

using namespace edtest;
using testsupport::DragIn;
using testsupport::DragOut;
using testsupport::TFilesObject;
using namespace qx::editor;

namespace {

// ---- data objects of another program ----

// Text in a block of exactly its bytes (no NUL after them), as a careless program may give it.
class TRawTextObject final : public TDataObject {
 public:
  explicit TRawTextObject(std::string bytes) : bytes_(std::move(bytes)) {
    formats_.Add(TFormatEtcList::Global(CF_TEXT));
  }

 protected:
  HRESULT RenderData(const FORMATETC&, STGMEDIUM& medium, bool allocate) override {
    if (!allocate) return E_NOTIMPL;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
    std::memcpy(GlobalLock(h), bytes_.data(), bytes_.size());
    GlobalUnlock(h);
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = h;
    medium.pUnkForRelease = nullptr;
    return S_OK;
  }

 private:
  std::string bytes_;
};

// Text past the block that a drop hands over.
constexpr char kBeyond[] = "beyond the block";

// A movable block of memory that fills its pages to the last byte, followed by a page of the
// caller's holding kBeyond: whatever looks for a NUL past the block reads that. A block this
// large gets pages of its own; a first one tells how far they reach past it. Block null when
// the heap does not place it so.
struct TEdgeBlock {
  HGLOBAL Block = nullptr;
  size_t Size = 0;
  void* Beyond = nullptr;  // VirtualFree it when done
};

TEdgeBlock BlockBeforeAPageOfOurs() {
  constexpr size_t kLarge = size_t{1} << 20;
  auto pagesEnd = [](const void* p) {
    MEMORY_BASIC_INFORMATION mbi{};
    if (!VirtualQuery(p, &mbi, sizeof mbi)) return static_cast<char*>(nullptr);
    return static_cast<char*>(mbi.BaseAddress) + mbi.RegionSize;
  };
  HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, kLarge);
  if (!probe) return {};
  const char* p = static_cast<const char*>(GlobalLock(probe));
  const size_t slack = p ? static_cast<size_t>(pagesEnd(p) - (p + kLarge)) : 0;
  GlobalUnlock(probe);
  GlobalFree(probe);
  TEdgeBlock e;
  e.Size = kLarge + slack;
  e.Block = GlobalAlloc(GMEM_MOVEABLE, e.Size);
  if (!e.Block) return {};
  p = static_cast<const char*>(GlobalLock(e.Block));
  char* end = p ? pagesEnd(p) : nullptr;
  if (end == p + e.Size && GlobalSize(e.Block) == e.Size)
    e.Beyond = VirtualAlloc(end, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  GlobalUnlock(e.Block);
  if (e.Beyond != end) {
    if (e.Beyond) VirtualFree(e.Beyond, 0, MEM_RELEASE);
    GlobalFree(e.Block);
    return {};
  }
  std::memcpy(e.Beyond, kBeyond, sizeof kBeyond);
  return e;
}

// Text with no NUL filling such a block.
class TEdgeTextObject final : public TDataObject {
 public:
  TEdgeTextObject() { formats_.Add(TFormatEtcList::Global(CF_TEXT)); }
  ~TEdgeTextObject() override {
    for (void* page : pages_) VirtualFree(page, 0, MEM_RELEASE);
  }
  // The text of the last block rendered; empty when none could be placed.
  const std::string& Text() const { return text_; }

 protected:
  HRESULT RenderData(const FORMATETC&, STGMEDIUM& medium, bool allocate) override {
    if (!allocate) return E_NOTIMPL;
    const TEdgeBlock e = BlockBeforeAPageOfOurs();
    if (!e.Block) return STG_E_MEDIUMFULL;
    pages_.push_back(e.Beyond);
    text_.clear();
    for (size_t line = 0; text_.size() < e.Size; ++line)
      text_ += "line " + std::to_string(line) + " 表ｶ\r\n";
    text_.resize(e.Size);
    std::memcpy(GlobalLock(e.Block), text_.data(), e.Size);
    GlobalUnlock(e.Block);
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = e.Block;
    medium.pUnkForRelease = nullptr;
    return S_OK;
  }

 private:
  std::string text_;
  std::vector<void*> pages_;
};

// Only Unicode text, which the editor does not take.
class TUnicodeOnlyObject final : public TDataObject {
 public:
  TUnicodeOnlyObject() { formats_.Add(TFormatEtcList::Global(CF_UNICODETEXT)); }

 protected:
  HRESULT RenderData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
};

// A data object whose rendering fails with an exception.
class TThrowingObject final : public TDataObject {
 public:
  TThrowingObject() { formats_.Add(TFormatEtcList::Global(CF_TEXT)); }

 protected:
  HRESULT RenderData(const FORMATETC&, STGMEDIUM&, bool) override {
    throw std::runtime_error("render failed");
  }
};

// ---- the COM objects as OLE calls them ----

TEST(OleObjects, TheTextObjectRendersGlobalMemoryOnly) {
  TComPtr<TTextDataObject> data = MakeCom<TTextDataObject>("表ab");
  FORMATETC f = TFormatEtcList::Global(CF_TEXT);
  EXPECT_EQ(data->QueryGetData(&f), S_OK);
  // Asked for several medium kinds at once: one in common is enough, and the medium comes back
  // as global memory only, with nothing to release it but the receiver.
  f.tymed = TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_FILE;
  EXPECT_EQ(data->QueryGetData(&f), S_OK);
  STGMEDIUM m{};
  ASSERT_EQ(data->GetData(&f, &m), S_OK);
  EXPECT_EQ(m.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_EQ(m.pUnkForRelease, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(m.hGlobal))), "表ab");
  GlobalUnlock(m.hGlobal);
  ReleaseStgMedium(&m);
  EXPECT_EQ(data->GetDataHere(&f, &m), E_NOTIMPL);
  struct Refused {
    CLIPFORMAT format;
    DWORD aspect, tymed;
  } refused[] = {{CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL},
                 {CF_TEXT, DVASPECT_ICON, TYMED_HGLOBAL},
                 {CF_TEXT, DVASPECT_CONTENT, TYMED_ISTREAM}};
  for (const Refused& r : refused) {
    FORMATETC g = TFormatEtcList::Global(r.format);
    g.dwAspect = r.aspect;
    g.tymed = r.tymed;
    EXPECT_EQ(data->QueryGetData(&g), DV_E_FORMATETC);
    EXPECT_EQ(data->GetData(&g, &m), DV_E_FORMATETC);
  }
  EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
  FORMATETC canonical{};
  EXPECT_EQ(data->GetCanonicalFormatEtc(&f, &canonical), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(canonical.ptd, nullptr);
  EXPECT_EQ(data->SetData(&f, &m, FALSE), E_NOTIMPL);
  DWORD connection = 0;
  EXPECT_EQ(data->DAdvise(&f, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
  IEnumSTATDATA* advises = reinterpret_cast<IEnumSTATDATA*>(1);
  EXPECT_EQ(data->EnumDAdvise(&advises), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(advises, nullptr);
  IEnumFORMATETC* e = nullptr;
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &e), E_NOTIMPL);
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &e), S_OK);
  FORMATETC got{};
  EXPECT_EQ(e->Next(1, &got, nullptr), S_OK);
  EXPECT_EQ(got.cfFormat, CF_TEXT);
  EXPECT_EQ(e->Next(1, &got, nullptr), S_FALSE);
  e->Release();
}

TEST(OleObjects, TheFormatEnumerator) {
  TFormatEtcList list;
  for (CLIPFORMAT c : {CF_HDROP, CF_TEXT, CF_UNICODETEXT}) list.Add(TFormatEtcList::Global(c));
  TComPtr<TEnumFormatEtc> e = MakeCom<TEnumFormatEtc>(list);
  FORMATETC out[4]{};
  // No count pointer: one format may be asked for, more may not.
  EXPECT_EQ(e->Next(2, out, nullptr), E_INVALIDARG);
  EXPECT_EQ(e->Next(1, out, nullptr), S_OK);
  EXPECT_EQ(out[0].cfFormat, CF_HDROP);
  ULONG fetched = 9;
  EXPECT_EQ(e->Next(4, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(out[1].cfFormat, CF_UNICODETEXT);
  EXPECT_EQ(e->Next(1, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(2), S_OK);
  IEnumFORMATETC* clone = nullptr;
  ASSERT_EQ(e->Clone(&clone), S_OK);
  EXPECT_EQ(clone->Next(1, out, nullptr), S_OK);
  EXPECT_EQ(out[0].cfFormat, CF_UNICODETEXT);
  clone->Release();
  EXPECT_EQ(e->Skip(5), S_FALSE);
  EXPECT_EQ(e->Next(1, out, &fetched), S_FALSE);
  EXPECT_EQ(e->Next(1, nullptr, &fetched), E_INVALIDARG);
}

TEST(OleObjects, TheDropSourceGoesOnWhileTheLeftButtonIsHeld) {
  TComPtr<TDropSource> s = MakeCom<TDropSource>();
  struct Case {
    BOOL escape;
    DWORD keys;
    HRESULT answer;
  } cases[] = {{FALSE, MK_LBUTTON, S_OK},
               {FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
               {FALSE, 0, DRAGDROP_S_DROP},
               {FALSE, MK_CONTROL, DRAGDROP_S_DROP},
               {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
               {FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL}};
  for (const Case& c : cases) EXPECT_EQ(s->QueryContinueDrag(c.escape, c.keys), c.answer);
  EXPECT_EQ(s->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// Records what the target hands on (with the effects the source allows), answering the one
// it prefers when allowed.
struct RecordingEvents final : IDropTargetEvents {
  DWORD prefer = DROPEFFECT_MOVE;
  std::vector<std::string> calls;
  bool fail = false;
  DWORD Note(const char* what, TDropKind kind, DWORD allowed) {
    if (fail) throw std::runtime_error("handler failed");
    calls.push_back(std::string(what) + (kind == TDropKind::Files ? " files " : " text ") +
                    std::to_string(allowed));
    return allowed & prefer;
  }
  DWORD DropEnter(TDropKind k, IDataObject*, DWORD, POINTL, DWORD allowed) override {
    return Note("enter", k, allowed);
  }
  DWORD DropOver(TDropKind k, IDataObject*, DWORD, POINTL, DWORD allowed) override {
    return Note("over", k, allowed);
  }
  void DropLeave() override { calls.push_back("leave"); }
  DWORD DropData(TDropKind k, IDataObject*, DWORD, POINTL, DWORD allowed) override {
    return Note("drop", k, allowed);
  }
};

TEST(OleObjects, TheDropTargetTakesFilesBeforeTextAndAnswersWhatItsEventsDecide) {
  TComPtr<TDropTarget> target = MakeCom<TDropTarget>();
  RecordingEvents events;
  target->SetEvents(&events);
  TComPtr<TFilesObject> both = MakeCom<TFilesObject>(std::vector<std::wstring>{L"C:\\a.txt"}, "t");
  DWORD effect = DROPEFFECT_COPY;
  ASSERT_EQ(target->DragEnter(both.Get(), MK_LBUTTON, {0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  ASSERT_EQ(target->DragOver(MK_LBUTTON, {0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  ASSERT_EQ(target->Drop(both.Get(), 0, {0, 0}, &effect), S_OK);
  EXPECT_EQ(events.calls,
            (std::vector<std::string>{"enter files 1", "over files 3", "drop files 2"}));
  // Nothing it takes: no effect, no calls, no drop.
  events.calls.clear();
  TComPtr<TUnicodeOnlyObject> unicode = MakeCom<TUnicodeOnlyObject>();
  effect = DROPEFFECT_COPY;
  target->DragEnter(unicode.Get(), MK_LBUTTON, {0, 0}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  target->DragOver(MK_LBUTTON, {0, 0}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  target->Drop(unicode.Get(), 0, {0, 0}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  target->DragLeave();
  EXPECT_TRUE(events.calls.empty());
  // A drag of text that leaves.
  TComPtr<TTextDataObject> text = MakeCom<TTextDataObject>("x");
  effect = DROPEFFECT_COPY;
  target->DragEnter(text.Get(), MK_LBUTTON, {0, 0}, &effect);
  target->DragLeave();
  EXPECT_EQ(events.calls, (std::vector<std::string>{"enter text 1", "leave"}));
  EXPECT_EQ(target->DragEnter(text.Get(), 0, {0, 0}, nullptr), E_INVALIDARG);
}

TEST(OleObjects, AFailureInsideAnyMethodIsReportedAndAnsweredUnexpected) {
  testsupport::ExceptionLog log;
  TComPtr<TThrowingObject> data = MakeCom<TThrowingObject>();
  FORMATETC f = TFormatEtcList::Global(CF_TEXT);
  STGMEDIUM m{};
  EXPECT_EQ(data->GetData(&f, &m), E_UNEXPECTED);
  EXPECT_EQ(log.Messages().size(), 1u);
  TComPtr<TDropTarget> target = MakeCom<TDropTarget>();
  RecordingEvents events;
  events.fail = true;
  target->SetEvents(&events);
  TComPtr<TTextDataObject> text = MakeCom<TTextDataObject>("x");
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragEnter(text.Get(), MK_LBUTTON, {0, 0}, &effect), E_UNEXPECTED);
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragOver(MK_LBUTTON, {0, 0}, &effect), E_UNEXPECTED);
  EXPECT_EQ(target->Drop(text.Get(), 0, {0, 0}, &effect), E_UNEXPECTED);
  EXPECT_EQ(log.Messages().size(), 4u);
}

// ---- real drags ----

struct OleForm : EditorForm<TOleddEditor> {
  OleForm() : EditorForm<TOleddEditor>(400, 120) {}
  POINT Screen(int row, int col) { return ToScreen(Ed(), CellCentre(row, col)); }
  POINT Outside() { return ToScreen(form.Handle(), {3, 3}); }
};

TEST(OleDrag, TextFromAnotherProgramGoesInWhereItIsDropped) {
  OleForm f;
  f.SetText("abcdef\r\nghijkl");
  EXPECT_EQ(FindWindowExW(f.form.Handle(), nullptr, L"TOleddEditor", nullptr), f.Ed());
  TComPtr<TTextDataObject> data = MakeCom<TTextDataObject>("表ｶ");
  DWORD effect =
      DragIn(data.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, f.Outside(), {f.Screen(1, 2)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(f.Text(), "abcdef\r\ngh表ｶijkl");
  EXPECT_EQ(GetFocus(), f.Ed());
  // A source that allows only moving gets a move, one that allows neither gets nothing.
  effect = DragIn(data.Get(), DROPEFFECT_MOVE, f.Outside(), {f.Screen(0, 1)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  EXPECT_EQ(f.Text(), "a表ｶbcdef\r\ngh表ｶijkl");
  effect = DragIn(data.Get(), DROPEFFECT_LINK, f.Outside(), {f.Screen(0, 1)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(f.Text(), "a表ｶbcdef\r\ngh表ｶijkl");
  // Text in a block without a terminating NUL: exactly the block goes in.
  TComPtr<TRawTextObject> raw = MakeCom<TRawTextObject>("XYZ");
  DragIn(raw.Get(), DROPEFFECT_COPY, f.Outside(), {f.Screen(0, 0)});
  EXPECT_EQ(f.Text(), "XYZa表ｶbcdef\r\ngh表ｶijkl");
  // Nor past a block whose pages end with it, where other memory follows.
  TComPtr<TEdgeTextObject> edge = MakeCom<TEdgeTextObject>();
  f.SetText("");
  DragIn(edge.Get(), DROPEFFECT_COPY, f.Outside(), {f.Screen(0, 0)});
  ASSERT_FALSE(edge->Text().empty()) << "no block was placed before a page of the test's";
  const std::string dropped = f.Text();
  EXPECT_EQ(dropped.size(), edge->Text().size());
  EXPECT_TRUE(dropped == edge->Text()) << dropped.substr(dropped.size() - 40);
  f.SetText("XYZa表ｶbcdef\r\ngh表ｶijkl");
  // A read-only editor takes none.
  SendMessageW(f.Ed(), EM_SETREADONLY, TRUE, 0);
  effect = DragIn(data.Get(), DROPEFFECT_COPY, f.Outside(), {f.Screen(0, 0)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(f.Text(), "XYZa表ｶbcdef\r\ngh表ｶijkl");
}

TEST(OleDrag, FilesAreHandedOnWithTheDropPointInClientCoordinates) {
  OleForm f;
  f.SetText("abc\r\ndef");
  std::vector<std::string> files;
  TPoint at{-1, -1};
  f.editor.OnDropFiles = [&](TOleddEditor&, HDROP drop, DWORD, TPoint point) {
    files = DropFilesToStrings(drop);
    at = point;
  };
  // Files and text together count as files.
  TComPtr<TFilesObject> data =
      MakeCom<TFilesObject>(std::vector<std::wstring>{L"C:\\メモ\\a.txt", L"C:\\b.png"}, "text");
  const DWORD effect =
      DragIn(data.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, f.Outside(), {f.Screen(1, 1)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));  // never "move" for files
  EXPECT_EQ(files, (std::vector<std::string>{"C:\\メモ\\a.txt", "C:\\b.png"}));
  EXPECT_NEAR(at.X, f.CellCentre(1, 1).x, 2);
  EXPECT_NEAR(at.Y, f.CellCentre(1, 1).y, 2);
  EXPECT_EQ(f.Text(), "abc\r\ndef");
  // A source that only lets its files go (a move would delete them) drops nothing here.
  files.clear();
  EXPECT_EQ(DragIn(data.Get(), DROPEFFECT_MOVE, f.Outside(), {f.Screen(1, 1)}),
            static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(f.Text(), "abc\r\ndef");
}

TEST(OleDrag, ADragThatLeavesPutsTheCaretAndTheFocusBack) {
  OleForm f;
  f.SetText("abcdef\r\nghijkl");
  auto other = std::make_unique<qx::editor::TEditor>();
  other->SetBounds(10, 140, 100, 40);
  other->Create(f.form);
  other->SetFocus();
  Pump();
  SendMessageW(f.Ed(), EM_SETSEL, 3, 3);
  TComPtr<TTextDataObject> data = MakeCom<TTextDataObject>("x");
  DragIn(data.Get(), DROPEFFECT_COPY, f.Outside(), {f.Screen(1, 4), f.Outside()});
  EXPECT_EQ(f.Text(), "abcdef\r\nghijkl");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 3));
  EXPECT_EQ(GetFocus(), other->Handle());
}

TEST(OleDrag, TheSelectionDragsWithinTheEditorAndOutToAnother) {
  OleForm f;
  HWND ed = f.Ed();
  f.Model().Caret().SelDragMode = TDragMode::dmManual;
  f.SetText("abcdefgh\r\nijkl");
  // Moved without Ctrl, copied with it.
  SendMessageW(ed, EM_SETSEL, 1, 3);
  DragOut(f.Screen(0, 1), {f.Screen(1, 2)});
  EXPECT_EQ(f.Text(), "adefgh\r\nijbckl");
  EXPECT_FALSE(f.editor.OwnDragActive());
  SendMessageW(ed, EM_SETSEL, 0, 2);
  DragOut(f.Screen(0, 0), {f.Screen(0, 4)}, true);
  EXPECT_EQ(f.Text(), "adefadgh\r\nijbckl");
  // Onto its own selection: only the highlight goes.
  SendMessageW(ed, EM_SETSEL, 2, 5);
  DragOut(f.Screen(0, 3), {f.Screen(0, 4)});
  EXPECT_EQ(f.Text(), "adefadgh\r\nijbckl");
  EXPECT_FALSE(f.Model().Selected());

  // Out to another editor: the text goes in there and stays here, the caret back where the
  // press found it.
  auto second = std::make_unique<TOleddEditor>();
  second->SetBounds(10, 140, 300, 40);
  second->Create(f.form);
  SetText(second->Handle(), "12345");
  SendMessageW(ed, EM_SETSEL, 8, 8);
  SendMessageW(ed, EM_SETSEL, 0, 3);
  POINT target =
      ToScreen(second->Handle(), {second->Model().LeftMargin() + 2 * second->Model().ColWidth() + 1,
                                  second->Model().TopMargin() + 3});
  DragOut(f.Screen(0, 1), {target});
  EXPECT_EQ(Text(second->Handle()), "12ade345");
  EXPECT_EQ(f.Text(), "adefadgh\r\nijbckl");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 3));
  // Released nowhere: nothing happens to the text and the caret goes back.
  SendMessageW(ed, EM_SETSEL, 4, 6);
  DragOut(f.Screen(0, 4), {f.Outside()});
  EXPECT_EQ(f.Text(), "adefadgh\r\nijbckl");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 6));
}

}  // namespace
