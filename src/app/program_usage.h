// The command line of quelda-run: "--help" / "-h" (usage), "--version";
// see session/command_line.h.
#pragma once

// The usage text of quelda-run.
extern const char* const kAnalysisUsage;

// -1 when quelda-run has no argument and runs; otherwise the exit status after
// the usage or version it wrote.
int answer_analysis_arguments(int argc, const char* const* argv);
