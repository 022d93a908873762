#include "vessel/response_variance.h"

#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vessel/simpson.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"

void SMPIN2(std::span<const float> PSDEN, int LSIG) {
  const int nwp = tpcm().NWP;
  if (nwp > 100 || static_cast<long>(PSDEN.size()) < nwp) qio::internal_error("SMPIN2: spectrum shorter than the period grid");
  HimemRecord& h = himem();
  float m0 = 0.0f, m2 = 0.0f;
  vessel_detail::simpson_moments(PSDEN.data(), &h.rl(h.LCNW2), nwp, wavcom().DT, m0, m2);
  h.rl(LSIG) = m0;
  h.rl(LSIG + 1) = m2;
}
