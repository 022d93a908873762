#include "pages/vessel/member_coefs.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "pages/vessel/surface_correction.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/members.h"

namespace {

struct MemberGeometry {
  float length = 0.0f;
  float wetted = 0.0f;
  int pierce = 0;
};

MemberGeometry waterplane(const TPCM& t, int n) {
  MemberGeometry g;
  std::span<const float, 3> base(t.RCYLB[n - 1], 3);
  std::span<const float, 3> top(t.RCYLT[n - 1], 3);
  float memvec[3], dirvec[3], tilt = 1.0f;
  WPCHEK(base, top, t.DRAFT(), std::span<float, 3>(memvec), std::span<float, 3>(dirvec), g.length, g.wetted, tilt,
         g.pierce);
  return g;
}

// Axis code of the segment from `a` to `b`: the last axis whose direction
// cosine exceeds 0.98 in magnitude, or 4 (also for a segment of length 0).
int axis_code(const float* a, const float* b) {
  const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  int code = 4;
  if (len > 0.0f)
    for (int i = 0; i < 3; ++i)
      if (std::fabs(d[i] / len) > 0.98f) code = i + 1;
  return code;
}

// The line that names the items of member N's sheet on page 12 where the
// user mends a finding: "     <what>: page 12 (member 3) items 10 and 12."
std::string member_items(int n, const std::string& what, const std::string& items) {
  return "     " + what + ": page 12 (member " + std::to_string(n) + ") " + items + ".";
}

void missing_data(int edunit, int n) {
  qio::write_line(edunit, "");
  qio::write_line(edunit, " ++> All member dimension data and member endpoint data must be");
  qio::write_line(edunit, "     specified before mass/damping coefficients can be computed.");
  qio::write_line(edunit, "     Check for missing or incorrect data...");
  qio::write_line(edunit, member_items(n, "Member data", "items 3-5 and 10-13"));
}

}  // namespace

void CHKPAK(int ICYL, int& WARNEM, int& FWARN, bool& WRNFLG, bool& PRCFLG) {
  TPCM& t = tpcm();
  WRNFLG = false;
  FWARN = 0;
  WARNEM = 0;
  // Members are numbered 1..NCYL (at most 50 in the record).
  if (ICYL < 1 || ICYL > t.NCYL || ICYL > 50) return;
  const int n = ICYL;
  const int ed = t.EDUNIT;
  auto say = [&](const std::string& s, const std::string& items) {
    qio::write_line(ed, "");
    qio::write_wrapped(ed, s);
    qio::write_wrapped(ed, items);
  };
  const std::string ends = member_items(n, "Base and top", "items 10 and 12");

  const MemberGeometry g = waterplane(t, n);
  const float r = g.length / t.DIAMS[n - 1][2];
  if (!(r >= 0.99f && r <= 1.01f)) {  // an axial dimension of 0 fails too
    say(" ++> Warning: Mz-dimension inconsistent with top/base locations for member " + qio::right_aligned_2(n),
        member_items(n, "Dimensions (Mz), base and top", "items 4, 10 and 12"));
    WARNEM = 1;
    WRNFLG = true;
  }

  // A member of zero length (base and top one point, as a member left blank
  // is) has no axis and no waterline class: the waterline test places it by
  // its base, and the analysis, which takes the waterline of a tendon-moored
  // platform at its drawn-down draft, divides by the length of every member
  // wet there.  It is refused, dry at this draft or not, as a member with no
  // waterline result is.
  if (!(g.length > 0.0f)) {
    say(" ++> Fatal Warning: SOMETHING is seriously amiss with Member " + qio::right_aligned_2(n), ends);
    WRNFLG = true;
    WARNEM = 1;
    FWARN = 1;
    PRCFLG = true;
  } else if (t.RCYLB[n - 1][2] > t.RCYLT[n - 1][2] || g.pierce == kMemberPiercingDown) {
    say(" ++> Fatal Warning: Top of member " + qio::right_aligned_2(n) + " is below the base!", ends);
    WARNEM = 1;
    FWARN = 1;
    WRNFLG = true;
    PRCFLG = true;
  } else if (g.pierce == kMemberDry) {
    say(" ++> Warning: Member number " + qio::right_aligned_2(n) + " is completely dry!",
        ends.substr(0, ends.size() - 1) + "; mean vessel draft: page 7 item 10.");
    WARNEM = 1;
    WRNFLG = true;
  } else if (g.pierce == kMemberPiercingUp) {
    PRCFLG = true;
    if (t.BOTTYP[n - 1] != 1 && t.TOPTYP[n - 1] != 1) {
      say(" ++> Warning: Member number " + qio::right_aligned_2(n) + " top/bottom types should be checked!",
          member_items(n, "Base and top end termination types", "items 11 and 13"));
      WARNEM = 1;
      WRNFLG = true;
    }
  } else if (g.pierce != kMemberSubmerged) {
    say(" ++> Fatal Warning: SOMETHING is seriously amiss with Member " + qio::right_aligned_2(n), ends);
    WRNFLG = true;
    WARNEM = 1;
    FWARN = 1;
    PRCFLG = true;
  }

  if (t.MEMTYP[n - 1] == 0) t.MEMDIR[n - 1] = axis_code(t.RCYLT[n - 1], t.RCYLB[n - 1]);
  if (t.MASCMP[n - 1] != 0) MSCALC(n, WRNFLG);
  if (WRNFLG) WARNEM = 1;
}

