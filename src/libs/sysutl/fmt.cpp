// The record writer (sysutl/fmt.h): a layout's operations (fmt_layout.cpp)
// run over the items into records, with the number fields of fmt_fields.cpp;
// the growing fields; the notes of the fields that cannot show their values
// for the closing check of a run's reports (field_notes.h); free-format
// records; and the single-field formatters.
#include "sysutl/fmt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/field_notes.h"
#include "sysutl/fmt_detail.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace qio {

namespace {

using Op = fmt_detail::Op;

class RecordBuilder {
 public:
  void put(std::string_view s) {
    if (pos_ > buf_.size()) buf_.resize(pos_, ' ');
    const std::size_t over = std::min(s.size(), buf_.size() - pos_);
    buf_.replace(pos_, over, s.substr(0, over));
    buf_.append(s.substr(over));
    pos_ += s.size();
  }
  void move(long n) {
    long p = static_cast<long>(pos_) + n;
    pos_ = static_cast<std::size_t>(p < 0 ? 0 : p);
  }
  void tab(int col) { pos_ = static_cast<std::size_t>(col - 1); }
  // The column the next text goes to (from 0) and the character before it
  // (a blank beyond what is written).
  std::size_t pos() const { return pos_; }
  char before() const { return pos_ > 0 && pos_ <= buf_.size() ? buf_[pos_ - 1] : ' '; }
  // Whether a number ends right before the next text.
  bool after_number() const { return detail::ends_number(buf_, pos_); }
  std::string take() {
    std::string r = std::move(buf_);
    buf_.clear();
    pos_ = 0;
    return r;
  }

