// Normal-mode frame rotation of the case geometry.
#include "lowfreq/extremes/mode_frame.h"

#include <cmath>
#include <span>

#include "analysis/equilibrium.h"
#include "session/case_record.h"
#include "vexnal/matrix.h"
#include "vexnal/vecpac.h"

namespace {

constexpr int kMaxLines = 150;
constexpr int kMaxMembers = 50;

// Keeps a loop within the given capacity: 200 lines give 150 passes and a negative count gives
// none.
int bounded(int n, int capacity) { return n < 0 ? 0 : (n > capacity ? capacity : n); }

// Turns the pair (x, y) with ROTSPR (forward) or its transpose (backward).
void turn(float& x, float& y, bool backward) {
  float v[2] = {x, y};
  // Reads ROTSPR from the record, so ROT_NM must have filled it before any turn in either
  // direction.
  ROTGLB(std::span<const float>(&equilb().ROTSPR[0][0], 4), v, 2, backward ? 1 : 0);
  x = v[0];
  y = v[1];
}

void turn_point(float* p, bool backward) { turn(p[0], p[1], backward); }

// Steps 2 to 6 of the rotation in either direction.
void turn_case(bool backward) {
  EquilbRecord& e = equilb();
  TPCM& t = tpcm();
  const float theta = e.MODE_ROT_ANG;
  const float sign = backward ? -1.0f : 1.0f;

  e.VESANG += sign * theta;
  t.VESAN0() += sign * theta;

  const int nlin = bounded(t.NLIN, kMaxLines);
  for (int i = 0; i < nlin; ++i) turn_point(t.RFLD[i], backward);

  if (t.SEMI_LIKE() != 0) {
    const int ncyl = bounded(t.NCYL, kMaxMembers);
    for (int k = 0; k < ncyl; ++k) {
      turn_point(t.RCYLB[k], backward);
      turn_point(t.RCYLT[k], backward);
      float length = 0.0f;
      int idir = 0;
      // Both ends must be turned first, because the axis code follows from them. The length is not
      // used.
      VECLEN(t.RCYLT[k], t.RCYLB[k], length, idir);
      t.MEMDIR[k] = idir;
    }
  }

  if (t.AUXFRC() != 0 && t.CRDSYS() != 0) {
    turn(t.XVFRC(), t.YVFRC(), backward);
    turn(t.XVLOC(), t.YVLOC(), backward);
    e.PHIFEX -= sign * theta;
  }
  if (t.AXFC2() != 0 && t.CRDS2() != 0) {
    turn(t.XVFRC2(), t.YVFRC2(), backward);
    turn(t.XVLOC2(), t.YVLOC2(), backward);
    e.PHIFX2 -= sign * theta;
  }
  if (t.AXFC3() != 0 && t.CRDS3() != 0) {
    turn(t.XVFRC3(), t.YVFRC3(), backward);
    turn(t.XVLOC3(), t.YVLOC3(), backward);
    e.PHIFX3 -= sign * theta;
  }
}

}  // namespace

void ROT_NM() {
  EquilbRecord& e = equilb();
  const float c = std::cos(e.MODE_ROT_ANG);
  const float s = std::sin(e.MODE_ROT_ANG);
  // The first index is the column, so the four values lie column by column in the storage passed
  // to ROTGLB.
  e.ROTSPR[0][0] = c;   // (1,1)
  e.ROTSPR[0][1] = -s;  // (2,1)
  e.ROTSPR[1][0] = s;   // (1,2)
  e.ROTSPR[1][1] = c;   // (2,2)
  turn_case(false);
}

// MODE_ROT_ANG must not change after ROT_NM: points return through the stored ROTSPR, but headings
// and force directions through the angle itself. Rounding can leave small differences from the
// starting values.
void RE_ROT_NM() { turn_case(true); }
