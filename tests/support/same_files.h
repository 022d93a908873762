// Test support: the files of two runs (or two files) compared, the clock
// lines aside (clock_lines.h), with a failure that names the files that
// differ and the line where each first does, never their contents: a case
// file or a map is binary and megabytes long, and a test that prints it (or
// a diff of two of them) floods its log and can exhaust the machine's memory.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/clock_lines.h"
#include "support/slurp.h"

namespace qtest {

// Files by their path relative to a directory ('/' between the names), each
// with its bytes.
using FileSet = std::map<std::string, std::string>;

// Whether the lines that carry the clock take part in a comparison.
enum class Clock { aside, compared };

// Every regular file below DIR (its subdirectories' included), but those
// whose relative path LEAVE_OUT is true for.
inline FileSet files_of(const std::filesystem::path& dir,
                        const std::function<bool(const std::string& name)>& leave_out = {}) {
  FileSet files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().lexically_relative(dir).generic_string();
    if (leave_out && leave_out(name)) continue;
    files[name] = slurp(e.path());
  }
  return files;
}

// Where the texts A and B first differ, in a few words ("from line 12"; "from
// line 12 (line 11 of the second)" when clock lines before it stand apart;
// "from byte 4100, line 3 (...)" when the clock lines take part); empty when they
// are alike.
inline std::string first_difference(std::string_view a, std::string_view b, Clock clock = Clock::aside) {
  const auto sizes = " (" + std::to_string(a.size()) + " bytes against " + std::to_string(b.size()) + ")";
  if (clock == Clock::compared) {
    if (a == b) return {};
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const auto line = 1 + std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "from byte " + std::to_string(at) + ", line " + std::to_string(line) + sizes;
  }
  ClockLines la(a), lb(b);
  std::string_view x, y;
  for (;;) {
    const bool more_a = la.next_kept(x), more_b = lb.next_kept(y);
    if (!more_a && !more_b) return {};
    if (more_a && more_b && x == y) continue;
    if (!more_a) return "the first ends where the second goes on at line " + std::to_string(lb.number()) + sizes;
    if (!more_b) return "the second ends where the first goes on at line " + std::to_string(la.number()) + sizes;
    std::string where = "from line " + std::to_string(la.number());
    if (la.number() != lb.number()) where += " (line " + std::to_string(lb.number()) + " of the second)";
    return where;
  }
}

// Whether the texts of the file WHAT are alike (the clock lines aside or
// not); a failure says where they first differ.
inline ::testing::AssertionResult same_file(const std::string& what, std::string_view a, std::string_view b,
                                            Clock clock = Clock::aside) {
  const std::string d = first_difference(a, b, clock);
  if (d.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " differs " << d;
}

// The same, with each file's bytes exact: a case file, a map.
inline ::testing::AssertionResult same_bytes(const std::string& what, std::string_view a, std::string_view b) {
  return same_file(what, a, b, Clock::compared);
}

// Whether the sets A and B hold the same files, each alike (the clock lines
// aside or not).  A failure names the files that only one holds and those
// that differ, each with where it first does.
inline ::testing::AssertionResult same_files(const FileSet& a, const FileSet& b, Clock clock = Clock::aside) {
  std::vector<std::string> differ, only_a, only_b;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end()) {
      only_a.push_back(name);
      continue;
    }
    const std::string d = first_difference(bytes, other->second, clock);
    if (!d.empty()) differ.push_back(name + " " + d);
  }
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) only_b.push_back(name);
  if (differ.empty() && only_a.empty() && only_b.empty()) return ::testing::AssertionSuccess();
  std::string said;
  const auto list = [&said](const std::string& head, const std::vector<std::string>& names) {
    if (names.empty()) return;
    said += (said.empty() ? "" : "; ") + head;
    for (std::size_t k = 0; k < names.size(); ++k) said += (k == 0 ? "" : ", ") + names[k];
  };
  list(std::to_string(differ.size()) + " of " + std::to_string(a.size()) + " files differ" +
           (clock == Clock::aside ? ", clock lines aside: " : ": "),
       differ);
  list("only in the first: ", only_a);
  list("only in the second: ", only_b);
  return ::testing::AssertionFailure() << said;
}

// The same for the files below two directories (LEAVE_OUT as files_of has it).
inline ::testing::AssertionResult same_directories(const std::filesystem::path& a, const std::filesystem::path& b,
                                                   const std::function<bool(const std::string& name)>& leave_out = {},
                                                   Clock clock = Clock::aside) {
  return same_files(files_of(a, leave_out), files_of(b, leave_out), clock);
}

}  // namespace qtest
