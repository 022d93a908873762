/*
 * Keeps the run's two load-growth settings as process-wide state and works out the next table
 * load: the present one is scaled by the shortfall plus headroom, then held to the page 2 bound.
 */
#include "linestatics/load_growth.h"

#include <algorithm>
#include <cmath>

#include "vexnal/constants.h"

namespace lload {

namespace {
bool g_load_growth = false;
float g_case_load = 0.0f;
}  // namespace

void allow_growth(bool on) noexcept { g_load_growth = on; }
bool growth_allowed() noexcept { return g_load_growth; }

void set_case_load(float tload) noexcept { g_case_load = tload; }
float case_load() noexcept { return g_case_load; }

float largest(const std::vector<LinePast>& lines) noexcept {
  float h = 0.0f;
  for (const LinePast& p : lines) h = std::max(h, p.H);
  return h;
}

float grown_load(float tload, float last_row, float needed) noexcept {
  // The comparisons are negated so that a NaN in any argument also returns 0.
  if (!(tload > 0.0f) || !(last_row > 0.0f) || !(needed > last_row)) return 0.0f;
  // With tload 1000, last row 1000 and 1200 needed, this gives 1000 * 1.25 * 1200 / 1000 = 1500.
  const double wanted = static_cast<double>(tload) * kHeadroom * needed / last_row;
  const double rounded = std::ceil(wanted * 100.0) / 100.0;
  return std::isfinite(rounded) && rounded < 3.0e38 ? static_cast<float>(rounded) : 0.0f;
}

float most_table_load(int NUNTS) noexcept {
  constexpr double kMostTonnes = 1.0e5;
  const double most = NUNTS == 1 ? kMostTonnes : kMostTonnes * kKipsPerTonne;
  // The float at or below the bound: page 2's check must pass it.
  float f = static_cast<float>(most);
  if (static_cast<double>(f) > most) f = std::nextafter(f, 0.0f);
  return f;
}

float next_table_load(float tload, float last_row, float needed, int NUNTS) noexcept {
  const float wanted = grown_load(tload, last_row, needed);
  if (!(wanted > tload)) return 0.0f;
  const float most = most_table_load(NUNTS);
  if (wanted <= most) return wanted;
  // Once tload has reached the bound, 0 tells the caller that another attempt would gain nothing.
  return tload < most ? most : 0.0f;
}

}  // namespace lload
