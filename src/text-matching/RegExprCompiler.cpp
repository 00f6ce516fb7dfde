#include "text-matching/RegExprCompiler.h"

#include <algorithm>
#include <string_view>

namespace qx {

namespace regexpr_internal {

namespace {

constexpr uint32_t kModI = 1, kModR = 2, kModS = 4, kModG = 8, kModM = 16, kModX = 32;
constexpr int32_t kBraceInfinite = 2147483646;
constexpr int32_t kStarInfinite = 2147483647;
// A pattern needing more nodes than this is refused rather than risking exhausted memory.
constexpr size_t kMaxNodes = size_t(1) << 22;

bool IsQuantifier(char16_t c) {
  return c == u'*' || c == u'+' || c == u'?' || c == u'{';
}
bool IsMeta(char16_t c) {
  return std::u16string_view(u"^$.[()|?+*\\{").find(c) != std::u16string_view::npos;
}
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
bool IsSingleRepeat(uint8_t op) {
  return op == opStar || op == opPlus || op == opBrace || op == opStarNG || op == opPlusNG ||
         op == opBraceNG;
}

bool IsSetEscape(char16_t c) {
  return c == u'd' || c == u'D' || c == u's' || c == u'S' || c == u'w' || c == u'W';
}

}  // namespace

void CharSet::AddRange(char16_t from, char16_t to) {
  uint32_t c = from;
  for (; c <= to && c < 256; ++c) low[c >> 6] |= uint64_t(1) << (c & 63);
  if (c <= to) high.emplace_back(static_cast<char16_t>(c), to);
}

void CharSet::Normalize() {
  if (high.size() >= 2) {
    std::sort(high.begin(), high.end());
    size_t out = 0;
    for (size_t i = 1; i < high.size(); ++i) {
      if (uint32_t(high[i].first) <= uint32_t(high[out].second) + 1)
        high[out].second = std::max(high[out].second, high[i].second);
      else
        high[++out] = high[i];
    }
    high.resize(out + 1);
  }
  // One run of codes below 256, or one range above: a compare tests it.
  isRun = false;
  const bool anyLow = (low[0] | low[1] | low[2] | low[3]) != 0;
  if (anyLow && high.empty()) {
    int first = -1, last = -1;
    for (int c = 0; c < 256; ++c)
      if ((low[c >> 6] >> (c & 63)) & 1) {
        if (first < 0) first = c;
        if (last >= 0 && last != c - 1) return;
        last = c;
      }
    isRun = true;
    runStart = static_cast<char16_t>(first);
    runSpan = static_cast<uint16_t>(last - first);
  } else if (!anyLow && high.size() == 1) {
    isRun = true;
    runStart = high[0].first;
    runSpan = static_cast<uint16_t>(high[0].second - high[0].first);
  }
}

void CharSet::AddTo(std::vector<uint64_t>& bits, bool negated) const {
  std::vector<uint64_t> mine(1024, 0);
  for (int i = 0; i < 4; ++i) mine[i] = low[i];
  for (const auto& r : high)
    for (uint32_t c = r.first; c <= r.second; ++c) mine[c >> 6] |= uint64_t(1) << (c & 63);
  for (size_t i = 0; i < 1024; ++i) bits[i] |= negated ? ~mine[i] : mine[i];
}

void Compiler::Fail(int32_t code) {
  re_.compilePos_ = pos_;
  re_.Raise(code);
}

int32_t Compiler::Emit(uint8_t op) {
  if (p_.nodes.size() >= kMaxNodes) Fail(reeTooBig);
  Node n;
  n.op = op;
  p_.nodes.push_back(n);
  return static_cast<int32_t>(p_.nodes.size() - 1);
}

// Every link is relative, and nothing outside the operand points into it yet, so shifting the
// operand up by one node keeps the program consistent.
int32_t Compiler::Insert(uint8_t op, int32_t at) {
  if (p_.nodes.size() >= kMaxNodes) Fail(reeTooBig);
  Node n;
  n.op = op;
  p_.nodes.insert(p_.nodes.begin() + at, n);
  return at;
}

int32_t Compiler::Next(int32_t node) const {
  int32_t off = p_.nodes[node].next;
  return off == 0 ? -1 : node + off;
}

void Compiler::Tail(int32_t chain, int32_t target) {
  int32_t scan = chain;
  for (int32_t next; (next = Next(scan)) >= 0;) scan = next;
  p_.nodes[scan].next = target - scan;
}

void Compiler::OpTail(int32_t node, int32_t target) {
  if (p_.nodes[node].op == opBranch) Tail(node + 1, target);
}

int32_t Compiler::EmitLiteral(const char16_t* chars, int32_t count) {
  int32_t n = Emit((mods_ & kModI) ? opExactlyCI : opExactly);
  p_.nodes[n].a = static_cast<int32_t>(p_.pool.size());
  p_.nodes[n].b = count;
  p_.pool.append(chars, count);
  return n;
}

void Compiler::Compile() {
  mods_ = re_.modifiers_;
  int flags = 0;
  ParseReg(false, flags);
  for (CharSet& s : p_.sets) s.Normalize();
  CheckLinks();
  DeriveHints(flags);
  ThreadLinks();
  FuseGroups();
  NoteLookaheads();
  Specialize();
  p_.groups = groupCount_ - 1;
}

// Every node the matcher walks must lead somewhere, so that it need not check at each node; the
// operand of a single-character repeat is never walked. A repeat followed by a literal keeps that
// literal's first character (plus one), so that it tries only counts where the literal can start.
// Nodes that do nothing (a branch of one alternative, nothing, comments, the back node of a loop)
// are led past: a link to one goes to where it leads. The alternatives' own links stay, as the
// matcher tells alternatives apart by them.
int32_t Compiler::PastIdle(int32_t target) const {
  for (int hops = 0; hops < 64; ++hops) {  // a cycle of idle nodes cannot arise; the bound is cheap
    const Node& t = p_.nodes[static_cast<size_t>(target)];
    if (t.op == opNothing || t.op == opComment || t.op == opBack) {
      target += t.next;
    } else if (t.op == opBranch &&
               (t.next == 0 || p_.nodes[static_cast<size_t>(target + t.next)].op != opBranch)) {
      target += 1;
    } else {
      break;
    }
  }
  return target;
}

void Compiler::ThreadLinks() {
  std::vector<Node>& nodes = p_.nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    if (n.op == opBranch || n.next == 0) continue;
    const int32_t self = static_cast<int32_t>(i);
    n.next = PastIdle(self + n.next) - self;
  }
  p_.start = PastIdle(0);
}

// Every node the matcher walks must lead somewhere, so that it need not check at each node; the
// operand of a single-character repeat is never walked.
void Compiler::CheckLinks() {
  const std::vector<Node>& nodes = p_.nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].op != opEnd && nodes[i].next == 0) re_.Raise(1002);
    if (IsSingleRepeat(nodes[i].op)) ++i;  // the operand
  }
}

