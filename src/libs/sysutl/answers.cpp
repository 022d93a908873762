#include "sysutl/answers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "sysutl/fread.h"
#include "sysutl/units.h"

namespace {

// The first `width` characters of the line, blank-filled when it is shorter.
std::string field_of(const std::string& line, std::size_t width) {
  std::string f = line.substr(0, width);
  f.resize(width, ' ');
  return f;
}

bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// An integer field whose blanks are ignored; an all-blank field reads as 0.
bool int_field(std::string_view s, int& value) {
  if (all_blank(s)) {
    value = 0;
    return true;
  }
  std::int32_t v = 0;
  if (!qio::parse_int(s, v)) return false;
  value = v;
  return true;
}

int nav_code(char c) {
  switch (c) {
    case '?': return kNavHelp;
    case 'H': case 'h': return kNavRedisplay;
    case 'F': case 'f': return kNavFirst;
    case 'L': case 'l': return kNavLast;
    case 'S': case 's': return kNavSkip;
    case 'E': case 'e': return kNavExecute;
    case 'J': case 'j': return kNavJump;
    case 'M': case 'm': return kNavM;
    case 'C': case 'c': return kNavCopy;
    case 'D': case 'd': return kNavDelete;
    case 'I': case 'i': return kNavInsert;
    case 'X': case 'x': return kNavExchange;
    case 'B': case 'b': return kNavBack;
    default: return 0;
  }
}

}  // namespace

void READI(int& NUM, int KBD, int& PAGNO) {
  const std::string ans = field_of(qio::read_answer(KBD), 6);
  if (all_blank(ans)) return;
  if (ans[0] == '!') {
    NUM = kNavBang;
    return;
  }
  int page = 0;
  if (!int_field(std::string_view(ans).substr(1), page)) return;
  PAGNO = page;
  NUM = 0;
  if (int code = nav_code(ans[0]); code != 0) {
    NUM = code;
    return;
  }
  int value = 0;
  if (!int_field(ans, value)) return;
  NUM = value < -1 ? 0 : value;
}

void CRREAD(float& X, bool& CR, int KBD) {
  const std::string ans = field_of(qio::read_answer(KBD), 12);
  if (all_blank(ans)) {
    CR = true;
    return;
  }
  CR = false;
  double v = 0.0;
  // A number that does not fit a 4-byte real is as unreadable as a word.
  if (!qio::parse_real(ans, v) || !std::isfinite(v) || std::fabs(v) > FLT_MAX) {
    CR = true;
    return;
  }
  X = static_cast<float>(v);
}

void CRREAL(float& X1, float& X2, float& X3, bool& CR, int KBD) {
  const std::string ans = field_of(qio::read_answer(KBD), 63);
  CR = all_blank(ans);
  qio::ListReader reader(ans);
  float* targets[3] = {&X1, &X2, &X3};
  for (float* x : targets) {
    float v = *x;
    if (reader.next_real(v)) {
      // An infinity or NaN is no value of the case: read as an unreadable number.
      if (!std::isfinite(v)) break;
      *x = v;
    } else if (reader.error()) {
      break;
    }
  }
}

void UPCASE(char& CHAR1, int& IERR) {
  unsigned char c = static_cast<unsigned char>(CHAR1);
  if (c > static_cast<unsigned char>('Z')) c = static_cast<unsigned char>(c - 32);
  CHAR1 = static_cast<char>(c);
  if (c >= 'A' && c <= 'Z') {
    IERR = 0;
  } else if (c == ' ') {
    IERR = 2;
  } else {
    IERR = 1;
  }
}
