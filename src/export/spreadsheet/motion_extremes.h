// Statistics of one vessel-motion component for the spreadsheet summary,
// from the low-frequency excursion envelope and the wave-frequency standard
// deviation of the motion.
//
// Motion index II: 1 global x, 2 global y, 3 heading, 4 vertical offset.
// Envelope tables (motion, level) are declared [3][4]: element (m, k) of
// GXMAXQ is motion m at the turnaround point of the level-k envelope where x
// is greatest (GXMINQ x least, GYMAXQ y greatest, GYMINQ y least); levels 1
// one sigma, 2 two sigma, 3 storm extreme.  Heading extremes YAWMAXQ,
// YAWMINQ and the corner extremes BXMAX, BYMAX, BXMIN, BYMIN are per level.
#pragma once

using EnvelopeTable = float[3][4];

// GSIGLF: LF standard deviation from the one- and two-sigma envelope widths;
// GSIGHF = WFSIGMA; GMAXLF, GMINLF: LF extremes at the storm level; GMAXT,
// GMINT: net extremes, for rule 6 through GETWFCOR, for any other rule the LF
// extremes at level ALGPKID widened by WFPKFC x WFSIGMA.  With LSPM (single
// point mooring) x and y take their LF extremes from the corner extremes and
// the vertical offset has none.  GRMAX .. GPMIN are not read.
void GETMOTNDAT(int II, int ALGPKID, int ALGSEL, float GAUSFK, float WFPKFC, const EnvelopeTable& GXMAXQ,
                const EnvelopeTable& GXMINQ, const EnvelopeTable& GYMAXQ, const EnvelopeTable& GYMINQ,
                const EnvelopeTable& GRMAX, const EnvelopeTable& GRMIN, const EnvelopeTable& GPMAX,
                const EnvelopeTable& GPMIN, float WFSIGMA, const float (&YAWMAXQ)[3], const float (&YAWMINQ)[3],
                const float (&BXMAX)[3], const float (&BYMAX)[3], const float (&BXMIN)[3], const float (&BYMIN)[3],
                float& GSIGLF, float& GSIGHF, float& GMAXLF, float& GMINLF, float& GMAXT, float& GMINT, bool LSPM);

// Net extremes of rule 6: over the four turnaround points, the storm-level
// position +- 2 WXGRMS and the two-sigma position +- GAUSFK WXGRMS; GMAX the
// largest, GMIN the smallest of the sixteen.
void GETWFCOR(int ALGSEL, const EnvelopeTable& GXMAX, const EnvelopeTable& GXMIN, const EnvelopeTable& GYMAX,
              const EnvelopeTable& GYMIN, int II, float WXGRMS, float GAUSFK, float& GMAX, float& GMIN);
