#include "sysutl/warnings_once.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sysutl/stop.h"

namespace qio {
namespace detail {
bool warning_attempts_on = false;
}  // namespace detail

namespace {

using Message = std::vector<std::string>;

// Lines of a warning held at most (a warning is a few lines; a table after
// one is none of it).
constexpr std::size_t kMostHeld = 200;

struct Attempts {
  std::vector<TranscriptWarning> given;         // the warnings of the attempts before this one
  std::vector<TranscriptWarning> this_attempt;  // the warnings written in this one
  std::vector<Message> repeated;                // the warnings given before that this one dropped
  Message current;                              // a warning being written through
  long current_line = 0;                        // the transcript line it opens
  Message held;                                 // a warning held: it may repeat one given
  bool after_drop = false;                      // a repeat was just dropped
  bool blank_dropped = false;                   // and the blank line after it
  std::vector<TranscriptWarning> abandoned;     // as the attempts ended
};

Attempts& attempts() {
  static Attempts a;
  return a;
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool opens_warning(std::string_view text) {
  const std::size_t lead = text.find_first_not_of(' ');
  if (lead == std::string_view::npos) return false;
  const std::string_view body = text.substr(lead);
  return body.starts_with("++> Warning") || body.starts_with("++> WARNING");
}

bool continues(std::string_view text) {
  const std::size_t lead = text.find_first_not_of(' ');
  return lead != std::string_view::npos && lead >= 5;
}

bool among(const std::vector<TranscriptWarning>& list, const Message& m) {
  return std::any_of(list.begin(), list.end(), [&](const TranscriptWarning& w) { return w.lines == m; });
}

bool given(const Message& m) { return among(attempts().given, m); }

// A warning whose first line opens one given may repeat it.
bool may_repeat(std::string_view first) {
  const std::vector<TranscriptWarning>& g = attempts().given;
  return std::any_of(g.begin(), g.end(), [&](const TranscriptWarning& w) { return w.lines.front() == first; });
}

void finish_current() {
  Attempts& a = attempts();
  if (a.current.empty()) return;
  a.this_attempt.push_back({std::move(a.current), a.current_line});
  a.current.clear();
}

// The held warning is dropped when it repeats one given, else written.
void settle_held() {
  Attempts& a = attempts();
  if (a.held.empty()) return;
  if (given(a.held)) {
    a.after_drop = true;
    a.blank_dropped = false;
    if (std::find(a.repeated.begin(), a.repeated.end(), a.held) == a.repeated.end()) a.repeated.push_back(a.held);
  } else {
    const long line = detail::next_transcript_line();
    for (const std::string& text : a.held) detail::put_transcript_line(text);
    a.this_attempt.push_back({a.held, line});
  }
  a.held.clear();
}

// After a dropped repeat: what its writer added to it there.
bool drops_after_repeat(std::string_view text) {
  Attempts& a = attempts();
  if (!a.after_drop) return false;
  if (blank(text) && !a.blank_dropped) {
    a.blank_dropped = true;
    return true;
  }
  if (text.starts_with(std::string(kUnattendedNote) + "answered ")) return true;
  a.after_drop = false;
  return false;
}

}  // namespace

namespace detail {

bool pass_transcript_line(std::string_view text) {
  Attempts& a = attempts();
  if (!a.held.empty()) {
    if (continues(text) && a.held.size() < kMostHeld) {
      a.held.emplace_back(text);
      return false;
    }
    settle_held();
  } else if (!a.current.empty()) {
    if (continues(text)) {
      a.current.emplace_back(text);
      return true;
    }
    finish_current();
  }
  if (drops_after_repeat(text)) return false;
  if (!opens_warning(text)) return true;
  if (may_repeat(text)) {
    a.held.assign(1, std::string(text));
    return false;
  }
  a.current.assign(1, std::string(text));
  a.current_line = next_transcript_line();
  return true;
}

void forget_warning_attempts() {
  warning_attempts_on = false;
  attempts() = Attempts{};
}

void settle_transcript() {
  settle_held();
  finish_current();
  attempts().after_drop = false;
}

}  // namespace detail

void start_warning_attempt() {
  if (detail::warning_attempts_on) detail::settle_transcript();
  Attempts& a = attempts();
  // What this attempt wrote is new (a repeat of one given before is dropped,
  // not written), and a warning it wrote twice is kept at both its lines.
  for (TranscriptWarning& w : a.this_attempt) a.given.push_back(std::move(w));
  a.this_attempt.clear();
  a.repeated.clear();
  detail::warning_attempts_on = true;
}

void end_warning_attempts() {
  if (!detail::warning_attempts_on) return;
  detail::settle_transcript();
  Attempts& a = attempts();
  // The warnings of the attempts before the last that it did not give.
  std::vector<TranscriptWarning> abandoned;
  for (TranscriptWarning& w : a.given)
    if (std::find(a.repeated.begin(), a.repeated.end(), w.lines) == a.repeated.end() &&
        !among(a.this_attempt, w.lines))
      abandoned.push_back(std::move(w));
  std::sort(abandoned.begin(), abandoned.end(),
            [](const TranscriptWarning& x, const TranscriptWarning& y) { return x.line < y.line; });
  detail::forget_warning_attempts();
  attempts().abandoned = std::move(abandoned);
}

const std::vector<TranscriptWarning>& abandoned_warnings() { return attempts().abandoned; }

}  // namespace qio