// A repeat followed by a literal keeps that literal's first character (plus one), so that it
// tries only counts where the literal can start; one followed by nothing that can fail is marked
// last.
void Compiler::NoteLookaheads() {
  std::vector<Node>& nodes = p_.nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    if (!IsSingleRepeat(n.op)) continue;
    size_t after = i + static_cast<size_t>(n.next);
    while (IsClose(nodes[after].op) && nodes[after].next != 0)
      after += static_cast<size_t>(nodes[after].next);
    n.last = nodes[after].op == opEnd;
    const Node& next = nodes[i + static_cast<size_t>(n.next)];
    n.c =
        next.op == opExactly && next.b > 0 ? int32_t(p_.pool[static_cast<size_t>(next.a)]) + 1 : 0;
    ++i;  // the operand
  }
}

// The nodes the matcher walks most take shorter forms: a literal of one character, a class of
// one run of codes, and a fixed count of either. Operands keep their forms, as the repeat code
// reads them.
void Compiler::Specialize() {
  std::vector<Node>& nodes = p_.nodes;
  // The run a single-character node stands for, if any.
  auto run = [&](const Node& o, int32_t& first, int32_t& span) {
    switch (o.op) {
      case opExactly:
        if (o.b != 1) return false;
        first = p_.pool[static_cast<size_t>(o.a)];
        span = 0;
        return true;
      case opDigit:
        first = u'0';
        span = 9;
        return true;
      case opAnyOf:
      case opAnyOfCI: {
        const CharSet& set = p_.sets[static_cast<size_t>(o.a)];
        if (!set.isRun) return false;
        first = set.runStart;
        span = set.runSpan;
        return true;
      }
      default:
        return false;
    }
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    int32_t first = 0, span = 0;
    if (IsSingleRepeat(n.op)) {
      if ((n.op == opBrace || n.op == opBraceNG) && n.a == n.b && run(nodes[i + 1], first, span)) {
        n.op = opFixedRun;
        n.b = first;
        n.c = span;
      }
      ++i;  // the operand
      continue;
    }
    if (n.op == opExactly && n.b == 1) {
      n.op = opChar;
      n.a = p_.pool[static_cast<size_t>(n.a)];
    } else if ((n.op == opAnyOf || n.op == opAnyOfCI) && run(n, first, span)) {
      n.op = opRun;
      n.b = first;
      n.c = span;
    }
  }
  // Dates and times are fixed counts of digits between single characters: each count takes the
  // character after it into its node. The character's node stays for whatever else leads to it.
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    if (n.op != opFixedRun) continue;
    const Node& after = nodes[i + static_cast<size_t>(n.next)];
    if (after.op != opChar || after.open != 0 || after.close != 0) continue;
    n.op = opFixedRunChar;
    n.c |= after.a << 16;
    n.next += after.next;
  }
}

