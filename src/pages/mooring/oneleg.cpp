// Editor page 5: one screen per element (subline) of every line type.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "pages/mooring/line_help.h"
#include "pages/mooring/line_page.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/autorp.h"
#include "vexnal/blocks.h"
#include "vexnal/dialog.h"
#include "vexnal/flags.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {

// The number inside each label is the one the user types and act() switches on, so a label and its
// case must be renumbered together. Item 15 has two texts because it means a different quantity at
// each end of the line: show_item() takes 15a for element 1 and 15b otherwise.
constexpr std::string_view kLabel4 = " 4) Subline length ............................... ";
constexpr std::string_view kLabel5 = " 5) Subline outside diameter ..................... ";
constexpr std::string_view kLabel6 = " 6) Immersed weight/unit length .................. ";
constexpr std::string_view kLabel7 = " 7) Dry weight/unit length ....................... ";
constexpr std::string_view kLabel8 = " 8) Breaking strength ............................ ";
constexpr std::string_view kLabel9 = " 9) Added mass coefficient ....................... ";
constexpr std::string_view kLabel10 = "10) Transverse drag coefficient .................. ";
constexpr std::string_view kLabel11 = "11) Take elastic properties from an input file? .. ";
constexpr std::string_view kLabel15a = "15) Buoyancy of spring buoy ...................... ";
constexpr std::string_view kLabel15b = "15) Clump weight ................................. ";
constexpr std::string_view kLabel16 = "16) Bottom is transparent to mooring line ........ ";
constexpr std::string_view kLabel17 = "17) Anchor depth for this leg type ............... ";
// Indexed by item number minus 12, as are kAlphaPowers and the last subscript of ALPHA; item 13
// uses index 1 in all three.
constexpr std::string_view kAlphaLabels[3] = {
    "12) Compliance coefficient #1  (alpha1) .......... ",
    "13) Compliance coefficient #2  (alpha2) .......... ",
    "14) Compliance coefficient #3  (alpha3) .......... ",
};
// Closes the bracket opened before the unit, so coefficient 2 reads as the unit in parentheses
// raised to -2.
constexpr std::string_view kAlphaPowers[3] = {")**-1", ")**-2", ")**-3"};

// The element the page is on and what follows from it.
struct Cursor {
  // Type and element both count from 1, as on the screen; the record's arrays are read with t - 1
  // and e - 1.
  int t = 1;
  int e = 1;
  // Worked out from the type and the case, so it is only right while t is changed through
  // set_type().
  bool hawser = false;
  char letter = 'A';
};

// Type 1 gives 'A' (65) and type 26 gives 'Z' (90); type 27 goes on to the next character code,
// '[', and does not start the alphabet again.
char type_letter(int t) { return static_cast<char>(64 + t); }

// With SIMTYP 10 every type counts as a hawser. With 13 or 8 only the type named by HAWSTP does,
// and only while IARCO() is 1.
bool hawser_flag(const TPCM& rec, int t) {
  if (rec.SIMTYP == 10) return true;
  return (rec.SIMTYP == 13 || rec.SIMTYP == 8) && t == rec.HAWSTP && rec.IARCO() == 1;
}

// Keeps the number, letter and hawser flag in step. The element is left alone, so a caller that
// moves to another type must also set e.
void set_type(const TPCM& rec, Cursor& c, int t) {
  c.t = t;
  c.letter = type_letter(t);
  c.hawser = hawser_flag(rec, t);
}

bool last_element(const TPCM& rec, const Cursor& c) { return c.e == rec.NELEM[c.t - 1]; }
// Each type has one word of flags, and the element's own number, from 1, picks the bit. Zero means
// the compliance coefficients are used, nonzero the database file.
int file_bit(const TPCM& rec, const Cursor& c) { return BITVAL(rec.STRESS_STRAIN_FILE[c.t - 1], c.e); }

void value_line(int unit, std::string_view label, float value, const std::string& unit_label) {
  qio::fwrite(unit, "(1X,A,F10.2,A16)", {label, value, unit_label});
}
void value_line(int unit, std::string_view label, float value) {
  qio::fwrite(unit, "(1X,A,F10.2)", {label, value});
}

