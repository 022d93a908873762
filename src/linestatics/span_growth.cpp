#include "linestatics/span_growth.h"

#include <cmath>
#include <string>

#include "sysutl/units.h"

namespace lspan {

namespace {
bool g_allowed = false;
}  // namespace

void allow_growth(bool on) noexcept { g_allowed = on; }
bool growth_allowed() noexcept { return g_allowed; }

float growth_to_hold(float z, float ZBOT, float ZTOP) noexcept {
  float g = 0.0f;
  if (z > ZTOP && ZTOP > 0.0f) g = z / ZTOP;
  if (z < ZBOT && ZBOT < 0.0f) g = z / ZBOT;
  return std::isfinite(g) && g > 1.0f ? g : 0.0f;
}

void leave_span(float z, float ZBOT, float ZTOP) {
  if (!g_allowed) return;
  const float g = growth_to_hold(z, ZBOT, ZTOP);
  if (g > 1.0f) throw SpanLeft{g};
}

void span_item_line(int unit) {
  qio::write_line(unit, std::string("     The span is ") + kSpanItem + ".");
  qio::write_line(unit, "");
}

}  // namespace lspan
