#include "linestatics/line_strength.h"

#include <cmath>
#include <string>
#include <vector>

#include "linestatics/line_tables.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/units_labels.h"

namespace lstrength {

void append_in_columns(std::vector<std::string>& out, const std::string& text) {
  for (std::string& l : qio::lines_in_columns(text)) out.push_back(std::move(l));
}

namespace {

// A force as the reports print it, its blanks dropped: "1238.32".
std::string force_text(float f) { return qio::without_leading_blanks(qio::fmt_f(f, 14, 2)); }

// T as a percentage of S rounded up to a tenth (never below the share it
// stands for): "103.2".
std::string share_text(float T, float S) {
  const double tenths = std::ceil(1000.0 * static_cast<double>(T) / static_cast<double>(S)) / 10.0;
  return qio::without_leading_blanks(qio::fmt_f(tenths, 14, 1));
}

// LINES on the transcript, the screen unit EDUNIT.
void write_on_transcript(const std::vector<std::string>& lines) {
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : lines) qio::write_line(unit, line);
}

// A warning of COUNT lines opened: an empty line, then " ++> Warning: 1 line
// carries a KIND tension" or "... 2 lines carry KIND tensions", and REST,
// wrapped.
std::vector<std::string> opened_warning(int count, const std::string& kind, const std::string& rest) {
  const bool one = count == 1;
  std::vector<std::string> out(1);
  append_in_columns(out, " ++> Warning: " + std::to_string(count) + (one ? " line carries a " : " lines carry ") +
                             kind + (one ? " tension" : " tensions") + rest);
  return out;
}

// The line of a warning that names line L of type TYPE (1..150), its
// tension T and the end it acts at, and PLACE after it: "     line 6/a:
// 1238.32 m.ton at the fairlead".
std::string named_line(int L, int type, float T, End end, const std::string& unit, const std::string& place) {
  return "     line " + std::to_string(L) + "/" + std::string(1, static_cast<char>('a' + type - 1)) + ": " +
         force_text(T) + " " + unit + " at the " + (end == End::kFairlead ? "fairlead" : "anchor") + place;
}

// The place of a kept tension of column COLUMN (nullptr: the warning's
// report's own) in a warning of the report WHERE.
std::string place_of(const char* column, const std::string& summary, const std::string& where) {
  return column == nullptr ? std::string() : summary_place(summary, column, where);
}

// WHERE, and the summary SUMMARY after it when any line names a tension of
// its (SOME) and it is not WHERE itself.
std::string judged_in(const std::string& where, const std::string& summary, bool some) {
  return some && summary != where ? where + " and " + summary : where;
}

// The extremes of the report being written, and where the run judged its
// storm-level low-frequency tensions (empty: nowhere).
struct Gathering {
  bool open = false;
  std::string where;
  PastStrength past;
  SlackLines slack;
  std::string low_frequency;
  bool held = false;    // by hold_extremes, for the summary
  std::string summary;  // the summary's place
};
Gathering& gathering() {
  static Gathering g;
  return g;
}

}  // namespace

float end_strength(int ITYP, End end, int& element) {
  const TPCM& t = tpcm();
  element = 0;
  if (ITYP < 1 || ITYP > 150) return 0.0f;
  const int n = t.NELEM[ITYP - 1];
  if (n < 1 || n > 25) return 0.0f;
  const int e = end == End::kFairlead ? 1 : n;
  const float s = t.TBRK[ITYP - 1][e - 1];
  if (!(s > 0.0f)) return 0.0f;
  element = e;
  return s;
}

int kept_type(int LINE) {
  if (LINE < 1 || LINE > 150 || LINE > tpcm().NLIN) return 0;
  const int id = LINCOM.LINEID[LINE - 1];
  return id >= 1 && id <= 150 ? id : 0;  // 1024 and above: excluded as broken
}

void PastStrength::note(int LINE, End end, float T, const char* column) {
  if (!std::isfinite(T)) return;
  int element = 0;
  const int id = kept_type(LINE);
  const float S = end_strength(id, end, element);
  if (!(S > 0.0f) || !(T >= S)) return;
  const PastTension& p = at(LINE);
  if (p.on && static_cast<double>(T) / S <= static_cast<double>(p.tension) / p.strength) return;
  if (p.on && column != nullptr && p.end == end && !printed_beyond(T, p.tension, false)) return;
  keep(LINE, {T, S, id, element, end, column, true});
}

