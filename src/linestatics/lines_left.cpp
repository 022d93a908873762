// The lines left in a tension-leg mooring when some are excluded from the
// analysis as broken, once the equilibrium search has found no position at
// which they hold the platform: what they lack, in the words of a finding.
// Two models, one for each kind of line.
//
// Tendons (vertical lines) hold the platform by their pull down, at their
// fairleads; the hull's buoyancy above its weight acts under the centre of
// gravity, the plan origin of the vessel axes.  Lengths are the case's length
// units (metres or feet), angles degrees.
//
// Lines to distant anchors (catenaries, taut legs) hold it by their
// horizontal pull, each along its departure angle (degrees, plan,
// counter-clockwise from the vessel's x axis).
//
// Neither model decides whether the platform can stand: a platform whose
// tendons stand a little to one side of its centre of gravity tilts until
// its buoyancy carries their moment, and lines whose anchors lie close under
// their fairleads stand over them, whatever their departure angles.  The
// search decides; these only say why it failed.
#include "linestatics/lines_left.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

namespace lstage {

// "lines 3 and 4", "lines 1, 2, 3, 10, 11 and 12", "line 7".
std::string line_list(const std::vector<int>& lines) {
  std::string s = lines.size() > 1 ? "lines " : "line ";
  for (std::size_t i = 0; i < lines.size(); ++i)
    s += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
  return s;
}

// "Tendons 1 and 2", "Lines 5, 6 and 7", "Tendons 1 and 2 and lines 5 and 6".
std::string tendons_and_lines(const std::vector<int>& lines) {
  std::vector<int> tendons, others;
  for (int l : lines) (called_tendon(l) ? tendons : others).push_back(l);
  std::string who = tendons.empty() ? "" : line_list(tendons).replace(0, 4, "tendon");
  if (!others.empty()) who += (who.empty() ? "" : " and ") + line_list(others);
  if (!who.empty()) who[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(who[0])));
  return who;
}

float grounded_at_rest(int type) {
  const LincomRecord& L = LINCOM;
  if (type < 1 || type > lc::kMaxTypes || L.MIDLYR < 1 || L.MIDLYR > lc::kMaxLayers) return 0.0f;
  return L.BOTLEN[type - 1][L.MIDLYR - 1][0];
}

void slack_type_lengths(std::vector<std::string>& out, const std::vector<int>& lines) {
  const TPCM& t = tpcm();
  const LincomRecord& L = LINCOM;
  const std::string unit = t.NUNTS == 1 ? " m" : " ft";
  auto number = [](double v) { return qio::without_leading_blanks(qio::fmt_f(v, 16, 2)); };
  bool named[lc::kMaxTypes + 1] = {};
  for (int line : lines) {
    if (line < 1 || line > lc::kMaxLines) continue;
    const int type = L.LINEID[line - 1] & 1023;
    if (type < 1 || type > lc::kMaxTypes || named[type]) continue;
    named[type] = true;
    const int ne = element_count(t, type);
    float length = 0.0f;
    for (int e = 0; e < ne; ++e) length += t.SLEN[type - 1][e];
    const float grounded = grounded_at_rest(type);
    std::string text = finding::line_type(type) + " is " + number(length) + unit + " long";
    text[0] = 'L';
    if (grounded > 0.0f) text += ", " + number(grounded) + unit + " of it on the sea floor at zero horizontal tension";
    for (std::string& l : qio::lines_in_columns("     " + text + " (subline lengths: page " +
                                                finding::subline_sheet(type) + " item 4)."))
      out.push_back(std::move(l));
  }
}

