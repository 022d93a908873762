// The parts of the record writer (sysutl/fmt.h) that its files share: the
// operations a layout parses to (fmt_layout.cpp), which the writer runs
// (fmt.cpp), and the number fields (fmt_fields.cpp) it writes under them, in
// free format and in the single-field formatters.  Each field is a text of
// exactly its width (an A field without width aside); a number that does not
// fit fills it with asterisks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qio::fmt_detail {

// One operation of a parsed layout.
struct Op {
  enum Code : unsigned char { Lit, Move, Tab, TabLeft, Slash, Colon, Scale, Sign, Data, Open, Close };
  explicit Op(Code c) : code(c) {}
  Code code;
  char desc = 0;            // Data: 'I','F','E','S' (ES),'D','G','L','A'
  int w = -1;               // field width (-1: A without width)
  int d = 0;                // decimals / minimum digits (I: -1 when no .m)
  int e = 0;                // exponent digits (0: none given)
  int n = 0;                // Move/Tab/TabLeft/Scale/Sign value; Open: repeat count
  int jump = 0;             // Open: index of its Close; Close: index of its Open
  bool real_group = false;  // Open written as a parenthesised group
  bool grow = false;        // Data: a field that grows ("F4.1+")
  std::string text;         // Lit
};

// The operations of a layout, parsed once and kept under its text; a layout
// that does not parse stops the program (internal_error).
const std::vector<Op>& parsed(std::string_view layout);

// Right-aligns s in w columns; asterisks when it does not fit.
std::string right(std::string_view s, int w);
// Fw.d under the scale factor k (the value times 10**k).
std::string fixed(double x, int w, int d, int k, bool plus);
// Ew.d[Ee] (es = false, scale k, exponent letter `letter`) and ESw.d[Ee]
// (es = true).  e <= 0: no Ee.
std::string exponent_form(double x, int w, int d, int e, int k, char letter, bool es, bool plus);
// Gw.d[Ee] under scale k (the scale only acts in the exponent form).
std::string general(double x, int w, int d, int e, int k, bool plus);
// Iw.m (m < 0: Iw).
std::string integer(std::int64_t v, int w, int m, bool plus);
// The same I, F and E fields written into the caller's place for them: the
// field's max(w, 0) characters at OUT, which the caller holds (a line it
// builds) and has made blank, with no string of the field's own.
void fixed(char* out, double x, int w, int d, int k, bool plus);
void exponent_form(char* out, double x, int w, int d, int e, int k, char letter, bool es, bool plus);
void integer(char* out, std::int64_t v, int w, int m, bool plus);
// Aw (w < 0: the whole text).
std::string text_field(std::string_view s, int w);
// A REAL or DOUBLE in free format: nsig significant digits as F(wf).d inside
// 0.1 <= |x| < 10**nsig (after rounding to nsig digits), else 1PE(we).(nsig)E(ee).
std::string free_real(double x, int nsig, int wf, int we, int ee);

}  // namespace qio::fmt_detail