// A group around one node that matches in one step ("([0-9]{4})", "(.*)") becomes that node with
// the group's start and end marked on it: the matcher then walks one node where it walked three.
// The group's own nodes stay in place, bypassed.
void Compiler::FuseGroups() {
  std::vector<Node>& nodes = p_.nodes;
  auto fusable = [](uint8_t op) {
    switch (op) {
      case opBranch:
      case opBack:
      case opNothing:
      case opComment:
      case opLoopEntry:
      case opLoop:
      case opLoopNG:
      case opEnd:
        return false;
      default:
        return !IsOpen(op) && !IsClose(op);
    }
  };
  // The first node of an alternative that is tried as a choice is found by its place, not by
  // a link: such a group stays as it is.
  std::vector<bool> alternative(nodes.size() + 1, false);
  for (size_t b = 0; b < nodes.size(); ++b) {
    if (nodes[b].op != opBranch || nodes[b].next == 0) continue;
    const size_t next = b + static_cast<size_t>(nodes[b].next);
    if (nodes[next].op == opBranch) alternative[b + 1] = alternative[next + 1] = true;
  }
  for (size_t i = 1; i < nodes.size(); ++i) {
    const Node& open = nodes[i];
    if (!IsOpen(open.op) || alternative[i]) continue;
    const int32_t self = static_cast<int32_t>(i);
    const int32_t body = self + open.next;
    Node& x = nodes[static_cast<size_t>(body)];
    if (!fusable(x.op) || x.open != 0 || x.close != 0) continue;
    const int32_t close = body + x.next;
    const uint8_t group = static_cast<uint8_t>(open.op - opOpen);
    if (nodes[static_cast<size_t>(close)].op != opClose + group) continue;
    x.open = group;
    x.close = group;
    x.next = close + nodes[static_cast<size_t>(close)].next - body;
    // Whatever led to the group's start now leads to its body.
    for (size_t j = 0; j < nodes.size(); ++j) {
      Node& from = nodes[j];
      const int32_t at = static_cast<int32_t>(j);
      if (from.op != opBranch && from.next != 0 && at + from.next == self) from.next = body - at;
      if ((from.op == opLoop || from.op == opLoopNG) && at + from.c == self) from.c = body - at;
      if (IsSingleRepeat(from.op)) ++j;
    }
    if (p_.start == self) p_.start = body;
  }
}
int32_t Compiler::ParseReg(bool paren, int& flags) {
  flags = kWidth;
  const uint32_t savedMods = mods_;
  int32_t ret = -1;
  int32_t group = 0;
  if (paren) {
    if (groupCount_ >= TRegExpr::NSUBEXP) Fail(102);
    group = groupCount_++;
    ret = Emit(static_cast<uint8_t>(opOpen + group));
  }
  // The chain's last node is kept, so that linking each alternative costs the same however
  // many came before it.
  int32_t last = ret;
  for (bool first = true;; first = false) {
    if (!first) ++pos_;  // the '|'
    int branchFlags = 0;
    int32_t br = ParseBranch(branchFlags);
    if (ret < 0)
      ret = br;
    else
      Tail(last, br);
    last = br;
    if (!(branchFlags & kWidth)) flags &= ~kWidth;
    flags |= branchFlags & (kStarStart | kConsumes);
    if (Cur() != u'|') break;
  }
  int32_t ender = Emit(paren ? static_cast<uint8_t>(opClose + group) : static_cast<uint8_t>(opEnd));
  Tail(last, ender);
  for (int32_t br = ret; br >= 0; br = Next(br)) OpTail(br, ender);
  if (paren) {
    if (Cur() != u')') Fail(103);
    ++pos_;
  } else if (pos_ < end_) {
    Fail(Cur() == u')' ? 104 : 105);
  }
  mods_ = savedMods;
  return ret;
}

