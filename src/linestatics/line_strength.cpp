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
namespace {

// A force as the reports print it, its blanks dropped: "1238.32".
std::string force_text(float f) { return qio::without_leading_blanks(qio::fmt_f(f, 14, 2)); }

// T as a percentage of S rounded up to a tenth (never below the share it
// stands for): "103.2".
std::string share_text(float T, float S) {
  const double tenths = std::ceil(1000.0 * static_cast<double>(T) / static_cast<double>(S)) / 10.0;
  return qio::without_leading_blanks(qio::fmt_f(tenths, 14, 1));
}

// The extremes of the report being written, and where the run judged its
// storm-level low-frequency tensions (empty: nowhere).
struct Gathering {
  bool open = false;
  std::string where;
  PastStrength past;
  SlackLines slack;
  std::string low_frequency;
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

void PastStrength::note(int LINE, End end, float T) {
  const TPCM& t = tpcm();
  if (LINE < 1 || LINE > 150 || LINE > t.NLIN || !std::isfinite(T)) return;
  const int id = LINCOM.LINEID[LINE - 1];
  if (id >= 1024) return;  // excluded as broken: the reports show it at no load
  int element = 0;
  const float S = end_strength(id, end, element);
  if (!(S > 0.0f) || !(T >= S)) return;
  Past& p = lines_[static_cast<std::size_t>(LINE - 1)];
  if (p.on && static_cast<double>(T) / S <= static_cast<double>(p.tension) / p.strength) return;
  if (!p.on) ++count_;
  p = {T, S, id, element, end, true};
}

void PastStrength::clear() {
  lines_ = {};
  count_ = 0;
}

std::vector<std::string> PastStrength::warning(const std::string& kind, const std::string& where) const {
  std::vector<std::string> out;
  if (count_ == 0) return out;
  const std::string unit = table_load_unit(tpcm().NUNTS);
  const bool one = count_ == 1;
  out.emplace_back();
  for (std::string& l : qio::lines_in_columns(
           " ++> Warning: " + std::to_string(count_) + (one ? " line carries a " : " lines carry ") + kind +
           (one ? " tension at or past the breaking strength of its subline in "
                : " tensions at or past the breaking strengths of their sublines in ") +
           where + "; the analysis takes " + (one ? "it" : "them") + " as unbroken:"))
    out.push_back(std::move(l));
  std::vector<std::string> items;
  for (int l = 1; l <= 150; ++l) {
    const Past& p = lines_[static_cast<std::size_t>(l - 1)];
    if (!p.on) continue;
    const std::string letter(1, static_cast<char>('a' + p.type - 1));
    for (std::string& line : qio::lines_in_columns(
             "     line " + std::to_string(l) + "/" + letter + ": " + force_text(p.tension) + " " + unit +
             " at the " + (p.end == End::kFairlead ? "fairlead, " : "anchor, ") + share_text(p.tension, p.strength) +
             " percent of " + force_text(p.strength) + " " + unit))
      out.push_back(std::move(line));
    const std::string item = finding::subline_page(p.type, p.element) + " item 8";
    bool known = false;
    for (const std::string& i : items) known = known || i == item;
    if (!known) items.push_back(item);
  }
  std::string said = items.size() == 1 ? "     Breaking strength: " : "     Breaking strengths: ";
  for (std::size_t k = 0; k < items.size(); ++k) said += (k > 0 ? "; " : "") + items[k];
  for (std::string& line : qio::lines_in_columns(said + ".")) out.push_back(std::move(line));
  out.emplace_back();
  return out;
}

void warn(const PastStrength& past, const std::string& kind, const std::string& where) {
  if (past.empty()) return;
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : past.warning(kind, where)) qio::write_line(unit, line);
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
  if (!g.open) return;
  g.open = false;
  warn(g.past, "storm-extreme maximum", g.where);
  warn(g.slack, "storm-extreme minimum", g.where);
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
}

bool reaches_zero(float T) {
  // Below half a hundredth the two decimals the reports give print 0.00.
  return static_cast<double>(T) < 0.005;
}

void SlackLines::note(int LINE, End end, float T) {
  const TPCM& t = tpcm();
  if (LINE < 1 || LINE > 150 || LINE > t.NLIN || !std::isfinite(T) || !reaches_zero(T)) return;
  const int id = LINCOM.LINEID[LINE - 1];
  if (id < 1 || id >= 1024) return;  // excluded as broken: the reports show it at no load
  if (end == End::kAnchor && !lstage::called_tendon(LINE)) return;
  Slack& s = lines_[static_cast<std::size_t>(LINE - 1)];
  if (s.on && !(T < s.tension)) return;
  if (!s.on) ++count_;
  s = {T, id, end, true};
}

void SlackLines::clear() {
  lines_ = {};
  count_ = 0;
}

std::vector<std::string> SlackLines::warning(const std::string& kind, const std::string& where) const {
  std::vector<std::string> out;
  if (count_ == 0) return out;
  const std::string unit = table_load_unit(tpcm().NUNTS);
  const bool one = count_ == 1;
  const auto add = [&out](const std::string& text) {
    for (std::string& l : qio::lines_in_columns(text)) out.push_back(std::move(l));
  };
  out.emplace_back();
  add(" ++> Warning: " + std::to_string(count_) + (one ? " line carries a " : " lines carry ") + kind +
      (one ? " tension" : " tensions") + " at or below zero in " + where + "; " + (one ? "it goes" : "they go") +
      " slack, which the analysis does not model:");
  std::string items;
  bool named[151] = {};
  for (int l = 1; l <= 150; ++l) {
    const Slack& s = lines_[static_cast<std::size_t>(l - 1)];
    if (!s.on) continue;
    add("     line " + std::to_string(l) + "/" + std::string(1, static_cast<char>('a' + s.type - 1)) + ": " +
        force_text(s.tension) + " " + unit + " at the " + (s.end == End::kFairlead ? "fairlead" : "anchor"));
    if (named[s.type]) continue;
    named[s.type] = true;
    items += std::string(items.empty() ? "" : "; ") + "page " + finding::subline_sheet(s.type) + " item 4";
  }
  add("     Subline lengths (the pretension): " + items + ".");
  out.emplace_back();
  return out;
}

void warn(const SlackLines& slack, const std::string& kind, const std::string& where) {
  if (slack.empty()) return;
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : slack.warning(kind, where)) qio::write_line(unit, line);
}

