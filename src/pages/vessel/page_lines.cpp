#include "pages/vessel/page_lines.h"

#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {

const std::string kDots(50, '.');
const std::string kStars(40, '*');

// n characters of a run of `run`, blanks first when n exceeds its length.
std::string run_of(const std::string& run, int n) {
  if (n <= static_cast<int>(run.size())) return run.substr(0, static_cast<std::size_t>(n));
  return std::string(static_cast<std::size_t>(n) - run.size(), ' ') + run;
}

}  // namespace

std::string EDLNOT(int I, std::string_view STRNG1, int LENLIN) {
  // The text before the leader takes len + 6 columns, so the line ends at LENLIN + 1 and a layout
  // of width LENLIN drops the last dot. With LENLIN 57 and the 17-character "Mean vessel draft", n
  // is 35 and 34 dots are printed.
  int n = LENLIN - static_cast<int>(STRNG1.size()) - 5;
  std::string leader;
  if (n < 2) {
    leader = " ";
  } else {
    leader = run_of(kDots, n);
  }
  std::string line = " " + qio::fmt_i(I, 2) + ") " + std::string(STRNG1) + " " + leader;
  line.resize(79, ' ');
  return line;
}

std::string EUNIT(int NUNTS) {
  // The position is the code, so a label inserted in the middle would shift every code after it.
  static const char* const kLabels[22] = {"k.lbs",    "m.ton",   "deg", "in",     "mm",    "lbs/ft",
                                          "kgw/m",    "ft",      "m",   "ft/ft",  "m/m",   "lbs/ft^3",
                                          "kgw/m^3",  "kts",     "ft/sec", "m/sec", "sec", "height:",
                                          "slope:",   "ft^2",    "m^2", " "};
  std::string label = "Index Error";
  if (NUNTS >= 0 && NUNTS <= 21) label = kLabels[NUNTS];
  label.resize(11, ' ');
  return label;
}

void OUTCFU(int& I, std::string_view TEXT, float VAL, std::string_view FRMT, int IUNTS, int EDUNIT, int LINLEN) {
  const std::string line = EDLNOT(I, TEXT, LINLEN);
  const std::string unit = EUNIT(IUNTS);
  qio::fwrite(EDUNIT, FRMT, {line, VAL, unit});
  I += 1;
}

void OUTCC0(int& I, std::string_view TEXT1, std::string_view TEXT2, std::string_view FRMT, int EDUNIT, int LINLEN) {
  const std::string line = EDLNOT(I, TEXT1, LINLEN);
  qio::fwrite(EDUNIT, FRMT, {line, TEXT2});
  I += 1;
}

void OUTCF0(int& I, std::string_view TEXT, float VAL, std::string_view FRMT, int EDUNIT, int LINLEN) {
  const std::string line = EDLNOT(I, TEXT, LINLEN);
  qio::fwrite(EDUNIT, FRMT, {line, VAL});
  I += 1;
}

void OUTCI0(int& I, std::string_view TEXT, int IVAL, std::string_view FRMT, int EDUNIT, int LINLEN) {
  const std::string line = EDLNOT(I, TEXT, LINLEN);
  qio::fwrite(EDUNIT, FRMT, {line, IVAL});
  I += 1;
}

void OUTTXT(int& I, std::string_view TEXT, int EDUNIT) {
  qio::write_line(EDUNIT, " " + qio::fmt_i(I, 2) + ") " + std::string(TEXT));
  I += 1;
}

void PAGHDR(std::string_view PAGE, std::string_view PRETXT, std::string_view HDRTXT, int HDRLEN, int IOSCRN,
            int LCOPY) {
  const std::string title = "Page " + std::string(PAGE) + ": " + std::string(PRETXT) + std::string(HDRTXT);
  const int LENTIT = static_cast<int>(PAGE.size() + PRETXT.size() + HDRTXT.size()) + 7;
  // The 4 covers two blanks on either side of the title. A 40-character title in 74 columns gets
  // (74 - 40 - 4) / 2 = 15 stars; 1 or less, negative included, becomes one blank.
  int NSTARS = (HDRLEN - LENTIT - 4) / 2;
  std::string stars;
  if (NSTARS <= 1) {
    stars = " ";
  } else {
    stars = run_of(kStars, NSTARS);
  }
  if (LCOPY == 0) CLEAR(IOSCRN);
  qio::write_line(IOSCRN, " " + stars + "  " + title.substr(0, static_cast<std::size_t>(LENTIT)) + "  " + stars);
  qio::write_line(IOSCRN, "");
}
