/*
 * Supplies the usage text of quelda-run and passes it, with the program's name and arguments, to
 * the shared command-line handling, whose result tells main whether to start the analysis.
 */
#include "app/program_usage.h"

#include "session/command_line.h"

// The second const would make this pointer local to the file; the extern declaration in the
// included header keeps it visible to others. The literals join into one string, so each printed
// line needs its own \n. Exit statuses and file names quoted here are plain text and must be
// changed together with the code that produces them.
const char* const kAnalysisUsage =
    "Usage: quelda-run [--help | --version]\n"
    "\n"
    "Analyses the tension-leg platform case \"TLPDAT\" of the working directory,\n"
    "saved by the editor quelda, with the files it names (such as \"LOWDAT\" or\n"
    "\"WAVSPEC.txt\").  It asks nothing, never reads standard input and never\n"
    "writes \"TLPDAT\".\n"
    "\n"
    "Analysing a case:\n"
    "  1. Run the editor quelda in a directory for the case: \"C\" creates a\n"
    "     case, \"M\" modifies the \"TLPDAT\" there; on page 23 answer 1 to save.\n"
    "  2. Put the tables the case names in the directory; run quelda-run there.\n"
    "  3. Read the reports: the mean offset and line tensions in section IIb of\n"
    "     \"MEANOUT.qrpt\"; the wave-frequency motions in section III of\n"
    "     \"SEMIRAN.qrpt\"; the slow-drift excursions and their line tensions in\n"
    "     sections V and VIa of \"LOWOUT.qrpt\"; the extreme tensions of the lines\n"
    "     for dynamic evaluation in section XIV of \"SNAPOUT.qrpt\".\n"
    "\n"
    "Files written in the working directory: the transcript \"Diagnostics.qrpt\";\n"
    "the reports \"TLPOUT.qrpt\", \"MEANOUT.qrpt\", \"SEMISUM.qrpt\", \"SEMIRAO.qrpt\",\n"
    "\"SEMIRAN.qrpt\", \"LF_SpecDat.qrpt\", \"LOWOUT.qrpt\", \"DYNOUT.qrpt\",\n"
    "\"SNAPOUT.qrpt\" and \"XCLDAT.qrpt\" and the plot file \"STATPLT.plt\", as the\n"
    "case asks for them; the working files \"FAIRMOT\", \"LINEANG\" and their\n"
    "companions; the time-domain data set \"td_aux\" when the case asks for it.\n"
    "\n"
    "Exit status: 0 the analysis ended normally; 1 the run stopped (standard\n"
    "error and \"Diagnostics.qrpt\" say why); 2 a wrong argument.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this text and end\n"
    "  --version    show the version and end\n";

// The status goes back unchanged: main goes on only for a negative value, so 0 after "--help" ends
// the program before any hull family is bound.
int answer_analysis_arguments(int argc, const char* const* argv) {
  return answer_command_line(argc, argv, "quelda-run", kAnalysisUsage);
}
