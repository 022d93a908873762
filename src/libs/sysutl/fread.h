// Readers for text records: list-directed (free-format) input and
// fixed-width fields.
//
// List-directed: values separated by blanks, commas or tabs; "r*v" repeats
// and "r*" null values; two commas in a row give a null value (the variable is
// left unchanged); quoted texts ('..' or ".."); E and D exponents; "/" ends the
// record (the remaining variables are left unchanged).
//
// Fixed-width: fields cut by width from a record under a layout such as
// "(I5,F10.0,2X,A8)"; blanks inside a numeric field are ignored (BN); an
// all-blank numeric field reads as 0; a number without a decimal point in
// Fw.d gets d implied decimals.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qio {

// Parses numbers in Fortran style.  Return false when the text is no number.
bool parse_int(std::string_view text, std::int32_t& value);   // blanks ignored, optional sign
bool parse_real(std::string_view text, double& value);        // blanks ignored, E/D exponent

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
  bool error() const { return error_; }
  // True when the record has no further values (end reached or "/" seen).
  bool at_end() const;

 private:
  bool next_token(std::string& tok, bool& quoted);
  std::string rec_;
  std::size_t pos_ = 0;
  int repeat_left_ = 0;
  std::string repeat_tok_;
  bool repeat_quoted_ = false;
  bool slash_ = false;
  bool error_ = false;
  bool first_ = true;
};

// One field of a fixed-width layout.
struct FixedField {
  char kind;   // 'I', 'F' (also E, G, D), 'A', 'X' (skip)
  int width;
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

 private:
  bool take(char kind, std::string& field, int& decimals);
  std::string rec_;
  std::vector<FixedField> fields_;
  std::size_t field_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace qio
