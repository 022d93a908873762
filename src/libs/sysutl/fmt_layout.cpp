// Layout parsing for the record writer (sysutl/fmt.h): the text of an
// edit-descriptor layout read into the operations the writer runs (texts,
// moves, data fields, groups with their repeat counts), each layout parsed
// once and kept under its text.  A malformed layout is a programming fault:
// it stops the program through internal_error, naming the column.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sysutl/fmt_detail.h"
#include "sysutl/layout_scan.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"

namespace qio::fmt_detail {
namespace {

[[noreturn]] void bad_layout(std::string_view layout, std::size_t at, std::string_view why) {
  internal_error("layout \"" + std::string(layout) + "\" at column " + std::to_string(at + 1) + ": " +
                 std::string(why));
}

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view s) : s_(s) {}

  std::vector<Op> parse() {
    skip();
    bool outer = false;
    if (at('(')) {
      // The outer parentheses enclose the whole layout when their match is last.
      std::size_t close = match(i_);
      std::size_t j = close + 1;
      while (j < s_.size() && is_blank(s_[j])) ++j;
      if (j == s_.size()) {
        outer = true;
        ++i_;
      }
    }
    list(outer ? ')' : '\0');
    if (outer) {
      skip();
      ++i_;  // the closing parenthesis
    }
    skip();
    if (i_ != s_.size()) fail("unexpected text after the layout");
    return std::move(ops_);
  }

 private:
  void skip() { layout_scan::skip_blanks(s_, i_); }
  bool at(char c) {
    skip();
    return i_ < s_.size() && s_[i_] == c;
  }
  char peek_upper() {
    skip();
    if (i_ >= s_.size()) return '\0';
    char c = s_[i_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  [[noreturn]] void fail(std::string_view why) { bad_layout(s_, i_, why); }
  // fail, for the scanning steps the layout parsers share.
  auto failing() {
    return [this](std::string_view why) { fail(why); };
  }

  std::size_t match(std::size_t open) {
    int depth = 0;
    char quote = 0;
    for (std::size_t j = open; j < s_.size(); ++j) {
      char c = s_[j];
      if (quote) {
        if (c == quote) quote = 0;  // a doubled quote reopens at once
        continue;
      }
      if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) return j;
      }
    }
    bad_layout(s_, open, "unbalanced parenthesis");
  }

  bool digit_next() {
    skip();
    return i_ < s_.size() && is_digit(s_[i_]);
  }
  // Unsigned number (blanks inside ignored); -1 when none.
  int number() { return layout_scan::unsigned_number(s_, i_, failing()); }
  int required_number(std::string_view what) {
    int v = number();
    if (v < 0) fail(std::string("missing ") + std::string(what));
    return v;
  }

  void push(Op op) { ops_.push_back(std::move(op)); }

  void list(char closer) {
    while (true) {
      skip();
      if (i_ >= s_.size()) {
        if (closer) fail("missing closing parenthesis");
        return;
      }
      char c = s_[i_];
      if (closer && c == closer) return;
      if (c == ',') {
        ++i_;
        continue;
      }
      element();
    }
  }

