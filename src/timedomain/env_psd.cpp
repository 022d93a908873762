/*
 * Writes the wind, current and wave spectra of the environment and the slowly varying wave-force
 * spectra, and condenses the wave systems into one integer id. AngSpecOut drives the work: it sets
 * the low-frequency step, writes the wind and current files on that step, then the wave spectra,
 * then a pair of force files per active wave system. The fingerprints are computed once there and
 * feed both the ids in the pair headers and the id handed back. Input comes from the shared
 * records tpcm() and wavcom(), so the wave densities must be in wavcom() before the call.
 */
#include "timedomain/env_psd.h"

#include <string>
#include <vector>

#include "envloads/drift_force.h"
#include "envloads/gust_psd.h"
#include "envloads/wave_drag.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "timedomain/td_common.h"
#include "sysutl/td_record.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/variance_share.h"

namespace {


// (3 v + 1) factors multiplied left to right in double, rounded at the end.
float fingerprint(double start, std::initializer_list<double> values) {
  // A value of 0 gives the factor 1 and leaves the product as it was. With start 1 and the values
  // 2 and 0.5 the result is 1 x 7 x 2.5 = 17.5.
  double p = start;
  for (double v : values) p = p * (3.0 * v + 1.0);
  return static_cast<float>(p);
}

std::string sci(float v) { return qio::fmt_e(v, 18, 8, 2, 1); }

// Needs SLOFRQ_DELTA set beforehand, as AngSpecOut does: 125 rows at a step of 0.005 run from 0 to
// 0.62.
void low_frequency_file(std::string_view file, int unit, bool wind) {
  TPCM& t = tpcm();
  ZQOPEN(file, 1, 0, t.IDRIVE, unit, "AngSpecOut", t.EDUNIT, t.CMPUTR);
  qio::write_line(unit, tdrec::integer(125));
  for (int i = 1; i <= 125; ++i) {
    const float w = static_cast<float>(i - 1) * t.SLOFRQ_DELTA;
    float density = 0.0f;
    if (wind) {
      float ratio = 1.0f;
      // The call stands in its own statement so that ratio is read after it returns; inside one
      // product the order of evaluation would be open.
      const float s = WNDSPC(w, t.WNDSPD, t.WNDDEN, t.NUNTS, t.WNDTYP, t.APIPRM, t.WSPEC_HGT, ratio, t.EDUNIT);
      density = ratio * s;
    } else {
      density = CURSPC(w, t.CURDEN, t.CURTYP, t.EDUNIT);
    }
    qio::write_line(unit, " " + qio::fmt_f(w, 10, 8) + sci(density));
  }
  HCLOSE(unit, file, "AngSpecOut", t.EDUNIT);
}

// Density i is printed beside frequency g.W[i], so psd must be tabulated on the wave grid of
// wavcom().
void wave_file(std::string_view file, int unit, const float* psd) {
  TPCM& t = tpcm();
  const WavcomRecord& g = wavcom();
  ZQOPEN(file, 1, 0, t.IDRIVE, unit, "AngSpecOut", t.EDUNIT, t.CMPUTR);
  qio::write_line(unit, tdrec::integer(t.NWP));
  const int n = t.NWP < 0 ? 0 : (t.NWP > 100 ? 100 : t.NWP);
  for (int i = 0; i < n; ++i) qio::write_line(unit, " " + sci(g.W[i]) + sci(psd[i]));
  HCLOSE(unit, file, "AngSpecOut", t.EDUNIT);
}

}  // namespace

WaveFingerprints wave_fingerprints() {
  const TPCM& t = tpcm();
  WaveFingerprints f;
  if (t.LRANDM == 1) {
    // Spreading enters as the start value of the product: COSEXP 2 and ANGSEC 4 give 3 x 5 = 15.
    // Without spreading it is 1, which changes nothing.
    const float spread = t.LSPRED != 0 ? static_cast<float>((double(t.COSEXP) + 1.0) * (double(t.ANGSEC) + 1.0)) : 1.0f;
    // A sea of the user spectra takes the height and the peak period of its
    // densities, as a swell of them does (its items hold them once its
    // spectrum is made): the items its page hides say nothing of it.
    const bool from_densities = height_from_spectrum(t.WAVTYP);
    const WavcomRecord& w = wavcom();
    f.sea = fingerprint(spread, {double(t.WAVTYP), double(t.SEAHDG[0]), double(from_densities ? w.SWH : t.SWHT[0]),
                                 double(t.WAVWID), double(from_densities ? w.TPK : t.SIGPD[0])});
  }
  if (t.LSWELL == 1) {
    f.swell = fingerprint(1.0, {double(t.SWLTYP), double(t.SWLHDG), double(t.SWELHT), double(t.SWLWID),
                                double(t.SWELPD)});
    if (t.LSWEL2 == 1)
      f.swell2 = fingerprint(1.0, {double(t.SWLTYP2), double(t.SWLHDG2), double(t.SWELHT2), double(t.SWLWID2),
                                   double(t.SWELPD2)});
  }
  return f;
}

