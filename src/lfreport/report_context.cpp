/*
 * Keeps the single report context and fills it from the case record. low_report_setup stores the
 * model labels padded to a common width, and model_label later picks one by its code, counted from
 * 1.
 */
#include "lfreport/report_context.h"

#include "session/case_record.h"
#include "sysutl/text_fields.h"

namespace {

LowReportContext g_report;

constexpr std::size_t kLabelWidth = 29;

}  // namespace

LowReportContext& low_report() noexcept { return g_report; }

void reset_low_report() { g_report = LowReportContext{}; }

void low_report_setup(LowReportContext& c) {
  const TPCM& t = tpcm();
  c.LOWOUT = "LOWOUT.qrpt";
  c.OFSFIL = "OFFSETS.qrpt";
  c.ENVELOPE_VIS_DAT = qio::left_field(std::string("td_aux") + "/" + "Envelope_Vis_Dat.kvsm", 60);
  c.MAINPG = "QUASOT";

  const char* wnd[5] = {"User-Specified LOWDAT", "User-Specified WINDCOFS.txt", "Barge (Marvane)",
                        "OCIMF Tanker '77 (extended)", "Cylindrical Vessel"};
  const char* cur[7] = {"User-Specified LOWDAT",       "User-Specified CRNTCOFS.txt", "Barge (Marvane)",
                        "NSMB Tanker '91",             "Extreme Cylindrical Bow '91", "OCIMF Tanker '77 ",
                        "Cylindrical Vessel"};
  const char* wav[7] = {"User-Specified DRFTCOFS.txt", "Tanker (Legacy)", "Semi (Legacy)", "Buoy or round ship",
                        "Caisson Spar",                "Tanker (2001)",   "Semi/TLP (2001)"};
  for (std::size_t i = 0; i < 5; ++i) c.TNKWND[i] = qio::left_field(wnd[i], kLabelWidth);
  for (std::size_t i = 0; i < 7; ++i) c.TNKCUR[i] = qio::left_field(cur[i], kLabelWidth);
  for (std::size_t i = 0; i < 7; ++i) c.TNKWAV[i] = qio::left_field(wav[i], kLabelWidth);

  // The three one-model flags are handed over next to their selectors, so each selector must stay
  // paired with its own flag.
  INITFM(t.LWBARG(), c.SWNFM, t.LCBARG(), c.SCRFM, t.LWVCOF(), c.SWVFM, t.EDUNIT);

  c.LEGACY = t.LEGACY_ID != 0;
  c.NOT_LEGACY = !c.LEGACY;
  c.SPREAD = t.LSPM() == 0;
  c.CENTROID = c.SPREAD ? "Vessel  centroid " : "Fairlead centroid";
  // NUMSIG, SIGFAC and SIGSEL describe the same level and must change together: ONETWO 0 gives
  // "Two", 2.0 and 2, and any other value gives "One", 1.0 and 1.
  c.NUMSIG = t.ONETWO == 0 ? "Two" : "One";
  c.SIGFAC = t.ONETWO == 0 ? 2.0f : 1.0f;
  c.SIGSEL = t.ONETWO == 0 ? 2 : 1;
}

std::string model_label(std::span<const std::string> table, int code) {
  // The lower bound is tested before the cast, so a negative code cannot wrap to a large index. In
  // a five-row table code 5 reads row 4 and code 6 gives the error label.
  if (code >= 1 && static_cast<std::size_t>(code) <= table.size()) return table[static_cast<std::size_t>(code - 1)];
  return qio::left_field(" Index error", kLabelWidth);
}
