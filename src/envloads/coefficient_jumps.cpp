#include "envloads/coefficient_jumps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"

namespace envl {

namespace {

constexpr double kJumpSameRel = 0.01, kJumpSameAbs = 1.0e-4;

// Whether two coefficients of one direction differ: by more than 1 % of
// SCALE (at least the larger of the two) and 0.0001.
bool coefficients_differ(double a, double b, double scale = 0.0) {
  return !(std::fabs(a - b) <= kJumpSameRel * std::max({std::fabs(a), std::fabs(b), scale}) + kJumpSameAbs);
}

// The scale each component of a row of one direction is warned of against
// (Cx, Cy, Cz): the largest force coefficient (Cx or Cy) and the largest
// moment coefficient (Cz) of the ROWS rows whose component c row r is
// VALUE(c, r).  A head-on row's sway and yaw are a solver's or a basin's
// noise, whose sign a table mirrored from half a turn turns: against the
// loads the table gives elsewhere, they jump by nothing.
template <typename V>
std::array<double, 3> warning_scales(int rows, V value) {
  double force = 0.0, moment = 0.0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 2; ++c)
      if (std::isfinite(value(c, r))) force = std::max(force, std::fabs(value(c, r)));
    if (std::isfinite(value(2, r))) moment = std::max(moment, std::fabs(value(2, r)));
  }
  return {force, force, moment};
}

const char* const kComponentNames[3] = {"Cx", "Cy", "Cz"};

// A coefficient, an angle or a frequency as the warnings give it: "0.05",
// "360", "-1.25e-05".
std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// "a Cx of 1 and 1.2", "a Cz of 0.05 and 0.15": each component of the two
// rows A and B (their values by component) that differs, against SCALES.
template <typename A, typename B>
std::vector<std::string> differing(A a, B b, const std::array<double, 3>& scales) {
  std::vector<std::string> parts;
  for (int c = 0; c < 3; ++c)
    if (coefficients_differ(a(c), b(c), scales[static_cast<std::size_t>(c)]))
      parts.push_back(std::string("a ") + kComponentNames[c] + " of " + shown(a(c)) + " and " + shown(b(c)));
  return parts;
}

// The warning of one pair of rows of one direction: WHICH names them ("Rows 1
// and 25 of CRNTCOFS.txt, at 0 and 360 degrees,"), AT where they differ (a
// frequency, or nothing), PARTS the components that differ there, MORE what
// follows them (more frequencies, or nothing); JUMPS the load that jumps and
// ROWS what the file's rows are called.
void write_clash(int IOOUT, const std::string& which, const std::string& at, const std::vector<std::string>& parts,
                 const std::string& more, const char* jumps, const char* rows) {
  std::vector<std::string> lines{" ++> Warning: " + which, "     are one direction but give " + at + parts[0]};
  for (std::size_t k = 1; k < parts.size(); ++k) lines.push_back("     and " + parts[k]);
  if (!more.empty()) lines.push_back("     " + more);
  lines.back() += ":";
  lines.push_back(std::string("     the ") + jumps + " jumps where the platform heads across it;");
  lines.push_back(std::string("     the ") + rows + " of one direction must agree.");
  qio::write_line(IOOUT, "");
  for (const std::string& line : lines) qio::write_wrapped(IOOUT, line);
  qio::write_line(IOOUT, "");
}

// The angle between two directions (degrees, 0 to 180).
double apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

CoefficientJump file_jump(const UserCoefTable& tab, float h, const bool (&reads)[3]) {
  CoefficientJump jump;
  const int n = tab.NAZ;
  if (tab.FRSTIM != 0 || n < 2 || n > kMaxCoefRecords || !std::isfinite(h)) return jump;
  auto deg = [&](int i) { return static_cast<double>(tab.HDGARR[i]) * kDegPerRadDouble; };
  // The wider of the steps from row I to the rows beside it.
  auto step_beside = [&](int i) {
    double s = 0.0;
    if (i > 0) s = std::max(s, std::fabs(deg(i) - deg(i - 1)));
    if (i + 1 < n) s = std::max(s, std::fabs(deg(i + 1) - deg(i)));
    return s;
  };
  const double at = static_cast<double>(h) * kDegPerRadDouble;
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (!one_direction(deg(a), deg(b))) continue;
      if (!(apart(at, deg(a)) < std::max(step_beside(a), step_beside(b)))) continue;
      for (int c = 0; c < 3; ++c) {
        if (!reads[c] || !coefficients_differ(tab.COF[c][a], tab.COF[c][b])) continue;
        jump.found = true;
        jump.first = a + 1;
        jump.second = b + 1;
        jump.first_angle = static_cast<float>(deg(a));
        jump.second_angle = static_cast<float>(deg(b));
        jump.component = c + 1;
        jump.first_value = tab.COF[c][a];
        jump.second_value = tab.COF[c][b];
        return jump;
      }
    }
  }
  return jump;
}