int drift_pair_id(int SupressSemiDragSpec, float fingerprint) {
  // The sum is rounded to single precision before it is truncated, so adding integers instead
  // would change some ids: 1 + 16777216 is 16777217 in double but rounds back to 16777216 in
  // single.
  const float sum = static_cast<float>(double(SupressSemiDragSpec) + double(fingerprint));
  return td::to_int32(sum);
}

int environment_id(const WaveFingerprints& f) {
  // The sum of three saturated values stays representable in 64 bits.
  const long long s = static_cast<long long>(td::to_int32(f.sea)) + td::to_int32(f.swell) + td::to_int32(f.swell2);
  // Truncation comes before the sum, so fingerprints 1.6, 1.6 and 0 give 2, not 3.
  return td::to_int32(static_cast<double>(s));
}

void AngSpecOut(float /*VESANG*/, int& waveEnvironID) {
  TPCM& t = tpcm();
  const WavcomRecord& g = wavcom();
  // Must precede the two low_frequency_file calls, which read the step from the record; the value
  // stays there after the return.
  t.SLOFRQ_DELTA = 0.005f;
  const float DELDEG = 22.5f, DELFRQ = 0.02f;
  // 16 steps of 22.5 degrees make a full circle. 32 frequencies at a step of 0.02 end at 31 x 0.02
  // = 0.62, the same upper end as the wind and current grid.
  const int NANG = 16, NWT = 32;

  if (t.LWIND == 1) low_frequency_file(tdrec::aux_path("WndSpec.kvsm"), 8001, true);
  if (t.LCURNT == 1) low_frequency_file(tdrec::aux_path("CurSpec.kvsm"), 8002, false);

  // With no wave system on, the fingerprints keep their zeros and the id returned is 0.
  WaveFingerprints f;
  if (t.LRANDM != 0 || t.LSWELL != 0) {
    if (t.LRANDM == 1) wave_file(tdrec::aux_path("WavSpec.kvsm"), 8003, g.WPSD);
    if (t.LSWELL == 1) wave_file(tdrec::aux_path("SwlSpec.kvsm"), 8004, g.SWLPSD);
    if (t.LSWELL == 1 && t.LSWEL2 == 1) wave_file(tdrec::aux_path("Swl2Spec.kvsm"), 8005, g.SWLPSD2);

    // LEGDRG is forced to 1 just for the force pairs, which leaves the member drag out of the
    // total file. The guard puts the old value back at the end of this block, so later steps see
    // the case's own switch.
    td::Restore<std::int32_t> keep_legdrg(t.LEGDRG);
    if (t.SupressSemiDragSpec() == 1) t.LEGDRG = 1;
    f = wave_fingerprints();
    // Captures by reference, so LEGDRG is read at the time of the call and the override above
    // takes effect.
    auto pair = [&](const char* drift, const char* total, float id, std::span<const float> psd, float heading,
                    int u1, int u2, int system) {
      WRITE_LF_WAV_FRC_SPEC(tdrec::aux_path(drift), tdrec::aux_path(total), drift_pair_id(t.SupressSemiDragSpec(), id),
                            NANG, NWT, DELDEG, DELFRQ, psd, heading, t.VWDFAC(), g.BEAMCF, g.BOWCF, t.LWL(), t.LEGDRG,
                            t.IDRIVE, u1, u2, t.ForceAllRebuilds(), t.EDUNIT, t.CMPUTR, system);
    };
    if (t.LRANDM == 1)
      pair("Var_WvRfl_Fspec.kvsm", "Var_Wv_Fspec.kvsm", f.sea, g.WPSD, t.SEAHDG[0], 8006, 8007, 1);
    if (t.LSWELL == 1) {
      pair("Var_Sw_Rfl_Fspec.kvsm", "Var_Sw_Fspec.kvsm", f.swell, g.SWLPSD, t.SWLHDG, 8008, 8009, 2);
      if (t.LSWEL2 == 1)
        pair("Var_Sw2_Rfl_Fspec.kvsm", "Var_Sw2_Fspec.kvsm", f.swell2, g.SWLPSD2, t.SWLHDG2, 8010, 8011, 3);
    }
  }
  waveEnvironID = environment_id(f);
}