 private:
  std::string buf_;
  std::size_t pos_ = 0;
};

[[noreturn]] void wrong_item(const Op& op, const Item& item) {
  static const char* kinds[] = {"integer", "real", "double", "text", "logical"};
  std::string d = op.desc == 'S' ? "ES" : std::string(1, op.desc);
  internal_error("a " + std::string(kinds[static_cast<int>(item.kind())]) + " item under the " + d + " descriptor");
}

// Inlined into the formatter's loop, though the growing field calls it too.
[[gnu::always_inline]] inline std::string field(const Op& op, const Item& item, int scale, bool plus) {
  using K = Item::Kind;
  const K kind = item.kind();
  const bool real = kind == K::Real || kind == K::Double;
  const double v = kind == K::Real ? static_cast<double>(item.real_value()) : item.double_value();
  switch (op.desc) {
    case 'I':
      if (kind != K::Int) wrong_item(op, item);
      return fmt_detail::integer(item.int_value(), op.w, op.d, plus);
    case 'F':
      if (!real) wrong_item(op, item);
      return fmt_detail::fixed(v, op.w, op.d, scale, plus);
    case 'E':
    case 'D':
      if (!real) wrong_item(op, item);
      return fmt_detail::exponent_form(v, op.w, op.d, op.e, scale, op.desc, false, plus);
    case 'S':
      if (!real) wrong_item(op, item);
      return fmt_detail::exponent_form(v, op.w, op.d, op.e, 0, 'E', true, plus);
    case 'G':
      if (!real) wrong_item(op, item);
      return fmt_detail::general(v, op.w, op.d, op.e, scale, plus);
    case 'L':
      if (kind != K::Logical) wrong_item(op, item);
      return fmt_detail::right(item.int_value() ? "T" : "F", op.w);
    case 'A':
      if (kind != K::Text) wrong_item(op, item);
      return fmt_detail::text_field(item.text(), op.w);
    default:
      break;
  }
  internal_error("unknown descriptor");
}

bool number_field(const Op& op) { return op.desc != 'A' && op.desc != 'L'; }

// The holders of EveryFieldGrows now living.
int g_every_field_grows = 0;

// The field of a growing descriptor whose value overflows or runs into the
// number before it: the value in as few columns as it needs, after one
// blank where the column before it (BEFORE) is not blank.
constexpr int kGrownWidth = 60;
[[gnu::cold, gnu::noinline]] std::string grown(const Op& op, const Item& item, int scale, bool plus, char before) {
  Op wide{Op::Data};
  wide.desc = op.desc;
  wide.w = kGrownWidth;
  wide.d = op.d;
  wide.e = op.e;
  std::string t = field(wide, item, scale, plus);
  t.erase(0, t.find_first_not_of(' '));
  if (before != ' ') t.insert(0, 1, ' ');
  return t;
}

// The notes of the fields of one formatted layout that cannot show their
// values, each with the index of its record (rising).
struct RecordNotes {
  std::vector<detail::FieldNote> notes;
  std::vector<std::size_t> record;
  void clear() {
    notes.clear();
    record.clear();
  }
  void add(detail::FieldFault fault, std::size_t rec, std::size_t column, std::string_view text,
           std::string_view input) {
    detail::FieldNote& n = notes.emplace_back();
    n.fault = fault;
    n.column = static_cast<int>(column);
    n.width = static_cast<int>(text.size());
    const std::size_t k = std::min(text.size(), detail::kNoteText - 1);
    std::memcpy(n.text, text.data(), k);
    n.text[k] = '\0';
    const std::size_t m = std::min(input.size(), detail::kNoteInput - 1);
    std::memcpy(n.input, input.data(), m);
    n.input[m] = '\0';
    record.push_back(rec);
  }
};

// The scratch notes of the layout being formatted (their room is kept from
// one layout to the next).
RecordNotes& scratch_notes() {
  static RecordNotes notes;
  return notes;
}

// A number field its value fills (asterisks or a value to the first column;
// one that opens with a blank, as most do, stands apart and shows its
// value), about to be put in the record: notes it when it cannot show its
// value (or, in a record that becomes a text, fills its width at the
// record's start), and grows the field of a growing descriptor instead.
[[gnu::noinline]] void judge_filled_field(const Op& op, const Item& item, int scale, bool plus,
                                          const RecordBuilder& rec, std::size_t record, bool to_text,
                                          std::string& text, RecordNotes& notes) {
  const char before = rec.before();
  const bool over = text[0] == '*';
  const bool tight = !over;
  const bool runs = tight && rec.after_number();
  if ((op.grow || g_every_field_grows > 0) && (over || runs)) {
    text = grown(op, item, scale, plus, before);
    // A value too wide even for the widest field still shows asterisks.
    const std::size_t at = text.find_first_not_of(' ');
    if (at != std::string::npos && text[at] == '*')
      notes.add(detail::FieldFault::Overflow, record, rec.pos() + at, std::string_view(text).substr(at), item.input());
    return;
  }
  if (over) {
    notes.add(detail::FieldFault::Overflow, record, rec.pos(), text, item.input());
  } else if (runs) {
    notes.add(detail::FieldFault::RunTogether, record, rec.pos(), text, item.input());
  } else if (tight && to_text && rec.pos() == 0) {
    notes.add(detail::FieldFault::Tight, record, 0, text, item.input());
  }
}

// Formats the items under the layout into records.  TO_TEXT: the records
// become texts of the program's own (format, format_records) rather than
// lines written at once (fwrite).  NOTES gets the fields that cannot show
// their values.
std::vector<std::string> run(std::string_view layout, std::span<const Item> items, bool first_only, bool to_text,
                             RecordNotes& notes) {
  const std::vector<Op>& ops = fmt_detail::parsed(layout);
  int revert = 0;
  for (std::size_t j = 0, depth = 0; j < ops.size(); ++j) {
    if (ops[j].code == Op::Open) {
      if (depth == 0 && ops[j].real_group) revert = static_cast<int>(j);
      ++depth;
    } else if (ops[j].code == Op::Close) {
      --depth;
    }
  }
  std::vector<std::string> records;
  RecordBuilder rec;
  struct Loop {
    int open;
    int left;
  };
  std::vector<Loop> loops;
  std::size_t next = 0;
  std::size_t used_at_pass_start = 0;
  int scale = 0;
  bool plus = false;
  std::size_t pc = 0;
  while (true) {
    if (pc == ops.size()) {
      if (next == items.size()) break;
      if (next == used_at_pass_start) internal_error("layout \"" + std::string(layout) + "\" takes no items");
      used_at_pass_start = next;
      records.push_back(rec.take());
      if (first_only) return records;
      loops.clear();
      pc = static_cast<std::size_t>(revert);
      continue;
    }
    const Op& op = ops[pc];
    switch (op.code) {
      case Op::Open:
        loops.push_back({static_cast<int>(pc), op.n});
        break;
      case Op::Close:
        if (--loops.back().left > 0) {
          pc = static_cast<std::size_t>(loops.back().open);
        } else {
          loops.pop_back();
        }
        break;
      case Op::Data: {
        if (next == items.size()) goto done;
        std::string text = field(op, items[next], scale, plus);
        if (number_field(op) && !text.empty() && text[0] != ' ')
          judge_filled_field(op, items[next], scale, plus, rec, records.size(), to_text, text, notes);
        rec.put(text);
        ++next;
        break;
      }
      case Op::Colon:
        if (next == items.size()) goto done;
        break;
      case Op::Lit:
        rec.put(op.text);
        break;
      case Op::Move:
        rec.move(op.n);
        break;
      case Op::TabLeft:
        rec.move(-static_cast<long>(op.n));
        break;
      case Op::Tab:
        rec.tab(op.n);
        break;
      case Op::Slash:
        records.push_back(rec.take());
        if (first_only) return records;
        break;
      case Op::Scale:
        scale = op.n;
        break;
      case Op::Sign:
        plus = op.n != 0;
        break;
    }
    ++pc;
  }
done:
  records.push_back(rec.take());
  return records;
}

}  // namespace

