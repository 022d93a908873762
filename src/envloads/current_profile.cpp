// The current profile: built once per run from the case's current options.
#include "envloads/current_profile.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/files.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

// 1 until the profile of the run has been built.
int FRSTIM = 1;

// Knots, as the case's profile speeds (VELI) are bounded.
constexpr float kMostProfileSpeed = 20.0f;

// Reads "CRNTPROF.txt" into CURPROF; true when a point above the draft
// DRFT_MAX has a heading other than the case's (the direction note is due).
bool read_profile_file(float DRFT_MAX, int IOOUT, int IOIN) {
  TPCM& t = tpcm();
  const int unit = envl::kProfileUnit;
  qio::close_unit(unit);
  if (qio::open_unit(unit, envl::kProfileFile, qio::Form::Text, qio::Mode::Read) != 0) {
    qio::write_line(IOOUT, "");
    qio::write_line(IOOUT, std::string(" ++>  User-supplied current profile \"") + envl::kProfileFile + "\" not found");
    if (const int e = qio::last_open_error(); e != 0) qio::write_line(IOOUT, "     Reason: " + qio::system_reason(e));
    qio::write_line(IOOUT, "");
    int answer = 0;
    qio::stop_after_pause(qio::kExitError, [&] { ABORT0(IOOUT, IOIN, answer); });
  }
  int n = 0;
  read_table_counts(envl::kProfileFile, unit, std::span<int>(&n, 1), "CURPROF_INIT", IOOUT, IOIN);
  if (n > envl::kMaxProfilePoints || n < 0) {
    qio::write_line(IOOUT, "");
    qio::fwrite(IOOUT, "(' ++>  User-supplied current profile array in ',A,/,'      dimension = [',I3,"
                       "'] out of range; allowable',/,'      dimension = [',I3,']')",
                {envl::kProfileFile, n, envl::kMaxProfilePoints});
    qio::write_line(IOOUT, "");
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOOUT, IOIN, t.LBACK); });
  }
  CURPROF.NCURNTPF = n;
  bool note = false;
  for (int j = 0; j < n; ++j) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    read_table_row(envl::kProfileFile, unit, v, "CURPROF_INIT", IOOUT, IOIN);
    // A speed in knots within the bound of the case's own profile speeds:
    // far faster currents overflow the drag loads.
    if (!(std::fabs(v[1]) <= kMostProfileSpeed))
      table_row_refused(envl::kProfileFile, unit, "A current speed beyond 20 knots",
                        "the fastest tidal races run about 16 knots", IOOUT, IOIN);
    CURPROF.DPTHIPF[j] = v[0];
    CURPROF.VELIPF[j] = v[1];
    CURPROF.CURHDGPF[j] = v[2];
    if (v[0] < DRFT_MAX && v[2] != t.CURHDG) note = true;
  }
  HCLOSE(unit, envl::kProfileFile, "CURPROF_INIT", IOOUT);
  return note;
}

void read_user_profile(float DRFT_MAX, int IOOUT, int IOIN) {
  TPCM& t = tpcm();
  if (read_profile_file(DRFT_MAX, IOOUT, IOIN)) {
    const std::string name = envl::kProfileFile;
    qio::write_line(IOOUT, "");
    qio::write_line(IOOUT, " ++>  Note: The current direction specified in " + name + " changes at a depth");
    qio::write_line(IOOUT, "      less than vessel draft; vessel forces are computed assuming constant");
    qio::write_line(IOOUT, "      current direction down to the vessel draft. Mooring line and riser forces");
    qio::write_line(IOOUT, "      will, however, reflect the current direction as specified in " + name + ".");
    PRSRET(IOOUT, IOIN, t.LBACK);
  }
}

void set_point(int j, float depth, float speed, float heading) {
  CURPROF.DPTHIPF[j] = depth;
  CURPROF.VELIPF[j] = speed;
  CURPROF.CURHDGPF[j] = heading;
}

}  // namespace

float VONE7TH(float WDEPTH, float ZTOSURF) {
  const float base = 1.0f - ZTOSURF / WDEPTH;
  if (base > 0.0f) return std::pow(base, 1.0f / 7.0f);
  return 0.0f;
}

void CURPROF_INIT(float DRFT_MAX, float& DZMIN, int IOOUT, int IOIN) {
  if (FRSTIM == 0) return;
  FRSTIM = 0;
  TPCM& t = tpcm();
  const float depth = t.DEPTH;
  if (t.LCURNT == 0) {
    t.CURSPD = 0.0f;
    CURPROF.NCURNTPF = 2;
    set_point(0, 0.5f * depth, 0.0f, 0.0f);
    set_point(1, depth, 0.0f, 0.0f);
  } else if (t.LCSTCR == 0) {
    static const float kFraction[6] = {0.3f, 0.6f, 0.7f, 0.8f, 0.9f, 0.975f};
    CURPROF.NCURNTPF = 7;
    for (int j = 0; j < 6; ++j) {
      const float d = kFraction[j] * depth;
      set_point(j, d, t.CURSPD * VONE7TH(depth, d), t.CURHDG);
    }
    set_point(6, depth, 0.0f, t.CURHDG);
  } else if (t.LCSTCR == 1) {
    static const float kFraction[5] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    CURPROF.NCURNTPF = 5;
    for (int j = 0; j < 5; ++j) set_point(j, kFraction[j] * depth, t.CURSPD, t.CURHDG);
  } else if (t.LCSTCR == 3) {
    read_user_profile(DRFT_MAX, IOOUT, IOIN);
  } else {
    // The short table kept in the case (at most five points).
    const int n = std::clamp(static_cast<int>(t.NCURNT), 0, 5);
    CURPROF.NCURNTPF = n;
    for (int j = 0; j < n; ++j) set_point(j, t.DPTHI[j], t.VELI[j], t.CURHDG);
  }
  DZMIN = 1.0e20f;
  for (int j = 0; j < CURPROF.NCURNTPF; ++j) {
    const float step = j == 0 ? CURPROF.DPTHIPF[0] : CURPROF.DPTHIPF[j] - CURPROF.DPTHIPF[j - 1];
    DZMIN = std::min(DZMIN, step);
  }
}

void read_current_profile_file(int IOOUT) {
  // The draft does not matter here: the note is CURPROF_INIT's.
  read_profile_file(0.0f, IOOUT, qio::kKeyboardUnit);
}

void reset_current_profile() {
  CURPROF = CurprofRecord{};
  FRSTIM = 1;
}