void note_extreme_minimum(int LINE, End end, float T) {
  Gathering& g = gathering();
  if (g.open) g.slack.note(LINE, end, T);
}

void low_frequency_judged(const std::string& where) { gathering().low_frequency = where; }

std::vector<std::string> unselected_note(const std::string& where) {
  const TPCM& t = tpcm();
  std::vector<std::string> out;
  const int lines = t.NLIN < 0 ? 0 : t.NLIN > 150 ? 150 : t.NLIN;
  bool selected[150] = {};
  for (int k = 0; k < t.NDYNEV && k < 150; ++k)
    if (t.IDYNEV[k] >= 1 && t.IDYNEV[k] <= 150) selected[t.IDYNEV[k] - 1] = true;
  int kept = 0, left = 0;
  bool strength = false;
  for (int l = 1; l <= lines; ++l) {
    const int id = LINCOM.LINEID[l - 1];
    if (id >= 1024) continue;  // excluded as broken: it carries no load
    ++kept;
    if (selected[l - 1]) continue;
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
                     (strength ? "against the breaking strengths or " : "") + "for slack: " + where +
                     " gives only the lines selected for dynamic evaluation (page 4 item 1).";
  const std::string& low = gathering().low_frequency;
  if (!low.empty())
    text += std::string(left == 1 ? " Its" : " Their") + " low-frequency storm extremes were judged in " + low + ".";
  out.emplace_back();
  for (std::string& l : qio::lines_in_columns(text)) out.push_back(std::move(l));
  out.emplace_back();
  return out;
}

void note_unselected(const std::string& where) {
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : unselected_note(where)) qio::write_line(unit, line);
}

}  // namespace lstrength
