// Test support: a text with every FROM replaced by TO, and the forms a user
// table's reader tests write.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qtest {

inline std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// One form of a user table: what it does to the lines of the sound table,
// and the finding it must stop with (empty: it reads as the sound table).
struct TableForm {
  const char* name;
  std::function<void(std::vector<std::string>&)> damage;
  std::string finding;
};

}  // namespace qtest
