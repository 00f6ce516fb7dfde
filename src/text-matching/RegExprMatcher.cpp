#include "text-matching/RegExprMatcher.h"

#include <algorithm>

namespace qx {

namespace regexpr_internal {

namespace {
// Backtracking frames kept at most (16 bytes each); beyond this the search raises instead of
// exhausting the 32-bit address space.
constexpr size_t kMaxFrames = size_t(1) << 23;
}  // namespace

void Matcher::Start(const Program* program, const char16_t* in, int32_t end, int32_t* startp,
                    int32_t* endp, int64_t budget) {
  p_ = program;
  in_ = in;
  end_ = end;
  startp_ = startp;
  endp_ = endp;
  budget_ = budget;
  // A huge search may have grown the stack; later searches of a long-lived instance (the
  // editor's colouring) should not keep that memory.
  if (stack_.capacity() > (size_t(1) << 20)) std::vector<Frame>().swap(stack_);
}

void Matcher::Push(Kind kind, int32_t n, int32_t a, int32_t b) {
  if (stack_.size() >= kMaxFrames) {
    stack_.clear();
    re_.Raise(reeBacktrackStack);
  }
  stack_.push_back(Frame{kind, n, a, b});
}

bool Matcher::IsWord(int32_t pos) const {
  return p_->word.Has(in_[pos]);
}

bool Matcher::IsSeparator(int32_t pos) const {
  return p_->separators.Has(in_[pos]);
}

bool Matcher::OneMatches(const Node& o, int32_t pos) const {
  if (pos >= end_) return false;
  const char16_t c = in_[pos];
  switch (o.op) {
    case opAny:
      return true;
    case opExactly:
      return c == p_->pool[o.a];
    case opExactlyCI: {
      const char16_t want = p_->pool[o.a];
      return c == want || InvertCase(c) == want;
    }
    case opAnyOf:
    case opAnyOfCI:
      return p_->sets[o.a].Has(c);
    case opAnyBut:
    case opAnyButCI:
      return !p_->sets[o.a].Has(c);
    case opDigit:
      return c >= u'0' && c <= u'9';
    case opNotDigit:
      return !(c >= u'0' && c <= u'9');
    case opWord:
      return p_->word.Has(c);
    case opNotWord:
      return !p_->word.Has(c);
    case opSpace:
      return p_->space.Has(c);
    case opNotSpace:
      return !p_->space.Has(c);
    default:
      return false;
  }
}

int32_t Matcher::Count(const Node& o, int32_t pos, int32_t max) {
  const int32_t limit = std::min<int64_t>(max, end_ - pos);
  const char16_t* s = in_ + pos;
  int32_t n = 0;
  switch (o.op) {
    case opAny:
      n = limit;
      break;
    case opExactly: {
      const char16_t want = p_->pool[o.a];
      while (n < limit && s[n] == want) ++n;
      break;
    }
    case opAnyOf:
    case opAnyOfCI: {
      const CharSet& set = p_->sets[o.a];
      while (n < limit && set.Has(s[n])) ++n;
      break;
    }
    case opAnyBut:
    case opAnyButCI: {
      const CharSet& set = p_->sets[o.a];
      while (n < limit && !set.Has(s[n])) ++n;
      break;
    }
    case opExactlyCI:
    case opDigit:
    case opNotDigit:
    case opWord:
    case opNotWord:
    case opSpace:
    case opNotSpace:
      while (n < limit && OneMatches(o, pos + n)) ++n;
      break;
    default:
      re_.Raise(1000);
  }
  budget_ -= n / 16;
  return n;
}

int32_t Matcher::Step(const Node& o, bool& usable) const {
  usable = true;
  if (o.op != opBackRef && o.op != opBackRefCI) return 1;
  const int32_t s = startp_[o.a], e = endp_[o.a];
  if (s < 0 || e < 0 || e < s) {
    usable = false;
    return 0;
  }
  return e - s;
}

bool Matcher::LookaheadOk(const Node& repeat, int32_t scan, int32_t pos) const {
  if (repeat.next == 0) return true;
  const Node& next = p_->nodes[scan + repeat.next];
  if (next.op != opExactly) return true;
  return pos < end_ && in_[pos] == p_->pool[next.a];
}

bool Matcher::Try(int32_t pos) {
  const Node* nodes = p_->nodes.data();
  stack_.clear();
  choices_ = 0;
  level_ = 0;
  int32_t scan = 0;
  // Compares one repetition of a back reference (slot text) at pos.
  auto refMatches = [&](const Node& ref, int32_t at, int32_t len) {
    if (end_ - at < len) return false;
    const char16_t* a = in_ + startp_[ref.a];
    const char16_t* b = in_ + at;
    if (ref.op == opBackRef) return std::equal(a, a + len, b);
    for (int32_t i = 0; i < len; ++i)
      if (a[i] != b[i] && InvertCase(b[i]) != a[i]) return false;
    return true;
  };
  // One more repetition of a repeat's operand at `at`. A back reference is told by its node, not
  // by its step: a group one character long steps by one as well.
  auto oneMore = [&](const Node& operand, int32_t at, int32_t step) {
    if (operand.op == opBackRef || operand.op == opBackRefCI) return refMatches(operand, at, step);
    return OneMatches(operand, at);
  };
  for (;;) {
    if (--budget_ < 0) {
      stack_.clear();
      re_.Raise(reeBacktrackBudget);
    }
    const Node& n = nodes[scan];
    const uint8_t op = n.op;
    switch (op) {
      case opEnd:
        matchEnd_ = pos;
        stack_.clear();
        return true;
      case opBol:
        if (pos != 0) goto fail;
        break;
      case opEol:
        if (pos != end_) goto fail;
        break;
      case opAny:
      case opAnyOf:
      case opAnyBut:
      case opAnyOfCI:
      case opAnyButCI:
      case opDigit:
      case opNotDigit:
      case opWord:
      case opNotWord:
      case opSpace:
      case opNotSpace:
        if (!OneMatches(n, pos)) goto fail;
        ++pos;
        break;
      case opExactly: {
        if (end_ - pos < n.b) goto fail;
        const char16_t* lit = p_->pool.data() + n.a;
        for (int32_t i = 0; i < n.b; ++i)
          if (in_[pos + i] != lit[i]) goto fail;
        pos += n.b;
        break;
      }
      case opExactlyCI: {
        if (end_ - pos < n.b) goto fail;
        const char16_t* lit = p_->pool.data() + n.a;
        for (int32_t i = 0; i < n.b; ++i) {
          const char16_t c = in_[pos + i];
          if (c != lit[i] && InvertCase(c) != lit[i]) goto fail;
        }
        pos += n.b;
        break;
      }
      case opBackRef:
      case opBackRefCI: {
        bool usable;
        const int32_t len = Step(n, usable);
        if (!usable || !refMatches(n, pos, len)) goto fail;
        pos += len;
        break;
      }
      case opBranch: {
        if (n.next != 0 && nodes[scan + n.next].op == opBranch)
          PushChoice(kBranch, scan + n.next, pos);
        scan = scan + 1;
        continue;
      }
      case opBack:
      case opNothing:
      case opComment:
        break;
      case opBolML: {
        if (pos == 0) break;
        const Program& p = *p_;
        const char16_t prev = in_[pos - 1];
        const char16_t cur = pos < end_ ? in_[pos] : char16_t(0);
        if (p.pairedSet && prev == p.pairedTail && pos >= 2 && in_[pos - 2] == p.pairedHead) break;
        if (p.pairedSet && prev == p.pairedHead && cur == p.pairedTail) goto fail;
        if (!p.separators.Has(prev)) goto fail;
        break;
      }
      case opEolML: {
        if (pos >= end_) break;
        const Program& p = *p_;
        const char16_t cur = in_[pos];
        const char16_t next = pos + 1 < end_ ? in_[pos + 1] : char16_t(0);
        if (p.pairedSet && cur == p.pairedHead && next == p.pairedTail) break;
        if (p.pairedSet && cur == p.pairedTail && pos > 0 && in_[pos - 1] == p.pairedHead)
          goto fail;
        if (!IsSeparator(pos)) goto fail;
        break;
      }
      case opAnyML: {
        if (pos >= end_) goto fail;
        const Program& p = *p_;
        if (p.pairedSet && in_[pos] == p.pairedHead && pos + 1 < end_ &&
            in_[pos + 1] == p.pairedTail)
          goto fail;
        if (IsSeparator(pos)) goto fail;
        ++pos;
        break;
      }
      case opBound:
      case opNotBound: {
        const bool before = pos > 0 && IsWord(pos - 1);
        const bool after = pos < end_ && IsWord(pos);
        if ((before != after) != (op == opBound)) goto fail;
        break;
      }
      case opLoopEntry:
        if (level_ >= kMaxLoops) {
          stack_.clear();
          re_.Raise(1014);
        }
        PushUndo(kUndoLevel, 0, level_);
        ++level_;
        PushUndo(kUndoLoop, level_, counter_[level_], iterStart_[level_]);
        counter_[level_] = 0;
        iterStart_[level_] = -1;
        break;
      case opLoop:
      case opLoopNG: {
        if (level_ == 0) {
          stack_.clear();
          re_.Raise(1015);
        }
        const int32_t L = level_;
        const int32_t count = counter_[L];
        // Below the minimum every iteration counts, empty or not, so the count is reached. At or
        // above it an iteration that consumed nothing would repeat forever: the loop ends there
        // and matching goes on after it.
        const bool empty = count > 0 && pos == iterStart_[L];
        if (count < n.a) {
          PushUndo(kUndoLoop, L, count, iterStart_[L]);
          counter_[L] = count + 1;
          iterStart_[L] = pos;
          scan += n.c;
          continue;
        }
        if (!empty && count < n.b) {
          if (op == opLoop) {
            PushChoice(kLoopExit, scan, pos);
            PushUndo(kUndoLoop, L, count, iterStart_[L]);
            counter_[L] = count + 1;
            iterStart_[L] = pos;
            scan += n.c;
            continue;
          }
          PushChoice(kLoopBody, scan, pos);
        }
        PushUndo(kUndoLevel, 0, L);
        level_ = L - 1;
        break;
      }
      case opStar:
      case opPlus:
      case opBrace:
      case opStarNG:
      case opPlusNG:
      case opBraceNG: {
        const Node& operand = nodes[scan + 1];
        bool usable;
        const int32_t step = Step(operand, usable);
        const int32_t min = n.a;
        int32_t k;
        if (operand.op == opBackRef || operand.op == opBackRefCI) {
          if (!usable || step == 0) {
            // An unset group repeats no times; an empty one its minimum, in place.
            if (!usable && min > 0) goto fail;
            break;
          }
          int32_t limit = op == opStarNG || op == opPlusNG || op == opBraceNG ? min : n.b;
          k = 0;
          while (k < limit && refMatches(operand, pos + k * step, step)) ++k;
          budget_ -= k / 16;
        } else {
          const bool lazy = op == opStarNG || op == opPlusNG || op == opBraceNG;
          k = Count(operand, pos, lazy ? min : n.b);
        }
        if (k < min) goto fail;
        const int32_t start = pos;
        if (op == opStarNG || op == opPlusNG || op == opBraceNG) {
          // Lazy: the fewest repetitions whose follower can start there.
          for (;;) {
            const int32_t at = start + k * step;
            if (LookaheadOk(n, scan, at)) {
              PushChoice(kLazy, scan, start, k);
              pos = at;
              break;
            }
            if (k >= n.b) goto fail;
            if (!oneMore(operand, at, step)) goto fail;
            // Scanning for a place where the follower can start is work too: from every start on
            // a long line it would otherwise go on unchecked.
            if ((++k & 3) == 0) --budget_;
          }
        } else {
          while (k >= min && !LookaheadOk(n, scan, start + k * step)) --k;
          if (k < min) goto fail;
          if (k > min) PushChoice(kGreedy, scan, start, k);
          pos = start + k * step;
        }
        break;
      }
      case 40:
      case 41:
      case 42:
      case 43:
      case 44:
      case 45:
      case 46:
      case 47:
      case 48:
      case 49:
      case 50:
      case 51:
      case 52:
      case 53: {
        const int32_t g = op - opOpen;
        if (startp_[g] != pos) {
          PushUndo(kUndoStart, g, startp_[g]);
          startp_[g] = pos;
        }
        break;
      }
      case 55:
      case 56:
      case 57:
      case 58:
      case 59:
      case 60:
      case 61:
      case 62:
      case 63:
      case 64:
      case 65:
      case 66:
      case 67:
      case 68: {
        const int32_t g = op - opClose;
        if (endp_[g] != pos) {
          PushUndo(kUndoEnd, g, endp_[g]);
          endp_[g] = pos;
        }
        break;
      }
      default:
        stack_.clear();
        re_.Raise(1001);
    }
    if (n.next == 0) {
      stack_.clear();
      re_.Raise(1002);
    }
    scan += n.next;
    continue;

  fail:
    for (;;) {
      if (stack_.empty()) {
        // Without choice points nothing recorded undo: reset the groups by hand.
        std::fill(startp_ + 1, startp_ + TRegExpr::NSUBEXP, -1);
        std::fill(endp_ + 1, endp_ + TRegExpr::NSUBEXP, -1);
        return false;
      }
      const Frame f = stack_.back();
      stack_.pop_back();
      if (f.kind <= kLoopBody) --choices_;
      if (--budget_ < 0) {
        stack_.clear();
        re_.Raise(reeBacktrackBudget);
      }
      switch (f.kind) {
        case kUndoStart:
          startp_[f.n] = f.a;
          continue;
        case kUndoEnd:
          endp_[f.n] = f.a;
          continue;
        case kUndoLevel:
          level_ = f.a;
          continue;
        case kUndoLoop:
          counter_[f.n] = f.a;
          iterStart_[f.n] = f.b;
          continue;
        case kBranch: {
          pos = f.a;
          const Node& br = nodes[f.n];
          if (br.next != 0 && nodes[f.n + br.next].op == opBranch)
            PushChoice(kBranch, f.n + br.next, pos);
          scan = f.n + 1;
          break;
        }
        case kLoopExit:
          PushUndo(kUndoLevel, 0, level_);
          --level_;
          pos = f.a;
          scan = f.n + nodes[f.n].next;
          if (nodes[f.n].next == 0) re_.Raise(1002);
          break;
        case kLoopBody: {
          const int32_t L = level_;
          PushUndo(kUndoLoop, L, counter_[L], iterStart_[L]);
          ++counter_[L];
          iterStart_[L] = f.a;
          pos = f.a;
          scan = f.n + nodes[f.n].c;
          break;
        }
        case kGreedy: {
          const Node& rep = nodes[f.n];
          const Node& operand = nodes[f.n + 1];
          bool usable;
          const int32_t step = Step(operand, usable);
          int32_t k = f.b - 1;
          while (k >= rep.a && !LookaheadOk(rep, f.n, f.a + k * step)) --k;
          if (k < rep.a) continue;
          if (k > rep.a) PushChoice(kGreedy, f.n, f.a, k);
          pos = f.a + k * step;
          scan = f.n + rep.next;
          break;
        }
        case kLazy: {
          const Node& rep = nodes[f.n];
          const Node& operand = nodes[f.n + 1];
          bool usable;
          const int32_t step = Step(operand, usable);
          int32_t k = f.b;
          bool found = false;
          while (k < rep.b) {
            const int32_t at = f.a + k * step;
            if (!oneMore(operand, at, step)) break;
            if ((++k & 3) == 0) --budget_;
            if (LookaheadOk(rep, f.n, f.a + k * step)) {
              found = true;
              break;
            }
          }
          if (!found) continue;
          PushChoice(kLazy, f.n, f.a, k);
          pos = f.a + k * step;
          scan = f.n + rep.next;
          break;
        }
      }
      break;
    }
  }
}

}  // namespace regexpr_internal

}  // namespace qx
