#include "app/program_usage.h"

#include "session/command_line.h"

const char* const kAnalysisUsage =
    "Usage: quelda-run [--help | --version]\n"
    "\n"
    "Analyses the tension-leg platform case \"TLPDAT\" of the working directory,\n"
    "saved by the editor quelda, with the files it names (such as \"LOWDAT\" or\n"
    "\"WAVSPEC.txt\").  It asks nothing, never reads standard input and never\n"
    "writes \"TLPDAT\".\n"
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

int answer_analysis_arguments(int argc, const char* const* argv) {
  return answer_command_line(argc, argv, "quelda-run", kAnalysisUsage);
}
