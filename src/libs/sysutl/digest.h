// A 64-bit digest of bytes (FNV-1a), to tell whether the bytes a kept file
// was made from are still the same.  It guards against change, not against
// a forger: two different inputs share a digest once in 2^64.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qio {

inline constexpr std::uint64_t kDigestStart = 14695981039346656037ull;

// The digest of `n` bytes at `data` continued from `d` (kDigestStart for
// the first piece).
inline std::uint64_t digest_bytes(std::uint64_t d, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    d ^= p[i];
    d *= 1099511628211ull;
  }
  return d;
}

// A text with its length first, so that two texts in a row cannot be read
// as another two.
inline std::uint64_t digest_text(std::uint64_t d, std::string_view s) {
  const std::uint64_t n = s.size();
  unsigned char len[8];
  for (int k = 0; k < 8; ++k) len[k] = static_cast<unsigned char>(n >> (8 * k));
  return digest_bytes(digest_bytes(d, len, 8), s.data(), s.size());
}

inline std::uint64_t digest_number(std::uint64_t d, std::uint64_t v) {
  unsigned char b[8];
  for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>(v >> (8 * k));
  return digest_bytes(d, b, 8);
}

}  // namespace qio
