// Page-line output of the vessel pages, the time-domain options page and the
// pre-run checks: the framed page header, numbered item lines with a dot
// leader up to a fixed column and the item's value, and the short unit labels
// of those lines.  (The warning counter WRNINC of the pre-run checks lives
// with the checks in session/prerun_checks.h.)
//
// Item lines: every line routine writes the item number I and then adds 1 to
// it, so a page writes its items in order and knows the number of the last
// one; a page that hides an item adds 1 itself.  The value layout FRMT is a
// record-writer layout whose first descriptor cuts the 79-character built line
// to the page's line width, for instance "(A57,F11.2,1X,A6)".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The vessel pages' item lines: the line width LENLIN they are built to, and
// the value layouts of a switch, a value, a yes/no answer and a real with its
// unit label after the dot leader.
inline constexpr int LINLEN = 57;
inline constexpr const char* kSwitch = "(A57,A)";
inline constexpr const char* kValue = "(A57,F9.2)";
inline constexpr const char* kYesNo = "(A57,3X,A3)";
inline constexpr const char* kReal = "(A57,F10.2,1X,A6)";
// The value text of a computed-or-specified switch: " Computed " for 0,
// " Specified" otherwise.
inline const char* computed_or_specified(std::int32_t flag) { return flag == 0 ? " Computed " : " Specified"; }

// The built item line: a blank, I in two columns, ")", a blank, the label, a
// blank and a dot leader of LENLIN - len(label) - 5 characters (one blank when
// that is below 2; beyond 50 dots, blanks precede them); 79 characters.
std::string EDLNOT(int I, std::string_view STRNG1, int LENLIN);

// Short unit label (11 characters) of codes 0..21; "Index Error" otherwise.
// A quantity in both systems has its English label at k and its metric label
// at k + 1 (callers add NUNTS).
std::string EUNIT(int NUNTS);

// Item line with a real value and the unit label of IUNTS.
void OUTCFU(int& I, std::string_view TEXT, float VAL, std::string_view FRMT, int IUNTS, int EDUNIT, int LINLEN);
// Item line with a text value.
void OUTCC0(int& I, std::string_view TEXT1, std::string_view TEXT2, std::string_view FRMT, int EDUNIT, int LINLEN);
// Item line with a real value and no unit.
void OUTCF0(int& I, std::string_view TEXT, float VAL, std::string_view FRMT, int EDUNIT, int LINLEN);
// Item line with an integer value.
void OUTCI0(int& I, std::string_view TEXT, int IVAL, std::string_view FRMT, int EDUNIT, int LINLEN);
// Numbered line without leader or value (an entry that opens a sub-page).
void OUTTXT(int& I, std::string_view TEXT, int EDUNIT);

// Page header: the screen cleared unless LCOPY is nonzero, then
// " ***  Page <PAGE>: <PRETXT><HDRTXT>  ***" with (HDRLEN - LENTIT - 4) / 2
// stars on each side, and an empty line.
void PAGHDR(std::string_view PAGE, std::string_view PRETXT, std::string_view HDRTXT, int HDRLEN, int IOSCRN,
            int LCOPY);
