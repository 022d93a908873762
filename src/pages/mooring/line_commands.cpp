// Copy, delete, insert and exchange of elements and whole line types on the
// line-type page.
#include <algorithm>
#include <string_view>

#include "pages/mooring/line_page.h"
#include "pages/mooring/line_types.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {


// The commands loop over these limits and not over the NTYP and NELEM counts, so slots that lie
// beyond the counts are shifted and cleared too.
struct Capacity {
  int types;
  int elements;
};

// The capacities the commands run over, kept inside the record's tables.
Capacity capacity(const TPCM& t) {
  // The lower bound of 1 keeps the loops and the letter range from being empty: a MAXTYP of 0
  // gives 1 type, and one of 200 gives 150.
  return {std::clamp(t.MAXTYP, 1, 150), std::clamp(t.MAXELM, 1, 25)};
}

// The answer to a type question: an empty line (cr), a number or a letter.
struct TypeAnswer {
  bool cr = false;
  char aval = ' ';
  int num = 0;
};

// Each question starts from a fresh answer, because READ_TYPE leaves the letter unchanged on an
// empty line; it then stays blank and not the letter of an earlier round.
TypeAnswer ask_type(const TPCM& t, std::string_view question) {
  write_prompt(question, t.EDUNIT);
  TypeAnswer a;
  READ_TYPE(a.cr, a.aval, a.num, qio::kKeyboardUnit);
  return a;
}

// The source-type question: 0 when the command is abandoned.
int source_type(const TPCM& t, std::string_view question, bool retry_above_count) {
  // With a single type there is nothing to choose, so type 1 is taken without a prompt.
  if (t.NTYP < 2) return 1;
  // 64 is one below 'A', so type 1 answers to 'A' and a capacity of 3 ends at 'C'. A capacity of
  // 150 ends at code 214, which is why the letter is compared as an unsigned char below.
  const int last_letter = 64 + capacity(t).types;
  for (;;) {
    auto [cr, aval, num] = ask_type(t, question);
    if (cr) return 0;
    if (num > 0) {
      if (num <= std::min(t.NTYP, 150)) return num;
      // A number above the count ends a copy but is asked again in an exchange; the flag picks
      // both the wording and the way out.
      no_such_line_type(std::to_string(num), t.NTYP, retry_above_count ? "" : ": nothing is done");
      if (!retry_above_count) return 0;
      continue;
    }
    const int code = static_cast<unsigned char>(aval);
    // The letter is tested as typed, without folding its case: 'B' is 66 and gives type 2. It must
    // lie within the capacity and within the types the case has.
    if (code >= 'A' && code <= last_letter && code - 64 <= t.NTYP) return code - 64;
    if (aval != ' ') no_such_line_type(std::string(1, aval), t.NTYP, "");  // a blank first is READ_TYPE's
  }
}

// The whole-type or element question: 'T', 'E', or 0 when abandoned.
char type_or_element(const TPCM& t, std::string_view question) {
  for (;;) {
    auto [cr, aval, num] = ask_type(t, question);
    if (cr) return 0;
    if (num > 0) continue;
    int ierr = 0;
    UPCASE(aval, ierr);
    if (ierr != 0) continue;
    if (aval == 'T' || aval == 'E') return aval;
    // Another letter abandons the command, while a number or a character that UPCASE reports an
    // error for only repeats the question.
    return 0;
  }
}

void copy_command(TPCM& t, int ty, int e) {
  const int s = source_type(t, "Copy data from which type?: ", false);
  if (s == 0) return;
  const int nsrc = t.NELEM[s - 1];
  // A source with at most one element leaves nothing to ask, so its element 1 is copied onto the
  // current element.
  if (nsrc < 2) {
    COPY(e, 1, ty, s);
    return;
  }
  for (;;) {
    qio::lwrite(t.EDUNIT, {"Copy data from which element number?"});
    write_prompt("(99 to abort; 101 to copy all elements): ", t.EDUNIT);
    int k = 0, pagno = 0;
    READI(k, qio::kKeyboardUnit, pagno);
    // The element tables hold 25 entries per type, so 99 and 101 cannot be mistaken for element
    // numbers.
    if (k == 99) return;
    if (k == 101) {
      const int ndest = t.NELEM[ty - 1];
      if (ndest < nsrc) {
        qio::write_line(t.EDUNIT, "");
        qio::fwrite(t.EDUNIT, "(A,I3,A,A,I3,A)",
                    {" >>> More elements in source Type (", nsrc, ") than dest", "ination Type (", ndest, ")."});
        qio::fwrite(t.EDUNIT, "(A,I2,A)", {"     Only the first ", ndest, " Elements will be copied..."});
        int lback = 0;
        PRSRET(t.EDUNIT, qio::kKeyboardUnit, lback);
      }
      // NELEM is not changed by a copy, so the destination's count bounds the loop: 5 source and 3
      // destination elements copy 1 to 3. The anchor values follow only when both counts are
      // equal, since only then is some i the last element of both types.
      for (int i = 1; i <= ndest; ++i) COPY(i, i, ty, s);
      return;
    }
    if (k >= 1 && k <= nsrc) {
      COPY(e, k, ty, s);
      return;
    }
  }
}

