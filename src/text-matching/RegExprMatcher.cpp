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
    case opDigit:
      while (n < limit && static_cast<uint16_t>(s[n] - u'0') <= 9) ++n;
      break;
    case opWord:
    case opSpace: {
      const CharSet& set = o.op == opWord ? p_->word : p_->space;
      while (n < limit && set.Has(s[n])) ++n;
      break;
    }
    case opNotWord:
    case opNotSpace: {
      const CharSet& set = o.op == opNotWord ? p_->word : p_->space;
      while (n < limit && !set.Has(s[n])) ++n;
      break;
    }
    case opExactlyCI:
    case opNotDigit:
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

bool Matcher::LookaheadOk(const Node& repeat, int32_t pos) const {
  // The compiler left the first character of a literal that follows the repeat, plus one.
  if (repeat.c == 0) return true;
  return pos < end_ && in_[pos] == static_cast<char16_t>(repeat.c - 1);
}

bool Matcher::Try(int32_t pos) {
  const Node* const nodes = p_->nodes.data();
  const char16_t* const in = in_;
  const int32_t end = end_;
  int32_t* const startp = startp_;
  int32_t* const endp = endp_;
  stack_.clear();
  choices_ = 0;
  level_ = 0;
  int32_t scan = p_->start;
  // Compares one repetition of a back reference (slot text) at pos.
  auto refMatches = [&](const Node& ref, int32_t at, int32_t len) {
    if (end - at < len) return false;
    const char16_t* a = in + startp[ref.a];
    const char16_t* b = in + at;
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
  // Nodes passed since the budget was last charged: the budget is charged where an attempt can
  // multiply its work (choice points, backtracking, loop iterations) and when it ends, not at
  // every node.
  int64_t steps = 0;
  auto charge = [&] {
    budget_ -= steps;
    steps = 0;
    if (budget_ < 0) {
      stack_.clear();
      re_.Raise(reeBacktrackBudget);
    }
  };

  // Each node's code ends by jumping straight to the code of the next node (threaded code): one
  // indirect jump per node, each at its own place, which the processor predicts far better than
  // the one jump of a switch in a loop.
  // In opcode order; codes above the last are no opcode (nullptr).
  static const void* const kCode[256] = {
      &&op_opEnd,
      &&op_opBol,
      &&op_opEol,
      &&op_opAny,  // 0
      &&op_opAnyOf,
      &&op_opAnyBut,
      &&op_opBranch,
      &&op_opBack,  // 4
      &&op_opExactly,
      &&op_opNothing,
      &&op_opStar,
      &&op_opPlus,  // 8
      &&op_opDigit,
      &&op_opNotDigit,
      &&op_opWord,
      &&op_opNotWord,  // 12
      &&op_opSpace,
      &&op_opNotSpace,
      &&op_opBrace,
      &&op_opComment,  // 16
      &&op_opExactlyCI,
      &&op_opAnyOfCI,
      &&op_opAnyButCI,
      &&op_opLoopEntry,  // 20
      &&op_opLoop,
      &&bad,
      &&bad,
      &&bad,  // 24
      &&op_opBackRef,
      &&op_opBackRefCI,
      &&op_opStarNG,
      &&op_opPlusNG,  // 28
      &&op_opBraceNG,
      &&op_opLoopNG,
      &&op_opBolML,
      &&op_opEolML,  // 32
      &&op_opAnyML,
      &&op_opBound,
      &&op_opNotBound,
      &&bad,  // 36
      &&op_open,
      &&op_open,
      &&op_open,
      &&op_open,  // 40
      &&op_open,
      &&op_open,
      &&op_open,
      &&op_open,  // 44
      &&op_open,
      &&op_open,
      &&op_open,
      &&op_open,  // 48
      &&op_open,
      &&op_open,
      &&bad,
      &&op_close,  // 52
      &&op_close,
      &&op_close,
      &&op_close,
      &&op_close,  // 56
      &&op_close,
      &&op_close,
      &&op_close,
      &&op_close,  // 60
      &&op_close,
      &&op_close,
      &&op_close,
      &&op_close,  // 64
      &&op_close,  // 68
      &&bad,
      &&op_opChar,
      &&op_opRun,
      &&op_opFixedRun,  // 69
      &&op_opFixedRunChar,
  };

  const Node* n;
  // A group fused into a node starts before the node runs and ends once it has matched.
  auto open = [&](int32_t g) {
    if (startp[g] != pos) {
      PushUndo(kUndoStart, g, startp[g]);
      startp[g] = pos;
    }
  };
  auto close = [&](int32_t g) {
    if (endp[g] != pos) {
      PushUndo(kUndoEnd, g, endp[g]);
      endp[g] = pos;
    }
  };
  // To the node at scan / to the node after this one. Every link was checked by the compiler.
#define QX_DISPATCH()                                   \
  do {                                                  \
    ++steps;                                            \
    n = &nodes[scan];                                   \
    if (n->open) open(n->open);                         \
    const void* code = kCode[n->op];                    \
    if (__builtin_expect(code == nullptr, 0)) goto bad; \
    goto* code;                                         \
  } while (0)
#define QX_NEXT()                  \
  do {                             \
    if (n->close) close(n->close); \
    scan += n->next;               \
    QX_DISPATCH();                 \
  } while (0)

  QX_DISPATCH();

op_opEnd:
  matchEnd_ = pos;
  stack_.clear();
  budget_ -= steps;
  return true;
op_opBol:
  if (pos != 0) goto fail;
  QX_NEXT();
op_opEol:
  if (pos != end) goto fail;
  QX_NEXT();
op_opAny:
op_opAnyOf:
op_opAnyBut:
op_opAnyOfCI:
op_opAnyButCI:
op_opDigit:
op_opNotDigit:
op_opWord:
op_opNotWord:
op_opSpace:
op_opNotSpace:
  if (!OneMatches(*n, pos)) goto fail;
  ++pos;
  QX_NEXT();
op_opChar:
  if (pos >= end || in[pos] != n->a) goto fail;
  ++pos;
  QX_NEXT();
op_opRun:
  if (pos >= end || static_cast<uint16_t>(in[pos] - n->b) > n->c) goto fail;
  ++pos;
  QX_NEXT();
op_opFixedRun : {
  const int32_t m = n->a;
  if (end - pos < m) goto fail;
  const char16_t* s = in + pos;
  const char16_t first = static_cast<char16_t>(n->b);
  const uint16_t span = static_cast<uint16_t>(n->c);
  for (int32_t i = 0; i < m; ++i)
    if (static_cast<uint16_t>(s[i] - first) > span) goto fail;
  pos += m;
  QX_NEXT();
}
op_opFixedRunChar : {
  const int32_t m = n->a;
  if (end - pos <= m) goto fail;
  const char16_t* s = in + pos;
  const char16_t first = static_cast<char16_t>(n->b);
  const uint16_t span = static_cast<uint16_t>(n->c & 0xFFFF);
  for (int32_t i = 0; i < m; ++i)
    if (static_cast<uint16_t>(s[i] - first) > span) goto fail;
  if (s[m] != static_cast<char16_t>(static_cast<uint32_t>(n->c) >> 16)) goto fail;
  pos += m;
  if (n->close) close(n->close);
  ++pos;
  scan += n->next;
  QX_DISPATCH();
}
op_opExactly : {
  if (end - pos < n->b) goto fail;
  const char16_t* lit = p_->pool.data() + n->a;
  for (int32_t i = 0; i < n->b; ++i)
    if (in[pos + i] != lit[i]) goto fail;
  pos += n->b;
  QX_NEXT();
}
op_opExactlyCI : {
  if (end - pos < n->b) goto fail;
  const char16_t* lit = p_->pool.data() + n->a;
  for (int32_t i = 0; i < n->b; ++i) {
    const char16_t c = in[pos + i];
    if (c != lit[i] && InvertCase(c) != lit[i]) goto fail;
  }
  pos += n->b;
  QX_NEXT();
}
op_opBackRef:
op_opBackRefCI : {
  bool usable;
  const int32_t len = Step(*n, usable);
  if (!usable || !refMatches(*n, pos, len)) goto fail;
  pos += len;
  QX_NEXT();
}
op_opBranch:
  if (n->next != 0 && nodes[scan + n->next].op == opBranch) {
    charge();
    PushChoice(kBranch, scan + n->next, pos);
  }
  scan = scan + 1;
  QX_DISPATCH();
op_opBack:
op_opNothing:
op_opComment:
  QX_NEXT();
op_opBolML : {
  if (pos == 0) QX_NEXT();
  const Program& p = *p_;
  const char16_t prev = in[pos - 1];
  const char16_t cur = pos < end ? in[pos] : char16_t(0);
  if (p.pairedSet && prev == p.pairedTail && pos >= 2 && in[pos - 2] == p.pairedHead) QX_NEXT();
  if (p.pairedSet && prev == p.pairedHead && cur == p.pairedTail) goto fail;
  if (!p.separators.Has(prev)) goto fail;
  QX_NEXT();
}
op_opEolML : {
  if (pos >= end) QX_NEXT();
  const Program& p = *p_;
  const char16_t cur = in[pos];
  const char16_t next = pos + 1 < end ? in[pos + 1] : char16_t(0);
  if (p.pairedSet && cur == p.pairedHead && next == p.pairedTail) QX_NEXT();
  if (p.pairedSet && cur == p.pairedTail && pos > 0 && in[pos - 1] == p.pairedHead) goto fail;
  if (!IsSeparator(pos)) goto fail;
  QX_NEXT();
}
op_opAnyML : {
  if (pos >= end) goto fail;
  const Program& p = *p_;
  if (p.pairedSet && in[pos] == p.pairedHead && pos + 1 < end && in[pos + 1] == p.pairedTail)
    goto fail;
  if (IsSeparator(pos)) goto fail;
  ++pos;
  QX_NEXT();
}
op_opBound:
op_opNotBound : {
  const bool before = pos > 0 && IsWord(pos - 1);
  const bool after = pos < end && IsWord(pos);
  if ((before != after) != (n->op == opBound)) goto fail;
  QX_NEXT();
}
op_opLoopEntry:
  if (level_ >= kMaxLoops) {
    stack_.clear();
    re_.Raise(1014);
  }
  PushUndo(kUndoLevel, 0, level_);
  ++level_;
  PushUndo(kUndoLoop, level_, counter_[level_], iterStart_[level_]);
  counter_[level_] = 0;
  iterStart_[level_] = -1;
  QX_NEXT();
op_opLoop:
op_opLoopNG : {
  charge();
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
  if (count < n->a) {
    PushUndo(kUndoLoop, L, count, iterStart_[L]);
    counter_[L] = count + 1;
    iterStart_[L] = pos;
    scan += n->c;
    QX_DISPATCH();
  }
  if (!empty && count < n->b) {
    if (n->op == opLoop) {
      PushChoice(kLoopExit, scan, pos);
      PushUndo(kUndoLoop, L, count, iterStart_[L]);
      counter_[L] = count + 1;
      iterStart_[L] = pos;
      scan += n->c;
      QX_DISPATCH();
    }
    PushChoice(kLoopBody, scan, pos);
  }
  PushUndo(kUndoLevel, 0, L);
  level_ = L - 1;
  QX_NEXT();
}
op_opStar:
op_opPlus:
op_opBrace:
op_opStarNG:
op_opPlusNG:
op_opBraceNG : {
  const uint8_t op = n->op;
  const Node& operand = nodes[scan + 1];
  if (n->a == n->b && operand.op != opBackRef && operand.op != opBackRefCI) {
    // A fixed count of one character leaves no choice: the characters are there or not,
    // and whatever follows checks itself.
    const int32_t m = n->a;
    if (end - pos < m) goto fail;
    const char16_t* s = in + pos;
    switch (operand.op) {
      case opAnyOf:
      case opAnyOfCI: {
        const CharSet& set = p_->sets[static_cast<size_t>(operand.a)];
        for (int32_t i = 0; i < m; ++i)
          if (!set.Has(s[i])) goto fail;
        break;
      }
      case opDigit:
        for (int32_t i = 0; i < m; ++i)
          if (static_cast<uint16_t>(s[i] - u'0') > 9) goto fail;
        break;
      case opExactly: {
        const char16_t want = p_->pool[static_cast<size_t>(operand.a)];
        for (int32_t i = 0; i < m; ++i)
          if (s[i] != want) goto fail;
        break;
      }
      default:
        if (Count(operand, pos, m) != m) goto fail;
    }
    pos += m;
    QX_NEXT();
  }
  bool usable;
  const int32_t step = Step(operand, usable);
  const int32_t min = n->a;
  int32_t k;
  const bool lazy = op == opStarNG || op == opPlusNG || op == opBraceNG;
  if (operand.op == opBackRef || operand.op == opBackRefCI) {
    if (!usable || step == 0) {
      // An unset group repeats no times; an empty one its minimum, in place.
      if (!usable && min > 0) goto fail;
      QX_NEXT();
    }
    const int32_t limit = lazy ? min : n->b;
    k = 0;
    while (k < limit && refMatches(operand, pos + k * step, step)) ++k;
    budget_ -= k / 16;
  } else {
    k = Count(operand, pos, lazy ? min : n->b);
  }
  if (k < min) goto fail;
  const int32_t start = pos;
  if (n->last) {
    // Whatever count is taken, the match succeeds: no count need be kept to try again.
    pos = start + k * step;
    QX_NEXT();
  }
  if (lazy) {
    // Lazy: the fewest repetitions whose follower can start there.
    for (;;) {
      const int32_t at = start + k * step;
      if (LookaheadOk(*n, at)) {
        PushChoice(kLazy, scan, start, k);
        pos = at;
        break;
      }
      if (k >= n->b) goto fail;
      if (!oneMore(operand, at, step)) goto fail;
      // Scanning for a place where the follower can start is work too: from every start on
      // a long line it would otherwise go on unchecked.
      if ((++k & 3) == 0) --budget_;
    }
  } else {
    while (k >= min && !LookaheadOk(*n, start + k * step)) --k;
    if (k < min) goto fail;
    if (k > min) PushChoice(kGreedy, scan, start, k);
    pos = start + k * step;
  }
  QX_NEXT();
}
op_open:
  open(n->op - opOpen);
  QX_NEXT();
op_close:
  close(n->op - opClose);
  QX_NEXT();
bad:
  stack_.clear();
  re_.Raise(1001);

fail:
  charge();
  for (;;) {
    if (stack_.empty()) {
      // Without choice points nothing recorded undo: reset the groups by hand.
      std::fill(startp + 1, startp + 1 + p_->groups, -1);
      std::fill(endp + 1, endp + 1 + p_->groups, -1);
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
        startp[f.n] = f.a;
        continue;
      case kUndoEnd:
        endp[f.n] = f.a;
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
        QX_DISPATCH();
      }
      case kLoopExit:
        PushUndo(kUndoLevel, 0, level_);
        --level_;
        pos = f.a;
        scan = f.n + nodes[f.n].next;
        QX_DISPATCH();
      case kLoopBody: {
        const int32_t L = level_;
        PushUndo(kUndoLoop, L, counter_[L], iterStart_[L]);
        ++counter_[L];
        iterStart_[L] = f.a;
        pos = f.a;
        scan = f.n + nodes[f.n].c;
        QX_DISPATCH();
      }
      case kGreedy: {
        const Node& rep = nodes[f.n];
        const Node& operand = nodes[f.n + 1];
        bool usable;
        const int32_t step = Step(operand, usable);
        int32_t k = f.b - 1;
        while (k >= rep.a && !LookaheadOk(rep, f.a + k * step)) --k;
        if (k < rep.a) continue;
        if (k > rep.a) PushChoice(kGreedy, f.n, f.a, k);
        pos = f.a + k * step;
        if (rep.close) close(rep.close);
        scan = f.n + rep.next;
        QX_DISPATCH();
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
          if (LookaheadOk(rep, f.a + k * step)) {
            found = true;
            break;
          }
        }
        if (!found) continue;
        PushChoice(kLazy, f.n, f.a, k);
        pos = f.a + k * step;
        if (rep.close) close(rep.close);
        scan = f.n + rep.next;
        QX_DISPATCH();
      }
    }
  }
#undef QX_NEXT
#undef QX_DISPATCH
}

}  // namespace regexpr_internal

}  // namespace qx
