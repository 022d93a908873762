// The command line of the two programs, answered before they do anything
// else: without arguments (or with "--" alone, the end of the options) the
// program runs; "--help" or "-h" writes its usage
// on standard output and "--version" its version line, and the program ends
// with status 0 (status 1, with the system's reason on standard error, when
// standard output cannot be written); any other argument (or more than one)
// writes the usage on standard error and ends it with status 2.  Nothing in
// the working directory is read or written.
#pragma once
#include <string>
#include <string_view>

// The usage-error status.
inline constexpr int kExitUsage = 2;
// The status of an answer that could not be written on standard output.
inline constexpr int kExitWriteError = 1;

// The version line of PROGRAM: the program, the case type's program name and
// its version, e.g. "quelda-run (Quelda) 6.80.00".
std::string program_version_line(std::string_view program);

// Answers the arguments ARGV[1..ARGC-1] with USAGE (complete lines, each
// ending in a newline) and the version line of PROGRAM.  Returns -1 when there
// is no argument (the program runs), otherwise the status to end with.
int answer_command_line(int argc, const char* const* argv, std::string_view program, std::string_view usage);
