// The command line of the editor quelda: "--help" / "-h" (usage),
// "--version"; see session/command_line.h.
#pragma once

// The usage text of quelda.
extern const char* const kEditorUsage;

// -1 when quelda has no argument and runs; otherwise the exit status after
// the usage or version it wrote.
int answer_editor_arguments(int argc, const char* const* argv);