// Item lines, each written by itself so that an edit can show it again.
void show_item(const TPCM& rec, const Cursor& c, int item, float shown = 0.0f) {
  const int u = rec.EDUNIT;
  const int t = c.t - 1, e = c.e - 1;
  const int nu = rec.NUNTS;
  switch (item) {
    case 2:
      qio::fwrite(u, "(1X,A,I2,A,I2)", {" 2) Subline number: ", c.e, " of ", rec.NELEM[t]});
      qio::write_line(u, "");
      break;
    case 3:
      // The explicit length of 8 is needed because the name is a blank-filled field, which act()
      // copies in without a terminating null.
      qio::fwrite(u, "(1X,A,5X,A8)",
                  {" 3) Subline composition .......................... ", std::string_view(rec.SCOMP[t][e], 8)});
      break;
    case 4:
      // The UNITP index is a base for the kind of quantity plus NUNTS: 7 for lengths and the
      // anchor depth, 3 for diameters, 5 for weight per length, 0 for forces and 19 for
      // compliance.
      value_line(u, kLabel4, rec.SLEN[t][e], UNITP(7 + nu));
      break;
    case 5:
      value_line(u, kLabel5, rec.DIAM[t][e], UNITP(3 + nu));
      break;
    case 6:
      value_line(u, kLabel6, shown, UNITP(5 + nu));
      break;
    case 7:
      value_line(u, kLabel7, shown, UNITP(5 + nu));
      break;
    case 8:
      value_line(u, kLabel8, rec.TBRK[t][e], UNITP(nu));
      break;
    case 9:
      value_line(u, kLabel9, rec.COFMST[t][e]);
      break;
    case 10:
      value_line(u, kLabel10, rec.COFDMT[t][e]);
      break;
    case 12:
    case 13:
    case 14:
      qio::fwrite(u, "(1X,A,E10.3,A,A5,A)",
                  {kAlphaLabels[item - 12], rec.ALPHA[t][e][item - 12], " (", UNITP(19 + nu), kAlphaPowers[item - 12]});
      break;
    case 15:
      // SPRGBY and CLUMP are read only for types 1 to 12; a higher type shows 0.00, and act()
      // refuses item 15 for it.
      if (c.e == 1) {
        value_line(u, kLabel15a, c.t <= 12 ? rec.SPRGBY[t] : 0.0f, UNITP(nu));
      } else {
        value_line(u, kLabel15b, c.t <= 12 ? rec.CLUMP[t] : 0.0f, UNITP(nu));
      }
      break;
    case 17:
      value_line(u, kLabel17, shown, UNITP(7 + nu));
      break;
    default:
      break;
  }
}

void item1_line(const TPCM& rec, const Cursor& c) {
  const int u = rec.EDUNIT;
  const std::string letter(1, c.letter);
  if (c.hawser && rec.SIMTYP == 10) {
    qio::fwrite(u, "(1X,A,A,A,A,A,I1,A)", {" 1) ", "Towline", " comprising line type ", letter, " (type ", c.t, ")"});
  } else if (c.hawser) {
    // The width follows the number of digits, so no blank appears after "(type" for types below
    // 10.
    qio::fwrite(u, c.t < 10 ? "(1X,A,A,A,A,A,I1,A)" : "(1X,A,A,A,A,A,I2,A)",
                {" 1) ", "Hawser", " comprising line type ", letter, " (type ", c.t, ")"});
  } else {
    // Turning the numbers into text first avoids a fixed width: type 2 of 12 prints as "(type 2 of
    // 12)".
    const std::string ts = std::to_string(c.t), ns = std::to_string(rec.NTYP);
    qio::fwrite(u, "(1X,A,A,A,A,A,A,A,A,A)",
                {" 1) ", "Mooring leg", " type ", letter, " (type ", ts, " of ", ns, ")"});
  }
}

void line_numbers(const TPCM& rec, const Cursor& c) {
  const int u = rec.EDUNIT;
  const int t = c.t - 1;
  const std::string head = " 20) Type " + std::string(1, c.letter) + " line numbers: ";
  const int n = listed_line_count(rec, c.t);
  if (n == 0) {
    qio::write_line(u, head);
    return;
  }
  std::string line = head;
  int on_line = 0, further = 0;
  for (int k = 0; k < n; ++k) {
    // A full row is written only when another number follows, so 16 numbers give one row and no
    // empty second one, while 40 give rows of 16, 16 and 8. The return stops the list after 11
    // rows.
    if (on_line == 16) {
      qio::write_line(u, line);
      if (++further > 10) return;
      // The heading is 26 characters long with its one-letter type, so the continuation rows start
      // under the first number.
      line = std::string(26, ' ');
      on_line = 0;
    }
    line += qio::fmt_i(rec.LINTYP[t][k], 3) + ",";
    ++on_line;
  }
  qio::write_line(u, line);
}

