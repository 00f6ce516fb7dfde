/*
 * Maps each editing command id to a function that runs it on the edit window, some on the form
 * itself and some on its editor model. The table is a compile-time array of captureless lambdas,
 * which convert to the plain function pointers the handler struct holds. EditorCommandHandlers
 * hands out the whole table, and FindEditorCommandHandler looks up one id by scanning it.
 */
#include "app/edit/EditorCommandHandlers.h"

#include "app/core/ProgramIds.h"
#include "app/edit/EditFrm.h"

namespace app {

namespace {

using namespace qx::ids;

// The order of entries does not matter to the lookup. If an id appeared twice, the later entry
// would never be found, because the scan stops at the first match.
constexpr TEditorCommandHandler kHandlers[] = {
    {cmdEdInsertDate, [](TEditForm& f) { f.InsertDate(false); }},
    {cmdEdInsertDateTime, [](TEditForm& f) { f.InsertDate(true); }},
    {cmdEdFind, [](TEditForm& f) { f.ShowFind(); }},
    {cmdEdFindNext, [](TEditForm& f) { f.FindNext(); }},
    {cmdEdFindPrev, [](TEditForm& f) { f.FindPrev(); }},
    {cmdEdCancelFindMark, [](TEditForm& f) { f.CancelFindMark(); }},
    {cmdEdNextCtrl, [](TEditForm& f) { f.FocusNextControl(); }},
    {cmdEdPrevCtrl, [](TEditForm& f) { f.FocusPrevControl(); }},
    {cmdEdDoubleLine, [](TEditForm& f) { f.EditorModel().DoubleLine(); }},
    {cmdEdDeleteLine, [](TEditForm& f) { f.EditorModel().DeleteLine(); }},
    {cmdEdDeleteToStartOfLine, [](TEditForm& f) { f.EditorModel().DeleteToStartOfLine(); }},
    {cmdEdDeleteToEndOfLine, [](TEditForm& f) { f.EditorModel().DeleteToEndOfLine(); }},
    {cmdEdOpenLinkAtCaret, [](TEditForm& f) { f.OpenLinkAtCaret(); }},
    {cmdEdInsertLinkTo, [](TEditForm& f) { f.InsertLinkTo(); }},
    {cmdEdUndo, [](TEditForm& f) { f.EditorModel().Undo(); }},
    {cmdEdRedo, [](TEditForm& f) { f.EditorModel().Redo(); }},
    {cmdEdSelectAll, [](TEditForm& f) { f.EditorModel().SelectAll(); }},
    {cmdEdCopy, [](TEditForm& f) { f.EditorModel().CopyToClipboard(); }},
    {cmdEdCut, [](TEditForm& f) { f.EditorModel().CutToClipboard(); }},
    {cmdEdCopyQuoted, [](TEditForm& f) { f.CopyQuoted(); }},
    {cmdEdPaste, [](TEditForm& f) { f.EditorModel().PasteFromClipboard(); }},
    {cmdEdPasteQuoted, [](TEditForm& f) { f.PasteQuoted(); }},
    {cmdEdCopyUrl, [](TEditForm& f) { f.CopyUrl(); }},
};

}  // namespace

std::span<const TEditorCommandHandler> EditorCommandHandlers() {
  return kHandlers;
}

// Scans linearly over the table's entries. It returns a pointer into the static array, which stays
// valid for the whole run, or nullptr when no entry has the id.
const TEditorCommandHandler* FindEditorCommandHandler(uint16_t command) {
  for (const TEditorCommandHandler& handler : kHandlers)
    if (handler.Command == command) return &handler;
  return nullptr;
}

}  // namespace app
