/*
 * Supplies what the writers of the data set share: the table of file names, a reader for header
 * integers, the replacement of finished files and the table of physics routines. A file is
 * registered with UnfinishedFiles and written under its temp_path name until commit_files renames
 * it; the destructor then no longer finds the temporary name, so it removes leftovers only.
 * Physics calls go through one static Services object, which services() binds on its first call
 * and which then keeps its pointers until a caller replaces them or reset_services() runs.
 */
#include "timedomain/td_common.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "envloads/drift_force.h"
#include "envloads/wave_drag.h"
#include "linedyn/lindrv.h"
#include "lowfreq/damping/line_damping.h"
#include "session/case_record.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "vessel/characterization.h"
#include "vessel/rao_pass.h"
#include "vessel/rao_refresh.h"
#include "vexnal/bessel_gamma.h"

namespace td {

namespace {
constexpr const char* kDataSetFiles[] = {
    "KivraDyneInData.kvsm",     "Mode_Vis_Dat.kvsm",         "DampDat.kvsm",
    "Envelope_Vis_Dat.kvsm",    "WndSpec.kvsm",              "CurSpec.kvsm",
    "WavSpec.kvsm",             "SwlSpec.kvsm",              "Swl2Spec.kvsm",
    "Var_WvRfl_Fspec.kvsm",     "Var_Wv_Fspec.kvsm",         "Var_Sw_Rfl_Fspec.kvsm",
    "Var_Sw_Fspec.kvsm",        "Var_Sw2_Rfl_Fspec.kvsm",    "Var_Sw2_Fspec.kvsm",
    "LF_Wind_Frc_Cofs.kvsm",    "LF_Crnt_Frc_Cofs.kvsm",     "LF_WvDrft_Frc_Cofs.kvsm",
    "LF_WvDrag_Frc_Cofs.kvsm",  "LF_SwlDrft_Frc_Cofs.kvsm",  "LF_SwlDrag_Frc_Cofs.kvsm",
    "LF_SwlDrft2_Frc_Cofs.kvsm", "LF_SwlDrag2_Frc_Cofs.kvsm", "LF_External_Frc_Cofs.kvsm",
    "TD_Environment.kvsm",      "Moor_Force_Map.kvsm",       "OneLine_Force_Map.kvsm",
    "WF_Line_Damping_Map.kvsm", "Line_Quad_Cof_Map.kvsm",    "Line_Mass_Map.kvsm",
    "Fairlead_Load_Map.kvsm"};
// Index of Moor_Force_Map.kvsm. The maps must stay together at the end of the table, because
// map_files() returns everything from here on: entries 25 to 30, six of the 31 names. A name
// inserted before them needs this index raised by one.
constexpr std::size_t kFirstMap = 25;
}  // namespace

std::span<const char* const> data_set_files() { return kDataSetFiles; }
std::span<const char* const> map_files() { return std::span<const char* const>(kDataSetFiles).subspan(kFirstMap); }

std::string temp_path(std::string_view final_path) {
  std::string p(final_path);
  p += ".tmp";
  return p;
}

// Values are collected across line ends until count is reached, and the rest of that line is
// ignored: with count 3, the lines "33, 33" and "5 7" give 33, 33 and 5. When the result is false,
// out may still hold the values read before the failure.
bool read_header_integers(std::string_view file, int unit, int count, std::vector<long long>& out) {
  out.clear();
  if (qio::open_unit(unit, file, qio::Form::Text, qio::Mode::Read) != 0) return false;
  std::string line;
  bool ok = true;
  while (static_cast<int>(out.size()) < count) {
    if (!qio::read_line(unit, line)) {
      ok = false;
      break;
    }
    const char* p = line.c_str();
    while (*p != '\0' && static_cast<int>(out.size()) < count) {
      while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r') ++p;
      if (*p == '\0') break;
      char* end = nullptr;
      const long long v = std::strtoll(p, &end, 10);
      // A value must be a whole integer ending at a separator.
      if (end == p || (*end != '\0' && *end != ' ' && *end != ',' && *end != '\t' && *end != '\r')) {
        ok = false;
        break;
      }
      out.push_back(v);
      p = end;
    }
    if (!ok) break;
  }
  qio::close_unit(unit);
  return ok && static_cast<int>(out.size()) == count;
}

int to_int32(double v) {
  return ITRUNC(v, OnBadReal::Saturate, "");
}

namespace {

// A finished file that cannot take its name (a directory of that name, a
// directory the system will not write, ...) is a file error: the names and
// the system's reason on the screen unit, and a stop with status 1.
[[noreturn]] void rename_failed(const std::string& from, const std::string& to, int err) {
  const int unit = tpcm().EDUNIT;
  qio::write_line(unit, "");
  qio::write_line(unit, " ++> Cannot rename the finished support file " + from + " to " + to);
  qio::write_line(unit, "     Reason: " + qio::system_reason(err));
  pause_and_stop(unit);
}

}  // namespace

// The first failure ends the loop through rename_failed: files already renamed keep their final
// names and the later ones are still temporary. With the file of the reuse check last, that file
// is replaced only after all the others are in place.
void commit_files(std::initializer_list<std::string_view> final_paths) {
  for (std::string_view f : final_paths) {
    const std::string temp = temp_path(f), name(f);
    std::error_code ec;
    std::filesystem::rename(temp, name, ec);
    if (ec) rename_failed(temp, name, ec.value());
    qio::rename_written(temp, f);  // the final check reads it by its own name
  }
}

void UnfinishedFiles::add(int unit, std::string_view final_path) { files_.emplace_back(unit, temp_path(final_path)); }

UnfinishedFiles::~UnfinishedFiles() {
  // The error_code overloads are used because an exception leaving a destructor would end the
  // program.
  for (const auto& [unit, temp] : files_) {
    std::error_code ec;
    if (!std::filesystem::exists(temp, ec)) continue;  // renamed, or never opened
    // The unit may be connected to another file by now, so it is closed only while it still holds
    // this one. Closing comes before the removal because some systems refuse to remove an open
    // file.
    if (qio::unit_file(unit) == temp) qio::close_unit(unit);
    std::filesystem::remove(temp, ec);
  }
}

namespace {
void relraoup(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO) {
  RELRAOUP(RELDEG, TNKANG, ITYPFLG, DOSPEC, FORCE_NEW_RAO);
}
// Turns the raw pointers of the Services signature into spans of fixed length, so RANCHR and
// ANGDPR must each point to at least 150 floats. The same holds for ldamp and ldamp_modes.
void qdamp(const float* RANCHR, const float* ANGDPR, int MODE, float& DISSIP, float VESANG, bool ROTATE,
           float& MASS_L, float& MASS_T, float& MASS_OOP, float& SYS_INERTIA, bool OOP) {
  QDAMP(std::span<const float>(RANCHR, 150), std::span<const float>(ANGDPR, 150), MODE, DISSIP, VESANG, ROTATE,
        MASS_L, MASS_T, MASS_OOP, SYS_INERTIA, OOP);
}
void ldamp(const float* RANCHR, const float* ANGDPR, int MODE, float& COEF, float& COEF2, bool ROTATE, int IOUNIT,
           int EXPORT) {
  LDAMP(std::span<const float>(RANCHR, 150), std::span<const float>(ANGDPR, 150), MODE, COEF, COEF2, ROTATE, IOUNIT,
        EXPORT);
}
Services& instance() {
  static Services s;
  return s;
}
void ldamp_modes(const float* RANCHR, const float* ANGDPR, float (&COEF)[3], float& COEF2, bool ROTATE, int IOUNIT) {
  const Services& s = instance();
  // The combined routine stands in for three LDAMP calls only while LDAMP is the default adapter.
  // If a test has replaced LDAMP, the calls below go to its replacement.
  if (s.LDAMP == &ldamp) {
    LDAMP_MODES(std::span<const float>(RANCHR, 150), std::span<const float>(ANGDPR, 150), COEF, COEF2, ROTATE, IOUNIT);
    return;
  }
  // EXPORT is 1 for mode 1 only, so the fairlead records are requested once and not three times.
  // Each call is handed the same COEF2, which is why the value of mode 3 is the one that remains.
  s.LDAMP(RANCHR, ANGDPR, 1, COEF[0], COEF2, ROTATE, IOUNIT, 1);
  s.LDAMP(RANCHR, ANGDPR, 2, COEF[1], COEF2, ROTATE, IOUNIT, 0);
  s.LDAMP(RANCHR, ANGDPR, 3, COEF[2], COEF2, ROTATE, IOUNIT, 0);
}
}  // namespace

// Binding happens once, so pointers replaced through the returned reference survive later calls.
Services& services() {
  static bool bound = false;
  if (!bound) {
    bound = true;
    reset_services();
  }
  return instance();
}

bool own_line_services() {
  const Services& s = services();
  return s.LINDRV == &LINDRV && s.QDAMP == &qdamp;
}

void reset_services() {
  // Uses instance() because services() itself calls this function. Assigning a fresh Services
  // first leaves no replaced pointer behind.
  Services& s = instance();
  s = Services{};
  s.RELRAOUP = &relraoup;
  s.DRIFTF = &DRIFTF;
  s.DRAGF = &DRAGF;
  s.GRPSPD = &GRPSPD;
  s.VESL1 = &VESL1;
  s.VESL2 = &VESL2;
  s.LINDRV = &LINDRV;
  s.QDAMP = &qdamp;
  s.LDAMP = &ldamp;
  s.LDAMP_MODES = &ldamp_modes;
}

}  // namespace td
