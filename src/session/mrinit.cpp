// MRINIT: the constructor of the case record.
#include <algorithm>

#include "session/case_record.h"

namespace {
// A loop bound taken from a capacity word, kept inside the array it runs over.
int bounded(std::int32_t capacity, int room) { return std::clamp<int>(capacity, 0, room); }
}  // namespace

void MRINIT(std::string_view ANSWER, int CREATP) {
  TPCM& t = tpcm();

  // Always: the capacity words of the session.
  t.NEWFLG = 0;
  t.MAXSHG = 1;
  t.MAXPRM = 1;
  t.MAXANG = 36;
  t.MAXDIR = 1;
  t.MAXELM = 25;
  t.IPLOTS = 0;

  // Capacities by case type.
  if (CREATP == 10) {
    // Tow: one line of one line type.
    t.ISPM = 3;
    t.MAXDYN = 1;
    t.MAXLIN = 1;
    t.MAXTYP = 1;
    t.NDYNEV = 1;
    t.IDYNEV[0] = 1;
    t.NTYP = 1;
    t.NLINE[0] = 1;
    t.NLIN = 1;
    t.LINTYP[0][0] = 1;
  } else {
    // The tables have room for 150; the capacity offered is 149.
    t.MAXDYN = 149;
    t.MAXLIN = 149;
    t.MAXTYP = 149;
    t.MAXCYL = 50;
    t.MAXPOD = 16;
    t.MAXEND = 100;
    t.MAXMEM = 50;
    if (CREATP != 8) {
      t.LRESET = 1;
      switch (CREATP) {
        case 12: t.ISPM = 4; break;
        case 13: t.ISPM = 7; break;
        // The member-hull flag goes with the vessel type: the hull-member
        // page of a tension-leg platform or spar is shown from the first
        // session of a new case on.
        case 14: t.ISPM = 6; t.VESTYP() = 5; t.SEMI_LIKE() = 1; break;
        case 15: t.ISPM = 5; break;
        case 17: t.ISPM = 8; t.VESTYP() = 6; t.SEMI_LIKE() = 1; break;
        default: break;
      }
    }
  }

  if (ANSWER.empty() || ANSWER[0] != 'C') return;

  // New case: member hull and bottom condition.
  if (CREATP == 10 || CREATP == 13) {
    t.MOORTP = 0;
  } else {
    t.MOORTP = 1;
    t.CCOFDX = 1.0f;
    t.CCOFDY = 1.0f;
    t.CCOFDZ = 1.0f;
    t.NCYL = 1;
    const int ncyl = bounded(t.MAXCYL, 50);
    for (int i = 0; i < ncyl; ++i) {
      for (int j = 0; j < 3; ++j) {
        t.CYLCDI[i][j] = 1.0f;
        t.CYLCD[i][j] = 1.0f;
        t.CYLCMI[i][j] = 1.0f;
        t.CYLCM[i][j] = 1.0f;
      }
    }
  }

  // New case: mooring and output defaults.
  t.NTYP = 1;
  t.NLIN = 1;
  t.HAWSTP = 1;
  t.HAWSLN = 1;
  t.NLAYER = 1;
  t.IDYNEV[0] = 1;
  t.COFMAS = 1.0f;
  t.COFDMP = 1.0f;
  t.NDYNEV = 1;
  t.NUMTAB() = 90;
  t.WLFLAG = 0;
  t.LBOUND = 1;
  t.STAMOT = 1;
  t.LRESET = 1;
  t.LEQCND = 1;
  t.LOWMOT = 1;

  // Line numbers of line type 1: LINTYP(i, 1) = i.
  const int nlin = bounded(t.MAXLIN, 151);
  for (int i = 1; i <= nlin; ++i) t.LINTYP[0][i - 1] = i;

  // Every line type: one line, one subline, bottom condition, blank subline
  // names and unit coefficients.
  const int ntyp = bounded(t.MAXTYP, 150);
  const int nelm = bounded(t.MAXELM, 25);
  for (int k = 0; k < ntyp; ++k) {
    t.NELEM[k] = 1;
    t.NLINE[k] = 1;
    t.ANCTYP[k] = CREATP == 10 ? 0 : 1;
    for (int e = 0; e < nelm; ++e) {
      qrec::set_text(t.SCOMP[k][e], "");
      t.COFMST[k][e] = 1.0f;
      t.COFDMT[k][e] = 1.0f;
    }
  }
}
