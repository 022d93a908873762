/*
 * Turns one typed console line into an integer, a navigation code or up to three reals, and leaves
 * a note when the answer was not used as typed. Each reader fetches the line, cuts it to a fixed
 * field and parses that field, keeping the whole line for the note. Text beyond the field is
 * looked at last, after the value is stored, so that note does not undo the answer. Notes quote
 * the line through quoted_answer, which makes control characters visible.
 */
#include "sysutl/answers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "sysutl/fread.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

namespace {

// Only spaces count as blank, and an empty string does too; a tab does not.
bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// An integer field whose blanks are ignored; an all-blank field reads as 0.
bool int_field(std::string_view s, int& value) {
  if (all_blank(s)) {
    value = 0;
    return true;
  }
  // Parsing goes through a local, so a failed field leaves the caller's value as it was.
  std::int32_t v = 0;
  if (!qio::parse_int(s, v)) return false;
  value = v;
  return true;
}

// The notes on answers not taken as typed (see qio::note_answer).
void not_taken(std::string_view line, std::string_view why) {
  qio::note_answer(" ++> " + quoted_answer(line) + " was not taken: " + std::string(why) + ".");
}
// A list of values read up to the value FROM ("\"x\"", "value 2").
void not_taken_from(std::string_view line, std::string_view from, std::string_view why) {
  qio::note_answer(" ++> " + quoted_answer(line) + " was not taken from " + std::string(from) + " on: " +
                   std::string(why) + ".");
}
void read_as(std::string_view line, std::string_view value, std::string_view why) {
  qio::note_answer(" ++> " + quoted_answer(line) + " was read as " + std::string(value) + ": " + std::string(why) +
                   ".");
}
// Characters beyond the answer field that are not blank are not read.
bool beyond_field(std::string_view line, std::size_t width) {
  // The size test comes first, so a line no longer than the field is done without a search.
  return line.size() > width && line.find_first_not_of(' ', width) != std::string_view::npos;
}
void not_read_whole(std::string_view line, std::size_t width) {
  qio::note_answer(" ++> " + quoted_answer(line) + " was not read whole: only its first " + std::to_string(width) +
                   " characters count.");
}
std::string not_a_number(std::string_view s) {
  return qio::decimal_comma(s) ? "not a number (a decimal comma?)" : "not a number";
}

// All the codes are nonzero, so 0 can mean that the character is no navigation letter.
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
  constexpr std::size_t kField = 6;
  const std::string line = qio::read_answer(KBD);
  const std::string ans = qio::left_field(line, kField);
  // A blank answer (the reader passes over the blanks before an answer).
  if (all_blank(ans)) return;
  if (ans[0] == '!') {
    NUM = kNavBang;
    return;
  }
  // The text after the first character is parsed before the kind of answer is known. "J5" gives
  // the jump code and page 5, and a bare "F" gives page 0. A plain "12" gives NUM 12 but also
  // PAGNO 2, so PAGNO means something only beside a navigation code. "abc" stops here with both
  // outputs unchanged.
  const int code = nav_code(ans[0]);
  int page = 0;
  if (!int_field(std::string_view(ans).substr(1), page)) {
    not_taken(line, code != 0 ? std::string("only a number may follow \"") + ans[0] + "\"" : "not a whole number");
    return;
  }
  PAGNO = page;
  // From here on a rejected answer returns 0 instead of keeping the old NUM, and PAGNO has already
  // been replaced.
  NUM = 0;
  if (code != 0) {
    NUM = code;
  } else {
    int value = 0;
    if (!int_field(ans, value)) {
      read_as(line, "0", "not a whole number nor a letter of the prompt");
      return;
    }
    // The navigation codes other than -1 lie below this limit, so a typed -1984 cannot pass for
    // the letter J. A typed -1 is let through and equals the code for B.
    if (value < -1) {
      read_as(line, "0", "no answer lies below -1");
      return;
    }
    NUM = value;
  }
  if (beyond_field(line, kField)) not_read_whole(line, kField);
}

