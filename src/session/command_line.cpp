#include "session/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "session/identity.h"
#include "sysutl/text_fields.h"
#include "vexnal/version.h"

namespace {

// False when the text did not all reach the stream's file; errno then holds
// the system's reason.
bool put(std::FILE* to, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), to) == text.size();
  const bool flushed = std::fflush(to) == 0;
  return written && flushed && std::ferror(to) == 0;
}

// An answer on standard output that did not reach it is a failure of its own,
// said on standard error.
int answered(std::string_view program, std::string_view text) {
  if (put(stdout, text)) return 0;
  const int err = errno != 0 ? errno : EIO;
  put(stderr, std::string(program) + ": write error on standard output: " + std::strerror(err) + "\n");
  return kExitWriteError;
}

}  // namespace

std::string program_version_line(std::string_view program) {
  int run_mode = 0, creator = 0, year = 0, computer = 0;
  std::string name, editor(kFileWidth, ' '), case_file(kFileWidth, ' '), backup(kFileWidth, ' ');
  float version = 0.0f;
  TLPTOP(run_mode, name, editor, case_file, backup, version, creator, year, computer);
  // The GNU form "program (package) version": the number without the
  // report's "Version: " label.
  std::string number(qio::without_trailing_blanks(VERSION_STRING(version)));
  if (number.rfind("Version: ", 0) == 0) number.erase(0, 9);
  return std::string(program) + " (" + std::string(qio::without_trailing_blanks(name)) + ") " + number;
}

int answer_command_line(int argc, const char* const* argv, std::string_view program, std::string_view usage) {
  // "--" ends the options: on its own it is no argument at all; what follows
  // it is an operand, which neither program takes.
  const bool options_ended = argc > 1 && std::string_view(argv[1]) == "--";
  if (options_ended) {
    ++argv;
    --argc;
  }
  if (argc <= 1) return -1;
  const std::string_view arg = argv[1];
  if (options_ended) {
    put(stderr, std::string(program) + (argc == 2 ? ": unknown argument \"" + std::string(arg) + "\"\n"
                                                  : std::string(": one argument at most\n")));
    put(stderr, usage);
    return kExitUsage;
  }
  if (argc == 2 && (arg == "--help" || arg == "-h")) return answered(program, usage);
  if (argc == 2 && arg == "--version") return answered(program, program_version_line(program) + "\n");
  if (argc == 2)
    put(stderr, std::string(program) + ": unknown argument \"" + std::string(arg) + "\"\n");
  else
    put(stderr, std::string(program) + ": one argument at most\n");
  put(stderr, usage);
  return kExitUsage;
}
