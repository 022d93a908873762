// Binary items on units, most significant byte first.
#include "sysutl/bigendian.h"

#include "sysutl/units.h"

namespace qio {

// The cast to unsigned keeps the two's complement pattern, so put_be32 shifts plain bits: -2 goes
// out as FF FF FF FE.
bool write_i32(int unit, std::int32_t v) {
  unsigned char b[4];
  put_be32(b, static_cast<std::uint32_t>(v));
  return write_bytes(unit, b, 4);
}

bool write_f32(int unit, float v) {
  unsigned char b[4];
  put_be32(b, float_bits(v));
  return write_bytes(unit, b, 4);
}

bool write_f64(int unit, double v) {
  unsigned char b[8];
  put_be64(b, double_bits(v));
  return write_bytes(unit, b, 8);
}

// Empty text succeeds without touching the unit. No length goes out with the characters, so a
// reader has to know the count.
bool write_chars(int unit, std::string_view text) {
  return text.empty() || write_bytes(unit, text.data(), text.size());
}

// v is assigned only once all four bytes have arrived; a short read leaves the caller's value as
// it was.
bool read_i32(int unit, std::int32_t& v) {
  unsigned char b[4];
  if (read_bytes(unit, b, 4) != 4) return false;
  v = static_cast<std::int32_t>(get_be32(b));
  return true;
}

bool read_f32(int unit, float& v) {
  unsigned char b[4];
  if (read_bytes(unit, b, 4) != 4) return false;
  v = bits_float(get_be32(b));
  return true;
}

bool read_f64(int unit, double& v) {
  unsigned char b[8];
  if (read_bytes(unit, b, 8) != 8) return false;
  v = bits_double(get_be64(b));
  return true;
}

bool read_chars(int unit, char* out, std::size_t n) { return n == 0 || read_bytes(unit, out, n) == n; }

}  // namespace qio