  void quoted() {
    char q = s_[i_++];
    Op op{Op::Lit};
    while (true) {
      if (i_ >= s_.size()) fail("unterminated text");
      char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          op.text.push_back(q);
          ++i_;
          continue;
        }
        break;
      }
      op.text.push_back(c);
    }
    push(std::move(op));
  }

  void data(char desc, int rep) {
    Op op{Op::Data};
    op.desc = desc;
    switch (desc) {
      case 'A':
        op.w = digit_next() ? required_number("width") : -1;
        if (op.w == 0) fail("zero width");
        break;
      case 'L':
        op.w = required_number("width");
        break;
      case 'I':
        op.w = required_number("width");
        op.d = -1;
        if (at('.')) {
          ++i_;
          op.d = required_number("minimum digits");
        }
        break;
      default:  // F E S D G
        op.w = required_number("width");
        if (!at('.')) fail("missing decimals");
        ++i_;
        op.d = required_number("decimals");
        if (desc != 'F' && desc != 'D') {
          // An exponent width follows "E" directly after the decimals.
          std::size_t save = i_;
          if (peek_upper() == 'E') {
            ++i_;
            if (digit_next()) {
              op.e = required_number("exponent digits");
              if (op.e == 0) fail("zero exponent digits");
            } else {
              i_ = save;
            }
          }
        }
        break;
    }
    if (op.w == 0 && desc != 'A') fail("zero width");
    if (desc != 'A' && desc != 'L' && at('+')) {
      ++i_;
      op.grow = true;
    }
    repeated(std::move(op), rep);
  }

  // Wraps a repeated descriptor in an (unlisted) group.
  void repeated(Op op, int rep) {
    if (rep <= 1) {
      push(std::move(op));
      return;
    }
    std::size_t open = ops_.size();
    Op o{Op::Open};
    o.n = rep;
    push(std::move(o));
    push(std::move(op));
    Op c{Op::Close};
    c.jump = static_cast<int>(open);
    ops_[open].jump = static_cast<int>(ops_.size());
    push(std::move(c));
  }

  void element() {
    skip();
    char c = s_[i_];
    if (c == '\'' || c == '"') {
      quoted();
      return;
    }
    if (c == '/') {
      ++i_;
      push(Op{Op::Slash});
      return;
    }
    if (c == ':') {
      ++i_;
      push(Op{Op::Colon});
      return;
    }
    // Optional sign and number: a scale factor, a repeat count, a count for X
    // or the length of a Hollerith text.
    const auto [sign, signed_, num] = layout_scan::leading_number(s_, i_, failing());
    if (signed_ && num < 0) fail("sign without a number");
    char u = peek_upper();
    if (u == 'P') {
      if (num < 0) fail("scale factor without a number");
      ++i_;
      Op op{Op::Scale};
      op.n = sign * num;
      push(std::move(op));
      return;  // a descriptor may follow without a comma
    }
    if (signed_) fail("sign before a descriptor");
    if (u == '(') {
      std::size_t open = ops_.size();
      Op o{Op::Open};
      o.n = num < 0 ? 1 : num;
      if (o.n == 0) fail("zero repeat count");
      o.real_group = true;
      push(std::move(o));
      ++i_;
      list(')');
      ++i_;
      Op cl{Op::Close};
      cl.jump = static_cast<int>(open);
      ops_[open].jump = static_cast<int>(ops_.size());
      push(std::move(cl));
      return;
    }
    if (u == '/') {
      ++i_;
      Op op{Op::Slash};
      repeated(std::move(op), num < 0 ? 1 : num);
      return;
    }
    if (u == 'H') {
      if (num <= 0) fail("Hollerith text without a length");
      ++i_;
      if (i_ + static_cast<std::size_t>(num) > s_.size()) fail("Hollerith text runs past the layout");
      Op op{Op::Lit};
      op.text = std::string(s_.substr(i_, static_cast<std::size_t>(num)));
      i_ += static_cast<std::size_t>(num);
      push(std::move(op));
      return;
    }
    if (u == 'X') {
      ++i_;
      Op op{Op::Move};
      op.n = num < 0 ? 1 : num;
      push(std::move(op));
      return;
    }
    if (num == 0) fail("zero repeat count");
    const int rep = num < 0 ? 1 : num;
    if (u == 'T') {
      if (num >= 0) fail("repeat count before T");
      ++i_;
      char v = peek_upper();
      if (v == 'L' || v == 'R') {
        ++i_;
        Op op{v == 'L' ? Op::TabLeft : Op::Move};
        op.n = required_number("column count");
        push(std::move(op));
      } else {
        Op op{Op::Tab};
        op.n = required_number("column");
        if (op.n < 1) fail("column 0");
        push(std::move(op));
      }
      return;
    }
    if (u == 'S' && num < 0) {
      ++i_;
      char v = peek_upper();
      Op op{Op::Sign};
      if (v == 'P') {
        ++i_;
        op.n = 1;
      } else if (v == 'S') {
        ++i_;
      }
      push(std::move(op));
      return;
    }
    if (u == 'B' && num < 0) {  // BN / BZ: input only, no effect on output
      ++i_;
      char v = peek_upper();
      if (v != 'N' && v != 'Z') fail("unknown descriptor");
      ++i_;
      return;
    }
    switch (u) {
      case 'E':
        ++i_;
        if (peek_upper() == 'S') {
          ++i_;
          data('S', rep);
        } else {
          data('E', rep);
        }
        return;
      case 'I':
      case 'F':
      case 'D':
      case 'G':
      case 'L':
      case 'A':
        ++i_;
        data(u, rep);
        return;
      default:
        fail("unknown descriptor");
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  std::vector<Op> ops_;
};

// The operations of a layout, parsed once.  The program writes the same few
// hundred layouts over and over (a report line a layout), and what a layout
// parses to depends on its text alone: the parsed operations are kept under
// the layout's text (every character of it, never where it lies), so a
// layout built in a buffer that later holds another is parsed anew.  A
// layout that does not parse stops the program and is never kept.  Past
// kMaxKeptLayouts texts (a program that builds layouts without end) the
// kept ones are dropped and kept afresh.
constexpr std::size_t kMaxKeptLayouts = 4096;

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace

const std::vector<Op>& parsed(std::string_view layout) {
  static std::unordered_map<std::string, std::vector<Op>, TextHash, std::equal_to<>> kept;
  if (const auto it = kept.find(layout); it != kept.end()) return it->second;
  std::vector<Op> ops = LayoutParser(layout).parse();
  if (kept.size() >= kMaxKeptLayouts) kept.clear();
  return kept.emplace(std::string(layout), std::move(ops)).first->second;
}

}  // namespace qio::fmt_detail
