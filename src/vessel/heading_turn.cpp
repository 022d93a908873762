/*
 * Turns the case's headings in place; the caller holds the returned copy until restore_headings
 * writes it back.
 */
#include "vessel/heading_turn.h"

#include "session/case_record.h"
#include "vexnal/constants.h"

CaseHeadings turn_headings_to_vessel(TPCM& t, float VESANG) {
  const CaseHeadings kept{t.SEAHDG[0], t.WAVHDG[0], t.CURHDG, t.WNDHDG, t.SWLHDG, t.SWLHDG2, t.VGLDIR()};
  const float turn = VESANG * kDegPerRad;
  t.SEAHDG[0] -= turn;
  t.CURHDG -= turn;
  t.WNDHDG -= turn;
  t.SWLHDG -= turn;
  t.SWLHDG2 -= turn;
  t.VGLDIR() -= turn;
  // Both sources are already turned, so WAVHDG needs no subtraction; with both flags zero it keeps
  // its old value.
  if (t.LRANDM != 0)
    t.WAVHDG[0] = t.SEAHDG[0];
  else if (t.LSWELL != 0)
    t.WAVHDG[0] = t.SWLHDG;
  return kept;
}

void restore_headings(TPCM& t, const CaseHeadings& h) {
  t.VGLDIR() = h.VGLDIR;
  t.SWLHDG = h.SWLHDG;
  t.SWLHDG2 = h.SWLHDG2;
  t.CURHDG = h.CURHDG;
  t.WNDHDG = h.WNDHDG;
  t.SEAHDG[0] = h.SEAHDG;
  t.WAVHDG[0] = h.WAVHDG;
}
