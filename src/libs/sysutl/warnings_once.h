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
#pragma once
#include <string_view>

namespace qio {

// Starts an attempt: from now on the warnings the transcript received since
// the first call (in the attempts before this one) are not written again.
void start_warning_attempt();

// Ends the attempts: lines held go out, nothing is kept, every warning is
// written again as it comes.
void end_warning_attempts();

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

}  // namespace detail
}  // namespace qio
