/*
 * Gathers, for each tendon, the pose at which the kernel's tension departs most from the tension
 * of stretch alone, and turns what it holds into one wrapped warning. A gathering must be opened
 * before anything is noted; notes outside one are dropped. Each note passes range and tendon
 * checks, then the band test, then a comparison with the point already held for that line. Closing
 * writes the text to the screen unit and empties the store. Pose labels are held once per pose and
 * shared by the lines, so a point carries only its pose number.
 */
#include "linedyn/wave_tension_range.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "linedyn/run_context.h"
#include "linestatics/lines_left.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/units_labels.h"

namespace ldyn {
namespace {

// How far tension T stands from S, either way: |ln(T / S)|.
double departure(float T, float S) { return std::fabs(std::log(static_cast<double>(T) / static_cast<double>(S))); }

// TEXT as lines_in_columns breaks it, after the lines OUT holds.
void add_wrapped(std::vector<std::string>& out, const std::string& text) {
  for (std::string& l : qio::lines_in_columns(text)) out.push_back(std::move(l));
}

// A number as the reports print it, its blanks dropped: "1238.32".
std::string figure(double v) { return qio::without_leading_blanks(qio::fmt_f(v, 14, 2)); }

}  // namespace

// The band is linear in the ratio: with a stretch of 100, a kernel tension of 112 gives 0.12 and
// is outside, while 95 gives 0.05 and is inside.
bool outside_sag_mode(float KERNEL, float STRETCH) {
  return std::fabs(static_cast<double>(KERNEL) / static_cast<double>(STRETCH) - 1.0) > kWaveTensionBand;
}

void WaveTensionRange::open() {
  clear();
  std::memset(labels_, 0, sizeof labels_);
  open_ = true;
}

void WaveTensionRange::note(int LINE, int POSE, std::string_view LABEL, float PLUS, float MINUS, float STRETCH) {
  if (!open_ || POSE < 1 || POSE > 13) return;
  // The logarithms and ratios below divide by STRETCH, so it must be positive and finite. Writing
  // the test as !(x > 0) also turns away a NaN.
  if (!(STRETCH > 0.0f) || !std::isfinite(STRETCH) || !std::isfinite(PLUS) || !std::isfinite(MINUS)) return;
  const int type = lstrength::kept_type(LINE);
  if (type == 0 || !lstage::called_tendon(LINE)) return;
  // Picks the half-cycle farther away by ratio, not by difference: for a stretch of 100, PLUS 120
  // gives 0.182 and MINUS 80 gives 0.223, so MINUS is taken. A tie goes to PLUS.
  const float kernel = departure(MINUS, STRETCH) > departure(PLUS, STRETCH) ? MINUS : PLUS;
  if (!(kernel > 0.0f) || !outside_sag_mode(kernel, STRETCH)) return;
  const WaveTensionPoint& held = at(LINE);
  // Only a strictly larger departure replaces the held point, so of equal poses the first one
  // noted stays.
  if (held.on && !(departure(kernel, STRETCH) > departure(held.kernel, held.stretch))) return;
  while (!LABEL.empty() && LABEL.back() == ' ') LABEL.remove_suffix(1);
  char* label = labels_[POSE];
  // A label is cut to 51 characters, which leaves room for the terminating zero.
  const std::size_t n = std::min(LABEL.size(), sizeof labels_[POSE] - 1);
  std::memcpy(label, LABEL.data(), n);
  label[n] = '\0';
  keep(LINE, {kernel, STRETCH, type, POSE, true});
}

std::vector<std::string> WaveTensionRange::warning(const std::string& WHERE) const {
  if (empty()) return {};
  const bool one = count() == 1;
  std::vector<std::string> out(1);
  add_wrapped(out, " ++> Warning: " + std::to_string(count()) +
                       (one ? " tendon carries a storm-extreme wave-frequency tension"
                            : " tendons carry storm-extreme wave-frequency tensions") +
                       " more than " + std::to_string(static_cast<int>(std::lround(100.0 * kWaveTensionBand))) +
                       " percent from " + (one ? "its" : "their") + " stretch alone in " + WHERE + ": " +
                       (one ? "its weight is a large part of its tension"
                            : "their weight is a large part of their tension") +
                       ", where the line dynamics' one sag mode, which makes the difference, does not hold.  The "
                       "reports give the line dynamics' tensions; per tendon, where it stands farthest from its "
                       "stretch:");
  const std::string unit = table_load_unit(tpcm().NUNTS);
  std::string items;
  // Indexed by line type from 1, hence 151 entries. It lets tendons of the same type share one
  // page reference in the closing sentence.
  bool named[151] = {};
  for (int l = 1; l <= 150; ++l) {
    const WaveTensionPoint& p = at(l);
    if (!p.on) continue;
    const double ratio = static_cast<double>(p.kernel) / static_cast<double>(p.stretch);
    add_wrapped(out, "     line " + std::to_string(l) + "/" + std::string(1, static_cast<char>('a' + p.type - 1)) +
                         ": " + figure(p.kernel) + " " + unit + ", " + figure(ratio) + " times its stretch alone (" +
                         figure(p.stretch) + " " + unit + "), at the " + labels_[p.pose]);
    if (named[p.type]) continue;
    named[p.type] = true;
    items += std::string(items.empty() ? "" : "; ") + "page " + finding::subline_sheet(p.type) + " item 4";
  }
  add_wrapped(out, "     Subline lengths (the pretension): " + items + ".");
  out.emplace_back();
  return out;
}

void WaveTensionRange::close(const std::string& WHERE) {
  if (!open_) return;
  // Cleared before writing, so a second close does nothing. The points must outlive the loop
  // below, because the warning is built from them; they are cleared last.
  open_ = false;
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : warning(WHERE)) qio::write_line(unit, line);
  clear();
}

// The object lives in the run context, so reset_line_dynamics_run() also discards an open
// gathering.
WaveTensionRange& wave_tension_range() { return run().WAVE_TENSION; }

}  // namespace ldyn