// Shows one element, leaving out the items that do not apply to the case. act() repeats the
// conditions for items 7, 9 to 14 and 20, so a change to one of them here must be made there too,
// or a hidden item could be edited or a shown one refused.
void draw(const TPCM& rec, const Cursor& c, std::string_view PAGE) {
  const int u = rec.EDUNIT;
  const int t = c.t - 1, e = c.e - 1;
  const bool last = last_element(rec, c);
  if (rec.LCOPY == 0) CLEAR(u);
  qio::fwrite(u, "(T17,A,A,A,A)", {" ****** Page ", PAGE, std::string(1, c.letter), ":  Subline Specifics *****"});
  qio::fwrite(u, "(T10,A)", {" (\"C\", \"D\", \"I\", \"X\" to Copy, Delete, Insert, Exchange)"});
  qio::write_line(u, "");
  if (c.t == 1 && rec.SIMTYP == 14)
    qio::fwrite(u, "(1X,A,A)", {"---> Elements of this type reserved for ", "TENDON data only"});
  if (c.e == 1) {
    std::string_view at = "fairlead";
    // The names are filled with blanks to the 8 characters of the A8 field, the length of
    // "fairlead". A type with a single element prints both attachment lines, since it is first and
    // last at once.
    if (c.hawser) at = rec.SIMTYP == 10 ? "tug     " : "buoy    ";
    qio::fwrite(u, "(1X,A,A8)", {"---> Subline attached to ", at});
  }
  if (last) {
    std::string_view at = "anchor  ";
    if (c.hawser) at = rec.SIMTYP == 10 ? "barge   " : "tanker  ";
    qio::fwrite(u, "(1X,A,A8)", {"---> Subline attached to ", at});
  }
  qio::write_line(u, "");
  item1_line(rec, c);
  show_item(rec, c, 2);
  show_item(rec, c, 3);
  show_item(rec, c, 4);
  show_item(rec, c, 5);
  // Weights are stored as a thousandth of the figure shown: a stored 0.025 appears as 25.00. act()
  // divides again after the entry.
  show_item(rec, c, 6, 1000.0f * rec.WETWT[t][e]);
  if (rec.SIMTYP != 7) show_item(rec, c, 7, 1000.0f * rec.DRYWT[t][e]);
  show_item(rec, c, 8);
  if (rec.SIMTYP != 7) {
    show_item(rec, c, 9);
    show_item(rec, c, 10);
    qio::write_line(u, "");
    qio::fwrite(u, "(1X,A,A3)", {kLabel11, YESNO(file_bit(rec, c))});
  }
  // The coefficients and the database note exclude each other, and item 11 switches between them.
  if (file_bit(rec, c) == 0) {
    show_item(rec, c, 12);
    show_item(rec, c, 13);
    show_item(rec, c, 14);
  } else {
    qio::write_line(u, "");
    qio::fwrite(u, "(5X,A,I3,A)", {"[You must provide a maximum of", 30, " (tension, elongation) values for"});
    qio::fwrite(u, "(5X,A,I3,A,I2,A,A)",
                {"(type, subline) = (", c.t, ",", c.e, ") in the LINE_STRAIN_DB.txt", " database file.]"});
  }
  // A type with one element has no item 15: show_item() tells the two quantities apart by whether
  // this is element 1, so the first and last must differ.
  if (rec.SIMTYP == 7 && rec.NELEM[t] > 1 && (c.e == 1 || last)) {
    qio::write_line(u, "");
    show_item(rec, c, 15);
  }
  if (!c.hawser && rec.SIMTYP != 7 && last) {
    // The stored flag has the opposite sense to the question on the screen, so a local copy is
    // turned over for display and the record stays as it is.
    int bottom = rec.ANCTYP[t];
    TOGGLE(bottom);
    qio::write_line(u, "");
    qio::fwrite(u, "(1X,A,A3)", {kLabel16, YESNO(bottom)});
  }
  if (!c.hawser && rec.ANCDEF == 1 && last) show_item(rec, c, 17, rec.ANCHGT[t]);
  if (rec.SIMTYP != 10 && rec.NTYP > 0 && c.e == 1) {
    qio::write_line(u, "");
    line_numbers(rec, c);
  }
  qio::write_line(u, "");
  qio::write_line(u, " 21) >> HELP << for subline physical property estimates ");
}

