/*
 * Decides whether a run goes on after trouble, and reads and checks the rows of table files. The
 * first functions ask the user, or settle the matter without asking in server mode. The table
 * functions work on the row last read: a value that passes returns silently, while a bad one
 * closes the unit, prints a message with file and line, pauses and ends the run with kExitError.
 * The line comes from the unit's count of records read, so a check must run before the next row is
 * read.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>

#include "sysutl/failure.h"
#include "sysutl/list_input.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

void ABORT0(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  // In server mode nobody is asked and LBACK is 0, which abort_or_go_on takes as "go on"; only a
  // negative value stops the run there.
  LBACK = qio::server_mode(IOSCRN) ? 0 : qio::ask_abort(IOSCRN);
  qio::note_unattended_answer(IOSCRN, "\"continue\"");
}

void abort_or_go_on(int IOSCRN, int KEYBD) {
  int lback = 0;
  ABORT0(IOSCRN, KEYBD, lback);
  if (lback < 0) qio::stop_program(qio::kExitAbort);
}

void stop_unattended_or_ask_abort(int IOSCRN, int KEYBD) {
  // The two ways out differ in status: kExitError when nobody can be asked, kExitAbort when the
  // user chooses to abort.
  if (qio::server_mode(IOSCRN)) {
    qio::note_unattended_stop(IOSCRN);
    qio::stop_program(qio::kExitError);
  }
  abort_or_go_on(IOSCRN, KEYBD);
}

char menu_choice_or_abort(int IOSCRN) {
  write_prompt("    enter \"A\" to Abort the simulation: ", IOSCRN);
  char answer = ' ';
  READCP(answer);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold. Both "a" and "A" stop the run; any other answer goes
  // back to the caller in upper case.
  const char choice = static_cast<char>(std::toupper(static_cast<unsigned char>(answer)));
  if (choice == 'A') qio::stop_program(qio::kExitAbort);
  return choice;
}

void SERV_ABORT(int IOSCRN, int /*KEYBD*/, int& LBACK) {
  if (qio::server_mode(IOSCRN)) {
    qio::note_unattended_stop(IOSCRN);
    qio::stop_program(qio::kExitError);
  }
  // Unlike abort_or_go_on, this hands the answer back without acting on it, so the caller must
  // test LBACK.
  LBACK = qio::ask_abort(IOSCRN);
}

void FILERR(std::string_view FILNM, std::string_view MAINPG, int IOSCRN, int KBD) {
  qio::write_line(IOSCRN, "");
  qio::write_wrapped(IOSCRN,
                     std::string(" ++> End of file or related file error in routine ") + std::string(MAINPG));
  // The indent of five blanks marks this line as a continuation of the message above, the same
  // indent that unwrapped joins on.
  qio::write_wrapped(IOSCRN, std::string("     file name ") + std::string(FILNM));
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}

namespace {

// The stop on a value of the record just read from file FILNM (unit UNIT):
// " ++> A value WHAT in FILNM, line N", a pause, status 1.
// With TOKEN, ": " and the token follow; with HEAD, HEAD takes the place of
// "A value " and WHAT.
[[noreturn]] void bad_table_value(std::string_view FILNM, int UNIT, std::string_view what, int IOSCRN, int KBD,
                                  std::string_view token = {}, std::string_view head = {}) {
  std::string name(FILNM);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // The line number is taken before the unit is closed, because the count of records read belongs
  // to its connection.
  const int line = qio::lines_read(UNIT);
  qio::close_unit(UNIT);
  qio::write_line(IOSCRN, "");
  const std::string said = head.empty() ? "A value " + std::string(what) : std::string(head);
  qio::write_wrapped(IOSCRN, " ++> " + said + " in " + name + ", line " + std::to_string(line) +
                                 (token.empty() ? "" : ": " + std::string(token)));
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
}

}  // namespace

namespace {

std::string values_text(int k) { return std::to_string(k) + (k == 1 ? " value" : " values"); }

}  // namespace

