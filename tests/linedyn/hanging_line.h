// Test support: the closed-form hanging line (no seabed) found from its
// horizontal tension and the height of its fairlead above its anchor.
#pragma once
#include <vector>

#include "linestatics/closed_form.h"

namespace ldt {

// The closed-form line with horizontal tension H whose fairlead stands h
// above its anchor (no seabed): the anchor-end tangent found by bisection.
inline truth::Profile hanging(const std::vector<truth::Segment>& line, double H, double h, double lo = -5.0,
                              double hi = 1.0e7) {
  for (int i = 0; i < 300; ++i) {
    const double mid = 0.5 * (lo + hi);
    (truth::from_bottom(line, H, 0.0, mid).height < h ? lo : hi) = mid;
  }
  return truth::from_bottom(line, H, 0.0, 0.5 * (lo + hi));
}

}  // namespace ldt
