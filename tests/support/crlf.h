// Test support: expected report text written with "\n" line ends, turned into
// the CR LF line ends of the record writer's text files.
#pragma once
#include <string>

namespace qtest {

inline std::string crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace qtest