std::vector<std::string> PastStrength::warning(const std::string& kind, const std::string& where,
                                               const std::string& summary) const {
  if (empty()) return {};
  const bool one = count() == 1;
  bool some = false;
  for (int l = 1; l <= 150; ++l) some = some || (at(l).on && at(l).column != nullptr);
  std::vector<std::string> out = opened_warning(count(), kind,
                                                (one ? " at or past the breaking strength of its subline in "
                                                     : " at or past the breaking strengths of their sublines in ") +
                                                    judged_in(where, summary, some) + "; the analysis takes " +
                                                    (one ? "it" : "them") + " as unbroken:");
  const std::string unit = table_load_unit(tpcm().NUNTS);
  std::vector<std::string> items;
  for (int l = 1; l <= 150; ++l) {
    const PastTension& p = at(l);
    if (!p.on) continue;
    append_in_columns(out, named_line(l, p.type, p.tension, p.end, unit, place_of(p.column, summary, where)) + ", " +
                               share_text(p.tension, p.strength) + " percent of " + force_text(p.strength) + " " +
                               unit);
    const std::string item = finding::subline_page(p.type, p.element) + " item 8";
    bool known = false;
    for (const std::string& i : items) known = known || i == item;
    if (!known) items.push_back(item);
  }
  std::string said = items.size() == 1 ? "     Breaking strength: " : "     Breaking strengths: ";
  for (std::size_t k = 0; k < items.size(); ++k) said += (k > 0 ? "; " : "") + items[k];
  append_in_columns(out, said + ".");
  out.emplace_back();
  return out;
}

void warn(const PastStrength& past, const std::string& kind, const std::string& where) {
  write_on_transcript(past.warning(kind, where));
}

void open_extremes(const std::string& where) {
  Gathering& g = gathering();
  g.open = true;
  g.where = where;
  g.past.clear();
  g.slack.clear();
}

void note_extreme(int LINE, End end, float T) {
  Gathering& g = gathering();
  if (g.open) g.past.note(LINE, end, T);
}

void close_extremes() {
  Gathering& g = gathering();
  if (!g.open || g.held) return;
  g.open = false;
  write_on_transcript(g.past.warning("storm-extreme maximum", g.where, g.summary));
  write_on_transcript(g.slack.warning("storm-extreme minimum", g.where, g.summary));
  g.past.clear();
  g.slack.clear();
}

void reset_extremes() noexcept {
  Gathering& g = gathering();
  g.open = false;
  g.where.clear();
  g.past.clear();
  g.slack.clear();
  g.low_frequency.clear();
  g.held = false;
  g.summary.clear();
}

void hold_extremes(const std::string& summary) {
  Gathering& g = gathering();
  g.held = true;
  g.summary = summary;
}

namespace {

// The gathering the summary's notes join: the one open, or one opened for
// the summary alone; none unless held.
Gathering* summary_gathering() {
  Gathering& g = gathering();
  if (!g.held) return nullptr;
  if (!g.open) {
    g.open = true;
    g.where = g.summary;
    g.past.clear();
    g.slack.clear();
  }
  return &g;
}

}  // namespace

void note_summary_extreme(int LINE, End end, float T, const char* column) {
  if (Gathering* g = summary_gathering()) g->past.note(LINE, end, T, column);
}

void note_summary_minimum(int LINE, End end, float T, const char* column) {
  if (Gathering* g = summary_gathering()) g->slack.note(LINE, end, T, column);
}

void release_extremes() {
  Gathering& g = gathering();
  g.held = false;
  close_extremes();
  g.summary.clear();
}

std::string summary_where(int IUNIT) { return IUNIT == 1 ? "XCLDAT.qrpt" : "the spreadsheet summary"; }

bool printed_beyond(float T, float HELD, bool MINIMUM) {
  // In hundredths, as the reports round them.
  const double t = std::nearbyint(100.0 * static_cast<double>(T));
  const double held = std::nearbyint(100.0 * static_cast<double>(HELD));
  return MINIMUM ? t < held : t > held;
}

std::string summary_place(const std::string& summary, const char* column, const std::string& where) {
  return " (" + (summary == where ? std::string() : summary + ", ") + column + ")";
}

bool reaches_zero(float T) {
  // Below half a hundredth the two decimals the reports give print 0.00.
  return static_cast<double>(T) < 0.005;
}

void SlackLines::note(int LINE, End end, float T, const char* column) {
  if (!std::isfinite(T) || !reaches_zero(T)) return;
  const int id = kept_type(LINE);
  if (id == 0) return;
  if (end == End::kAnchor && !lstage::called_tendon(LINE)) return;
  const SlackTension& s = at(LINE);
  if (s.on && !(column == nullptr ? T < s.tension : printed_beyond(T, s.tension, true))) return;
  keep(LINE, {T, id, end, column, true});
}

