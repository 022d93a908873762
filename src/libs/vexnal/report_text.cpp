// The title page and the dotted report line.
#include "vexnal/report_text.h"

#include <algorithm>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/platform.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/version.h"

namespace {

// Lays out report text on a given unit: a title page written strictly top to bottom, and a single
// dotted line for one value. Text of a given length is cut or padded to a field first, then
// centred or appended, so column positions depend on the lengths passed along with each text. The
// order of calls is the page layout, and adding or dropping one changes its length of 58 lines.
constexpr int kPageWidth = 80;
constexpr std::string_view kBanner = " Marvane Systems Simulation Library";

// A width given as a count of characters, none when it is below 1.
std::size_t width(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// An integer in two digits with a leading zero below 10.
std::string two_digits(int v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  // The sign goes on after the padding, so -5 gives "-05" and 5 gives "05".
  if (v < 0) s.insert(0, 1, '-');
  return s;
}

void rule(int iunit) {
  // The leading blank pairs with the one passed as second text, which keeps the 30 dashes centred.
  const std::string r = " " + std::string(30, '-');
  CENTER(r, 31, " ", 1, kPageWidth, iunit);
}

}  // namespace

void TITLPG(int CREATR, std::string_view CLIN1, int LEN1, std::string_view CLIN2, int LEN2, float VERNO,
            std::string_view IDENT1, std::string_view IDENT2, int IUNIT) {
  LINES(IUNIT, 7);
  CENTER(kBanner, static_cast<int>(kBanner.size()), " ", 1, kPageWidth, IUNIT);
  LINES(IUNIT, 11);
  CENTER("Volume ", 7, qio::fmt_i(CREATR, 2), 2, kPageWidth, IUNIT);
  LINES(IUNIT, 1);
  CENTER(qio::left_field(CLIN1, width(LEN1)), LEN1, " ", 1, kPageWidth, IUNIT);
  LINES(IUNIT, 15);
  rule(IUNIT);
  LINES(IUNIT, 1);
  CENTER(qio::left_field(CLIN2, width(LEN2)), LEN2, VERSION_STRING(VERNO), 17, kPageWidth, IUNIT);

  std::string label;
  int capacity = 0;
  std::string word;
  // Codes below 10, zero and negatives included, take the first form, and those above 10 the last.
  if (CREATR < 10) {
    label = "Motion Evaluations: ";
    capacity = 149;
    word = " points";
  } else if (CREATR == 10) {
    label = "  Subline Capacity: ";
    capacity = 25;
    word = " items ";
  } else {
    label = "  Mooring Capacity: ";
    capacity = 149;
    word = " lines ";
  }
  // Every label has 20 characters and every word 7, so with the three-digit number the lengths 23
  // and 7 hold for all branches.
  CENTER(label + qio::fmt_i(capacity, 3), 23, word, 7, kPageWidth, IUNIT);
  qio::write_line(IUNIT, std::string(54, ' '));
  LINES(IUNIT, 4);
  rule(IUNIT);
  LINES(IUNIT, 6);
  qio::write_line(IUNIT, "     " + qio::left_field(IDENT1, 72));
  qio::write_line(IUNIT, "     " + qio::left_field(IDENT2, 72));
  LINES(IUNIT, 2);

  // Time first, then the date.
  int nmins = 0;
  int nsecs = 0;
  int mm = 0;
  int dd = 0;
  int yyyy = 0;
  ZQTIME(nmins, nsecs);
  ZQDATE(mm, dd, yyyy);
  // 845 minutes give 14:05.
  const int hours = nmins / 60;
  const int minutes = nmins % 60;
  const int year = yyyy % 100;
  qio::write_line(IUNIT, "     Executed at " + two_digits(hours) + ":" + two_digits(minutes) + " on " +
                             std::to_string(mm) + "/" + std::to_string(dd) + "/" + two_digits(year));
}

void ONELIN(std::string_view STRNG, int LEN, float VAL, UnitLabelFn UNITS, int NUNT, int IUNIT) {
  // Stops a negative LEN from turning into a huge unsigned width.
  const int len = std::clamp(LEN, 0, 40);
  std::string line(10, ' ');
  line += qio::left_field(STRNG, static_cast<std::size_t>(len));
  line += ' ';
  // From 38 characters on no dots remain and the line outgrows 75 characters, reaching 78 at 40.
  line += std::string(static_cast<std::size_t>(std::max(37 - len, 0)), '.');
  line += qio::fmt_f(VAL, 10, 2);
  line += ' ';
  line += qio::left_field(UNITS(NUNT), 16);
  qio::write_line(IUNIT, line);
}
