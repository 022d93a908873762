// The mean (quasi-static) state of one mooring line at a vessel position, as
// every line-dynamics driver settles it before its kernel calls: the regular-
// wave driver DYNLIN and the snapshot loads SNPOUT run this one sequence.
//
// For line l (1-based; LINCOM ITYP already set to its type) at the horizontal
// fairlead-anchor distance RANCPT(l) and, on the layered road (case type 17,
// or 14 with LEGTLP 0), the fairlead offset ZANCPT(l) from the reference
// layer:
//   - the tabulated horizontal tension HMEAN, top tension, top and bottom
//     angle (LOADUP on the layered road, otherwise the reference layer
//     MIDLYR interpolated at RANCPT(l));
//   - the bottom tension HMEAN sqrt(1 + tan^2 BANG), or TTEN - TOTWT for a
//     vertical-line table without horizontal tension;
//   - LINCOM HMEAN, TPTEN0, BTTEN0, FRICTN, DPHLD, DPHLD2 = (1 + DHFRAC)
//     DPHLD, DELTAZ = DZTOTL(l, 4, 1) (the unmoved vessel's fairlead height),
//     the stress-strain refit (LOAD_ALPHAS) where the type has tabulated
//     curves, SCLWT/BETA at DPHLD, the water-level solution ITER8P when WLFLAG
//     is 1, SCLWTP/BETAP at DPHLD2 and the touchdown element BOTELM.
//
// Near-vertical rule: a line without horizontal tension (a vertical line, a
// tension-leg tendon at zero offset) is evaluated at the near-vertical limit
// (run_context.h): HMEAN, DPHLD and every quantity formed from them take the
// floored value, so the scaled weights stay finite and the dynamic tension of
// the line is never zero or unavailable.  The returned TTEN, BTEN and TANG
// are the tabulated values (BTEN from the tabulated horizontal tension, so a
// line without any and off a vertical-line table has none).
#pragma once

namespace ldyn {

struct MeanLineState {
  float TTEN = 0.0f;    // top tension
  float BTEN = 0.0f;    // bottom tension
  float TANG = 0.0f;    // top angle, radians from the horizontal
  float TPTENQ = 0.0f;  // TPTEN0 in single precision
  float VANGLE = 0.0f;  // pi/2 + TANG: the line at the fairlead from the upward vertical
  float TFAC = 0.0f;    // HMEAN / G
  bool LVERT = false;   // vertical-line table and no horizontal tension
  int ILAYER = 0;       // table layer of the look-up (LOADUP), else MIDLYR
};

MeanLineState mean_line_state(int l, const float* RANCPT, const float* ZANCPT);

// The tabulated state of line l (LINCOM ITYP set) at RANCPT(l): LOADUP on
// the layered road, otherwise the reference layer MIDLYR interpolated.
struct TabulatedLine {
  float HMEAN = 0.0f;  // horizontal tension (not floored)
  float TTEN = 0.0f;   // top tension
  float TANG = 0.0f;   // top angle
  float BANG = 0.0f;   // bottom angle
  float DELZ = 0.0f;   // fairlead offset LOADUP settles (layered road only)
  int MIN = 1;         // table interval, within 1..89
  int ILAYER = 0;      // table layer of the look-up (LOADUP), else MIDLYR
  bool LAYERED = false;
};
TabulatedLine tabulated_line(int l, const float* RANCPT, const float* ZANCPT);

// Bottom tension of the tabulated state: HMEAN sqrt(1 + tan^2 BANG), or
// TTEN - TOTWT for a vertical-line table without horizontal tension (LVERT).
float bottom_tension(const TabulatedLine& s, bool& LVERT);

// LINCOM BOTELM: the touchdown element of the line at horizontal tension H
// (zero for a type without anchor, or no line on the bottom), table interval
// MIN; needs BETA at H.
void set_touchdown_element(float H, int MIN);

}  // namespace ldyn
