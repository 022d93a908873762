// A corner column of the example at the greatest section area page 12
// admits (10,000 m2, a column some 113 m across): its added mass and inertia
// bring the platform's surge, sway and yaw periods within a few percent of
// each other.  Whichever corner it is, the analysis ends normally and finds
// each mode's shape without a questionable eigenvector or a repeated mode.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/slurp.h"
#include "support/spawn.h"

namespace large_member {

namespace fs = std::filesystem;

// The example's answers with the area answer of member `member` (its
// `member`-th "201.06") replaced by `area`.
fs::path answers_with(const fs::path& dir, int member, const std::string& area) {
  std::istringstream in(qtest::slurp(fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt"));
  std::string out, line;
  int seen = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += (line == "201.06" && ++seen == member ? area : line) + "\n";
  }
  EXPECT_GE(seen, member);
  fs::create_directories(dir);
  const fs::path stream = dir / "answers.txt";
  std::ofstream(stream, std::ios::binary) << out;
  return stream;
}

// The numbers after each "Undamped period" of LOWOUT.qrpt.
std::vector<double> undamped_periods(const std::string& low) {
  std::vector<double> out;
  const std::string label = "Undamped period ";
  for (std::size_t at = low.find(label); at != std::string::npos; at = low.find(label, at + 1)) {
    const std::size_t dots = low.find_first_not_of(". ", at + label.size());
    out.push_back(std::stod(low.substr(dots)));
  }
  return out;
}

TEST(TlpLargeMember, ACornerColumnAtTheGreatestAreaRunsWithoutAQuestionableMode) {
  const fs::path base = fs::temp_directory_path() / ("quelda_large_member_" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (int member = 1; member <= 4; ++member) {
    SCOPED_TRACE("member " + std::to_string(member));
    const fs::path dir = base / std::to_string(member);
    ASSERT_EQ(qtest::run_program_in(QUELDA_EDITOR, dir, answers_with(dir, member, "10000")), 0);
    std::ofstream(dir / "empty").close();
    EXPECT_EQ(qtest::run_program_in(QUELDA_RUN, dir, dir / "empty", (dir / "run.out").string(),
                                    (dir / "run.err").string()),
              0);
    const std::string diagnostics = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(diagnostics.find("Questionable Eigenvector"), std::string::npos);
    EXPECT_EQ(diagnostics.find("identical mode indices"), std::string::npos);
    EXPECT_EQ(diagnostics.find("please report"), std::string::npos);
    // The condition: three periods within a few percent.
    const std::vector<double> periods = undamped_periods(qtest::slurp(dir / "LOWOUT.qrpt"));
    ASSERT_EQ(periods.size(), 3u);
    const auto [least, most] = std::minmax_element(periods.begin(), periods.end());
    EXPECT_LT(*most / *least, 1.03);
  }
  fs::remove_all(base);
}

}  // namespace large_member
