// Big-endian encoding of binary items by explicit shifts (never host order).
#pragma once
#include <bit>
#include <cstdint>
#include <string_view>

namespace qio {

inline void put_be32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}
inline std::uint32_t get_be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
inline void put_be64(unsigned char* p, std::uint64_t v) {
  put_be32(p, static_cast<std::uint32_t>(v >> 32));
  put_be32(p + 4, static_cast<std::uint32_t>(v));
}
inline std::uint64_t get_be64(const unsigned char* p) {
  return (std::uint64_t(get_be32(p)) << 32) | get_be32(p + 4);
}
inline std::uint32_t float_bits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float bits_float(std::uint32_t u) { return std::bit_cast<float>(u); }
inline std::uint64_t double_bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double bits_double(std::uint64_t u) { return std::bit_cast<double>(u); }

// A text word: four characters c1..c4 kept in reading order; its word value
// holds c1 in the low byte, so the big-endian word on disk reads c4 c3 c2 c1.
inline std::uint32_t text_word(std::string_view four) {
  std::uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    unsigned char c = k < static_cast<int>(four.size()) ? static_cast<unsigned char>(four[k]) : ' ';
    v |= std::uint32_t(c) << (8 * k);
  }
  return v;
}

// Binary items on a unit (big-endian).  Return false on a failed write/read.
bool write_i32(int unit, std::int32_t v);
bool write_f32(int unit, float v);
bool write_f64(int unit, double v);
bool write_chars(int unit, std::string_view text);  // byte by byte
bool read_i32(int unit, std::int32_t& v);
bool read_f32(int unit, float& v);
bool read_f64(int unit, double& v);
bool read_chars(int unit, char* out, std::size_t n);

}  // namespace qio
