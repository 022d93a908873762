// The editor program: fixes the case type to 14 (tension-leg platform) and
// runs one editor session over the page table `pages`, every number field
// of its pages growing to show its value (qio::EveryFieldGrows).  Returns
// when the session ends normally; every other ending unwinds as
// qio::ProgramStop to main, after its reason on standard error
// (tell_editor_stop).  A session that would end normally with an input echo
// holding fields that cannot show their values (input_echo_faults) ends
// with status 1 after the echo's finding on standard error; so does one
// whose input ends after a save that was not made, after the lines that
// say why (unsaved_case_lines).
#pragma once
#include "session/sequencer.h"

void run_quelda_program(const EditorPages& pages);

// The last words of an editor stop with STATUS on standard error, each in a
// line of its own: for an error stop (1) the finding that stopped it, as the
// screen or the transcript gave it, unless the stop has already said why
// there (qio::stop_finding), then the lines of a save not made
// (unsaved_case_lines) that it does not hold; for the user's abort (3) that
// it was one.  Nothing for a normal end (0) or an end of input (2), which
// says so itself.
void tell_editor_stop(int status);