int32_t Compiler::ParseBranch(int& flags) {
  flags = 0;
  int32_t ret = Emit(opBranch);
  int32_t chain = -1;
  while (pos_ < end_ && Cur() != u'|' && Cur() != u')') {
    int pieceFlags = 0;
    int32_t latest = ParsePiece(pieceFlags);
    flags |= pieceFlags & (kWidth | kConsumes);
    if (chain < 0)
      flags |= pieceFlags & kStarStart;
    else
      Tail(chain, latest);
    chain = latest;
  }
  if (chain < 0) Emit(opNothing);
  return ret;
}

void Compiler::Loop(int32_t atom, int32_t min, int32_t max, bool lazy) {
  Insert(opLoopEntry, atom);
  int32_t loop = Emit(lazy ? opLoopNG : opLoop);
  p_.nodes[loop].a = min;
  p_.nodes[loop].b = max;
  p_.nodes[loop].c = (atom + 1) - loop;
  Tail(atom, loop);
  Tail(atom + 1, loop);
}

int32_t Compiler::ParsePiece(int& flags) {
  int atomFlags = 0;
  int32_t ret = ParseAtom(atomFlags);
  const char16_t op = Cur();
  if (!IsQuantifier(op)) {
    flags = atomFlags;
    return ret;
  }
  // Only an atom that can never consume anything is refused: one that merely may match empty
  // (a{0,3}, a back reference) is driven by a loop that stops after an empty iteration.
  if (!(atomFlags & kConsumes) && op != u'?') Fail(106);
  const uint8_t atomOp = p_.nodes[ret].op;
  const bool single = (atomFlags & kSimple) || atomOp == opBackRef || atomOp == opBackRefCI;
  const bool width = atomFlags & kWidth;
  const int consumes = atomFlags & kConsumes;

  int32_t min = 0, max = 0;
  if (op == u'{') {
    const char16_t* brace = pos_;
    ++pos_;
    const char16_t* d1 = pos_;
    while (Cur() >= u'0' && Cur() <= u'9') ++pos_;
    const ptrdiff_t n1 = pos_ - d1;
    ptrdiff_t n2 = 0;
    const char16_t* d2 = nullptr;
    if (n1 == 0 || (Cur() != u'}' && Cur() != u',')) {
      pos_ = brace;
      flags = atomFlags;
      return ret;
    }
    if (Cur() == u',') {
      ++pos_;
      d2 = pos_;
      while (Cur() >= u'0' && Cur() <= u'9') ++pos_;
      n2 = pos_ - d2;
      if (Cur() != u'}') {
        pos_ = brace;
        flags = atomFlags;
        return ret;
      }
    }
    if (n1 > 8 || n2 > 8) Fail(122);
    auto value = [](const char16_t* d, ptrdiff_t n) {
      int32_t v = 0;
      for (ptrdiff_t i = 0; i < n; ++i) v = v * 10 + (d[i] - u'0');
      return v;
    };
    min = value(d1, n1);
    max = d2 == nullptr ? min : (n2 == 0 ? kBraceInfinite : value(d2, n2));
    if (min > max) Fail(124);
  }
  ++pos_;  // the operator, or the closing '}'
  bool lazy = !(mods_ & kModG);
  if (Cur() == u'?') {
    lazy = true;
    ++pos_;
  }

  auto simpleRepeat = [&](uint8_t opcode, int32_t lo, int32_t hi) {
    Insert(opcode, ret);
    p_.nodes[ret].a = lo;
    p_.nodes[ret].b = hi;
  };
  switch (op) {
    case u'*':
      flags = kStarStart | consumes;
      if (single) {
        simpleRepeat(lazy ? opStarNG : opStar, 0, kStarInfinite);
      } else if (lazy || !width) {
        Loop(ret, 0, kBraceInfinite, lazy);
      } else {
        Insert(opBranch, ret);
        OpTail(ret, Emit(opBack));
        OpTail(ret, ret);
        Tail(ret, Emit(opBranch));
        Tail(ret, Emit(opNothing));
      }
      break;
    case u'+':
      flags = kStarStart | consumes | (width ? kWidth : 0);
      if (single) {
        simpleRepeat(lazy ? opPlusNG : opPlus, 1, kStarInfinite);
      } else if (lazy || !width) {
        Loop(ret, 1, kBraceInfinite, lazy);
      } else {
        int32_t next = Emit(opBranch);
        Tail(ret, next);
        Tail(Emit(opBack), ret);
        Tail(next, Emit(opBranch));
        Tail(ret, Emit(opNothing));
      }
      break;
    case u'?':
      flags = consumes;
      if (single) {
        simpleRepeat(lazy ? opBraceNG : opBrace, 0, 1);
      } else if (lazy) {
        Loop(ret, 0, 1, true);
      } else {
        Insert(opBranch, ret);
        Tail(ret, Emit(opBranch));
        int32_t next = Emit(opNothing);
        Tail(ret, next);
        OpTail(ret, next);
      }
      break;
    default:  // braces
      flags = (min > 0 ? (atomFlags & kWidth) : 0) | (max > 0 ? (kStarStart | consumes) : 0);
      if (single)
        simpleRepeat(lazy ? opBraceNG : opBrace, min, max);
      else
        Loop(ret, min, max, lazy);
      break;
  }
  if (IsQuantifier(Cur())) Fail(107);
  return ret;
}