void read_table_row(std::string_view FILNM, int UNIT, std::span<float> VALUES, std::string_view /*MAINPG*/,
                    int IOSCRN, int KBD) {
  const int n = static_cast<int>(VALUES.size());
  // Each fault below ends the run inside its case, so only a row without a fault reaches the check
  // after the switch.
  const qio::TableRow row = qio::read_table_row(UNIT, VALUES.data(), n);
  switch (row.fault) {
    case qio::TableRow::Fault::None:
      break;
    case qio::TableRow::Fault::End: {
      // The line where the row is missing: the one after the last that holds
      // something (a file that ends in blank lines, as a user table may,
      // misses the row on the first of them).
      std::string name(FILNM);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      const int line = qio::lines_read(UNIT) - row.blank_lines + 1;
      qio::close_unit(UNIT);
      qio::write_line(IOSCRN, "");
      qio::write_wrapped(IOSCRN, " ++> A row missing in " + name + ", line " + std::to_string(line) +
                                     ": the file ends before the table does");
      int lback = 0;
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
    }
    // This case and the next need no break, as bad_table_value does not return.
    case qio::TableRow::Fault::BeyondRange:
      bad_table_value(FILNM, UNIT, "beyond the single-precision range", IOSCRN, KBD);
    case qio::TableRow::Fault::NotANumber:
      // The quotes show where the token begins and ends, and the line wrapping does not break at a
      // blank within a quoted text.
      bad_table_value(FILNM, UNIT, "that is not a number", IOSCRN, KBD, "\"" + row.token + "\"");
    case qio::TableRow::Fault::Length: {
      std::string name(FILNM);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      const int line = qio::lines_read(UNIT);
      qio::close_unit(UNIT);
      qio::write_line(IOSCRN, "");
      qio::write_wrapped(IOSCRN, " ++> A row of " + values_text(row.found) + " in " + name + ", line " +
                                     std::to_string(line) + ", where the table needs " + std::to_string(n) +
                                     (row.decimal_comma ? "; a decimal comma?" : ""));
      int lback = 0;
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, KBD, lback); });
    }
  }
  // Callers rely on this check for finite values. In read_table_counts an infinity would pass the
  // test for a whole number and be clamped to a count of 1000000000.
  check_finite_record(FILNM, UNIT, VALUES, IOSCRN, KBD);
}

void read_table_counts(std::string_view FILNM, int UNIT, std::span<int> COUNTS, std::string_view MAINPG, int IOSCRN,
                       int KBD) {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The row is read as floats into the four places of v, so a longer span is refused before
  // anything is read from the unit.
  if (COUNTS.size() > std::size(v)) qio::internal_error("a row of more than four counts");
  const std::span<float> values(v, COUNTS.size());
  read_table_row(FILNM, UNIT, values, MAINPG, IOSCRN, KBD);
  for (std::size_t k = 0; k < COUNTS.size(); ++k) {
    // A count of 2.5 differs from its truncated value 2 and is refused. The clamp that follows
    // comes before the cast because converting a float outside the range of int is undefined: 3E9
    // becomes 1000000000.
    if (v[k] != std::trunc(v[k]))
      bad_table_value(FILNM, UNIT, "", IOSCRN, KBD, "", "A count that is not a whole number");
    // A count far beyond any table stays far beyond it.
    COUNTS[k] = static_cast<int>(std::clamp(v[k], -1.0e9f, 1.0e9f));
  }
}

void table_row_refused(std::string_view FILNM, int UNIT, std::string_view WHAT, std::string_view WHY, int IOSCRN,
                       int KBD) {
  bad_table_value(FILNM, UNIT, "", IOSCRN, KBD, WHY, WHAT);
}

