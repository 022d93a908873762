/*
 * Holds the help text of the editor and passes it, with the program's name and arguments, to the
 * command-line routine. The program's main calls this before it starts the session, and goes on to
 * the session only when the result is negative.
 */
#include "editor/editor_usage.h"

#include "session/command_line.h"

// The adjacent literals join into one string, so each line needs its own newline. The header's
// extern declaration gives this const pointer external linkage, so the include above must stay.
const char* const kEditorUsage =
    "Usage: quelda [--help | --version]\n"
    "\n"
    "The editor of tension-leg platform cases: creates or modifies the case file\n"
    "\"TLPDAT\" of the working directory page by page, reading its answers from\n"
    "standard input, and saves it with the input echo \"TLPIN.qrpt\" (the earlier\n"
    "\"TLPDAT\" moves down to \"TLPBAK\" and \"LASTBAK\"; the coefficient file \"LOWDAT\",\n"
    "with \"LOWBAK\" and \"LASTLOW\", when it changes; \"KIVRADAT\" from page 22).\n"
    "\n"
    "Analysing a case:\n"
    "  1. Run quelda in a directory for the case.  At the start menu answer \"C\"\n"
    "     to create a new case or \"M\" to modify the \"TLPDAT\" there.  \"B\"\n"
    "     modifies it with 1 or 0 for a yes/no item; \"E\" runs the final page's\n"
    "     checks on it.\n"
    "  2. Go through pages 1 to 22.  A number selects that item; Return goes to\n"
    "     the next page; \"J\" with a number jumps to that page; \"L\" goes to the\n"
    "     final page; \"H\" lists these letters.  The sea is on page 18, the\n"
    "     swell on page 19, the vessel heading is item 6 of page 3.\n"
    "  3. On the final page, page 23, answer 1 to save the case and end.\n"
    "  4. Put the tables the case names (such as \"WAVSPEC.txt\") in the\n"
    "     directory and run quelda-run there.  It writes the reports.\n"
    "\n"
    "docs/editor.md lists the pages and where each input lives.\n"
    "\n"
    "Exit status: 0 normal end; 1 stop on an error; 2 standard input ended at a\n"
    "prompt, or a wrong argument; 3 the user's abort.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this text and end\n"
    "  --version    show the version and end\n";

// A status of 0 ends the program too, as after the help text: main tests for zero or more, not for
// nonzero.
int answer_editor_arguments(int argc, const char* const* argv) {
  return answer_command_line(argc, argv, "quelda", kEditorUsage);
}
