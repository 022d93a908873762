// The effective current over the draft.
#include "envloads/effective_current.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "envloads/fatal.h"
#include "session/case_record.h"

// Integrates the squared current speed over the draft and returns the root of its mean. The power
// law uses a closed form; a profile of points is summed segment by segment in S, each segment
// starting where the previous one ended, until one reaches the draft. The points must be listed by
// increasing depth.
float AVGCUR(float DEPTH, float DRAFT, int LCSTCR, std::span<const float> VELI, std::span<const float> DPTHI,
             float CURSPD, int NCURNT) {
  if (LCSTCR < 0 || LCSTCR > 3) {
    envl::fatal(tpcm().EDUNIT, "AVGCUR: current profile type " + std::to_string(LCSTCR) + " names no profile");
  }
  float T = DRAFT;
  if (!(T > 0.0f)) return CURSPD;
  if (LCSTCR == 1) return CURSPD;
  if (LCSTCR == 0) {
    const float p = 1.2857143f;
    if (T > DEPTH) T = DEPTH;
    const float r = T / DEPTH;
    // With the draft equal to the depth, r is 1 and the result is 0.882 times CURSPD.
    return CURSPD * std::sqrt((1.0f - std::pow(1.0f - r, p)) / (r * p));
  }
  const int n = std::clamp(NCURNT, 0, static_cast<int>(std::min(VELI.size(), DPTHI.size())));
  float S = 0.0f;
  float top_depth = 0.0f, top_speed = CURSPD;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    const float dzk = DPTHI[k] - top_depth;
    // A point without thickness adds nothing but restarts the profile: a first point at depth 0
    // replaces the surface speed CURSPD.
    if (dzk <= 0.0f) {
      top_depth = DPTHI[k];
      top_speed = VELI[k];
      continue;
    }
    any = true;
    const float alpha = (VELI[k] - top_speed) / dzk;
    const bool last = T <= DPTHI[k];
    float dz = dzk, end_speed = VELI[k];
    if (last) {
      dz = T - top_depth;
      end_speed = top_speed + dz * (VELI[k] - top_speed) / dzk;
    }
    if (alpha == 0.0f) {
      S = S + (top_speed * top_speed + top_speed * end_speed + end_speed * end_speed) * dz / 3.0f;
    } else {
      S = S + (end_speed * end_speed * end_speed - top_speed * top_speed * top_speed) / (3.0f * alpha);
    }
    if (last) return std::sqrt(S / T);
    top_depth = DPTHI[k];
    top_speed = VELI[k];
  }
  if (!any) return CURSPD;
  S = S + top_speed * top_speed * (T - top_depth);
  return std::sqrt(S / T);
}
