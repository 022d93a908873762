// The start page of the editor and its start menu.
#include <cstdio>
#include <string>

#include "session/case_session.h"
#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/version.h"

// Draws the banner and, when LCOPY is zero, repeats the menu until an answer is taken, so ANSWER
// comes back as an upper-case M, C, E or B. With LCOPY nonzero the screen is not cleared, nothing
// is read and ANSWER keeps the caller's value.
void TITLE(int CREATR, std::string_view NAME, float VER, int IOSCRN, int KBD, char& ANSWER, int LCOPY) {
  if (LCOPY == 0) CLEAR(IOSCRN);
  // Each branch gives a label of 20 characters and a unit of 7, so the capacity row below has the
  // same width whichever is chosen.
  const char* label;
  int number;
  const char* unit;
  if (CREATR < 10) {
    label = "Motion Evaluations: ";
    number = 149;
    unit = " points";
  } else if (CREATR == 10) {
    label = "  Subline Capacity: ";
    number = 25;
    unit = " items ";
  } else {
    label = "  Mooring Capacity: ";
    number = 149;
    unit = " lines ";
  }
  char num[16];
  std::snprintf(num, sizeof num, "%3d", number);
  const std::string name = qio::left_field(NAME, 8);
  const std::string indent(11, ' ');
  const std::string border = indent + "+" + std::string(56, '=') + "+";
  const std::string empty = indent + "|" + std::string(56, ' ') + "|";
  // The content must be exactly 56 characters wide or the right border shifts: the capacity row is
  // 14 + 20 + 3 + 7 + 12 = 56, the welcome row 14 + 16 + 8 + 4 + 14 = 56.
  auto row = [&](const std::string& content) { return indent + "|" + content + "|"; };

  qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, border);
  for (int i = 0; i < 3; ++i) qio::write_line(IOSCRN, empty);
  qio::write_line(IOSCRN, row(std::string(14, ' ') + "**   Welcome to " + name + "  **" + std::string(14, ' ')));
  for (int i = 0; i < 2; ++i) qio::write_line(IOSCRN, empty);
  qio::write_line(IOSCRN,
                  row(std::string(17, ' ') + name + qio::left_field(VERSION_STRING(VER), 17) + std::string(14, ' ')));
  qio::write_line(IOSCRN, row(std::string(14, ' ') + label + num + unit + std::string(12, ' ')));
  for (int i = 0; i < 4; ++i) qio::write_line(IOSCRN, empty);
  qio::write_line(IOSCRN, border);
  for (int i = 0; i < 4; ++i) qio::write_line(IOSCRN, "");
  qio::write_line(IOSCRN, " " + std::string(78, '-'));
  if (LCOPY != 0) return;

  for (;;) {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " (M) Modify existing, (C) Create new, (E) Execute simulation, (B) Batch modify");
    qio::write_line(IOSCRN, "");
    WRTLIN("Enter letter of selection: ", 27, IOSCRN);
    // The first character of the answer decides; end of input ends the
    // program (status 2).
    const std::string line = qio::read_answer(KBD);
    // An empty line stands as a blank, which the test below turns down. Leading blanks are not
    // skipped, so " M" is refused too, with a note.
    char c = line.empty() ? ' ' : line[0];
    int ierr = 0;
    UPCASE(c, ierr);
    if (ierr == 0 && (c == 'M' || c == 'C' || c == 'E' || c == 'B')) {
      ANSWER = c;
      return;
    }
    // The menu is asked again; a typed answer says why (a blank one is
    // asked again without a word).
    if (line.find_first_not_of(' ') != std::string::npos)
      qio::note_answer(" ++> " + quoted_answer(line) + " was not taken: the answer begins with M, C, E or B.");
  }
}
