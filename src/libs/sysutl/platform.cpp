#include "sysutl/platform.h"

#include <bit>
#include <filesystem>
#include <string>

#include "sysutl/clock.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {
constexpr int kMarkerUnit = 9191;
}

void ZQDATE(int& MM, int& DD, int& YYYY) {
  const qio::LocalDateTime now = qio::local_now();
  MM = now.month;
  DD = now.day;
  YYYY = now.year;
}

void ZQTIME(int& NMINS, int& NSECS) {
  const qio::LocalDateTime now = qio::local_now();
  NMINS = now.hour * 60 + now.minute;
  NSECS = now.second;
}

void makedir(std::string_view dirname, int computertype, int& IERR1, int& IERR2) {
  std::size_t n = dirname.size();
  while (n > 0 && dirname[n - 1] == ' ') --n;
  const std::string dir(dirname.substr(0, n));
  const std::string marker = dir + "/auxDirFlag";

  IERR1 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Read);
  if (IERR1 == 0) {
    qio::close_unit(kMarkerUnit);
    return;
  }
  if (computertype != 5 && computertype != 21) {
    qio::write_line(qio::kScreenUnit, " ++> Undefined OS type! Aborting...");
    qio::stop_program(qio::kExitError);
  }
  // Whether the directory could be made shows in the marker's status.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  IERR2 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Write);
  qio::close_unit(kMarkerUnit);
}

void VRCVRT(std::int32_t IVERSN, float& VERNO) { VERNO = std::bit_cast<float>(IVERSN); }
