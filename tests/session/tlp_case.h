// A small tension-leg platform case that passes every pre-run check: four
// tendons of one type at the corners of a square, one hull member through
// the waterline, no seas, no wind, no current.
#pragma once
#include <cstdint>

#include "session/case_record.h"
#include "sysutl/files.h"

namespace qtest {

inline void make_clean_tlp_case(TPCM& t) {
  t.NTOGO = kCaseImageWords;
  t.SIMTYP = 14;
  t.SRCDAT = 2;
  t.RUNMOD = 2;
  t.DAT_ID = 149;
  t.CMPUTR = 5;
  t.VERNO = 6.8f;
  t.IYEAR = 2020;
  t.NUNTS = 0;
  t.IUNIT = 1;
  t.EDUNIT = 6;

  // Vessel.
  t.LQUAS() = 1;
  t.VESTYP() = 5;
  t.SEMI_LIKE() = 1;
  t.DISPL() = 100000.0f;
  t.DRAFT() = 100.0f;
  t.LWL() = 300.0f;
  t.BWL() = 300.0f;
  t.AWP() = 5000.0f;
  t.VKG() = 50.0f;
  t.VKMT() = 60.0f;
  t.VKML() = 60.0f;
  t.PGYR() = 100.0f;
  t.RGYR() = 100.0f;
  t.YGYR() = 100.0f;
  t.XSHDOW() = 1.0f;
  t.YSHDOW() = 1.0f;
  t.BOWFAC() = 1.0f;
  t.VWDFAC() = 1.0f;
  t.STRNFC() = 1.25f;
  t.WVFCX() = t.WVFCY() = t.WVFCM() = 1.0f;
  t.WNDFAC() = 1.0f;
  t.LWVCOF() = 7 * 273;  // Semi/TLP (2001) drift in all three components
  t.LWBARG() = 2 * 273;
  t.LCBARG() = 2 * 273;

  // One hull member from the keel up through the waterline.
  t.NCYL = 1;
  t.RCYLB[0][2] = 0.0f;
  t.RCYLT[0][2] = 150.0f;
  t.DIAMS[0][0] = 20.0f;
  t.DIAMS[0][1] = 20.0f;
  t.DIAMS[0][2] = 150.0f;
  t.BOTTYP[0] = 1;
  t.TOPTYP[0] = 1;
  t.MEMTYP[0] = 1;

  // Site and environment.
  t.DEPTH = 1000.0f;
  t.DWATR = 64.0f;
  t.DURATN = 3.0f;
  t.NSEAHT = 1;
  t.NWP = 30;
  for (int k = 0; k < 100; ++k) t.T[k] = 5.0f + 0.5f * static_cast<float>(k);
  t.COSEXP = 2.0f;
  t.WAVTYP = 1;

  // Mooring: four tendons of one type, 950 long from fairlead to anchor.
  t.NTYP = 1;
  t.NLIN = 4;
  t.NLINE[0] = 4;
  t.NELEM[0] = 1;
  t.SLEN[0][0] = 950.0f;
  t.TBRK[0][0] = 1.0e6f;
  t.DRYWT[0][0] = 1.0f;  // kips per foot: 1.5 t/m, within the bounds of a real line
  t.ALPHA[0][0][0] = 1.0e-5f;
  t.ANCHGT[0] = 1000.0f;
  const float corners[4][2] = {{100.0f, 100.0f}, {-100.0f, 100.0f}, {-100.0f, -100.0f}, {100.0f, -100.0f}};
  for (int i = 0; i < 4; ++i) {
    t.LINTYP[0][i] = i + 1;
    t.RFLD[i][0] = corners[i][0];
    t.RFLD[i][1] = corners[i][1];
    t.RFLD[i][2] = 50.0f;
    t.ANGDEP[i] = 45.0f + 90.0f * static_cast<float>(i);
    t.HTENS[i] = 90.0f;  // the mean profile by the fairlead line angle: vertical tendons
  }
  t.NUMTAB() = 90;
  t.TLOAD() = 1000.0f;
  t.NLAYER = 3;
  t.ZSPAN = 10.0f;
  t.NDYNEV = 1;
  t.IDYNEV[0] = 1;
}

// Writes the case image of `t` as the case file "TLPDAT" of the working directory.
inline void write_case_file(TPCM& t) {
  int words = kCaseImageWords;
  int ierr = 0;
  DISKIO(0, words, "TLPDAT", 1, ierr, image(t).bytes(), 5);
}

}  // namespace qtest