// Item 1: the type choice.
void choose_type(TPCM& rec, Cursor& c) {
  if (rec.NTYP == 1) return;
  // MAXTYP 3 gives 67, which is 'C'. The clamp holds the code to 214 at most, within one unsigned
  // byte.
  const int last_letter = 64 + std::clamp(rec.MAXTYP, 1, 150);
  for (;;) {
    qio::write_line(rec.EDUNIT, "");
    qio::fwrite(rec.EDUNIT, "(1X,A,A1,A,I3,A,I3,A)",
                {" 1) Line type ", std::string(1, c.letter), " (type ", c.t, " of ", rec.NTYP, ")"});
    qio::write_line(rec.EDUNIT, "");
    constexpr std::string_view prompt = "    Enter new type (case sensitive letter *or* number): ";
    write_prompt(prompt, rec.EDUNIT);
    bool cr = false;
    char aval = ' ';
    int num = 0;
    READ_TYPE(cr, aval, num, qio::kKeyboardUnit);
    // True for a blank answer and also for a malformed number such as "2x", which READ_TYPE has
    // already reported; both keep the current type.
    if (cr) return;
    int chosen = 0;
    if (num > 0) {
      if (num > std::min(rec.NTYP, 150)) {
        no_such_line_type(std::to_string(num), rec.NTYP, ": the type is unchanged");
        return;
      }
      chosen = num;
    } else {
      // Read as unsigned because codes above 127, used by types from 64 on, would be negative
      // where char is signed.
      const int code = static_cast<unsigned char>(aval);
      if (code < 'A' || code > last_letter) {
        if (aval != ' ') no_such_line_type(std::string(1, aval), rec.NTYP, "");  // a blank first is READ_TYPE's
        continue;
      }
      chosen = code - 64;
      if (chosen > rec.NTYP)
        no_such_line_type(std::string(1, aval), rec.NTYP, ": type " + std::to_string(rec.NTYP) + " is shown");
      MAXCHK(chosen, rec.NTYP);
    }
    // Choosing the type already shown keeps the current element; a new type starts at its first.
    // That type may have no elements, which the loop in ONELEG handles.
    if (chosen != c.t) {
      set_type(rec, c, chosen);
      c.e = 1;
    }
    return;
  }
}

// Item 20: the line numbers of the type.  A list holding a number that is
// not a line of the case is refused and the stored list stays.
void edit_line_numbers(TPCM& rec, const Cursor& c) {
  const int t = c.t - 1;
  const int maxdat = std::clamp(rec.MAXTYP, 1, 150);
  const int n = std::clamp(rec.NLINE[t], 0, maxdat);
  std::array<float, 151> list{};
  std::array<std::int32_t, 151> numbers{};
  FILLUP(std::span(rec.LINTYP[t], 151), list, 1, n);
  AUTORP("--- Lines associated with this line type ---", list, n, maxdat, rec.EDUNIT, qio::kKeyboardUnit, rec.LCOPY,
         rec.LBACK, rec.IPAG);
  FILLUP(numbers, list, 0, n);
  for (int k = 0; k < n; ++k) {
    if (numbers[k] < 1 || numbers[k] > rec.NLIN) {
      qio::write_line(rec.EDUNIT, "");
      qio::fwrite(rec.EDUNIT, "(A,I4,A)", {" >>> Line numbers must lie from 1 to", rec.NLIN, "; the list is unchanged."});
      // A local takes the answer to the pause, so LBACK keeps what the list editor left in it.
      int lback = 0;
      PRSRET(rec.EDUNIT, qio::kKeyboardUnit, lback);
      return;
    }
  }
  std::copy_n(numbers.begin(), n, rec.LINTYP[t]);
}

