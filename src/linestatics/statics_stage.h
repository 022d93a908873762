// The line statics stage of an analysis run: MRSTAT adapts the mooring to a
// static trim or heel, reads the user's stress-strain database, marks the
// excluded lines, opens the main report and the statics plot file with the
// title page, builds the line interpolation tables of every line type and
// layer (with each line's pretension state and the tendon stiffness at the
// middle layer) and has report section I written; its companions are the
// element copy COPY2, the line characteristics report STTOUT and the
// table-range warnings TNSWRN.
#pragma once
#include <string_view>

#include "linestatics/table_rows.h"

// The whole stage (no arguments; works on TPCM, LINCOM, PASCOM and CATCOM).
void MRSTAT();

// Copies element IELFRM of line type ITPFRM to element IELTO of line type
// ITPTO in the case record (label, length, diameter, weights, spare value,
// inertia and drag coefficients, breaking strength, compliance coefficients)
// and the spring-buoy and clump entries of the type where both types lie
// within their 12-entry tables.
void COPY2(int IELTO, int IELFRM, int ITPTO, int ITPFRM);

// Report section I for the line type LINCOM.ITYP at the layer LINCOM.ILAYER.
void STTOUT();

// Table-range warning of kind LWARN (1 between rows 1 and 2, 2 outside the
// reliable range) for line ILINE of type ITYP, at most once per kind as
// recorded in the bits of WRNFLG; the user may abort (stop, status 3).  The
// warning ends with the item that mends it: the smallest load of the tables
// (page 2 item 4) for kind 1, their largest load (item 3) for kind 2.
void TNSWRN(int EDUNIT, int KBD, int ITYP1, int ILINE, int ITYP, std::string_view TENTYP, int LWARN, int& WRNFLG);

namespace lstage {

// Parts of the stage, in the order MRSTAT runs them (exposed for tests).
void trim_heel_notice();       // trim/heel notice and the rotated moment centre
void expand_trim_heel();       // rotated fairleads and one line type per line
void layer_layout();           // MIDLYR, DLAYER, ZBOT (ZSPAN := 0 for one layer)
void check_row_spacing();      // row loads of the tables; refuses too few rows
void table_pass();             // every layer and line type, with section I
void finish_tables();          // limp check and spline preparation

// The layer of the nominal fairlead height among NLAYER layers (MIDLYR, from
// 1 at the bottom): of a tendon mooring (TENDON_FLG 1) the third from the
// top, so that two layers lie above the nominal height and the others below
// it, where the set-down carries the fairleads (of two layers, the lower);
// else the middle one.
int middle_layer(int NLAYER, int TENDON_FLG);

// The spacing of the rows of the tables the stage built last (its HMIN the
// smallest load the rows started from).
RowSpacing built_row_spacing();

}  // namespace lstage
