// Test support: a text with every FROM replaced by TO.
#pragma once
#include <string>

namespace qtest {

inline std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace qtest