// Item N of the sheet; false when the sheet shows no item N (nothing is done).
bool act(TPCM& rec, Cursor& c, int n) {
  const int u = rec.EDUNIT;
  const int t = c.t - 1, e = c.e - 1;
  const bool last = last_element(rec, c);
  switch (n) {
    case 1:
      choose_type(rec, c);
      break;
    case 2:
      show_item(rec, c, 2);
      // The upper bound is held to 25 elements and to at least 1, so the range offered is never
      // empty.
      ENTER_COUNT(c.e, 1, std::max(1, std::min(rec.NELEM[t], 25)), "the subline number", u, qio::kKeyboardUnit);
      break;
    case 3: {
      show_item(rec, c, 3);
      std::array<char, 8> buffer;
      buffer.fill(' ');
      ENTERA(buffer, u, qio::kKeyboardUnit);
      // An all-blank entry keeps the stored name. Otherwise all 8 characters are replaced, so
      // nothing of a longer old name remains.
      if (std::any_of(buffer.begin(), buffer.end(), [](char ch) { return ch != ' '; }))
        std::copy(buffer.begin(), buffer.end(), rec.SCOMP[t][e]);
      break;
    }
    case 4:
      show_item(rec, c, 4);
      ENTERF(rec.SLEN[t][e], u, qio::kKeyboardUnit);
      break;
    case 5:
      show_item(rec, c, 5);
      ENTERF(rec.DIAM[t][e], u, qio::kKeyboardUnit);
      break;
    case 8:
      show_item(rec, c, 8);
      ENTERF(rec.TBRK[t][e], u, qio::kKeyboardUnit);
      break;
    case 6:
    case 7: {
      if (n == 7 && rec.SIMTYP == 7) return false;
      // The user edits the thousandfold figure: a stored 0.025 is offered as 25, and an entry of
      // 30 is stored as 0.030.
      float& member = n == 6 ? rec.WETWT[t][e] : rec.DRYWT[t][e];
      float shown = 1000.0f * member;
      show_item(rec, c, n, shown);
      ENTERF(shown, u, qio::kKeyboardUnit);
      member = shown * 0.001f;
      break;
    }
    case 9:
    case 10:
      if (rec.SIMTYP == 7) return false;
      show_item(rec, c, n);
      ENTERF(n == 9 ? rec.COFMST[t][e] : rec.COFDMT[t][e], u, qio::kKeyboardUnit);
      break;
    case 11: {
      if (rec.SIMTYP == 7) return false;
      // The flag is edited in a local int and then put back with the element's number, as the word
      // also holds the flags of the type's other elements.
      int bit = file_bit(rec, c);
      TOGGLE2(bit, rec.IBATCH, u, qio::kKeyboardUnit);
      BITSET(rec.STRESS_STRAIN_FILE[t], c.e, bit, u);
      break;
    }
    case 12:
    case 13:
    case 14:
      if (file_bit(rec, c) != 0) return false;
      show_item(rec, c, n);
      ENTERF(rec.ALPHA[t][e][n - 12], u, qio::kKeyboardUnit);
      break;
    case 15:
      // The limit of 12 types matches the guard in show_item(), so an entry cannot index SPRGBY or
      // CLUMP beyond it.
      if (rec.SIMTYP != 7 || rec.NELEM[t] == 1 || c.t > 12) return false;
      if (c.e == 1) {
        show_item(rec, c, 15);
        ENTERF(rec.SPRGBY[t], u, qio::kKeyboardUnit);
      } else if (last) {
        show_item(rec, c, 15);
        ENTERF(rec.CLUMP[t], u, qio::kKeyboardUnit);
      } else {
        return false;
      }
      break;
    case 16:
      if (rec.SIMTYP == 7 || !last) return false;
      // The flag is turned to the sense of the question, edited, and turned back. The two plain
      // TOGGLE calls cancel each other; dropping one would store the opposite of the answer.
      TOGGLE(rec.ANCTYP[t]);
      TOGGLE2(rec.ANCTYP[t], rec.IBATCH, u, qio::kKeyboardUnit);
      TOGGLE(rec.ANCTYP[t]);
      break;
    case 17: {
      if (rec.ANCDEF != 1 || !last) return false;
      float depth = rec.ANCHGT[t];
      show_item(rec, c, 17, depth);
      ENTERF(depth, u, qio::kKeyboardUnit);
      rec.ANCHGT[t] = depth;
      break;
    }
    case 20:
      if (rec.SIMTYP == 10 || rec.NTYP == 0 || c.e != 1) return false;
      edit_line_numbers(rec, c);
      break;
    case 21:
      // These are the stored weights, not the thousandfold figures that items 6 and 7 show.
      HELPUS(rec.DIAM[t][e], rec.WETWT[t][e], rec.DRYWT[t][e], rec.TBRK[t][e], rec.ALPHA[t][e], c.t);
      break;
    default:
      return false;
  }
  return true;
}