std::vector<std::string> SlackLines::warning(const std::string& kind, const std::string& where,
                                             const std::string& summary) const {
  if (empty()) return {};
  bool some = false;
  for (int l = 1; l <= 150; ++l) some = some || (at(l).on && at(l).column != nullptr);
  std::vector<std::string> out = opened_warning(count(), kind,
                                                " at or below zero in " + judged_in(where, summary, some) + "; " +
                                                    (count() == 1 ? "it goes" : "they go") +
                                                    " slack, which the analysis does not model:");
  const std::string unit = table_load_unit(tpcm().NUNTS);
  std::string items;
  bool named[151] = {};
  for (int l = 1; l <= 150; ++l) {
    const SlackTension& s = at(l);
    if (!s.on) continue;
    append_in_columns(out, named_line(l, s.type, s.tension, s.end, unit, place_of(s.column, summary, where)));
    if (named[s.type]) continue;
    named[s.type] = true;
    items += std::string(items.empty() ? "" : "; ") + "page " + finding::subline_sheet(s.type) + " item 4";
  }
  append_in_columns(out, "     Subline lengths (the pretension): " + items + ".");
  out.emplace_back();
  return out;
}

void warn(const SlackLines& slack, const std::string& kind, const std::string& where) {
  write_on_transcript(slack.warning(kind, where));
}

void note_extreme_minimum(int LINE, End end, float T) {
  Gathering& g = gathering();
  if (g.open) g.slack.note(LINE, end, T);
}

void low_frequency_judged(const std::string& where) { gathering().low_frequency = where; }

std::string storm_extremes_where(int IUNIT) {
  return IUNIT == 1 ? "SNAPOUT.qrpt (section XIV)" : "section XIV of the snapshot report";
}

namespace {

// Why WHY leaves the storm extremes unjudged and, where items leave them
// out, what WHERE gives with those at No.
std::string unjudged_because(Unjudged why, const std::string& where) {
  const std::string selected = "the lines selected for dynamic evaluation (page 4 item 1).";
  if (why == Unjudged::kUnselected) return where + " gives only " + selected;
  const auto at_no = [&](const std::string& items) {
    return "; with " + items + " at No, " + where + " gives those of " + selected;
  };
  if (why == Unjudged::kNoLineLoads)
    return "page 20 item 31 leaves the line loads out of the snapshot report" + at_no("that item");
  return "with the \"2-d API quasi-static\" WF loads (page 21 item 11) the run writes no snapshot report" +
         at_no(tpcm().SNPOFF == 0 ? "that item" : "that item and page 20 item 31");
}

}  // namespace

std::vector<std::string> unjudged_note(Unjudged why, const std::string& where) {
  const TPCM& t = tpcm();
  std::vector<std::string> out;
  const int lines = t.NLIN < 0 ? 0 : t.NLIN > 150 ? 150 : t.NLIN;
  bool selected[150] = {};
  for (int k = 0; k < t.NDYNEV && k < 150; ++k)
    if (t.IDYNEV[k] >= 1 && t.IDYNEV[k] <= 150) selected[t.IDYNEV[k] - 1] = true;
  int kept = 0, left = 0;
  bool strength = false;
  for (int l = 1; l <= lines; ++l) {
    const int id = kept_type(l);
    if (id == 0) continue;  // excluded as broken: it carries no load
    ++kept;
    if (why == Unjudged::kUnselected && selected[l - 1]) continue;
    ++left;
    int element = 0;
    strength = strength || end_strength(id, End::kFairlead, element) > 0.0f ||
               end_strength(id, End::kAnchor, element) > 0.0f;
  }
  if (left == 0) return out;
  // Counted among the lines the analysis keeps: an excluded line has no
  // tension to judge.
  const std::string among = kept < lines ? " not excluded" : "";
  const std::string whose = left == kept
                                ? (kept == 1 ? "the line" + among : "all " + std::to_string(kept) + " lines" + among)
                                : std::to_string(left) + " of the " + std::to_string(kept) + " lines" + among;
  std::string text = " ++> Note: The storm-extreme tensions of " + whose +
                     ", wave-frequency part included, were not judged " +
                     (strength ? "against the breaking strengths or " : "") +
                     "for slack: " + unjudged_because(why, where);
  const std::string& low = gathering().low_frequency;
  if (!low.empty())
    text += std::string(left == 1 ? " Its" : " Their") + " low-frequency storm extremes were judged in " + low + ".";
  out.emplace_back();
  append_in_columns(out, text);
  out.emplace_back();
  return out;
}

void note_unjudged(Unjudged why, const std::string& where) { write_on_transcript(unjudged_note(why, where)); }

}  // namespace lstrength
