// Working values of the line statics stage shared by its parts (the locals of
// MRSTAT that live across its steps).  One static instance; MRSTAT sets every
// member it uses before use.
#pragma once
#include "linestatics/table_rows.h"

namespace lstage {

struct StageState {
  float RFLDP[150][3];         // fairleads shifted to the layer in work, (coordinate, line)
  float ALPHA0[150][25][3];    // initial slopes of the user curves, (coefficient, element, type)
  float DIAMFC = 0;            // element diameter to length unit
  float ZBOT = 0;              // fairlead shift of layer 1
  int ITYP1 = 'A';             // letter of line type 1
  bool FRSTIM = true;          // limp warning not yet given
  // Row spacing of the tables.
  bool spacing_set = false;    // the values below are set
  int LEGACY_INC = 1;
  RowSpacing rows;
  // Lines (excluded ones aside) that start slack: anchored below their
  // fairleads at zero horizontal load with no tension at the anchor or lying
  // on the sea floor; the count and the first such line.
  int slack_starts = 0;
  int first_slack = 0;
};

StageState& state();

// Report unit of the statics plot file.
inline constexpr int kPlotUnit = 14;
// Keyboard unit.
inline constexpr int kKbd = 5;

}  // namespace lstage
