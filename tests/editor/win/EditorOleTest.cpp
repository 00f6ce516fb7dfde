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

// Records what the target hands on, answering a fixed effect.
struct RecordingEvents final : IDropTargetEvents {
  DWORD answer = DROPEFFECT_MOVE;
  std::vector<std::string> calls;
  bool fail = false;
  DWORD Note(const char* what, TDropKind kind) {
    if (fail) throw std::runtime_error("handler failed");
    calls.push_back(std::string(what) + (kind == TDropKind::Files ? " files" : " text"));
    return answer;
  }
  DWORD DropEnter(TDropKind k, IDataObject*, DWORD, POINTL, DWORD) override {
    return Note("enter", k);
  }
  DWORD DropOver(TDropKind k, IDataObject*, DWORD, POINTL, DWORD) override {
    return Note("over", k);
  }
  void DropLeave() override { calls.push_back("leave"); }
  DWORD DropData(TDropKind k, IDataObject*, DWORD, POINTL, DWORD) override {
    return Note("drop", k);
  }
};

TEST(OleObjects, TheDropTargetTakesFilesBeforeTextAndOnlyEffectsTheSourceAllows) {
  TComPtr<TDropTarget> target = MakeCom<TDropTarget>();
  RecordingEvents events;
  target->SetEvents(&events);
  TComPtr<TFilesObject> both = MakeCom<TFilesObject>(std::vector<std::wstring>{L"C:\\a.txt"}, "t");
  DWORD effect = DROPEFFECT_COPY;  // the handler answers MOVE, which the source does not allow
  ASSERT_EQ(target->DragEnter(both.Get(), MK_LBUTTON, {0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  ASSERT_EQ(target->DragOver(MK_LBUTTON, {0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  ASSERT_EQ(target->Drop(both.Get(), 0, {0, 0}, &effect), S_OK);
  EXPECT_EQ(events.calls, (std::vector<std::string>{"enter files", "over files", "drop files"}));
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
  EXPECT_EQ(events.calls, (std::vector<std::string>{"enter text", "leave"}));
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
