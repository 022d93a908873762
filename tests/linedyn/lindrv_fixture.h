// Test support of the mean line state: a catenary line and a tension-leg
// tendon with line tables filled from the closed forms.
#pragma once
#include <cmath>
#include <vector>

#include "hanging_line.h"
#include "linedyn_fixture.h"

namespace ldt {

class LindrvTest : public LineDynTest {
 protected:
  // Line 1 of type 1 (line 2 of the same type excluded), fairlead `height`
  // above the anchor, tables of rows `hs` in the single layer.
  void prepare(const std::vector<truth::Segment>& line, double height, const std::vector<double>& hs, int simtyp) {
    define(1, line);
    TPCM& c = tpcm();
    c.SIMTYP = simtyp;
    c.NLIN = 2;
    c.NLINE[0] = 2;
    c.LINTYP[0][0] = 1;
    c.LINTYP[0][1] = 2;
    c.DRAFT() = 0.0f;
    c.ANCHGT[0] = static_cast<float>(height);
    c.NLAYER = 1;
    c.ZSPAN = 0.0f;
    c.NUMTAB() = static_cast<int>(hs.size());
    LincomRecord& L = LINCOM;
    L.LINEID[0] = 1;
    L.LINEID[1] = 1 + 1024;
    L.MIDLYR = 1;
    L.DLAYER = 0.0f;
    for (std::size_t i = 0; i < hs.size(); ++i) {
      L.HLOD[i] = static_cast<float>(hs[i]);
      if (hs[i] == 0.0) {  // the vertical line
        L.SEPVES[0][0][i] = 0.0f;
        L.TOPANG[0][0][i] = 1.5707964f;
        const truth::Segment& s = line[0];
        const double tb = truth::bar_anchor_tension(s.L, s.w, truth::compliance(s), height);
        L.TOPTEN[0][0][i] = static_cast<float>(tb + s.w * s.L);
        continue;
      }
      const truth::Profile p = hanging(line, hs[i], height);
      L.SEPVES[0][0][i] = static_cast<float>(p.span);
      L.TOPANG[0][0][i] = static_cast<float>(std::atan(p.tan[0]));
      L.TOPTEN[0][0][i] = static_cast<float>(hs[i] * std::sqrt(1.0 + p.tan[0] * p.tan[0]));
    }
  }
};

}  // namespace ldt
