/*
 * Extends the switched colouring scheme with file links. The colour set gains a LocalFile colour,
 * the parser's table sends file-link and web-address tokens to this parser's scanners, and bracket
 * tokens take the comment colour. ExtraTokenProc tries a file link only while the fountain's
 * LocalFile switch is on; IsLocalFile moves p_ past the prefix before LocalFileProc scans the
 * rest.
 */
#include "editor/ZvFountain.h"

#include <cstring>

namespace qx::editor {

void TZvColors::EnumColors(const ColorVisitor& visit) {
  TSchemeColors::EnumColors(visit);
  // LocalFile is visited after every base colour.
  visit("LocalFile", localFile_);
}

void TZvFountain::Init() {
  TSwitchedFountain::Init();
  RequireParts<TZvColors, TZvBracketCollection>("TZvFountain");
}

std::unique_ptr<TFountainParser> TZvFountain::NewParser() {
  return TFountainParser::Create<TZvParser>(this);
}

void TZvParser::InitMethodTable() {
  TSwitchedParser::InitMethodTable();
  kindTable_[toLocalFile] = static_cast<Handler>(&TZvParser::LocalFileProc);
  kindTable_[toUrl] = static_cast<Handler>(&TZvParser::UrlProc);
}

void TZvParser::UrlProc() {
  kind_ = toUrl;
  // Memo text often lists addresses with commas and semicolons in their queries.
  ScanWhile([](uint8_t b) {
    // The zero check is needed since strchr also matches the string's terminator.
    return IsAlnum(b) || (b != 0 && std::strchr("#%&+,-./:;=?_~", b) != nullptr);
  });
}

bool TZvParser::IsLocalFile() {
  // The first byte is tested before the full prefix; with no match p_ is left where it was.
  if (Byte(p_) != 'f' || !StartsWith(p_, "file://")) return false;
  p_ += 7;
  return true;
}

void TZvParser::LocalFileProc() {
  kind_ = toLocalFile;
  while (true) {
    const uint8_t b = Byte(p_);
    // A file link ends at a line end, a TAB, a space or an angle bracket; everything else,
    // multi-byte characters stepped whole by CharLen, belongs to it.
    if (IsLineEnd(b) || b == 9 || b == ' ' || b == '<' || b == '>') return;
    p_ += CharLen(p_);
  }
}

bool TZvParser::ExtraTokenProc() {
  if (!zv_->LocalFile() || !IsLocalFile()) return false;
  LocalFileProc();
  return true;
}

TFountainColor* TZvParser::KindColor(uint8_t kind) {
  switch (kind) {
    case toBracket:
      // Bracket spans are drawn in the comment colour.
      return &zv_->Colors().Comment();
    case toLocalFile:
      return &zv_->Colors().LocalFile();
    default:
      return TSwitchedParser::KindColor(kind);
  }
}

}  // namespace qx::editor