namespace detail {

void note_pending(FieldFault fault, const char* text, std::size_t length, const char* input) {
  if (fault != FieldFault::Overflow && length >= kNoteText) return;
  if (fault == FieldFault::Tight && length < kTightNoted) return;
  if (pending_count == kPendingCapacity) {
    pending_first = (pending_first + 1) % kPendingCapacity;
    --pending_count;
  }
  FieldNote& n = pending_fields[(pending_first + pending_count++) % kPendingCapacity];
  n.fault = fault;
  n.column = -1;
  n.width = static_cast<int>(length);
  n.age = 0;
  const std::size_t k = std::min(length, kNoteText - 1);
  std::memcpy(n.text, text, k);
  n.text[k] = '\0';
  n.input[0] = '\0';
  std::strncat(n.input, input, kNoteInput - 1);
}

}  // namespace detail

namespace {

// The notes of records that become texts, as pending notes found in the
// lines that carry them.
void note_pending(const RecordNotes& notes, std::size_t records) {
  for (std::size_t k = 0; k < notes.notes.size() && notes.record[k] < records; ++k) {
    const detail::FieldNote& n = notes.notes[k];
    detail::note_pending(n.fault, n.text, static_cast<std::size_t>(n.width), n.input);
  }
}

// A single field: notes it when it cannot show its value or fills its width.
void noted(std::string_view field) {
  if (!field.empty() && field[0] != ' ')
    detail::note_pending(field[0] == '*' ? detail::FieldFault::Overflow : detail::FieldFault::Tight, field.data(),
                         field.size(), "");
}

// While every field grows, a single field that overflows, the end of TEXT
// from AT, becomes the value written by WIDE in kGrownWidth columns, after
// one blank (true); a value too wide even for that keeps its field (false).
template <class Wide>
[[gnu::cold, gnu::noinline]] bool grow_single(std::string& text, std::size_t at, const Wide& wide) {
  std::string t = wide(kGrownWidth);
  t.erase(0, t.find_first_not_of(' '));
  if (!t.empty() && t[0] == '*') return false;
  text.resize(at);
  text += ' ';
  text += t;
  return true;
}

// A single field just written at the end of TEXT from AT, settled in place:
// grown by WIDE when it overflows while every field grows, else noted.
template <class Wide>
void settle_single(std::string& text, std::size_t at, const Wide& wide) {
  const std::string_view field = std::string_view(text).substr(at);
  if (g_every_field_grows > 0 && !field.empty() && field[0] == '*') [[unlikely]] {
    if (grow_single(text, at, wide)) return;
  }
  noted(field);
}

// The end of TEXT made room for a field of W columns, blank; returns where
// it starts.
std::size_t field_place(std::string& text, int w) {
  const std::size_t at = text.size();
  text.resize(at + static_cast<std::size_t>(w < 0 ? 0 : w), ' ');
  return at;
}

}  // namespace

std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  std::vector<std::string> records = run(layout, items, false, true, notes);
  if (!notes.notes.empty()) note_pending(notes, records.size());
  return records;
}

std::string format(std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  std::vector<std::string> records = run(layout, items, true, true, notes);
  if (!notes.notes.empty()) note_pending(notes, 1);
  return std::move(records.front());
}

