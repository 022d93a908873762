#include <cctype>
#include <string>

#include "pages/mooring/line_page.h"
#include "sysutl/units.h"

void READ_TYPE(bool& CR, char& AVAL, int& NUMVAL, int KBD) {
  std::string answer = qio::read_answer(KBD);
  answer.resize(3, ' ');
  if (answer == "   ") {
    CR = true;
    NUMVAL = 0;
    return;
  }
  CR = false;
  if (std::isdigit(static_cast<unsigned char>(answer[0]))) {
    AVAL = ' ';
    int value = 0;
    for (char c : answer) {
      if (c == ' ') continue;  // blanks are ignored
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        CR = true;
        NUMVAL = 0;
        return;
      }
      value = value * 10 + (c - '0');
    }
    NUMVAL = (value >= 1 && value <= 998) ? value : 0;
    return;
  }
  NUMVAL = 0;
  AVAL = answer[0];
}
