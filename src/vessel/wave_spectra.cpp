/*
 * Checks a spectrum's length against the run's period count, then integrates it over the shared
 * wave grid.
 */
#include "vessel/wave_spectra.h"

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/simpson.h"
#include "vessel/wave_grid.h"

void SMPINT(std::span<const float> PSDEN, float& VAR, float& VARDOT) {
  const int nwp = tpcm().NWP;
  // Must precede the integration: the raw pointer passed there carries no length.
  if (nwp > 100 || static_cast<long>(PSDEN.size()) < nwp) qio::internal_error("SMPINT: spectrum shorter than the period grid");
  const WavcomRecord& wc = wavcom();
  vessel_detail::simpson_moments(PSDEN.data(), wc.W2, nwp, wc.DT, VAR, VARDOT);
}
