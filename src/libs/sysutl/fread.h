// Readers for text records: list-directed (free-format) input and
// fixed-width fields.
//
// Numbers (parse_int, parse_real): blanks anywhere are ignored; an optional
// sign; an integer is digits only; a real is digits with an optional point
// (at least one digit), then an optional exponent: E, e, D or d with an
// optional sign and digits, or a sign directly after the mantissa ("1.5-3" is
// 1.5E-3); "Inf", "Infinity" and "NaN" (any case, signed) are accepted too.
// An empty or all-blank text is no number (false); an integer outside the
// 32-bit range and a real beyond the largest finite value are no number
// either; a real below the smallest one reads as zero.  Reals are rounded
// once, from the decimal text to the target type.
//
// List-directed: values separated by blanks, tabs or a comma (a comma with
// blanks around it is one separator); "r*v" repeats v r times and "r*" gives r
// null values; two commas in a row give a null value and a leading comma a
// null first value (a null leaves the variable unchanged); quoted texts ('..'
// or "..", a doubled quote inside gives one); an unquoted text ends at a
// separator; "/" ends the record (the remaining variables are left
// unchanged).  An integer read wants an integer token ("2.5" is an error); a
// real read also takes an integer token.  After an error nothing more is read.
//
// Fixed-width: fields cut by width from a record under a layout such as
// "(I5,F10.0,2X,A8)", with repeat counts ("3F10.2"), groups ("2(I3,F6.1)"),
// nX / TRn skips, Tn (to column n) and TLn; blanks inside a numeric field are
// ignored (BN); an all-blank numeric field reads as 0; a number without a
// decimal point in Fw.d gets d implied decimals (an exponent still applies);
// kP divides a number without exponent by 10**k.  A record shorter than the
// layout reads as if padded with blanks.  Aw gives the w characters of the
// field; A without width gives the rest of the record.  Lw reads T or F (an
// optional leading point, then the first letter decides).  A field that does
// not read leaves the variable unchanged (false); reading a type under a field
// of another kind (an integer under F, ...) and a malformed layout are
// programming faults (internal_error); "/" in a layout ends this record's
// fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qio {

// Parses numbers in Fortran style.  Return false when the text is no number.
bool parse_int(std::string_view text, std::int32_t& value);  // blanks ignored, optional sign
bool parse_real(std::string_view text, double& value);       // blanks ignored, E/D exponent
bool parse_real(std::string_view text, float& value);        // the same, rounded once to float

class ListReader {
 public:
  explicit ListReader(std::string_view record);
  // Each next_* returns true when a value was read and stored.  A null value
  // (empty between separators, after "/", or at the end of the record) leaves
  // the variable unchanged and returns false; a value that does not read as the
  // type sets error() and returns false.
  bool next_int(std::int32_t& v);
  bool next_real(float& v);
  bool next_double(double& v);
  bool next_text(std::string& v);
  bool next_logical(bool& v);  // T/F, .TRUE./.FALSE. (first letter after an optional point)
  bool error() const { return error_; }
  // True when the value that set error() is a real number beyond the range
  // of the type read (1e40 read as single precision).
  bool beyond_range() const { return beyond_range_; }
  // The token that set error() (as written, quotes removed); empty before an
  // error.
  const std::string& failed_token() const { return failed_token_; }
  // True when the record has no further values (end reached, "/" seen or an
  // error met).
  bool at_end() const;

 private:
  enum class Tok { Value, Null, End };
  Tok next_token(std::string& tok, bool& quoted);
  Tok fail();
  std::string rec_;
  std::size_t pos_ = 0;
  int repeat_left_ = 0;
  std::string repeat_tok_;
  bool repeat_quoted_ = false;
  bool repeat_null_ = false;
  bool slash_ = false;
  bool error_ = false;
  bool beyond_range_ = false;
  std::string failed_token_;
};

// One field of a fixed-width layout.
struct FixedField {
  char kind;  // 'I', 'F' (also E, ES, G, D), 'A', 'L'; positioning: 'X' skip
              // width columns (nX, TRn), 'T' to column width, '<' back width
              // columns (TLn), 'P' scale factor = decimals, '/' record end
  int width;  // A without width: -1
  int decimals;
};
// Parses a read layout into its fields (repeat counts expanded).
std::vector<FixedField> parse_read_layout(std::string_view layout);

class FixedReader {
 public:
  FixedReader(std::string_view record, std::string_view layout);
  // Read the next field of the layout; false when the field does not read
  // (the variable is unchanged) or the layout has run out.
  bool next_int(std::int32_t& v);
  bool next_real(float& v);
  bool next_double(double& v);
  bool next_text(std::string& v);
  bool next_logical(bool& v);

 private:
  bool take(char kind, std::string& field, int& decimals);
  int scale_ = 0;
  std::string rec_;
  std::vector<FixedField> fields_;
  std::size_t field_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace qio