void CRREAD(float& X, bool& CR, int KBD) {
  constexpr std::size_t kField = 12;
  const std::string line = qio::read_answer(KBD);
  const std::string ans = qio::left_field(line, kField);
  if (all_blank(ans)) {
    CR = true;
    return;
  }
  CR = false;
  double v = 0.0;
  // A number that does not fit a 4-byte real is as unreadable as a word.
  if (!qio::parse_real(ans, v)) {
    // CR is true here as for a blank line; only the note tells the two apart.
    CR = true;
    not_taken(line, not_a_number(ans));
    return;
  }
  // The range is tested on the double before the cast, since converting a value outside the float
  // range is undefined. For example 1e39 is finite as a double but exceeds FLT_MAX, so X keeps its
  // value.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
    CR = true;
    not_taken(line, std::isfinite(v) ? "beyond the single-precision range" : "not a finite number");
    return;
  }
  X = static_cast<float>(v);
  if (beyond_field(line, kField)) not_read_whole(line, kField);
}

bool note_values_beyond(std::string_view line, qio::ListReader& reader, int asked) {
  std::string extra;
  // This takes the next item from the reader, so the asked values must have been read before the
  // call.
  if (!reader.next_text(extra)) return false;
  const char* const kCounts[] = {"no value is", "only one value is", "only two values are", "only three values are"};
  const std::string why =
      asked >= 0 && asked <= 3 ? kCounts[asked] : "only " + std::to_string(asked) + " values are";
  not_taken_from(line, "\"" + visible_text(extra) + "\"", why + " asked for");
  return true;
}

void CRREAL(float& X1, float& X2, float& X3, bool& CR, int KBD, int ASKED) {
  constexpr std::size_t kField = 63;
  const std::string line = qio::read_answer(KBD);
  const std::string ans = qio::left_field(line, kField);
  // Unlike in CRREAD, CR reports only a blank field: an unreadable value leaves it false.
  CR = all_blank(ans);
  qio::ListReader reader(ans);
  float* targets[3] = {&X1, &X2, &X3};
  const int asked = std::clamp(ASKED, 1, 3);
  for (int k = 0; k < asked; ++k) {
    // Reading into a copy keeps a rejected value out of the caller's variable. With "1 abc 3" X1
    // becomes 1, the loop stops at "abc", and X2 and X3 stay as they were. A list that simply ends
    // is no error and leaves the remaining targets alone.
    float v = *targets[k];
    if (reader.next_real(v)) {
      // An infinity or NaN is no value of the case: read as an unreadable number.
      if (!std::isfinite(v)) {
        not_taken_from(line, "value " + std::to_string(k + 1), "not a finite number");
        return;
      }
      *targets[k] = v;
    } else if (reader.error()) {
      const std::string& token = reader.failed_token();
      not_taken_from(line, "\"" + visible_text(token) + "\"",
                     reader.beyond_range() ? "beyond the single-precision range" : not_a_number(token));
      return;
    }
  }
  // A value past those asked for is not stored: the note says so.
  if (note_values_beyond(line, reader, asked)) return;
  // Reached only when no other note was left, so an answer gets one note at most.
  if (beyond_field(line, kField)) not_read_whole(line, kField);
}

void note_not_taken(std::string_view line, std::string_view why) { not_taken(line, why); }
void note_not_read_whole(std::string_view line, std::size_t width) { not_read_whole(line, width); }

std::string quoted_answer(std::string_view line) {
  constexpr std::size_t kQuoted = 40;  // characters of a long answer quoted
  // For an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the quote comes
  // out empty.
  const std::string_view a = line.substr(0, line.find_last_not_of(' ') + 1);
  // The cut is made before control characters are expanded, so a "<TAB>" is not split, though the
  // quoted text can then run past 40 characters.
  std::string q = "\"" + visible_text(a.substr(0, kQuoted));
  if (a.size() > kQuoted) q += "...";
  return q + "\"";
}

std::string visible_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // As a signed char a byte above 127 would be negative, pass the test for codes below 32 and
    // index kHex out of range. Unsigned, such bytes are copied as they are.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      out += "<TAB>";
    } else if (c < 32 || c == 127) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "<0x";
      // The high and low four bits pick one digit each: code 27 gives 1 and 11, hence "1B".
      out += kHex[c >> 4];
      out += kHex[c & 15];
      out += '>';
    } else {
      out += ch;
    }
  }
  return out;
}

void UPCASE(char& CHAR1, int& IERR) {
  unsigned char c = static_cast<unsigned char>(CHAR1);
  // The shift also changes characters that are not letters: "{" (123) becomes "[" (91) and is
  // stored with IERR 1. Only "a" to "z" land on "A" to "Z", so IERR 0 still means a letter was
  // given.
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