void DGCALC(int ICYL) {
  TPCM& t = tpcm();
  qio::check_index(ICYL, 50, "hull member");
  const int n = ICYL - 1;
  t.CYLCD[n][0] = 1.0f;
  t.CYLCD[n][1] = 1.0f;
  t.CYLCDI[n][0] = 1.0f;
  t.CYLCDI[n][1] = 1.0f;
  t.CYLCDI[n][2] = 0.0f;
  t.CYLCD[n][2] = (t.TOPTYP[n] != 0 && t.BOTTYP[n] != 0) ? 0.0f : 1.0f;
}

void MSCALC(int ICYL, bool& WRNFLG) {
  TPCM& t = tpcm();
  qio::check_index(ICYL, 50, "hull member");
  const int n = ICYL;
  const int ed = t.EDUNIT;
  float* base = t.RCYLB[n - 1];
  float* top = t.RCYLT[n - 1];
  float D[3] = {t.DIAMS[n - 1][0], t.DIAMS[n - 1][1], t.DIAMS[n - 1][2]};

  // 1. Length (every member kind is taken as a straight segment).
  const float L = std::sqrt((top[0] - base[0]) * (top[0] - base[0]) + (top[1] - base[1]) * (top[1] - base[1]) +
                            (top[2] - base[2]) * (top[2] - base[2]));

  // 2. End configuration: 0 is a free end, 1 and 2 are walls.
  const int bot = t.BOTTYP[n - 1], tp = t.TOPTYP[n - 1];
  const int profile = t.NCYLTP[n - 1];
  auto valid_end = [](int e) { return e >= 0 && e <= 2; };
  const bool bad_codes = !valid_end(bot) || !valid_end(tp) || profile < 0 || profile > 2;
  const bool free_free = bot == 0 && tp == 0;
  const bool wall_wall = bot != 0 && tp != 0;
  const bool free_wall = !free_free && !wall_wall;

  // 3. Data test (end and profile codes outside their lists count as missing data).
  if (!(D[0] > 0.0f) || !(D[1] > 0.0f) || !(D[2] > 0.0f) || !(L > 0.0f) || bad_codes) {
    missing_data(ed, n);
    t.MASCMP[n - 1] = 0;
    WRNFLG = true;
    return;
  }

  // 4. Waterplane test; a member rising through the waterline takes its
  // submerged length as axial dimension.
  const MemberGeometry g = waterplane(t, n);
  const float W = g.wetted;
  float deff = 0.0f;
  const bool spar = t.VESTYP() == 6;
  if (g.pierce == kMemberPiercingUp) {
    D[2] = W;
    deff = 2.0f * std::sqrt(std::max(spar ? t.AWP() : t.XAREA[n - 1], 0.0f) / kPi);
  }

  int onewrn = 0;  // the integration-point warning is shown once per call
  for (int i = 1; i <= 3; ++i) {
    const int j = i % 3 + 1;
    const int k = j % 3 + 1;
    const float Di = D[i - 1], Dj = D[j - 1], Dk = D[k - 1];
    float p = Di / Dj, q = Di / Dk;
    if (free_wall) {  // the member mirrored in its wall
      if (i == 3) {
        if (spar && deff > 0.0f) {
          p = q = 2.0f * D[2] / deff;
        } else {
          p *= 2.0f;
          q *= 2.0f;
        }
      }
      if (j == 3) p /= 2.0f;
      if (k == 3) q /= 2.0f;
    }
    float rho_m = 1.0f, rho_r = 1.0f;
    if (j == 3) {
      rho_m = 1.0f / q;
      rho_r = q;
    } else if (k == 3) {
      rho_m = 1.0f / p;
      rho_r = p;
    }
    float cm = 1.0f, cr = 1.0f;
    if (i != 3) {
      if (profile == 0) {
        cm = RECTCM(rho_m);
        cr = RECTCM(rho_r);
      } else if (profile == 2) {
        cm = (RECTCM(rho_m) + 1.0f) / 2.0f;
        cr = (RECTCM(rho_r) + 1.0f) / 2.0f;
      }
    }
    float m = 0.0f, r = 0.0f;
    if (wall_wall) {  // two-dimensional flow
      if (i != 3) {
        m = rho_m;
        r = rho_r;
      } else {
        const float b = q / p;
        m = 0.0f;
        r = (b * b - 1.0f) * (b * b - 1.0f) / (2.0f * b * (b * b + 1.0f));
      }
    } else {  // the ellipsoid of the member (and its mirror image)
      const float P = p * p, Q = q * q;
      float elp = 0.0f;
      ELPCOF(P, Q, 0, 1, elp, ed, qio::kKeyboardUnit, onewrn, n);
      m = COFCLC(1, elp, P, Q);
      ELPCOF(P, Q, 0, 2, elp, ed, qio::kKeyboardUnit, onewrn, n);
      r = COFCLC(2, elp, P, Q);
      if (i == 3 && free_wall) {
        if (t.VESTYP() == 5) {
          if (W > 0.0f) m += 0.125f * deff / W;  // no wetted length, no end term
        } else if (!spar) {
          if (t.DRAFT() > 0.0f) m = std::max(m, 0.849f * deff / t.DRAFT());
        }
      }
    }
    t.CYLCM[n - 1][i - 1] = cm * m;
    t.CYLCMI[n - 1][i - 1] = cr * r;
  }

  // 6. Surface correction.
  if (t.MASCMP[n - 1] != 2) return;
  if (base[0] == top[0] && base[1] == top[1]) {
    qio::write_line(ed, "");
    qio::write_line(ed, " ++> Member " + qio::right_aligned_2(n) + " is perfectly vertical; no surface");
    qio::write_line(ed, " proximity correction applies...");
    qio::write_line(ed, member_items(n, "Added mass/moment coefficients", "item 15"));
    WRNFLG = true;
    t.MASCMP[n - 1] = 1;
    return;
  }
  if (base[2] != top[2]) {
    qio::write_line(ed, "");
    qio::write_line(ed, " ++> Member " + qio::right_aligned_2(n) + " is not perfectly horizontal; the surface");
    qio::write_line(ed, "     proximity correction applies rigorously only to horizontal");
    qio::write_line(ed, "     members.  Proceed with caution or enter \"A\" at the ");
    qio::write_line(ed, "     \"Press Return\" prompt to abort surface correction");
    WRNFLG = false;
    int answer = 0;
    ABORT0(ed, qio::kKeyboardUnit, answer);
    if (answer == -1) {
      t.MASCMP[n - 1] = 1;
      return;
    }
  }
  if (!(t.XAREA[n - 1] > 0.0f)) {  // no section to fit the map to
    missing_data(ed, n);
    t.MASCMP[n - 1] = 1;
    WRNFLG = true;
    return;
  }
  const float zc = (base[2] + top[2]) / 2.0f;
  const float ratio = D[1] / D[0];
  const float A = 2.0f * std::sqrt(t.XAREA[n - 1] * ratio / kPi);
  const float B = A / ratio;
  TEMPCM.DCNTR = 4.0f * (t.DRAFT() - zc) / B;
  TEMPCM.BOVRA = B / A;
  float f = 1.0f;
  if (!SRFCOR(f, n, ed, WRNFLG)) {  // no correction: the deep-water coefficients stand
    t.MASCMP[n - 1] = 1;
    return;
  }
  t.CYLCM[n - 1][0] *= f;
  t.CYLCMI[n - 1][1] *= f;
}