namespace {

// A tension-leg platform stands on its tendons: their pull down balances the
// buoyancy above the weight, which acts under the centre of gravity.  Sharing
// their pretension among themselves the tendons can place their resultant
// anywhere within their fairleads in plan, and nowhere else: tendons left on
// one side of the centre of gravity only act at least the distance of their
// plan outline from it, and the hull alone must carry that moment by tilting.

// Distance in plan from the origin to the convex hull of the points (x, y);
// 0 inside it, and for no points.
double distance_to_hull(std::vector<std::array<double, 2>> p) {
  if (p.empty()) return 0.0;
  auto cross = [](const std::array<double, 2>& o, const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  std::vector<std::array<double, 2>> h(2 * p.size() + 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {  // lower chain
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0.0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
    while (k >= lower && cross(h[k - 2], h[k - 1], p[i]) <= 0.0) --k;
    h[k++] = p[i];
  }
  if (p.size() > 1) --k;  // the last point is the first
  h.resize(std::max<std::size_t>(k, 1));
  const std::array<double, 2> o{0.0, 0.0};
  bool inside = h.size() >= 3;
  double d = std::hypot(h[0][0], h[0][1]);
  for (std::size_t i = 0; i < h.size() && h.size() >= 2; ++i) {
    const std::array<double, 2>& a = h[i];
    const std::array<double, 2>& b = h[(i + 1) % h.size()];
    if (cross(a, b, o) < 0.0) inside = false;
    const double ex = b[0] - a[0], ey = b[1] - a[1], len2 = ex * ex + ey * ey;
    const double f = len2 > 0.0 ? std::clamp((-a[0] * ex - a[1] * ey) / len2, 0.0, 1.0) : 0.0;
    d = std::min(d, std::hypot(a[0] + f * ex, a[1] + f * ey));
  }
  return inside ? 0.0 : d;
}

// A line's anchor counts as below its fairlead (or at a separation) when it
// lies within this part of the water depth of it in plan.
constexpr double kVerticalReach = 0.01;

double reach() { return kVerticalReach * std::fabs(tpcm().DEPTH); }

// The lines left in the mooring when some are excluded, and how many of them
// run vertically down.
struct LinesLeft {
  std::vector<int> lines;
  int vertical = 0;
};
LinesLeft lines_left() {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  LinesLeft s;
  if (c.SIMTYP != 14 || c.TENDON_FLG != 1 || c.NEXCLUDE == 0) return s;
  for (int l = 1; l <= line_count(c); ++l) {
    if (L.LINEID[l - 1] > 1024) continue;
    s.lines.push_back(l);
    if (runs_vertically(l)) ++s.vertical;
  }
  return s;
}

const char* const kNoPosition = "the equilibrium search finds no position at which they hold the platform.";

// Tendons left to one side of the centre of gravity: true with the finding.
bool tendons_to_one_side(const LinesLeft& s, std::vector<std::string>& finding) {
  const TPCM& c = tpcm();
  if (s.lines.empty() || s.vertical != static_cast<int>(s.lines.size())) return false;
  std::vector<std::array<double, 2>> at;
  for (int l : s.lines) at.push_back({c.RFLD[l - 1][0], c.RFLD[l - 1][1]});
  const double d = distance_to_hull(at);
  if (!(d > 0.0)) return false;
  const std::size_t n = s.lines.size();
  const std::string u = c.NUNTS == 1 ? " m" : " ft";
  const std::string which =
      n > 1 ? "The " + std::to_string(n) + " tendons left in the mooring, " : "The tendon left in the mooring, ";
  finding.push_back("");
  for (std::string& l : qio::lines_in_columns(
           " ++> FATAL error: " + which + line_list(s.lines) + " (the others excluded on page 3 item 10), " +
           (n > 1 ? "stand" : "stands") + " to one side of the centre of gravity: " + (n > 1 ? "their" : "its") +
           " pull acts at least " + qio::without_leading_blanks(qio::fmt_f(d, 8, 2)) + u + " from it in plan, and " +
           kNoPosition +
           " A tension-leg platform needs tendons on every side of its centre of gravity "
           "(fairleads, page 3 item 3)."))
    finding.push_back(std::move(l));
  finding.push_back("");
  return true;
}

// Lines to distant anchors whose pulls all lie within one half-turn of
// directions, short of the opposite pairs that balance each other: nothing
// pulls back the other way.  True with the finding.
bool lines_to_one_side(const LinesLeft& s, std::vector<std::string>& finding) {
  const TPCM& c = tpcm();
  if (s.lines.empty() || s.vertical != 0) return false;
  std::vector<double> heading;
  for (int l : s.lines) {
    const double a = std::fmod(static_cast<double>(c.ANGDEP[l - 1]), 360.0);
    heading.push_back(a < 0.0 ? a + 360.0 : a);
  }
  std::sort(heading.begin(), heading.end());
  double gap = heading.front() + 360.0 - heading.back();  // the widest arc with no pull
  std::size_t after = heading.size() - 1;                  // the pull that opens it
  for (std::size_t i = 1; i < heading.size(); ++i) {
    if (heading[i] - heading[i - 1] > gap) {
      gap = heading[i] - heading[i - 1];
      after = i - 1;
    }
  }
  if (!(gap > 180.0 + 1.0e-3)) return false;
  const double from = heading[(after + 1) % heading.size()], to = heading[after];
  const std::size_t n = s.lines.size();
  const std::string which =
      n > 1 ? "The " + std::to_string(n) + " lines left in the mooring, " : "The line left in the mooring, ";
  const auto angle = [](double a) { return qio::without_leading_blanks(qio::fmt_f(a, 7, 1)); };
  finding.push_back("");
  for (std::string& l : qio::lines_in_columns(
           " ++> FATAL error: " + which + line_list(s.lines) + " (the others excluded on page 3 item 10), " +
           (n > 1 ? "pull" : "pulls") + " towards one side only: " +
           (n > 1 ? "their departure angles run from " + angle(from) + " to " + angle(to) + " deg"
                  : "its departure angle is " + angle(from) + " deg") +
           ", nothing pulls back the other way, and " + kNoPosition +
           " A mooring needs lines all round (departure angles, page 3 item 4)."))
    finding.push_back(std::move(l));
  finding.push_back("");
  return true;
}

}  // namespace

bool runs_vertically(int LINE) {
  if (LINE < 1 || LINE > lc::kMaxLines) return false;
  return LINCOM.RANC[LINE - 1] <= reach();
}

bool called_tendon(int LINE) {
  if (LINE < 1 || LINE > lc::kMaxLines) return false;
  return !(grounded_at_rest(LINCOM.LINEID[LINE - 1] & 1023) > reach());
}

bool lines_left_short(std::vector<std::string>& finding) {
  const LinesLeft left = lines_left();
  return tendons_to_one_side(left, finding) || lines_to_one_side(left, finding);
}

}  // namespace lstage
