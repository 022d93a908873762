/*
 * Reads a line type typed as a number or a letter and tells the user when an answer cannot be
 * used. CR true means no choice; otherwise a NUMVAL above 0 is the number, and with NUMVAL 0 the
 * character is in AVAL. Whether the type exists is for the caller to check.
 */
#include <string>

#include "pages/mooring/line_page.h"
#include "sysutl/answers.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

void no_such_line_type(const std::string& typed, int ntyp, std::string_view outcome) {
  qio::note_answer(" ++> There is no line type " + visible_text(typed) + " (the types run from 1 to " +
                   std::to_string(ntyp) + ")" +
                   std::string(outcome) + ".");
}

void READ_TYPE(bool& CR, char& AVAL, int& NUMVAL, int KBD) {
  constexpr std::size_t kField = 3;
  const std::string line = qio::read_answer(KBD);
  std::string answer = line.substr(0, kField);
  answer.resize(kField, ' ');
  // Characters past the field that are not blank are not read: said.
  const bool beyond = line.size() > kField && line.find_first_not_of(' ', kField) != std::string::npos;
  // A blank answer (the reader passes over the blanks before an answer).
  if (answer == "   ") {
    CR = true;
    NUMVAL = 0;
    return;
  }
  CR = false;
  if (qio::is_digit(answer[0])) {
    AVAL = ' ';
    int value = 0;
    for (char c : answer) {
      // "1 2" is therefore read as 12.
      if (c == ' ') continue;  // blanks are ignored
      if (!qio::is_digit(c)) {
        CR = true;
        NUMVAL = 0;
        note_not_taken(line, "not a whole number nor a type letter");
        return;
      }
      value = value * 10 + (c - '0');
    }
    // Three digits cannot overflow. For 0 or 999 NUMVAL is 0 and AVAL blank, which makes
    // choose_type() ask again.
    NUMVAL = (value >= 1 && value <= 998) ? value : 0;
    if (NUMVAL == 0)
      note_not_taken(line, "not a line type number");
    else if (beyond)
      note_not_read_whole(line, kField);
    return;
  }
  NUMVAL = 0;
  AVAL = answer[0];
  if (beyond) note_not_read_whole(line, kField);
}