void warn_of_direction_clashes(const UserCoefTable& tab, std::string_view USERDAT, int IOOUT) {
  const int n = std::clamp(tab.NAZ, 0, kMaxCoefRecords);
  auto deg = [&](int i) { return static_cast<double>(tab.HDGARR[i]) * kDegPerRadDouble; };
  const std::array<double, 3> scales =
      warning_scales(n, [&](int c, int r) { return static_cast<double>(tab.COF[c][r]); });
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (!one_direction(deg(a), deg(b))) continue;
      const std::vector<std::string> parts =
          differing([&](int c) { return static_cast<double>(tab.COF[c][a]); },
                    [&](int c) { return static_cast<double>(tab.COF[c][b]); }, scales);
      if (parts.empty()) continue;
      write_clash(IOOUT,
                  "Rows " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " of " + std::string(USERDAT) +
                      ", at " + shown(deg(a)) + " and " + shown(deg(b)) + " degrees,",
                  "", parts, "", "load", "rows");
    }
  }
}

void warn_of_direction_clashes(const DriftCoefTable& tab, std::string_view USERDAT, int IOOUT) {
  const int n = std::clamp(tab.NAZ, 0, kMaxDriftHeadings), nfreq = std::clamp(tab.NFREQ, 0, kMaxDriftFreqs);
  auto deg = [&](int j) { return static_cast<double>(tab.ANGARR[j]) * kDegPerRadDouble; };
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (!one_direction(deg(a), deg(b))) continue;
      std::vector<std::string> parts;
      std::string at;
      int others = 0;
      for (int i = 0; i < nfreq; ++i) {
        const std::array<double, 3> scales =
            warning_scales(n, [&](int c, int j) { return static_cast<double>(tab.COF[c][j][i]); });
        std::vector<std::string> here = differing([&](int c) { return static_cast<double>(tab.COF[c][a][i]); },
                                                  [&](int c) { return static_cast<double>(tab.COF[c][b][i]); }, scales);
        if (here.empty()) continue;
        if (parts.empty()) {
          parts = std::move(here);
          at = "at " + shown(tab.WARRAY[i]) + " rad/s ";
        } else {
          ++others;
        }
      }
      if (parts.empty()) continue;
      const std::string more = others == 0 ? ""
                               : "and differ at " + std::to_string(others) + " more frequenc" +
                                     (others == 1 ? "y" : "ies");
      write_clash(IOOUT,
                  "Headings " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " of " +
                      std::string(USERDAT) + ", at " + shown(deg(a)) + " and " + shown(deg(b)) + " degrees,",
                  at, parts, more, "drift force", "headings");
    }
  }
}

CoefficientJump case_table_jump(std::span<const float, 21> angles, std::span<const float, 21> cy,
                                std::span<const float, 21> cz, int rows, float a, const bool (&reads)[3]) {
  CoefficientJump jump;
  if (rows < 2 || rows > 21 || !std::isfinite(a)) return jump;
  // The attack angle as the look-up reads the table: 0 to 180 degrees.
  const double at = std::fabs(static_cast<double>(ANGSYM(a)) * kDegPerRadDouble);
  auto row_jump = [&](int r) {
    const std::span<const float, 21> columns[2] = {cy, cz};
    for (int c = 2; c <= 3; ++c) {
      const float v = columns[c - 2][static_cast<std::size_t>(r - 1)];
      if (!reads[c - 1] || v == 0.0f || !std::isfinite(v)) continue;
      jump.found = true;
      jump.first = jump.second = r;
      jump.first_angle = jump.second_angle = angles[static_cast<std::size_t>(r - 1)];
      jump.component = c;
      jump.first_value = v;
      jump.second_value = -v;
      return true;
    }
    return false;
  };
  // The row of 0 degrees, the attack angle short of the next row; the row
  // of 180, the attack angle past the row before it.
  if (angles[0] == 0.0f && at < angles[1] && row_jump(1)) return jump;
  if (angles[static_cast<std::size_t>(rows - 1)] == 180.0f && at > angles[static_cast<std::size_t>(rows - 2)] &&
      row_jump(rows))
    return jump;
  return CoefficientJump{};
}

}  // namespace envl
