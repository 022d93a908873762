// froude_case: the bundled example as a model at another scale, and the
// figures its analysis is judged by (support/froude_answers.h).
//
//   froude_case answers S   the example's answer stream (standard input)
//                           scaled to S, on standard output
//   froude_case             analyses the case of the working directory as
//                           quelda-run does (the same status and reports) and
//                           writes "figures.txt" beside them, in full precision:
//     status <exit status of the analysis>
//     offset <x> <y>               mean position, global axes (length units)
//     tensions <T1> ... <Tn>       mean top tension of each line (force units)
//     periods <surge> <sway> <yaw> undamped slow-drift periods (s)
//     springs <6 values>           the pull tests' springs (GSPARSPRING)
//     pulls <6 values>             the loads of the pull tests
//
// The reports print two decimals, too few for a model at 1:50, whose
// tensions are some 0.008 t; these are the same numbers unrounded.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "app/analysis_phases.h"
#include "app/analysis_program.h"
#include "linedyn/line_dynamics.h"
#include "session/case_record.h"
#include "support/froude_answers.h"

namespace {

int usage() {
  std::cerr << "usage: froude_case answers SCALE < answers.txt > scaled.txt\n"
               "       froude_case   (in the directory of a case: analyses it, writes figures.txt)\n";
  return 2;
}

void write_figures(int status) {
  FILE* f = std::fopen("figures.txt", "w");
  if (f == nullptr) return;
  const EquilbRecord& e = equilb();
  std::fprintf(f, "status %d\n", status);
  std::fprintf(f, "offset %.9g %.9g\n", e.XCGVAR, e.YCGVAR);
  std::fprintf(f, "tensions");
  for (int l = 0; l < tpcm().NLIN && l < 150; ++l) std::fprintf(f, " %.9g", outcom().TMEAN[l]);
  std::fprintf(f, "\nperiods %.9g %.9g %.9g\n", e.SGSTUF[mode_group::kPeriod - 1],
               e.SWSTUF[mode_group::kPeriod - 1], e.YWSTUF[mode_group::kPeriod - 1]);
  std::fprintf(f, "springs");
  for (float k : e.GSPARSPRING) std::fprintf(f, " %.9g", k);
  std::fprintf(f, "\npulls");
  for (float p : six_dof_state().PULLS) std::fprintf(f, " %.9g", p);
  std::fprintf(f, "\n");
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "answers" && argc == 3) {
    const std::string stream((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    try {
      std::cout << qtest::froude_answers(stream, std::strtod(argv[2], nullptr));
    } catch (const std::exception& e) {
      std::cerr << "froude_case: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (argc != 1) return usage();
  bind_builtin_hull_families();
  bind_builtin_vessel_hooks();
  bind_builtin_envload_hooks();
  bind_builtin_lowfreq_phases();
  const int status = run_analysis_program(builtin_analysis_phases());
  write_figures(status);
  return status;
}
