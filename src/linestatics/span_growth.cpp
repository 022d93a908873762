/*
 * Decides what happens when a mooring evaluation finds a fairlead beyond the layers. With growth
 * allowed, the offset is turned into a stretch factor that is thrown to end the attempt. With
 * growth off, or when no finite stretch would do, control returns so that the caller can write the
 * warning. The switch is one plain global shared by every evaluation in the process.
 */
#include "linestatics/span_growth.h"

#include <cmath>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/units.h"

namespace lspan {

namespace {
bool g_allowed = false;
}  // namespace

void allow_growth(bool on) noexcept { g_allowed = on; }
bool growth_allowed() noexcept { return g_allowed; }

// The layers scale about 0, so the factor is offset over bound: z = 30 with ZTOP = 20 gives 1.5,
// as does z = -30 with ZBOT = -20. An offset inside the span, a bound of 0, a NaN or an
// overflowing quotient gives 0.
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

template <class Real>
void span_warning(int IOSCRN, Real ROTVAL_DEG, Real ZVES, Real A1, Real A2, Real A3, int LINE, int ZVES_WIDTH) {
  // Continues a format already opened by the caller's string and closes its parenthesis; it
  // consumes A1, A2, A3 and LINE, in that order.
  const char* kTail =
      "'     (',F4.1,',',F4.1,',',F4.1,')',' has carried fairlead number ',I2,' outside ',/,"
      "'     the bounds of the specified vertical interpolation span.',/,"
      "'     This may lead to interpolation errors. Consider increasing',/,"
      "'     the vertical interpolation span.')";
  const std::string amount = "F" + std::to_string(ZVES_WIDTH) + ".2";
  // Exact zero tests choose the wording; the last branch also takes the case where both amounts
  // are zero.
  if (ROTVAL_DEG != Real(0) && ZVES == Real(0)) {
    qio::fwrite(IOSCRN,
                std::string("(/,' ++> Warning: A rotation of amount ',F5.1,' degrees about direction',/,") + kTail,
                {ROTVAL_DEG, A1, A2, A3, LINE});
  } else if (ROTVAL_DEG == Real(0) && ZVES != Real(0)) {
    qio::fwrite(IOSCRN,
                "(/,' ++> Warning: A vertical translation of amount '," + amount +
                    ",' has carried',/,"
                    "'     fairlead number ',I2,' outside the bounds of the',' specified vertical',/,"
                    "'     interpolation span. This may lead to interpolation errors.',/,"
                    "'     Consider increasing the vertical interpolation span.')",
                {ZVES, LINE});
  } else {
    qio::fwrite(IOSCRN,
                "(/,' ++> Warning: A vertical translation of amount '," + amount +
                    ",/,"
                    "'     plus a rotation of amount ',F5.1,' degrees about direction',/," +
                    kTail,
                {ZVES, ROTVAL_DEG, A1, A2, A3, LINE});
  }
  span_item_line(IOSCRN);
}

// The template body is visible only here, so each Real in use needs its instantiation to link.
template void span_warning<float>(int, float, float, float, float, float, int, int);
template void span_warning<double>(int, double, double, double, double, double, int, int);

}  // namespace lspan
