// Bindings of the environmental loads to procedures of other subsystems.
#include "envloads/load_hooks.h"

#include "sysutl/stop.h"
#include "vessel/rao_refresh.h"

namespace envl {
namespace {
// Both pointers are shared by the whole program and read afresh at each forwarded call, so a new
// binding takes effect from the next call.
MotionRefresh g_refresh = &RELRAOUP;
// Null until the program binds a search, which must happen before DRAGF_SEMI runs, since it asks
// for the peak first.
SpectrumPeak g_peak = nullptr;
}  // namespace

// Handing the returned pointer back restores the earlier binding.
MotionRefresh bind_motion_refresh(MotionRefresh fn) {
  MotionRefresh old = g_refresh;
  g_refresh = fn;
  return old;
}

SpectrumPeak bind_spectrum_peak(SpectrumPeak fn) {
  SpectrumPeak old = g_peak;
  g_peak = fn;
  return old;
}

void refresh_motions(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO) {
  // Reached only after a null was bound, as the default is set.
  if (g_refresh == nullptr) qio::internal_error("environmental loads: no motion refresh bound");
  g_refresh(RELDEG, TNKANG, ITYPFLG, DOSPEC, FORCE_NEW_RAO);
}

void spectrum_peak(std::span<const float> PSD, std::span<const float> W, float& PSDPK, float& TPEAK, int& IFIRST,
                   int& ILAST, bool GETHALF, int& IHALFP, int& IHALFM) {
  if (g_peak == nullptr) qio::internal_error("environmental loads: no spectrum peak search bound");
  // DRAGF_SEMI takes an IFIRST below 1 as no peak and returns zero drag.
  g_peak(PSD, W, PSDPK, TPEAK, IFIRST, ILAST, GETHALF, IHALFP, IHALFM);
}

}  // namespace envl
