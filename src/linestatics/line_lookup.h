// Reading the layered line tables back: the layer of a vertical fairlead
// offset (SETLYR, SETLDP) and the loads and shape of one line at a fairlead
// separation and offset (LOADUP).
//
// Layer k of a line type holds the line with its fairlead raised by
// (k - MIDLYR)*DLAYER, so the layers span ZBOT = (1 - MIDLYR)*DLAYER up to
// ZTOP = ZBOT + ZSPAN.  An offset is located by (ILAYER, DELLAY): it lies
// DELLAY*DLAYER above layer ILAYER, and a table value there is the blend
// (1 - DELLAY) v(ILAYER) + DELLAY v(ILAYER+1), extrapolating beyond the span.
//
// Layer indices always stay within the tables: ILAYER is 1..NLAYER-1 when
// NLAYER > 1 (the top of the span is layer NLAYER-1 with DELLAY 1), and 1
// with DELLAY 0 when there is a single layer (or no spacing), whatever the
// offset; OUTWRN still reports an offset outside the span.
#pragma once
#include <span>

using LayerTable = float[150][29][90];   // (row, layer, line type), row fastest

void SETLYR(int NLAYER, int MIDLYR, float DLAYER, float ZSPAN, float DFLZG, int& ILAYER, float& DELLAY,
            int& OUTWRN);
void SETLDP(int NLAYER, int MIDLYR, double DLAYER, double ZSPAN, double DFLZG, int& ILAYER, double& DELLAY,
            int& OUTWRN);

// Loads of one line of type ITYP whose fairlead lies at the horizontal
// distance RANCHR from its anchor, raised by DZFLDG above its nominal height
// (ZFLDV: fairlead height above the keel, DRAFT: vessel draft).  Outputs: DELZ
// fairlead height above the anchor, MIN the lower row of the bracketing pair,
// DELLAY and ILAYER the layer location, RFORCE the horizontal tension (0 for
// a line without horizontal load, which is solved as a vertical line: below
// 0.001 force units, or below a fiftieth of the tables' first load HLOAD(2)
// where that is less than 0.05), TTTMP
// the fairlead tension, FGZTMP the vertical force on the vessel (negative
// downwards), TOPANQ and BTANGQ the line angles at the fairlead and anchor,
// BTLENQ the grounded length.  Out-of-range separations and offsets are
// extrapolated from the end pairs without a message.  A vertical solution
// whose grounded length does not match its span is reported on IOSCRN with
// the abort question (an abort stops the program, status 3).
void LOADUP(float RANCHR, float DZFLDG, float ZFLDV, float DRAFT, int ITYP, int NLAYER, float DLAYER, int MIDLYR,
            float ZSPAN, int NTAB, std::span<const float> HLOAD, std::span<const float> ANCHGT,
            std::span<const float> TOTWT, const LayerTable& ANCDST, const LayerTable& TOPTEN,
            const LayerTable& BOTLEN, const LayerTable& TOPANG, const LayerTable& BOTANG, float& DELZ, int& MIN,
            float& DELLAY, const LayerTable& TT_SPLINE_DERIV, std::span<const float> ZDIST_ARR, float& RFORCE,
            float& TTTMP, float& FGZTMP, float& TOPANQ, float& BTANGQ, float& BTLENQ, int& ILAYER, int IOSCRN,
            int KBD);

namespace lc {
// The column of a layered table from row 1 of layer `layer` of line type
// `ityp` to the end of the type's slice (so it reaches the next layer).
std::span<const float> layer_column(const LayerTable& table, int ityp, int layer);
}  // namespace lc
