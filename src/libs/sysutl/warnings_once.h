// Warnings given once in a run that analyses its case more than once.
//
// A run that grows its line tables (a wider span of the layers, a larger
// table load) analyses the case again from the start, and each attempt
// writes again, word for word, the warnings of the attempts before it: the
// transcript would give a warning once per attempt and the run's closing
// count would count it as often.  While attempts are kept, a warning written
// on the transcript (unit 41: a line that opens, after its blanks, with
// "++> Warning" or "++> WARNING", with the lines indented by five blanks or
// more that follow it) that is, line for line, one the transcript received
// in an earlier attempt is not written again, nor what the warning's writer
// adds to it there: one blank line and the note of the question answered in
// an unattended run (" >>> Unattended run: answered ...").  A warning whose
// text differs (other numbers) is written.  Lines of a warning that may be
// a repeat are held until the warning ends (the next line, or any other use
// of the unit: a prompt, a flush, its close).
//
// Only the last attempt is the one the reports hold.  A warning of an
// abandoned attempt that the last attempt does not give again (written or
// dropped as a repeat) holds for that attempt alone: once the attempts end,
// abandoned_warnings names it, with the line of the transcript it stands at
// (each such line, where an attempt gave it more than once), so that the run
// can mark it there and leave it out of its closing count.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qio {

// Starts an attempt: from now on the warnings the transcript received since
// the first call (in the attempts before this one) are not written again.
void start_warning_attempt();

// Ends the attempts: lines held go out, the warnings of the abandoned
// attempts that the last one did not give are kept for abandoned_warnings,
// and every warning is written again as it comes.  A second call changes
// nothing.
void end_warning_attempts();

// A warning of the transcript: its lines as written (the opening line and
// the lines that continue it) and the number of its opening line in the
// transcript, from 1.
struct TranscriptWarning {
  std::vector<std::string> lines;
  long line = 0;
};

// The warnings of the attempts the run abandoned that its last attempt did
// not give, in the order the transcript received them, as end_warning_attempts
// left them (empty before; the reset of the units clears them).
const std::vector<TranscriptWarning>& abandoned_warnings();

namespace detail {

// Whether attempts are kept (the writer's fast test).
extern bool warning_attempts_on;

// One line written on the transcript while attempts are kept: true when the
// caller writes it now; lines held before it that are due go out first.
bool pass_transcript_line(std::string_view text);

// Any other use of the transcript unit: the lines held go out (or are
// dropped as a repeat), and the warning being written ends.
void settle_transcript();

// Ends the attempts writing nothing (the reset of the units).
void forget_warning_attempts();

// Writes one line on the transcript past this filter (units.cpp).
void put_transcript_line(std::string_view text);

// The number, from 1, of the transcript line the next line written starts
// (units.cpp).
long next_transcript_line();

}  // namespace detail
}  // namespace qio