// Walks NANG + 1 wave angles and NWT frequencies and writes one row per combination to both files,
// 17 x 32 = 544 rows with the values AngSpecOut passes. The vessel motions are refreshed per
// angle, since the frequency loop leaves the heading unchanged.
void WRITE_LF_WAV_FRC_SPEC(std::string_view WrfSpec, std::string_view WSpec, int WvID, int NANG, int NWT,
                           float DELDEG, float SLOFRQ_DELTA, std::span<const float> WPSD, float WAVHDG, float VWDFAC,
                           float BEAMCF, float BOWCF, float LWL, int LEGDRG, int IDRIVE, int dftIOunit,
                           int totIOunit, int /*ForceAllRebuilds*/, int EDUNIT, int CMPUTR, int IWAVID) {
  // The pair is written on every call: its densities follow the vessel's
  // motions and hull, which the id does not hold, and building it costs
  // less than a tenth of the data set.
  const td::Services& sv = td::services();
  const std::string drift_tmp = td::temp_path(WrfSpec), total_tmp = td::temp_path(WSpec);
  td::UnfinishedFiles unfinished;
  unfinished.add(dftIOunit, WrfSpec);
  unfinished.add(totIOunit, WSpec);
  ZQOPEN(drift_tmp, 1, 0, IDRIVE, dftIOunit, "WRITE_LF_WAV_FRC_SPEC", EDUNIT, CMPUTR);
  ZQOPEN(total_tmp, 1, 0, IDRIVE, totIOunit, "WRITE_LF_WAV_FRC_SPEC", EDUNIT, CMPUTR);
  const std::string header = tdrec::integer(NANG + 1) + tdrec::integer(NWT) + tdrec::integer(WvID);
  qio::write_line(dftIOunit, header);
  qio::write_line(totIOunit, header);

  const float two = VWDFAC + VWDFAC;
  // The yaw lever is the vessel length. A force spectrum grows with the square of the force
  // coefficient, which is why the coefficients below enter twice.
  const float yaw_scale = LWL * BEAMCF;
  std::string rec;
  for (int k = 1; k <= NANG + 1; ++k) {
    const float RELDEG = static_cast<float>(k - 1) * DELDEG;
    // The closing row prints 360.0 but is computed with angle 0, so that rounding in a full turn
    // does not part it from the first row.
    const float RELANG = k == NANG + 1 ? 0.0f : RELDEG / kDegPerRad;
    // Solves incidence = wave heading - vessel heading + pi for the vessel heading: waves at 90
    // degrees with an incidence of 45 need the vessel at 225.
    const float heading = WAVHDG / kDegPerRad + kPi - RELANG;
    float rel = RELDEG + 180.0f;
    sv.RELRAOUP(rel, heading, 0, false, true);
    // The drift sweeps of this wave angle serve every difference frequency.
    const envl::DriftSweepScope same_angle;
    for (int j = 1; j <= NWT; ++j) {
      float w = static_cast<float>(j - 1) * SLOFRQ_DELTA;
      float D[3];
      for (int c = 1; c <= 3; ++c) D[c - 1] = sv.DRIFTF(1, c, RELANG, WPSD, w, false, IWAVID);
      float Sx = two * BOWCF * BOWCF * D[0];
      float Sy = two * BEAMCF * BEAMCF * D[1];
      float Sz = two * yaw_scale * yaw_scale * D[2];
      const std::string lead = " " + qio::fmt_f(RELDEG, 6, 1) + qio::fmt_f(w, 10, 6);
      rec = lead + sci(Sx) + sci(Sy) + sci(Sz);
      qio::write_line(dftIOunit, rec);
      if (LEGDRG == 0) {
        float P[3], M[3];
        {
          // The three components of one wave state share the member passes.
          const envl::ComponentScope same_wave;
          for (int c = 1; c <= 3; ++c) sv.DRAGF(1, c, RELANG, WPSD, w, P[c - 1], M[c - 1], IWAVID);
        }
        // Both drag parts are added as DRAGF returns them; the coefficient scaling above belongs
        // to the drift terms.
        Sx = Sx + P[0] + M[0];
        Sy = Sy + P[1] + M[1];
        Sz = Sz + P[2] + M[2];
        rec = lead + sci(Sx) + sci(Sy) + sci(Sz);
      }
      // With LEGDRG other than 0, rec still holds the drift row, so both files get the same line.
      qio::write_line(totIOunit, rec);
    }
  }
  // Both units are closed before commit_files gives the temporary files their final names.
  HCLOSE(dftIOunit, drift_tmp, "WRITE_LF_WAV_FRC_SPEC", EDUNIT);
  HCLOSE(totIOunit, total_tmp, "WRITE_LF_WAV_FRC_SPEC", EDUNIT);
  td::commit_files({WSpec, WrfSpec});
}
