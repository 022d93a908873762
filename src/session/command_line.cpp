#include "session/command_line.h"

#include <cstdio>

#include "session/identity.h"
#include "vexnal/version.h"

namespace {

void put(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string program_version_line(std::string_view program) {
  int run_mode = 0, creator = 0, year = 0, computer = 0;
  std::string name, editor(kFileWidth, ' '), case_file(kFileWidth, ' '), backup(kFileWidth, ' ');
  float version = 0.0f;
  TLPTOP(run_mode, name, editor, case_file, backup, version, creator, year, computer);
  return std::string(program) + " (" + trimmed(name) + ") " + trimmed(VERSION_STRING(version));
}

int answer_command_line(int argc, const char* const* argv, std::string_view program, std::string_view usage) {
  if (argc <= 1) return -1;
  const std::string_view arg = argv[1];
  if (argc == 2 && (arg == "--help" || arg == "-h")) {
    put(stdout, usage);
    return 0;
  }
  if (argc == 2 && arg == "--version") {
    put(stdout, program_version_line(program) + "\n");
    return 0;
  }
  if (argc == 2)
    put(stderr, std::string(program) + ": unknown argument \"" + std::string(arg) + "\"\n");
  else
    put(stderr, std::string(program) + ": one argument at most\n");
  put(stderr, usage);
  return kExitUsage;
}
