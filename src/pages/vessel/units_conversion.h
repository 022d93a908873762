// Whole-case conversion between English and metric units.
//
// TOPCVRT flips NUNTS and converts the site and environment values; every
// later routine reads the new NUNTS and takes the factors toward it: English
// for 0, metric for any other value (STMCVRT: metric only for 1).  Each value
// is multiplied by its factor and rounded once to a 4-byte real; arrays are
// converted over their full bounds.  Speeds (knots), angles, counts,
// switches, percentages, coefficients and periods keep their values.
#pragma once

struct BodyBlock;

// The factors of one direction (4-byte reals, the derived ones formed in this
// order from the three base factors).
struct ConversionFactors {
  float LENCV, FRCCV, LENCVS;
  float MASCV, AREACV, VOLCV, FMOMCV, MMOMCV, FDENCV, LSPRCV;
};
// Factors toward English (to_metric false) or toward metric.
ConversionFactors conversion_factors(bool to_metric);

void TOPCVRT();
void VESCVRT();
void SEMCVRT();
void MORCVRT();
void SLMCVRT();
void TUGCVRT();
void CATCVRT();
void STMCVRT();

// The body-block part of VESCVRT applied to one body (first or second).
void convert_body_block(BodyBlock& b, const ConversionFactors& f);

// The whole-case sequence of the site page: TOPCVRT, VESCVRT and the routines
// of the case type SIMTYP.  A unit-system word other than 0 or 1 is only
// reported by the toggle and nothing is converted.
void convert_whole_case();
