/*
 * Writes the option record to a text file and reads it back, by position and without option names.
 * Both directions share one order: title, versions, group sizes, default duration and report
 * count, logicals, integers, default picks, chosen picks, reals. A change to that order must be
 * made in both functions. The reader stores values straight into the shared record as it goes, so
 * a failed read can leave it partly changed, with iBadOpts set to 1.
 */
#include "timedomain/td_options_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "timedomain/td_options.h"
#include "vexnal/version.h"

namespace {

// Reads a group of n values in free form: the group starts on a new line and
// goes on over further lines until it has its values; the rest of its last
// line is ignored.  A count of 0 or less consumes one line.  false: the file
// ended or a value did not read.
template <class Take>
bool read_group(int unit, int n, Take take) {
  std::string line;
  // An empty group still takes up a line, as the writer puts out an empty line for a pick list
  // without entries. Skipping this read would shift the groups that follow by one line.
  if (n <= 0) return qio::read_line(unit, line);
  int got = 0;
  while (got < n) {
    if (!qio::read_line(unit, line)) return false;
    qio::ListReader r(line);
    while (got < n && !r.at_end()) {
      if (!take(r, got)) {
        if (r.error()) return false;
        // got stays the same, so the next value on the line goes into the slot the null value left
        // unfilled.
        continue;  // a null value: nothing taken
      }
      ++got;
    }
    if (r.error()) return false;
  }
  return true;
}

}  // namespace

// Trailing blanks go first so that the suffix joins the name itself: "KIVRADAT  " becomes
// "KIVRADAT.bad".
std::string bad_options_name(std::string_view KIVRA_IO) {
  return std::string(qio::without_trailing_blanks(KIVRA_IO)) + ".bad";
}

void WRITE_TD_OPTS(std::string_view KIVRA_IO, float VERNOQ, int VERS_SUFXQ, float KV_VERNOQ, int KV_VERS_SUFXQ,
                   float DURATNQ, int NDYNEVQ, std::span<const std::int32_t> IDYNEVQ,
                   std::span<const std::int32_t> linePicks) {
  const std::string name(qio::without_trailing_blanks(KIVRA_IO));
  if (qio::open_unit(kKivraUnit, name, qio::Form::Text, qio::Mode::Write) != 0) {
    // The file and the reason continue the message (indented by five), so
    // that the stop repeats them on standard error.
    qio::write_line(qio::kScreenUnit, "++> I/O Error in WRITE_TD_OPTS; aborting... ");
    qio::write_line(qio::kScreenUnit, "     File name: " + name);
    qio::write_line(qio::kScreenUnit, "     Reason: " + qio::system_reason(qio::last_open_error()));
    qio::stop_program(qio::kExitError);
  }
  KIVRACOM_Record& k = kivracom();
  const int u = kKivraUnit;
  qio::write_line(u, "Quelda time-domain options for the KivraDyne simulator");
  qio::write_line(u, "KIVRADAT Ver [" +
                         std::string(qio::without_trailing_blanks(VERSION_STRING2(KV_VERNOQ, KV_VERS_SUFXQ))) +
                         "];" + " " + " Marvane Ver [" +
                         std::string(qio::without_trailing_blanks(VERSION_STRING2(VERNOQ, VERS_SUFXQ))) + "]");
  // The group sizes go ahead of the groups so that the reader can check them against its own
  // arrays before it stores an option.
  qio::write_line(u, "\t" + qio::fmt_i(kKivraLogicals, 3) + "\t" + qio::fmt_i(kKivraIntegers, 3) + "\t" +
                         qio::fmt_i(kKivraReals, 3));
  // The duration is written in seconds, the unit of fullDuration_D, into which the reader puts it:
  // 3 hours become 10800.00.
  qio::write_line(u, "\t" + qio::fmt_f(DURATNQ * 3600.0f, 10, 2) + "\t" + qio::fmt_i(NDYNEVQ, 3));
  std::string s;
  for (int i = 0; i < kKivraLogicals; ++i) s += k.FlagArray[i] != 0 ? "\tT" : "\tF";
  qio::write_line(u, s);
  s.clear();
  for (int i = 0; i < kKivraIntegers; ++i) s += "\t" + qio::fmt_i(k.IntVarArray[i], 3);
  qio::write_line(u, s);
  // Both lists are cut to nFldReports of the record, not to NDYNEVQ, because the reader takes its
  // length for both from the integer group. Each list needs that many entries, or the reader would
  // go on into the next line to fill it.
  const int n = k.nFldReports();
  for (std::span<const std::int32_t> list : {IDYNEVQ, linePicks}) {
    s.clear();
    for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i) {
      s += "\t" + qio::fmt_i(list[static_cast<std::size_t>(i)], 3);
    }
    qio::write_line(u, s);
  }
  s.clear();
  for (int i = 0; i < kKivraReals; ++i) s += "\t" + qio::fmt_e(k.RealVarArray[i], 14, 7);
  qio::write_line(u, s);
  qio::close_unit(u);
}