void check_density(std::string_view FILNM, int UNIT, float DENSITY, TableSpectrum KIND, int IOSCRN, int KBD) {
  if (DENSITY < 0.0f) bad_table_value(FILNM, UNIT, "", IOSCRN, KBD, "", "A negative spectral density");
  // The figures in the messages come from the area under the spectrum: 1E6 times 0.01 is a
  // variance of 1E4, so the standard deviation is 100, and the significant wave height, four times
  // that, is 400.
  if (DENSITY > kMostTableDensity)
    table_row_refused(FILNM, UNIT, "A spectral density beyond 1E6",
                      KIND == TableSpectrum::Waves
                          ? "1E6 over just 0.01 rad/s is a significant wave height of 400 m or ft, beyond any sea"
                          : "1E6 over just 0.01 rad/s is a gust of 100 m/s or ft/s standard deviation, beyond any "
                            "wind or current",
                      IOSCRN, KBD);
}

void check_coefficients(std::string_view FILNM, int UNIT, std::span<const float> VALUES, int IOSCRN, int KBD) {
  // The comparison is negated so that a NaN, which fails every ordering test, is refused along
  // with values that are too large in either sign.
  for (float v : VALUES)
    if (!(std::fabs(v) <= kMostTableCoefficient))
      table_row_refused(FILNM, UNIT, "A coefficient beyond 1E6", "no hull's force or drift coefficient comes near it",
                        IOSCRN, KBD);
}

void check_table_column(std::string_view FILNM, int UNIT, TableColumn KIND, const float* COLUMN, int K, float X,
                        int IOSCRN, int KBD) {
  const char* what = KIND == TableColumn::Frequency ? "A frequency" : KIND == TableColumn::Heading ? "A heading"
                                                                                                    : "An angle";
  const char* whats = KIND == TableColumn::Frequency ? "frequencies" : KIND == TableColumn::Heading ? "headings"
                                                                                                     : "angles";
  if (KIND == TableColumn::Frequency && X < 0.0f)
    table_row_refused(FILNM, UNIT, "A negative frequency", "frequencies run from zero up", IOSCRN, KBD);
  // The first two values set the direction; each later one goes on in it.
  bool ok = true;
  // COLUMN must already hold the K values before X. Equality needs its own test: in a falling
  // column 30, 20, a second 20 would pass the direction test below, since neither 20 > 30 nor 20 >
  // 20 holds.
  if (K >= 1) ok = X != COLUMN[K - 1];
  // After 0, 10, 20 a value of 15 is refused: the column rises from 0 to 10, but 15 is not above
  // 20.
  if (ok && K >= 2) ok = (COLUMN[1] > COLUMN[0]) == (X > COLUMN[K - 1]);
  if (!ok)
    table_row_refused(FILNM, UNIT, std::string(what) + " out of order",
                      std::string(whats) + " must strictly increase or decrease", IOSCRN, KBD);
}

void check_same_frequency(std::string_view FILNM, int UNIT, float FIRST, float X, int IOSCRN, int KBD) {
  // The comparison is exact, with no tolerance: 0.501 under a later heading does not match 0.5
  // under the first.
  if (X != FIRST)
    table_row_refused(FILNM, UNIT, "A frequency unlike the first heading's", "every heading lists the same frequencies",
                      IOSCRN, KBD);
}

void check_finite_record(std::string_view FILNM, int UNIT, std::span<const float> VALUES, int IOSCRN, int KBD) {
  // Infinities fail this test as well as NaN, and both get the same wording.
  for (float v : VALUES)
    if (!std::isfinite(v)) bad_table_value(FILNM, UNIT, "that is not a number", IOSCRN, KBD);
}

void table_read_failed(std::string_view FILNM, int UNIT, bool BEYOND_RANGE, std::string_view MAINPG, int IOSCRN,
                       int KBD) {
  // This call does not return, so FILERR below reports only the other read failures, and it names
  // the routine rather than a line.
  if (BEYOND_RANGE) bad_table_value(FILNM, UNIT, "beyond the single-precision range", IOSCRN, KBD);
  FILERR(FILNM, MAINPG, IOSCRN, KBD);
}