int32_t Compiler::ParseAtom(int& flags) {
  flags = 0;
  if (pos_ >= end_) Fail(114);
  const char16_t c = *pos_++;
  const bool multiLine = (mods_ & kModM) && (!re_.lineSeparators_.empty() || re_.pairedSet_);
  switch (c) {
    case u'^':
      return Emit(multiLine ? opBolML : opBol);
    case u'$':
      return Emit(multiLine ? opEolML : opEol);
    case u'.':
      if (mods_ & kModS) {
        flags = kWidth | kSimple | kConsumes;
        return Emit(opAny);
      }
      flags = kWidth | kConsumes;
      return Emit(opAnyML);
    case u'[':
      flags = kWidth | kSimple | kConsumes;
      return ParseClass();
    case u'(': {
      if (Cur() == u'?') {
        const bool comment = pos_ + 1 < end_ && pos_[1] == u'#';
        const char16_t* close = std::find(pos_, end_, u')');
        if (close == end_) Fail(comment ? 125 : 127);
        if (!comment) {
          uint32_t mods = mods_;
          if (!TRegExpr::ParseModifiers(std::u16string_view(pos_ + 1, close - pos_ - 1), mods))
            Fail(127);
          mods_ = mods;
        }
        pos_ = close + 1;
        return Emit(opComment);
      }
      int groupFlags = 0;
      int32_t ret = ParseReg(true, groupFlags);
      flags = groupFlags & (kWidth | kStarStart | kConsumes);
      return ret;
    }
    case u'|':
    case u')':
      --pos_;
      Fail(114);
    case u'?':
    case u'+':
    case u'*':
      Fail(115);
    case u'\\': {
      if (pos_ >= end_) Fail(116);
      const char16_t e = *pos_;
      uint8_t op = 0;
      switch (e) {
        case u'd':
          op = opDigit;
          break;
        case u'D':
          op = opNotDigit;
          break;
        case u'w':
          op = opWord;
          break;
        case u'W':
          op = opNotWord;
          break;
        case u's':
          op = opSpace;
          break;
        case u'S':
          op = opNotSpace;
          break;
        default:
          break;
      }
      if (op != 0) {
        ++pos_;
        flags = kWidth | kSimple | kConsumes;
        return Emit(op);
      }
      switch (e) {
        case u'b':
          ++pos_;
          return Emit(opBound);
        case u'B':
          ++pos_;
          return Emit(opNotBound);
        case u'A':
          ++pos_;
          return Emit(opBol);
        case u'Z':
          ++pos_;
          return Emit(opEol);
        default:
          break;
      }
      if (e >= u'1' && e <= u'9') {
        ++pos_;
        // A group's text may be empty or long: the reference is neither simple nor of width.
        flags = kConsumes;
        int32_t n = Emit((mods_ & kModI) ? opBackRefCI : opBackRef);
        p_.nodes[n].a = e - u'0';
        return n;
      }
      const char16_t ch = DecodeEscape();
      flags = kWidth | kSimple | kConsumes;
      return EmitLiteral(&ch, 1);
    }
    default:
      --pos_;
      return ParseLiteralRun(flags);
  }
}

