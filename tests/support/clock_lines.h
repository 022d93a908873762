// Test support: the lines of a run's files that carry the clock, so that the
// files of two runs compare byte for byte without them.
#pragma once
#include <string>
#include <string_view>

namespace qtest {

// Reads a text line by line, each line with its end (CR LF or LF; the last
// line may have none), and tells the lines that carry the clock: the time
// and date of the report headers ("Executed at 09:30 on 12/14/26"), the
// transcript's notes on a long map build (" >>> Kivradyne: still building
// ...", timedomain/build_progress.h), and its seconds from its table of the
// support files' resources to its total execution time.
class ClockLines {
 public:
  explicit ClockLines(std::string_view text) : text_(text) {}

  // The next line (with its end) into LINE, and whether it carries the
  // clock; false at the end of the text.  NUMBER() is its line number.
  bool next(std::string_view& line, bool& clock) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', at_);
    const std::size_t to = end == std::string_view::npos ? text_.size() : end + 1;
    line = text_.substr(at_, to - at_);
    at_ = to;
    ++number_;
    const auto has = [&](std::string_view words) { return line.find(words) != std::string_view::npos; };
    if (has("<<< Time-Domain Support Resources (sec) >>>")) timing_ = true;
    const bool total = has("Total execution time");
    clock = timing_ || total || has("Executed at") || has("Kivradyne: still building");
    if (total) timing_ = false;
    return true;
  }

  // The next line that does not carry the clock; false at the end.
  bool next_kept(std::string_view& line) {
    bool clock = false;
    while (next(line, clock))
      if (!clock) return true;
    return false;
  }

  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
  bool timing_ = false;
};

// The text without its clock lines; every other byte as it stands.
inline std::string without_clock(std::string_view text) {
  std::string out;
  ClockLines lines(text);
  std::string_view line;
  while (lines.next_kept(line)) out += line;
  return out;
}

}  // namespace qtest