// Closes the gap by moving the later slots down by one. NTYP and NELEM keep their values, so the
// number of types or elements in use is not reduced here. An abandoned question changes nothing.
void delete_command(TPCM& t, int ty, int e) {
  const char what = type_or_element(t, "Delete this \"E\"lement or all elements of this \"T\"ype?: ");
  const Capacity cap = capacity(t);
  if (what == 'T') {
    if (ty >= cap.types) {
      for (int i = 1; i <= cap.elements; ++i) CLRDAT(i, ty);
      return;
    }
    // Types are taken in ascending order so that each is read before it is overwritten: with ty 3
    // and a capacity of 5, type 4 goes to 3 and then type 5 to 4.
    for (int u = ty + 1; u <= cap.types; ++u)
      for (int i = 1; i <= cap.elements; ++i) {
        COPY(i, i, u - 1, u);
        if (u == cap.types) CLRDAT(i, u);
      }
  } else if (what == 'E') {
    // Ascending order again: for e = 2 and a capacity of 25, element 3 goes to 2 and so on up to
    // 25 to 24. When e is the last slot the loop is empty and only the clearing remains.
    for (int i = e + 1; i <= cap.elements; ++i) COPY(i - 1, i, ty, ty);
    CLRDAT(cap.elements, ty);
  }
}

void insert_command(TPCM& t, int ty, int e) {
  const char what = type_or_element(t, "Insert a single \"E\"lement or an entire \"T\"ype?: ");
  const Capacity cap = capacity(t);
  if (what == 'T') {
    // A type in the last slot has no slot above it to move to, so it is only cleared.
    if (ty >= cap.types) {
      for (int i = 1; i <= cap.elements; ++i) CLRDAT(i, ty);
      return;
    }
    // The current type is cleared after all its elements have moved up, so
    // that its spring buoy and clump weight move with them.
    for (int u = cap.types - 1; u >= ty; --u)
      for (int i = 1; i <= cap.elements; ++i) COPY(i, i, u + 1, u);
    for (int i = 1; i <= cap.elements; ++i) CLRDAT(i, ty);
  } else if (what == 'E') {
    // Descending order keeps each element from being overwritten before it is read: for e = 2 and
    // a capacity of 25, 24 goes to 25 first and 2 to 3 last. What stood in slot 25 drops out.
    for (int i = cap.elements - 1; i >= e; --i) COPY(i + 1, i, ty, ty);
    CLRDAT(e, ty);
  }
}

void exchange_command(TPCM& t, int ty, int e) {
  const char what = type_or_element(t, "Exchange a single \"E\"lement or an entire \"T\"ype?: ");
  if (what == 0) return;
  // Unlike the copy, a type number above the count is asked again here, so only an empty line
  // abandons the exchange at this question.
  const int s = source_type(t, "Exchange data with which type?: ", true);
  if (s == 0) return;
  if (what == 'T') {
    for (int i = 1; i <= capacity(t).elements; ++i) SWAP(i, i, ty, s);
    return;
  }
  const int nsrc = t.NELEM[s - 1];
  if (nsrc < 2) {
    SWAP(e, 1, ty, s);
    return;
  }
  for (;;) {
    write_prompt("Exchange with which element number? (99 to abort): ", t.EDUNIT);
    int k = 0, pagno = 0;
    READI(k, qio::kKeyboardUnit, pagno);
    if (k == 99) return;
    if (k >= 1 && k <= nsrc) {
      SWAP(e, k, ty, s);
      return;
    }
  }
}

}  // namespace

// Here t is the type number and not the record; t and e count from 1 and are handed on unchecked.
// A code that is none of the four commands leaves the record alone.
void line_command(int code, int t, int e) {
  TPCM& rec = tpcm();
  switch (code) {
    case kNavCopy:
      copy_command(rec, t, e);
      break;
    case kNavDelete:
      delete_command(rec, t, e);
      break;
    case kNavInsert:
      insert_command(rec, t, e);
      break;
    case kNavExchange:
      exchange_command(rec, t, e);
      break;
    default:
      break;
  }
}