char16_t Compiler::DecodeEscape() {
  const char16_t e = *pos_++;
  switch (e) {
    case u't':
      return u'\t';
    case u'n':
      return u'\n';
    case u'r':
      return u'\r';
    case u'f':
      return u'\f';
    case u'a':
      return 7;
    case u'e':
      return 27;
    case u'x':
      break;
    default:
      return e;
  }
  if (pos_ >= end_) Fail(111);
  uint32_t value = 0;
  if (*pos_ == u'{') {
    ++pos_;
    for (int digits = 0;; ++digits) {
      if (pos_ >= end_) Fail(111);
      if (*pos_ == u'}') break;
      int h = HexValue(*pos_);
      if (h < 0) Fail(108);
      if (digits == 4) Fail(112);
      value = value * 16 + h;
      ++pos_;
    }
    ++pos_;
    return static_cast<char16_t>(value);
  }
  for (int i = 0; i < 2; ++i) {
    if (pos_ >= end_) Fail(111);
    int h = HexValue(*pos_);
    if (h < 0) Fail(108);
    value = value * 16 + h;
    ++pos_;
  }
  return static_cast<char16_t>(value);
}

int32_t Compiler::ParseLiteralRun(int& flags) {
  const bool extended = mods_ & kModX;
  if (extended) {
    if (Cur() == u'#') {
      while (pos_ < end_ && *pos_ != u'\r' && *pos_ != u'\n') ++pos_;
      while (pos_ < end_ && (*pos_ == u'\r' || *pos_ == u'\n')) ++pos_;
      return Emit(opComment);
    }
    if (IsBlank(Cur())) {
      while (pos_ < end_ && IsBlank(*pos_)) ++pos_;
      return Emit(opComment);
    }
  }
  const char16_t* start = pos_;
  auto ordinary = [&](const char16_t* p) { return !IsMeta(*p) && !(extended && *p == u'#'); };
  const char16_t* p = start;
  if (*p == u'{') ++p;
  while (p < end_ && ordinary(p)) ++p;
  if (p == start) Fail(119);
  if (p - start > 1 && p < end_ && IsQuantifier(*p)) --p;
  pos_ = p;
  std::u16string text;
  for (const char16_t* q = start; q < p; ++q)
    if (!(extended && IsBlank(*q))) text.push_back(*q);
  flags = kWidth | kConsumes | (text.size() == 1 ? kSimple : 0);
  return EmitLiteral(text.data(), static_cast<int32_t>(text.size()));
}