// The first type from `from` on that has elements (0 when none is left).
int next_type_with_elements(const TPCM& rec, int from) {
  for (int t = from; t <= rec.NTYP && t <= 150; ++t)
    if (rec.NELEM[t - 1] > 0) return t;
  return 0;
}
int previous_type_with_elements(const TPCM& rec, int from) {
  for (int t = from; t >= 1; --t)
    if (rec.NELEM[t - 1] > 0) return t;
  return 0;
}

// Prints every element of every type without prompting. Types without elements print nothing, and
// LBACK is put back to 0 after each screen so the print run goes on.
void print_pages(TPCM& rec, std::string_view PAGE) {
  Cursor c;
  for (int t = 1; t <= std::min(rec.NTYP, 150); ++t) {
    set_type(rec, c, t);
    for (c.e = 1; c.e <= std::min(rec.NELEM[t - 1], 25); ++c.e) {
      draw(rec, c, PAGE);
      TWOPG(rec.LCOPY, rec.EDUNIT);
      rec.LBACK = 0;
    }
  }
  rec.LBACK = 0;
}

}  // namespace

// Walks the elements as one sequence across the types. With 2, 0 and 3 elements in types 1 to 3, a
// blank answer goes from type 1 element 2 to type 3 element 1, and a back answer returns the same
// way. LBACK is 0 when the page ends forwards and -1 when it is left backwards past the first
// element.
void ONELEG(std::string_view PAGE) {
  TPCM& rec = tpcm();
  if (rec.LCOPY != 0) {
    print_pages(rec, PAGE);
    return;
  }
  rec.LBACK = 0;
  Cursor c;
  int t = next_type_with_elements(rec, 1);
  if (t == 0) return;
  set_type(rec, c, t);
  for (;;) {
    // The element may be gone (a type chosen without elements).
    if (c.e > std::min(rec.NELEM[c.t - 1], 25)) {
      t = next_type_with_elements(rec, c.t + 1);
      if (t == 0) {
        rec.LBACK = 0;
        return;
      }
      set_type(rec, c, t);
      c.e = 1;
    }
    draw(rec, c, PAGE);
    ENTSEL(rec.LBACK, rec.EDUNIT, qio::kKeyboardUnit, rec.IPAG);
    // Kept in a local because the screens opened below may write LBACK again; the jump test at the
    // end of the loop reads LBACK itself for that reason.
    const int answer = rec.LBACK;
    if (answer == 0) {
      if (c.e < std::min(rec.NELEM[c.t - 1], 25)) {
        ++c.e;
        continue;
      }
      t = next_type_with_elements(rec, c.t + 1);
      if (t == 0) {
        rec.LBACK = 0;
        return;
      }
      set_type(rec, c, t);
      c.e = 1;
      continue;
    }
    if (answer == kNavBack) {
      if (c.e > 1) {
        --c.e;
        continue;
      }
      t = previous_type_with_elements(rec, c.t - 1);
      if (t == 0) {
        rec.LBACK = -1;
        return;
      }
      set_type(rec, c, t);
      // Going back enters the previous type at its last element, the reverse of the forward step.
      c.e = std::min(rec.NELEM[t - 1], 25);
      continue;
    }
    if (answer == kNavHelp) {
      LINHLP(rec.EDUNIT, qio::kKeyboardUnit, rec.IPAG, rec.SIMTYP);
      continue;
    }
    if (answer == kNavRedisplay || answer == kNavM) continue;
    if (answer == kNavCopy || answer == kNavDelete || answer == kNavInsert || answer == kNavExchange) {
      line_command(answer, c.t, c.e);
      continue;
    }
    // Reached only by codes not handled above; LBACK still holds the code for the caller.
    if (answer < 0) return;
    if (!act(rec, c, answer)) note_no_item(answer);
    // A jump typed at the help facility of item 21 leaves the page too.
    if (rec.LBACK == kNavJump) return;
  }
}
