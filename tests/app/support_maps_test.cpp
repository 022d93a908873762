// The mooring maps of the example's support-files variant after its run: a
// map deleted, cut to half or changed by a byte has its set built again, as
// a fresh run builds it; untouched, the maps are kept.  A directory under a
// support file's name stops the run on a file error that names the files
// and the system's reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/console_fixture.h"
#include "support/same_files.h"
#include "support/spawn.h"

namespace support_maps {

namespace fs = std::filesystem;

class SupportMaps : public ::testing::Test {
 protected:
  // The variant built and analysed once for the suite, in `fresh`.
  static void SetUpTestSuite() {
    base() = fs::temp_directory_path() / ("quelda_support_maps_" + std::to_string(::getpid()));
    fs::remove_all(base());
    const fs::path fresh = base() / "fresh", example = fs::path(QUELDA_EXAMPLES) / "tlp";
    fs::create_directories(fresh);
    std::ofstream(base() / "empty").close();
    fresh_status() = -2;
    if (qtest::run_program_in(QUELDA_EDITOR, fresh, example / "answers.txt") == 0 &&
        qtest::run_program_in(QUELDA_EDITOR, fresh, example / "support-files.txt") == 0)
      fresh_status() = run(fresh);
  }
  static void TearDownTestSuite() { fs::remove_all(base()); }
  void SetUp() override { ASSERT_EQ(fresh_status(), 0) << qtest::slurp(base() / "fresh" / "run.err"); }

  static fs::path& base() {
    static fs::path p;
    return p;
  }
  static int& fresh_status() {
    static int s = -1;
    return s;
  }
  static int run(const fs::path& dir) {
    return qtest::run_program_in(QUELDA_RUN, dir, base() / "empty", (dir / "run.out").string(),
                                 (dir / "run.err").string());
  }
  // A copy of the fresh run's directory.
  static fs::path copy_of_fresh(const std::string& name) {
    const fs::path dir = base() / name;
    fs::remove_all(dir);
    fs::copy(base() / "fresh", dir, fs::copy_options::recursive);
    return dir;
  }
  // The files of "td_aux", by name.
  static qtest::FileSet data_set(const fs::path& dir) { return qtest::files_of(dir / "td_aux"); }
  static bool has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
  }
};

TEST_F(SupportMaps, AMapDamagedAfterARunIsBuiltAgainAsAFreshRunBuildsIt) {
  const qtest::FileSet fresh = data_set(base() / "fresh");
  ASSERT_EQ(fresh.count("Map_Inputs.key"), 1u);
  const std::string force = " >>> Kivradyne: building mooring force map...";
  const std::string damping = " >>> Kivradyne: building wave-frequency line damping map...";
  struct Row {
    const char* name;
    const char* map;  // "" for none
    void (*damage)(const fs::path& file);
    bool force_built, damping_built;
  };
  const Row rows[] = {
      {"untouched", "", nullptr, false, false},
      {"deleted", "WF_Line_Damping_Map.kvsm", [](const fs::path& f) { fs::remove(f); }, false, true},
      {"cut to half", "Moor_Force_Map.kvsm", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
       true, false},
      {"one byte changed", "Line_Quad_Cof_Map.kvsm",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         const std::streamoff at = static_cast<std::streamoff>(fs::file_size(f) / 2);
         io.seekg(at);
         const char c = static_cast<char>(io.get() ^ 1);
         io.seekp(at);
         io.put(c);
       },
       false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + row.map);
    const fs::path dir = copy_of_fresh(std::string("damaged-") + row.name);
    if (row.damage) row.damage(dir / "td_aux" / row.map);
    ASSERT_EQ(run(dir), 0) << qtest::slurp(dir / "run.err");
    const std::string transcript = qtest::slurp(dir / "Diagnostics.qrpt");
    EXPECT_EQ(has(transcript, force), row.force_built);
    EXPECT_EQ(has(transcript, damping), row.damping_built);
    EXPECT_TRUE(qtest::same_files(data_set(dir), fresh, qtest::Clock::compared));
  }
}

TEST_F(SupportMaps, ADirectoryUnderASupportFilesNameStopsOnAFileError) {
  for (const char* file : {"Moor_Force_Map.kvsm", "Var_Wv_Fspec.kvsm"}) {
    SCOPED_TRACE(file);
    const fs::path dir = copy_of_fresh(std::string("directory-") + file);
    fs::remove(dir / "td_aux" / file);
    fs::create_directories(dir / "td_aux" / file / "inside");
    EXPECT_EQ(run(dir), 1);
    const std::string what = std::string(" ++> Cannot rename the finished support file td_aux/") + file +
                             ".tmp to td_aux/" + file + "\n     Reason: Is a directory\n";
    EXPECT_EQ(qtest::slurp(dir / "run.err"), what + " ++> The analysis stopped; see \"Diagnostics.qrpt\".\n");
    EXPECT_FALSE(has(qtest::slurp(dir / "Diagnostics.qrpt"), "Internal error"));
    EXPECT_TRUE(fs::is_directory(dir / "td_aux" / file / "inside"));
    for (const auto& e : fs::directory_iterator(dir / "td_aux"))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path().filename();
    // The force maps' key went before their build; the run stopped on a
    // spectrum before it judged the maps.
    EXPECT_EQ(fs::exists(dir / "td_aux" / "Map_Inputs.key"), std::string(file) != "Moor_Force_Map.kvsm");
  }
}

}  // namespace support_maps