int32_t Compiler::ParseClass() {
  bool negated = false;
  if (Cur() == u'^') {
    negated = true;
    ++pos_;
  }
  CharSet set;
  bool prevSingle = false;
  char16_t prev = 0;
  auto member = [&](char16_t ch) {
    set.Add(ch);
    prev = ch;
    prevSingle = true;
  };
  if (Cur() == u']') {
    member(u']');
    ++pos_;
  }
  const bool cyrillic = mods_ & kModR;
  while (pos_ < end_ && *pos_ != u']') {
    const char16_t c = *pos_;
    if (c == u'-' && prevSingle && pos_ + 1 < end_ && pos_[1] != u']' &&
        !(pos_[1] == u'\\' && pos_ + 2 < end_ && IsSetEscape(pos_[2]))) {
      ++pos_;
      char16_t hi;
      if (*pos_ == u'\\') {
        ++pos_;
        if (pos_ >= end_) Fail(110);
        hi = DecodeEscape();
      } else {
        hi = *pos_++;
      }
      // The Cyrillic ranges come first: а-Я runs backwards in code order but is valid here.
      const bool lowerStart = prev == u'\u0430', upperStart = prev == u'\u0410';
      if (cyrillic && lowerStart && hi == u'\u044F') {
        set.AddRange(u'\u0430', u'\u044F');
        set.Add(u'\u0451');
      } else if (cyrillic && upperStart && hi == u'\u042F') {
        set.AddRange(u'\u0410', u'\u042F');
        set.Add(u'\u0401');
      } else if (cyrillic && lowerStart && hi == u'\u042F') {
        set.AddRange(u'\u0410', u'\u044F');
        set.Add(u'\u0401');
        set.Add(u'\u0451');
      } else {
        if (hi < prev) Fail(109);
        set.AddRange(prev, hi);
      }
      prevSingle = false;
      continue;
    }
    if (c == u'\\') {
      ++pos_;
      if (pos_ >= end_) Fail(110);
      const char16_t e = *pos_;
      if (e == u'd' || e == u'w' || e == u's') {
        ++pos_;
        set.AddString(e == u'd'   ? std::u16string_view(u"0123456789")
                      : e == u'w' ? std::u16string_view(re_.wordChars_)
                                  : std::u16string_view(re_.spaceChars_));
        prevSingle = false;
        continue;
      }
      member(DecodeEscape());
      continue;
    }
    member(c);
    ++pos_;
  }
  if (pos_ >= end_) Fail(113);
  ++pos_;
  set.low[0] &= ~uint64_t(1);  // the input ends at NUL, so NUL is never a member
  const bool ci = mods_ & kModI;
  if (ci) {
    // Folding the members once is the same as testing the character's other case later.
    for (char16_t ch = u'A'; ch <= u'Z'; ++ch) {
      const char16_t lo = static_cast<char16_t>(ch + 32);
      if (set.Has(ch) || set.Has(lo)) {
        set.Add(ch);
        set.Add(lo);
      }
    }
  }
  int32_t n = Emit(negated ? (ci ? opAnyButCI : opAnyBut) : (ci ? opAnyOfCI : opAnyOf));
  p_.nodes[n].a = static_cast<int32_t>(p_.sets.size());
  p_.sets.push_back(std::move(set));
  return n;
}