void READ_TD_OPTS(std::string_view KIVRA_IO, int& iBadOpts, std::span<std::int32_t> linePicks,
                  std::span<std::int32_t> defaultPics, std::string& VERSION_DAT) {
  iBadOpts = 0;
  const std::string name(qio::without_trailing_blanks(KIVRA_IO));
  if (qio::open_unit(kKivraUnit, name, qio::Form::Text, qio::Mode::Read) != 0) {
    qio::write_line(qio::kScreenUnit, "++> I/O Error in READ_TD_OPTS (missing KIVRADAT?); aborting... ");
    qio::stop_program(qio::kExitError);
  }
  const int u = kKivraUnit;
  KIVRACOM_Record& k = kivracom();
  // Common exit for unusable content. The unit is closed before the file is renamed to its .bad
  // name; if the rename fails, the file is removed, so that the next run does not meet the same
  // content under this name.
  auto fail = [&] {
    iBadOpts = 1;
    qio::close_unit(u);
    std::error_code ec;
    std::filesystem::rename(name, bad_options_name(name), ec);
    if (ec) std::filesystem::remove(name, ec);
  };
  std::string line;
  if (!qio::read_line(u, line)) return fail();
  // Padding guarantees ten characters for the comparison even when the line is short.
  line.resize(80, ' ');
  const std::string_view first10 = std::string_view(line).substr(0, 10);
  // A first line that begins with KivraDyne is followed directly by the group sizes, and
  // VERSION_DAT keeps what the caller had in it. The title WRITE_TD_OPTS writes begins otherwise,
  // so its second line is read as the version line.
  if (first10 != " KivraDyne" && first10 != "KivraDyne ") {
    if (!qio::read_line(u, VERSION_DAT)) return fail();
    VERSION_DAT.resize(80, ' ');
  }
  std::int32_t counts[3] = {0, 0, 0};
  if (!read_group(u, 3, [&](qio::ListReader& r, int i) { return r.next_int(counts[i]); })) return fail();
  const int nlog = counts[0], nint = counts[1], nrel = counts[2];
  // Larger sizes must be refused here, since the groups below are stored in fixed arrays by index.
  // Smaller ones pass: with 50 logicals in the file, the last three options keep their present
  // values and iBadOpts ends as 2.
  if (nlog > kKivraLogicals || nint > kKivraIntegers || nrel > kKivraReals) return fail();
  if (!read_group(u, 2, [&](qio::ListReader& r, int i) {
        return i == 0 ? r.next_real(k.fullDuration_D()) : r.next_int(k.nFldReports_D());
      })) {
    return fail();
  }
  if (!read_group(u, nlog, [&](qio::ListReader& r, int i) {
        bool v = false;
        if (!r.next_logical(v)) return false;
        k.FlagArray[i] = v ? 1 : 0;
        return true;
      })) {
    return fail();
  }
  if (!read_group(u, nint, [&](qio::ListReader& r, int i) { return r.next_int(k.IntVarArray[i]); })) return fail();
  // The two lists hold at most the callers' 150 entries.
  const int n = k.nFldReports();
  if (n < 0 || n > 150 || n > static_cast<int>(linePicks.size()) || n > static_cast<int>(defaultPics.size())) {
    return fail();
  }
  // The default picks come first, matching the writer, which puts IDYNEVQ ahead of linePicks.
  if (!read_group(u, n, [&](qio::ListReader& r, int i) { return r.next_int(defaultPics[static_cast<std::size_t>(i)]); })) {
    return fail();
  }
  if (!read_group(u, n, [&](qio::ListReader& r, int i) { return r.next_int(linePicks[static_cast<std::size_t>(i)]); })) {
    return fail();
  }
  if (!read_group(u, nrel, [&](qio::ListReader& r, int i) { return r.next_real(k.RealVarArray[i]); })) return fail();
  // The value 2 marks a file that was read to its end but has other group sizes than this program.
  // Unlike after a failure, the file keeps its name.
  if (nlog != kKivraLogicals || nint != kKivraIntegers || nrel != kKivraReals) iBadOpts = 2;
  qio::close_unit(u);
}
