#include "linestatics/grounded_tendons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "linestatics/lines_left.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/units_labels.h"

namespace lstrength {
namespace {

// A line whose anchor lies out from under its fairlead by no more than this
// part of the depth down to it, what lies on the sea floor aside, hangs
// straight down (within some 6 degrees).
constexpr double kStraightDown = 0.1;

// A length as the reports print it, its blanks dropped: "6.73".
std::string length_text(double v) { return qio::without_leading_blanks(qio::fmt_f(v, 16, 2)); }

// The depth (length units) from the fairlead of line LINE (1..150) down to
// the anchor of its type TYPE: the anchor depth, no deeper than the sea
// floor, less the fairlead's depth below the waterline.
double depth_to_anchor(const TPCM& t, int LINE, int TYPE) {
  const double anchor = std::min(t.ANCHGT[TYPE - 1], t.DEPTH);
  return anchor - (static_cast<double>(t.DRAFT()) - t.RFLD[LINE - 1][2]);
}

// The unstretched length (length units) of line type TYPE: its sublines'.
double unstretched_length(const TPCM& t, int TYPE) {
  double length = 0.0;
  for (int e = 1; e <= element_count(t, TYPE); ++e) length += t.SLEN[TYPE - 1][e - 1];
  return length;
}

// The line of the warning on line type TYPE, whose lines on the floor span
// at most DEPTH from their fairleads down to its anchor: its length against
// that depth and the item most likely typed wrong.
std::string type_line(const TPCM& t, int TYPE, double depth) {
  const std::string unit = " " + length_unit(t.NUNTS), sheet = "page " + finding::subline_sheet(TYPE);
  const double length = unstretched_length(t, TYPE);
  std::string text = finding::line_type(TYPE) + " is " + length_text(length) + unit + " long, unstretched, " +
                     length_text(std::fabs(length - depth)) + unit + (length >= depth ? " more" : " less") +
                     " than the " + length_text(depth) + unit + " from its fairleads down to its anchor: ";
  text[0] = 'L';
  if (length >= depth) {
    const std::string anchor = t.ANCDEF == 1 ? sheet + " item 17" : "page 2 item 16";
    return text + "its subline lengths (" + sheet + " item 4) are likely typed too long, or its anchor depth (" +
           anchor + ") too shallow.";
  }
  return text + "its elastic coefficients (" + sheet +
         " items 12-14) stretch it to the sea floor under little more than its own weight, and are likely typed "
         "too large.";
}

}  // namespace

bool tendon_type(int TYPE) { return tpcm().SIMTYP == 14 && TYPE == 1; }

void GroundedTendons::note(int LINE, float BOTLEN, float SPAN) {
  // Below half a hundredth the two decimals the reports give print 0.00.
  if (!std::isfinite(BOTLEN) || !(BOTLEN >= 0.005f)) return;
  const int id = kept_type(LINE);
  if (id == 0 || !tendon_type(id)) return;
  if (!(static_cast<double>(SPAN) - BOTLEN <= kStraightDown * depth_to_anchor(tpcm(), LINE, id))) return;
  const Grounded& g = at(LINE);
  if (g.on && !(BOTLEN > g.length)) return;
  keep(LINE, {BOTLEN, id, true});
}

std::vector<std::string> GroundedTendons::warning(const std::string& where) const {
  if (empty()) return {};
  const TPCM& t = tpcm();
  const bool one = count() == 1;
  std::vector<int> lines;
  float most = 0.0f;
  double depth[151] = {};  // per line type: the most any of its grounded lines spans
  bool seen[151] = {};
  for (int l = 1; l <= 150; ++l) {
    const Grounded& g = at(l);
    if (!g.on) continue;
    lines.push_back(l);
    most = std::max(most, g.length);
    const double d = depth_to_anchor(t, l, g.type);
    depth[g.type] = seen[g.type] ? std::max(depth[g.type], d) : d;
    seen[g.type] = true;
  }
  std::string who = lstage::line_list(lines).replace(0, 4, "Tendon");
  std::vector<std::string> out(1);
  append_in_columns(
      out, " ++> Warning: " + who + (one ? " lies" : " lie") + " on the sea floor in " + where + ", " +
               (one ? "" : "up to ") + length_text(most) + " " + length_unit(t.NUNTS) +
               (one ? " of it" : " of each") + ": slack, " + (one ? "it holds" : "they hold") +
               " the platform by little more than " + (one ? "its" : "their") +
               " hanging weight, not by the pretension a tendon is set up with; the analysis goes on with " +
               (one ? "it" : "them") + " as " + (one ? "it lies." : "they lie."));
  for (int type = 1; type <= 150; ++type)
    if (seen[type]) append_in_columns(out, "     " + type_line(t, type, depth[type]));
  out.emplace_back();
  return out;
}

void warn(const GroundedTendons& grounded, const std::string& where) {
  const int unit = tpcm().EDUNIT;
  for (const std::string& line : grounded.warning(where)) qio::write_line(unit, line);
}

}  // namespace lstrength
