#include "app/user_table_checks.h"

#include <algorithm>

#include "envloads/current_profile.h"
#include "envloads/drift_user.h"
#include "envloads/user_tables.h"
#include "linestatics/strain.h"
#include "sysutl/units.h"
#include "vessel/rao_refresh.h"
#include "vessel/user_raos.h"
#include "vessel/wave_psd.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"

namespace {

constexpr const char* kStrainDatabase = "LINE_STRAIN_DB.txt";
constexpr int kUserSpectrum = 7;  // WAVTYP, SWLTYP, SWLTYP2: the sea of "WAVSPEC.txt"

bool waves(const TPCM& t) { return t.LRANDM == 1 || t.LSWELL == 1; }

// The spectra of the seas, the gust spectra and the wind, current and drift
// loads are made for the slow-drift analysis only: without it the mean
// equilibrium takes no environmental load and the tables are never looked up.
bool slow_drift(const TPCM& t) { return t.LQUAS() != 0; }

bool wave_spectrum(const TPCM& t) {
  return (t.LRANDM == 1 && t.WAVTYP == kUserSpectrum) || (t.LSWELL == 1 && t.SWLTYP == kUserSpectrum) ||
         (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == kUserSpectrum);
}

// The run only prepares the support files of a free-floating vessel: no line
// statics, no equilibrium, no analysis of its own.  Without the support files
// the run clears the free-floating switch and analyses the moorings.
bool free_floating(const TPCM& t) { return t.noMoor != 0 && t.WriteAuxDatFiles() != 0; }

// Some line type takes an element's elasticity from the stress-strain
// database; the line statics read it first of all, unless the run only
// prepares a free-floating vessel.
bool strain_database(const TPCM& t) {
  if (free_floating(t)) return false;
  for (int k = 0; k < std::clamp(static_cast<int>(t.NTYP), 0, 150); ++k)
    if (t.STRESS_STRAIN_FILE[k] != 0) return true;
  return false;
}

// The vessel RAOs come from the user's tables: the wave-frequency passes of
// the slow-drift analysis read them, as does the line-only run of line load
// RAOs; the preparation of a free-floating vessel reads only the refresh's
// table, and only when some wave system is on (the refresh skips the others).
// The names of the per-heading pass and of the refresh ("USERRAOS.txt" both
// for a one-body case).
std::vector<std::string> user_rao_tables(const TPCM& t) {
  if (t.AUXVSH() == 0) return {};
  std::string pass = "USERRAOS.txt", refresh;
  USRDATSEL(t.SIMTYP, t.ISPM, refresh);
  if (free_floating(t)) {
    if (t.LRANDM == 0 && t.LSWELL == 0 && t.LSWEL2 == 0) return {};
    return {refresh};
  }
  if (!slow_drift(t) && !(t.ISURGE() == 1 && t.ONLYLD == 1)) return {};
  if ((t.SIMTYP == 10 || t.SIMTYP == 13) && (t.ISPM == 2 || t.ISPM == 3)) pass = refresh;
  if (refresh == pass) return {pass};
  return {pass, refresh};
}

// The circular frequencies of the period grid, as the analysis makes them
// (2 pi / T, rad/s): the frequencies at which it looks up the wave spectrum,
// the RAO tables and the drift coefficients.
std::vector<float> grid_frequencies(const TPCM& t) {
  std::vector<float> w;
  for (int i = 0; i < std::clamp(static_cast<int>(t.NWP), 0, 100); ++i)
    if (t.T[i] > 0.0f) w.push_back(kTwoPi / t.T[i]);
  return w;
}

}  // namespace

std::vector<std::string> user_tables_of_case(const TPCM& t) {
  std::vector<std::string> names;
  const int unit = t.EDUNIT;
  if (strain_database(t)) names.push_back(kStrainDatabase);
  // The current profile is built for the mean equilibrium, slow drift or not.
  if (t.LCURNT == 1 && t.LCSTCR == 3) names.push_back("CRNTPROF.txt");
  for (const std::string& name : user_rao_tables(t)) names.push_back(name);
  if (!slow_drift(t)) return names;
  if (wave_spectrum(t)) names.insert(names.begin() + (strain_database(t) ? 1 : 0), "WAVSPEC.txt");
  if (t.LWIND == 1 && t.WNDTYP == 6) names.push_back("WINDSPEC.txt");
  if (t.LCURNT == 1 && t.CURTYP == 2) names.push_back("CRNTSPEC.txt");
  if (t.LWIND == 1 && ONEON(t.LWBARG(), 2, unit)) names.push_back("WINDCOFS.txt");
  if (t.LCURNT == 1 && ONEON(t.LCBARG(), 2, unit)) names.push_back("CRNTCOFS.txt");
  if (waves(t) && ONEON(t.LWVCOF(), 1, unit)) {
    std::string drift = DRIFT_FILE_NAME(t.SIMTYP, t.ISPM);
    drift.erase(drift.find_last_not_of(' ') + 1);
    names.push_back(drift);
  }
  return names;
}

void check_user_tables(const TPCM& t) {
  const int unit = t.EDUNIT;
  const std::vector<float> w = grid_frequencies(t);
  for (const std::string& name : user_tables_of_case(t)) {
    if (name == "WAVSPEC.txt") {
      check_wave_spectrum_file(w, unit, qio::kKeyboardUnit, "WAVSPEC.txt  ");
    } else if (name == kStrainDatabase) {
      check_strain_database();
    } else if (const std::vector<std::string> raos = user_rao_tables(t);
               std::find(raos.begin(), raos.end(), name) != raos.end()) {
      check_user_rao_frequencies(w, name);
    } else if (name == "CRNTPROF.txt") {
      read_current_profile_file(unit);
    } else if (name == "WINDSPEC.txt") {
      envl::read_wind_spectrum(name, unit);
    } else if (name == "CRNTSPEC.txt") {
      envl::read_current_spectrum(name, unit);
    } else if (name == "WINDCOFS.txt") {
      envl::read_wind_coefficients(name, unit);
    } else if (name == "CRNTCOFS.txt") {
      envl::read_current_coefficients(name, unit);
    } else if (t.LCURNT == 1 && t.CURCOR() == 1) {
      // The current correction looks the drift coefficients up at the
      // frequencies of the waves in the current, which the equilibrium's
      // wave systems set: the look-up judges them.
      envl::read_drift_coefficients(name, unit);
    } else {
      envl::check_drift_frequencies(w, name, unit);
    }
  }
}
