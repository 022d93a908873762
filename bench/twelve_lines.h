// The benchmarks' mooring: twelve lines of one chain-wire-chain type in 150 m
// of water, tables of one layer built with the catenary solver.
#pragma once

#include <cmath>

#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"

namespace bench_lines {

constexpr int kRows = 40;
constexpr int kLines = 12;

// Fills the case record's lines (the wire's diameter mid_diam, the chains'
// 76) and the line tables, and gives each line's anchor distance in ranc
// (row 10 + line of the table).  The records are reset by the caller.
inline void build_twelve_lines(float mid_diam, float ranc[150]) {
  TPCM& c = tpcm();
  c.NUNTS = 1;
  c.SIMTYP = 15;
  c.DWATR = 1025.0f;
  c.NLIN = kLines;
  c.NTYP = 1;
  c.NLINE[0] = kLines;
  c.NELEM[0] = 3;
  c.ANCTYP[0] = 1;
  c.ANCHGT[0] = 150.0f;
  c.NLAYER = 1;
  c.NUMTAB() = kRows;
  const float len[3] = {60, 800, 700};
  const float w[3] = {0.15f, 0.04f, 0.15f};
  const float a1[3] = {1.25e-5f, 2.0e-5f, 1.25e-5f};
  const float d[3] = {76.0f, mid_diam, 76.0f};
  for (int i = 0; i < 3; ++i) {
    c.SLEN[0][i] = len[i];
    c.WETWT[0][i] = w[i];
    c.ALPHA[0][i][0] = a1[i];
    c.DIAM[0][i] = d[i];
    c.COFMST[0][i] = 1.0f;
    c.COFDMT[0][i] = 1.2f;
  }
  LincomRecord& L = LINCOM;
  L.MIDLYR = 1;
  L.ITYP = 1;
  L.DELTAZ = 150.0f;
  float topt1 = 0.5f, topt2 = 5.0f;
  for (int r = 0; r < kRows; ++r) {
    L.HLOD[r] = 5.0f + 10.0f * r;
    L.DPHLD = L.HLOD[r];
    SCLWLD(L.SCLWT, c.WETWT[0], L.DPHLD, 3);
    BETALD(c.ALPHA[0], L.BETA, L.DPHLD, 3);
    ITER8P(topt1, topt2);
    L.SEPVES[0][0][r] = static_cast<float>(XDIST(L.SCLWT, L.SECARR, L.TMPTAN, L.BETA, 3, 3, 1, c.SLEN[0], 0.0));
    L.TOPANG[0][0][r] = static_cast<float>(std::atan(L.TMPTAN[0]));
    L.TOPTEN[0][0][r] = static_cast<float>(L.DPHLD * L.SECARR[0]);
  }
  for (int l = 1; l <= kLines; ++l) {
    c.LINTYP[0][l - 1] = l;
    L.LINEID[l - 1] = 1;
    ranc[l - 1] = L.SEPVES[0][0][10 + l];
  }
}

}  // namespace bench_lines