void Compiler::DeriveHints(int topFlags) {
  const std::vector<Node>& nodes = p_.nodes;
  if (nodes[0].op == opBranch && Next(0) >= 0 && nodes[Next(0)].op == opEnd) {
    const Node& first = nodes[1];
    if (first.op == opExactly)
      p_.firstChar = p_.pool[first.a];
    else if (first.op == opBol)
      p_.anchored = true;
    if (topFlags & kStarStart) {
      // A literal matched ignoring case is required too, in either case: a search over text that
      // lacks it in both would only backtrack through the repeats before failing.
      int32_t longest = 0;
      for (int32_t scan = 1; scan >= 0 && nodes[scan].op != opEnd; scan = Next(scan)) {
        const Node& n = nodes[scan];
        if ((n.op == opExactly || n.op == opExactlyCI) && n.b >= longest) {
          longest = n.b;
          p_.requiredOffset = n.a;
          p_.requiredLength = n.b;
          p_.requiredFolded = n.op == opExactlyCI;
        }
      }
    }
  }
  int budget = 256;
  if (!p_.anchored && p_.firstChar == 0) {
    p_.startBits.assign(1024, 0);
    if (!StartSet(0, budget)) p_.startBits.clear();
  }
  if (!p_.startBits.empty()) {
    std::vector<char16_t> members;
    for (uint32_t w = 0; w < 1024 && members.size() < 5; ++w)
      for (uint64_t bits = p_.startBits[w]; bits != 0 && members.size() < 5; bits &= bits - 1)
        members.push_back(static_cast<char16_t>(w * 64 + __builtin_ctzll(bits)));
    if (members.size() == 1) {
      p_.startCount = 1;
      p_.startChar = members[0];
    } else if (members.size() == 2 && members[0] >= u'A' && members[0] <= u'Z' &&
               members[1] == members[0] + 32) {
      p_.startCount = 2;
      p_.startChar = members[1];
    } else if (!members.empty() && members.size() <= 4) {
      // A few characters (the first letters of keywords) are looked for side by side.
      p_.startAnyCount = static_cast<int>(members.size());
      for (size_t i = 0; i < 4; ++i) p_.startAny[i] = members[std::min(i, members.size() - 1)];
    }
  } else if (p_.firstChar != 0) {
    p_.startCount = 1;
    p_.startChar = p_.firstChar;
  }
}

void Compiler::AddStart(const CharSet& set, bool negated) {
  set.AddTo(p_.startBits, negated);
}

// True when every way through `node` consumes a first character, all of which were added to the
// start set; False when a match could begin without one (or the program is too involved).
bool Compiler::StartSet(int32_t node, int& budget) {
  static const CharSet kDigits = [] {
    CharSet s;
    s.AddRange(u'0', u'9');
    return s;
  }();
  for (int32_t scan = node;;) {
    if (--budget < 0 || scan < 0) return false;
    const Node& n = p_.nodes[scan];
    switch (n.op) {
      case opBol:
      case opBolML:
      case opBound:
      case opNotBound:
      case opComment:
      case opNothing:
      case opBack:
        scan = Next(scan);
        continue;
      case opExactly: {
        CharSet s;
        s.Add(p_.pool[n.a]);
        AddStart(s, false);
        return true;
      }
      case opExactlyCI: {
        CharSet s;
        s.Add(p_.pool[n.a]);
        s.Add(InvertCase(p_.pool[n.a]));
        AddStart(s, false);
        return true;
      }
      case opAnyOf:
      case opAnyOfCI:
        AddStart(p_.sets[n.a], false);
        return true;
      case opAnyBut:
      case opAnyButCI:
        AddStart(p_.sets[n.a], true);
        return true;
      case opDigit:
        AddStart(kDigits, false);
        return true;
      case opNotDigit:
        AddStart(kDigits, true);
        return true;
      case opWord:
        AddStart(p_.word, false);
        return true;
      case opNotWord:
        AddStart(p_.word, true);
        return true;
      case opSpace:
        AddStart(p_.space, false);
        return true;
      case opNotSpace:
        AddStart(p_.space, true);
        return true;
      case opAnyML:
        AddStart(p_.separators, true);
        return true;
      case opBranch: {
        int32_t next = Next(scan);
        if (next < 0 || p_.nodes[next].op != opBranch) {
          scan = scan + 1;
          continue;
        }
        for (int32_t br = scan; br >= 0 && p_.nodes[br].op == opBranch; br = Next(br))
          if (!StartSet(br + 1, budget)) return false;
        return true;
      }
      case opStar:
      case opStarNG:
      case opPlus:
      case opPlusNG:
      case opBrace:
      case opBraceNG: {
        const uint8_t operand = p_.nodes[scan + 1].op;
        if (operand == opBackRef || operand == opBackRefCI || operand == opAny) return false;
        if (!StartSet(scan + 1, budget)) return false;
        if (n.a > 0) return true;
        scan = Next(scan);
        continue;
      }
      default:
        if (IsOpen(n.op) || IsClose(n.op)) {
          scan = Next(scan);
          continue;
        }
        return false;
    }
  }
}

}  // namespace regexpr_internal

}  // namespace qx
