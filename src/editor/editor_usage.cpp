#include "editor/editor_usage.h"

#include "session/command_line.h"

const char* const kEditorUsage =
    "Usage: quelda [--help | --version]\n"
    "\n"
    "The editor of tension-leg platform cases: creates or modifies the case file\n"
    "\"TLPDAT\" of the working directory page by page, reading its answers from\n"
    "standard input, and saves it with the input echo \"TLPIN.qrpt\" (the earlier\n"
    "\"TLPDAT\" moves down to \"TLPBAK\" and \"LASTBAK\"; the coefficient file \"LOWDAT\",\n"
    "with \"LOWBAK\" and \"LASTLOW\", when it changes; \"KIVRADAT\" from page 22).  The\n"
    "analysis program quelda-run then analyses the case.\n"
    "\n"
    "Exit status: 0 normal end; 1 stop on an error; 2 standard input ended at a\n"
    "prompt, or a wrong argument; 3 the user's abort.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this text and end\n"
    "  --version    show the version and end\n";

int answer_editor_arguments(int argc, const char* const* argv) {
  return answer_command_line(argc, argv, "quelda", kEditorUsage);
}
