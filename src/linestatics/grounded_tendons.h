// Tendons lying on the sea floor in an equilibrium state, and the warning
// that names them.
//
// A tendon (a tension-leg platform's line type 1, whose sublines its page
// keeps for tendon data) runs taut from its fairlead down to its anchor at
// the pretension its length gives it.  One that hangs straight down from its
// fairlead to the sea floor and lies partly on it in a state the reports
// give (still water, or the mean position in the environment) is slack
// there: it holds the platform by little more than its hanging weight.  A
// line of that type whose anchor lies out from under its fairlead by more
// than what lies on the floor (a chain spread built on the type) hangs as a
// catenary is meant to and is not judged here.  The analysis goes on with it so; the warning names the
// lines, the length on the floor and, per line type, the item most likely
// typed wrong:
// - the subline lengths (page 5A item 4), or the anchor depth, where the
//   type's unstretched length already reaches the depth from its fairleads
//   down to its anchor (anchor depth less fairlead depth: length units);
// - else the elastic coefficients (page 5A items 12-14), which stretch a
//   line shorter than that depth down to the floor under little more than
//   its own weight.
#pragma once

#include <string>
#include <vector>

#include "linestatics/line_strength.h"

namespace lstrength {

// Whether line type TYPE (1..150) of the case in memory is of tendon kind:
// type 1 of a tension-leg platform (case type 14).
bool tendon_type(int TYPE);

// What GroundedTendons keeps of a line: the length on the sea floor (length
// units) and the line type.
struct Grounded {
  float length = 0.0f;
  int type = 0;
  bool on = false;
};

// The tendons of one state that lie on the sea floor.
class GroundedTendons : public PerLine<Grounded> {
 public:
  // Judges line LINE (1..150) of the case in memory with BOTLEN (length
  // units) of it on the sea floor, its anchor SPAN out from its fairlead
  // (length units), as the line table of the state prints them: kept when
  // the analysis keeps the line (kept_type), its type is of tendon kind,
  // BOTLEN prints as 0.01 or more and the line hangs straight down to the
  // floor (SPAN, less BOTLEN, within a tenth of the depth from its fairlead
  // down to its anchor).
  void note(int LINE, float BOTLEN, float SPAN);

  // The warning, wrapped at 80 columns: an empty line; " ++> Warning: ",
  // the tendons, that they lie on the sea floor in WHERE (a state, such as
  // "still water (MEANOUT.qrpt, section IIa)"), the most of any on it and
  // what that makes of them; per line type, its length against the depth
  // from its fairleads down to its anchor and the item most likely typed
  // wrong; an empty line.  Empty when no tendon lies on the floor.
  std::vector<std::string> warning(const std::string& where) const;
};

// Writes GROUNDED's warning on the transcript (the screen unit EDUNIT) when
// any tendon lies on the floor; nothing otherwise.
void warn(const GroundedTendons& grounded, const std::string& where);

}  // namespace lstrength