void fwrite(int unit, std::string_view layout, std::span<const Item> items) {
  RecordNotes& notes = scratch_notes();
  notes.clear();
  const std::vector<std::string> records = run(layout, items, false, false, notes);
  std::size_t k = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::size_t first = k;
    while (k < notes.record.size() && notes.record[k] == r) ++k;
    if (k == first) {
      write_line(unit, records[r]);
      continue;
    }
    detail::line_notes = notes.notes.data() + first;
    detail::line_note_count = k - first;
    write_line(unit, records[r]);
    detail::line_notes = nullptr;
    detail::line_note_count = 0;
  }
}

std::string free_format(std::span<const Item> items) {
  std::string out = " ";
  bool after_value = false;  // the previous item was a number or a logical
  for (const Item& it : items) {
    switch (it.kind()) {
      case Item::Kind::Text:
        if (after_value) out.push_back(' ');
        out.append(it.text());
        after_value = false;
        break;
      case Item::Kind::Int: {
        std::string s = fmt_detail::integer(it.int_value(), 12, -1, false);
        if (s[0] != ' ') s = " " + std::to_string(it.int_value());
        out += s;
        after_value = true;
        break;
      }
      case Item::Kind::Real:
        out += fmt_detail::free_real(static_cast<double>(it.real_value()), 6, 11, 15, 2);
        after_value = true;
        break;
      case Item::Kind::Double:
        out += fmt_detail::free_real(it.double_value(), 15, 24, 24, 3);
        after_value = true;
        break;
      case Item::Kind::Logical:
        out += it.int_value() ? " T" : " F";
        after_value = true;
        break;
    }
  }
  return out;
}

void lwrite(int unit, std::span<const Item> items) { write_line(unit, free_format(items)); }

EveryFieldGrows::EveryFieldGrows() { ++g_every_field_grows; }
EveryFieldGrows::~EveryFieldGrows() { --g_every_field_grows; }

void fmt_i(std::string& text, std::int64_t v, int w) { fmt_i(text, v, w, -1); }
void fmt_i(std::string& text, std::int64_t v, int w, int m) {
  const std::size_t at = field_place(text, w);
  fmt_detail::integer(text.data() + at, v, w, m, false);
  settle_single(text, at, [&](int wide) { return fmt_detail::integer(v, wide, m, false); });
}
void fmt_f(std::string& text, double v, int w, int d) {
  const std::size_t at = field_place(text, w);
  fmt_detail::fixed(text.data() + at, v, w, d, 0, false);
  settle_single(text, at, [&](int wide) { return fmt_detail::fixed(v, wide, d, 0, false); });
}
void fmt_e(std::string& text, double v, int w, int d, int e, int k) {
  const std::size_t at = field_place(text, w);
  fmt_detail::exponent_form(text.data() + at, v, w, d, e, k, 'E', false, false);
  settle_single(text, at, [&](int wide) { return fmt_detail::exponent_form(v, wide, d, e, k, 'E', false, false); });
}

std::string fmt_i(std::int64_t v, int w) { return fmt_i(v, w, -1); }
std::string fmt_i(std::int64_t v, int w, int m) {
  std::string out = fmt_detail::integer(v, w, m, false);
  settle_single(out, 0, [&](int wide) { return fmt_detail::integer(v, wide, m, false); });
  return out;
}
std::string fmt_f(double v, int w, int d) {
  std::string out = fmt_detail::fixed(v, w, d, 0, false);
  settle_single(out, 0, [&](int wide) { return fmt_detail::fixed(v, wide, d, 0, false); });
  return out;
}
std::string fmt_e(double v, int w, int d, int e, int k) {
  std::string out = fmt_detail::exponent_form(v, w, d, e, k, 'E', false, false);
  settle_single(out, 0, [&](int wide) { return fmt_detail::exponent_form(v, wide, d, e, k, 'E', false, false); });
  return out;
}
std::string fmt_g(double v, int w, int d) {
  std::string out = fmt_detail::general(v, w, d, 0, 0, false);
  settle_single(out, 0, [&](int wide) { return fmt_detail::general(v, wide, d, 0, 0, false); });
  return out;
}
std::string fmt_a(std::string_view s, int w) { return fmt_detail::text_field(s, w < 0 ? 0 : w); }

}  // namespace qio
