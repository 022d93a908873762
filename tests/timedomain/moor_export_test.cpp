// The mooring export: excursion diameter, the maps kept under the key of
// their inputs while each is whole, the force map, the line damping maps
// without waves, the file error of a map that cannot take its name, the
// note of a long build and the turret torque.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/clock_lines.h"
#include "support/same_files.h"
#include "sysutl/td_record.h"
#include "td_fixture.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "timedomain/build_progress.h"
#include "timedomain/map_key.h"
#include "timedomain/moor_export.h"
#include "timedomain/moor_maps.h"
#include "timedomain/turret_search.h"

namespace {

using tdtest::DataSetTest;

float zero_speed(std::span<const float>, int, float, int& IPEAK, int) {
  IPEAK = 1;
  return 0.0f;
}
void no_lines(const float*, const float*) {}
// Dissipation = mode, inertia = 10 x mode.
void moor_export_qdamp(const float*, const float*, int MODE, float& DISSIP, float, bool, float&, float&, float&,
                float& INERTIA, bool) {
  DISSIP = static_cast<float>(MODE);
  INERTIA = 10.0f * static_cast<float>(MODE);
}

class MoorExport : public DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    td::services().GRPSPD = &zero_speed;
    td::services().LINDRV = &no_lines;
    td::services().QDAMP = &moor_export_qdamp;
    tpcm().SIMTYP = 12;
    tpcm().DEPTH = 300.0f;
    symmetric_mooring();
  }
  static std::vector<double> numbers(const std::string& line) {
    std::vector<double> v;
    const char* p = line.c_str();
    char* end = nullptr;
    for (double x = std::strtod(p, &end); end != p; x = std::strtod(p, &end)) {
      v.push_back(x);
      p = end;
    }
    return v;
  }
};

TEST_F(MoorExport, DiameterFromTheTablesAndTheDepth) {
  // Margin 145 - 120 = 25: 1.8 x 25 = 45 against 0.1 x 300.
  EXPECT_FLOAT_EQ(excursion_diameter(), 45.0f);
  tpcm().DEPTH = 1000.0f;
  EXPECT_FLOAT_EQ(excursion_diameter(), 100.0f);
  // Storm excursions: 3 x the largest.
  outcom().GYMINQ[2][1] = -40.0f;
  EXPECT_FLOAT_EQ(excursion_diameter(), 120.0f);
  // One line: twice the least table span (45).
  tpcm().NLIN = 1;
  EXPECT_FLOAT_EQ(excursion_diameter(), 90.0f);
  // The user's diameter as it stands.
  tpcm().excursionLimitDiameter() = 7.5f;
  EXPECT_FLOAT_EQ(excursion_diameter(), 7.5f);
}

TEST_F(MoorExport, MarginOfATypeAtItsFirstLine) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  t.NTYP = 3;  // type 2 has no lines; type 3 is line 4 only
  for (int i = 0; i < 10; ++i) L.SEPVES[2][0][i] = 100.0f + 10.0f * static_cast<float>(i);
  L.LINEID[3] = 3;
  L.RANC[3] = 150.0f;  // margin of type 3: 190 - 150 = 40; type 1: 25
  L.RANC[2] = 10.0f;   // line 3 (type 1) is not the first of its type
  t.DEPTH = 0.0f;
  EXPECT_FLOAT_EQ(excursion_diameter(), 45.0f);
}

TEST_F(MoorExport, ForceMapOfASymmetricMooring) {
  tpcm().excursionLimitDiameter() = 32.0f;
  int id = 0, spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(id, spectra_secs, maps, damp);
  EXPECT_EQ(maps, 0);
  const auto m = lines("td_aux/Moor_Force_Map.kvsm");
  ASSERT_EQ(m.size(), 35938u);
  EXPECT_EQ(m[0], "          33          33          33          32");
  const auto at = [&](int ia, int ix, int iy) { return numbers(m[1 + ((ia - 1) * 33 + ix - 1) * 33 + iy - 1]); };
  const auto c = at(17, 17, 17);
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(c[1], 0.0);
  EXPECT_EQ(c[2], 0.0);
  for (int k = 3; k < 6; ++k) EXPECT_NEAR(c[k], 0.0, 1e-3) << k;
  EXPECT_GT(c[6], 0.0);  // stored energy of four lines at pretension
  // One step (1.0) towards +x: the line towards +x slackens (horizontal
  // load 38), the one towards -x tightens (42), and the two side lines, now
  // sqrt(120^2 + 1) long, lean back by 1 in that length.
  const auto p = at(17, 18, 17);
  EXPECT_FLOAT_EQ(static_cast<float>(p[0]), 1.0f);
  const double side = std::sqrt(120.0 * 120.0 + 1.0);
  const double h_side = 40.0 + (side - 120.0) * 2.0;
  EXPECT_NEAR(p[3], 38.0 - 42.0 - 2.0 * h_side / side, 2e-3);
  EXPECT_NEAR(p[4], 0.0, 1e-3);
  // Headings from -pi to +pi.
  EXPECT_NEAR(at(1, 1, 1)[2], -3.142, 1e-9);
  EXPECT_NEAR(at(33, 1, 1)[2], 3.142, 1e-9);
  EXPECT_EQ(lines("td_aux/OneLine_Force_Map.kvsm").size(), 1u);
}

TEST_F(MoorExport, DampingMapsWithoutWaves) {
  tpcm().excursionLimitDiameter() = 32.0f;
  LINCOM.LINEID[2] = 1025;  // line 3 excluded
  int id = 4343689, spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(id, spectra_secs, maps, damp);
  EXPECT_EQ(damp, 0);
  const auto wf = lines("td_aux/WF_Line_Damping_Map.kvsm");
  ASSERT_EQ(wf.size(), 4914u);
  EXPECT_EQ(wf[0], "          17          17          17     4343689          32");
  EXPECT_EQ(wf[1], "    -16.000   -16.000    -3.142   0.00000E+00   0.00000E+00   0.00000E+00");
  const auto q = lines("td_aux/Line_Quad_Cof_Map.kvsm");
  ASSERT_EQ(q.size(), 4914u);
  EXPECT_EQ(q[1], "    -16.000   -16.000    -3.142   0.37500E+00   0.75000E+00   0.11250E+01");
  const auto ms = lines("td_aux/Line_Mass_Map.kvsm");
  EXPECT_EQ(ms[4913], "     16.000    16.000     3.142   0.10000E+02   0.20000E+02   0.30000E+02");
  const auto f = lines("td_aux/Fairlead_Load_Map.kvsm");
  ASSERT_EQ(f.size(), 2u + 4913u * 5u);
  EXPECT_EQ(f[0], "           4     4343689          32");
  EXPECT_EQ(f[1], "          17          17          17");
  // The centre of heading 0 (block 8 x 289 + 8 x 17 + 8): tensions at pretension.
  const int block = 2 + (8 * 289 + 8 * 17 + 8) * 5;
  EXPECT_EQ(f[block], "      0.000     0.000     0.000");
  EXPECT_EQ(f[block + 1], "    1   0.10800E+04   0.00000E+00   0.00000E+00   0.00000E+00");
  EXPECT_EQ(f[block + 3], "    3   0.00000E+00   0.00000E+00   0.00000E+00   0.00000E+00");
  EXPECT_FALSE(std::filesystem::exists("td_aux/Fairlead_Load_Map.kvsm.tmp"));
}

// A run's inputs as the analysis program records them: the case file it
// read (here one file of the given bytes), each as it stood when read.
void read_inputs(const std::string& case_bytes, bool with_table = false) {
  { std::ofstream("TLPDAT", std::ios::binary) << case_bytes; }
  qio::keep_input_digests(true, tdrec::aux_path(""));
  for (const char* name : {"TLPDAT", "WAVSPEC.txt"}) {
    if (std::string(name) == "WAVSPEC.txt" && !with_table) continue;
    qio::open_unit(90, name, qio::Form::Binary, qio::Mode::Read);
    qio::close_unit(90);
  }
}

// The first line of the key file: the key.
std::string key_line() {
  const std::string text = qtest::slurp("td_aux/Map_Inputs.key");
  return text.substr(0, text.find("\r\n"));
}

// The maps of an earlier run are kept only while the key of the inputs they
// were made from is this run's, their headers match and no rebuild is
// forced.  maps (damp) is set to the seconds of a build of the force
// (damping) maps and left at -1 when they are kept.
TEST_F(MoorExport, StoredMapsAreKeptOnlyUnderTheKeyOfTheirInputs) {
  TPCM& t = tpcm();
  t.excursionLimitDiameter() = 32.0f;
  const int id = 77;
  int spectra_secs = 0, maps = -1, damp = -1;
  auto run = [&] {
    maps = damp = -1;
    WRITE_KIVRA_MOOR_DATA(id, spectra_secs, maps, damp);
  };
  read_inputs("case A");
  const std::string key = td::map_input_key();
  ASSERT_EQ(key.size(), 16u);
  run();
  EXPECT_EQ(maps, 0);
  EXPECT_EQ(damp, 0);
  EXPECT_EQ(key_line(), key);
  EXPECT_TRUE(td::maps_of_this_run());
  const std::string force_map = qtest::slurp("td_aux/Moor_Force_Map.kvsm");

  // The same inputs: both sets kept as they are.
  read_inputs("case A");
  EXPECT_EQ(td::map_input_key(), key);
  run();
  EXPECT_EQ(maps, -1);
  EXPECT_EQ(damp, -1);
  EXPECT_TRUE(qtest::same_bytes("td_aux/Moor_Force_Map.kvsm", qtest::slurp("td_aux/Moor_Force_Map.kvsm"), force_map));

  // The key holds every input: the case file's bytes, one more file read, a
  // file read that is not there.  Any input otherwise, and both sets are
  // built afresh, whatever their headers hold.
  struct Row {
    const char* name;
    void (*inputs)();
  };
  const Row rows[] = {
      {"another case file", [] { read_inputs("case B"); }},
      {"one more file read", [] {
         { std::ofstream("WAVSPEC.txt") << "0.5 1\n"; }
         read_inputs("case A", true);
       }},
      {"a file read that is not there", [] {
         std::filesystem::remove("WAVSPEC.txt");
         read_inputs("case A", true);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.inputs();
    EXPECT_NE(td::map_input_key(), key);
  }
  read_inputs("case B");
  const std::string other = td::map_input_key();
  run();
  EXPECT_EQ(maps, 0);
  EXPECT_EQ(damp, 0);
  EXPECT_TRUE(qtest::same_bytes("td_aux/Moor_Force_Map.kvsm", qtest::slurp("td_aux/Moor_Force_Map.kvsm"), force_map));
  EXPECT_EQ(key_line(), other);

  // The same inputs but another header: the damping set of another wave
  // environment.
  maps = damp = -1;
  WRITE_KIVRA_MOOR_DATA(78, spectra_secs, maps, damp);
  EXPECT_EQ(maps, -1);
  EXPECT_EQ(damp, 0);
  // Forced rebuilds.
  t.ForceAllRebuilds() = 1;
  run();
  EXPECT_EQ(maps, 0);
  EXPECT_EQ(damp, 0);
  t.ForceAllRebuilds() = 0;

  // Without a record of the inputs there is no key: the maps are built on
  // every call, and no key is stored.
  qio::keep_input_digests(false);
  EXPECT_EQ(td::map_input_key(), "");
  run();
  EXPECT_EQ(maps, 0);
  EXPECT_EQ(damp, 0);
  EXPECT_FALSE(std::filesystem::exists("td_aux/Map_Inputs.key"));
}

// Beside the key, the key file holds the size and digest of each map as its
// build left it (FNV-1a of its bytes, as sysutl/digest.h forms it).
TEST_F(MoorExport, TheKeyFileHoldsEachMapsSizeAndDigest) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  int spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
  const auto key = lines("td_aux/Map_Inputs.key");
  ASSERT_EQ(key.size(), 7u);
  EXPECT_EQ(key[0], td::map_input_key());
  std::size_t row = 1;
  for (const char* map : td::map_files()) {
    const std::string bytes = qtest::slurp(tdrec::aux_path(map));
    std::uint64_t d = 14695981039346656037ull;
    for (unsigned char c : bytes) d = (d ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d));
    EXPECT_EQ(key[row++], std::string(hex) + " " + std::to_string(bytes.size()) + " " + tdrec::aux_path(map));
  }
}

// The damages a kept map may have met since its build.
struct MapDamage {
  const char* name;
  void (*apply)(const std::string& file);
};
const MapDamage kMapDamages[] = {
    {"deleted", [](const std::string& f) { std::filesystem::remove(f); }},
    {"cut to half", [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
    {"one byte changed",
     [](const std::string& f) {
       std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
       const std::streamoff at = static_cast<std::streamoff>(std::filesystem::file_size(f) / 2);
       io.seekg(at);
       const char c = static_cast<char>(io.get() ^ 1);
       io.seekp(at);
       io.put(c);
     }},
};

bool in_force_set(const std::string& map) { return map == "Moor_Force_Map.kvsm" || map == "OneLine_Force_Map.kvsm"; }

// A kept set must be the files its build left: any map deleted, cut to half
// or changed by one byte keeps its set no longer, and leaves the other set
// kept.
TEST_F(MoorExport, AMapDeletedCutOrChangedKeepsItsSetNoLonger) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  int spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
  const std::string key = td::map_input_key();
  const std::string f1 = tdrec::aux_path("Moor_Force_Map.kvsm"), f2 = tdrec::aux_path("OneLine_Force_Map.kvsm");
  const std::string d1 = tdrec::aux_path("WF_Line_Damping_Map.kvsm"), d2 = tdrec::aux_path("Line_Quad_Cof_Map.kvsm"),
                    d3 = tdrec::aux_path("Line_Mass_Map.kvsm"), d4 = tdrec::aux_path("Fairlead_Load_Map.kvsm");
  auto force_kept = [&] { return td::map_set_kept(key, {f1, f2}); };
  auto damping_kept = [&] { return td::map_set_kept(key, {d1, d2, d3, d4}); };
  ASSERT_TRUE(force_kept());
  ASSERT_TRUE(damping_kept());
  EXPECT_FALSE(td::map_set_kept("0123456789abcdef", {f1, f2}));
  EXPECT_FALSE(td::map_set_kept("", {f1, f2}));
  std::map<std::string, std::string> built;
  for (const char* map : td::map_files()) built[map] = qtest::slurp(tdrec::aux_path(map));
  for (const char* map : td::map_files()) {
    for (const MapDamage& damage : kMapDamages) {
      SCOPED_TRACE(std::string(map) + " " + damage.name);
      damage.apply(tdrec::aux_path(map));
      EXPECT_EQ(force_kept(), !in_force_set(map));
      EXPECT_EQ(damping_kept(), in_force_set(map));
      std::ofstream(tdrec::aux_path(map), std::ios::binary) << built[map];
      ASSERT_TRUE(force_kept() && damping_kept());
    }
  }
  // A key file of the key alone, as an earlier build wrote it, keeps neither.
  { std::ofstream("td_aux/Map_Inputs.key", std::ios::binary) << key << "\r\n"; }
  EXPECT_FALSE(force_kept());
  EXPECT_FALSE(damping_kept());
}

// The decimal digits of 2^64 + v: a size that a 64-bit reader would take
// for v.
std::string past_64_bits(std::uint64_t v) {
  std::string a = "18446744073709551616", b = std::to_string(v), sum;
  b.insert(0, a.size() - b.size(), '0');
  int carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    const int d = (a[i] - '0') + (b[i] - '0') + carry;
    sum.insert(sum.begin(), static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  return carry ? "1" + sum : sum;
}

// A key file damaged itself vouches for no map whose line it lost: a set is
// kept only while each of its files has its whole line, as written.  The
// lines of the key file, from the first: the key, "Moor_Force_Map.kvsm",
// "OneLine_Force_Map.kvsm", then the four damping maps (the mass map fifth).
// Lines that end in LF alone read as they did; a file far longer than a
// key file is none and keeps nothing (it is not read into memory).
TEST_F(MoorExport, ADamagedKeyFileKeepsOnlyTheSetsItStillVouchesFor) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  int spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
  const std::string key = td::map_input_key();
  const std::string stored = qtest::slurp("td_aux/Map_Inputs.key");
  const std::vector<std::string> line = lines("td_aux/Map_Inputs.key");
  ASSERT_EQ(line.size(), 7u);
  auto joined = [](const std::vector<std::string>& l, const char* end) {
    std::string text;
    for (const std::string& x : l) text += x + end;
    return text;
  };
  auto with_line = [&](std::size_t i, const std::string& text) {
    std::vector<std::string> l = line;
    l[i] = text;
    return joined(l, "\r\n");
  };
  auto without_line = [&](std::size_t i) {
    std::vector<std::string> l = line;
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    return joined(l, "\r\n");
  };
  const std::string one_line_size =
      std::to_string(std::filesystem::file_size(tdrec::aux_path("OneLine_Force_Map.kvsm")));
  std::string overflowing = line[2];
  overflowing.replace(overflowing.find(" " + one_line_size + " ") + 1, one_line_size.size(),
                      past_64_bits(std::stoull(one_line_size)));
  std::string renamed = line[4];
  renamed.replace(renamed.find("td_aux/"), 7, "td_aux/./");
  std::string with_nul = line[4];
  with_nul += std::string(1, '\0');
  struct Row {
    const char* name;
    std::string text;
    bool force_kept, damping_kept;
  };
  const Row rows[] = {
      {"as written", stored, true, true},
      {"cut in the mass map's line", stored.substr(0, stored.find(line[5]) + line[5].size() / 2), true, false},
      {"the force map's line missing", without_line(1), false, true},
      {"a size 2^64 past the file's", with_line(2, overflowing), false, true},
      {"a map named another way", with_line(4, renamed), true, false},
      {"a map's name with a NUL after it", with_line(4, with_nul), true, false},
      {"lines ending in LF alone", joined(line, "\n"), true, true},
      {"empty", "", false, false},
      {"longer than a key file", stored + std::string(5000, ' ') + "\r\n", false, false},
  };
  const std::string f1 = tdrec::aux_path("Moor_Force_Map.kvsm"), f2 = tdrec::aux_path("OneLine_Force_Map.kvsm");
  const std::string d1 = tdrec::aux_path("WF_Line_Damping_Map.kvsm"), d2 = tdrec::aux_path("Line_Quad_Cof_Map.kvsm"),
                    d3 = tdrec::aux_path("Line_Mass_Map.kvsm"), d4 = tdrec::aux_path("Fairlead_Load_Map.kvsm");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    { std::ofstream("td_aux/Map_Inputs.key", std::ios::binary | std::ios::trunc) << row.text; }
    EXPECT_EQ(td::map_set_kept(key, {f1, f2}), row.force_kept);
    EXPECT_EQ(td::map_set_kept(key, {d1, d2, d3, d4}), row.damping_kept);
  }
}

// A run after such a damage builds that set again, and only that set: the
// set built again, and the key file, are the first build's byte for byte.
// Untouched, both sets are kept.
TEST_F(MoorExport, ADamagedSetIsBuiltAgainAsItsFirstBuildLeftIt) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  int spectra_secs = 0, maps = -1, damp = -1;
  auto run = [&] {
    maps = damp = -1;
    WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
  };
  run();
  std::map<std::string, std::string> built;
  for (const char* map : td::map_files()) built[map] = qtest::slurp(tdrec::aux_path(map));
  const std::string key_file = qtest::slurp("td_aux/Map_Inputs.key");
  run();
  EXPECT_EQ(maps, -1);
  EXPECT_EQ(damp, -1);
  const std::pair<const char*, int> rows[] = {
      {"Line_Mass_Map.kvsm", 0}, {"OneLine_Force_Map.kvsm", 2}, {"Fairlead_Load_Map.kvsm", 1}};
  for (const auto& [map, damage] : rows) {
    SCOPED_TRACE(std::string(map) + " " + kMapDamages[damage].name);
    kMapDamages[damage].apply(tdrec::aux_path(map));
    run();
    EXPECT_EQ(maps, in_force_set(map) ? 0 : -1);
    EXPECT_EQ(damp, in_force_set(map) ? -1 : 0);
    for (const auto& [name, bytes] : built)
      EXPECT_TRUE(qtest::same_bytes(name, qtest::slurp(tdrec::aux_path(name)), bytes));
    EXPECT_TRUE(qtest::same_bytes("td_aux/Map_Inputs.key", qtest::slurp("td_aux/Map_Inputs.key"), key_file));
  }
}

// A finished map that cannot take its name (a directory of that name) is a
// file error that names both files and the system's reason: a stop with
// status 1; no temporary file stays, the directory is untouched, and no key
// is stored.
TEST_F(MoorExport, AFinishedMapThatCannotTakeItsNameStopsOnAFileError) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  std::filesystem::create_directories("td_aux/Fairlead_Load_Map.kvsm/inside");
  int spectra_secs = 0, maps = -1, damp = -1;
  EXPECT_EQ(stop_status([&] { WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp); }), qio::kExitError);
  EXPECT_NE(screen().find(" >>> Kivradyne: building wave-frequency line damping map...\n\n\n"
                          " ++> Cannot rename the finished support file td_aux/Fairlead_Load_Map.kvsm.tmp to "
                          "td_aux/Fairlead_Load_Map.kvsm\n"
                          "     Reason: Is a directory\n\n Press <RETURN> to continue: "),
            std::string::npos)
      << screen();
  EXPECT_EQ(screen().find("Internal error"), std::string::npos);
  for (const char* map : td::map_files())
    EXPECT_FALSE(std::filesystem::exists(td::temp_path(tdrec::aux_path(map)))) << map;
  EXPECT_TRUE(std::filesystem::is_directory("td_aux/Fairlead_Load_Map.kvsm/inside"));
  EXPECT_FALSE(std::filesystem::exists("td_aux/Map_Inputs.key"));
}

// A build that lasts says how far it is, in one line a note on the screen
// unit: the first once its time has passed, the next ones a stretch after.
TEST_F(MoorExport, ALongMapBuildSaysHowFarItIs) {
  using std::chrono::hours, std::chrono::milliseconds;
  tpcm().excursionLimitDiameter() = 32.0f;
  int spectra_secs = 0, maps = -1, damp = -1;
  auto notes = [&](milliseconds first, milliseconds every) {
    td::progress_times() = {first, every};
    clear_screen_text();
    WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
    std::vector<std::string> found;
    std::istringstream in(screen());
    for (std::string l; std::getline(in, l);)
      if (l.find("still building") != std::string::npos) found.push_back(l);
    return found;
  };
  // Quick builds say nothing more.
  EXPECT_TRUE(notes(hours(1), hours(1)).empty());
  // Past the first wait, one note; the next ones wait their stretch.
  const std::regex note(R"( >>> Kivradyne: still building the (mooring force map|line damping maps): 1 of )"
                        R"((33|17) headings done in \d+ s\.\.\.)");
  const auto one = notes(milliseconds(0), hours(1));
  ASSERT_EQ(one.size(), 2u);
  EXPECT_TRUE(std::regex_match(one[0], note)) << one[0];
  EXPECT_NE(one[0].find("mooring force map: 1 of 33"), std::string::npos) << one[0];
  EXPECT_TRUE(std::regex_match(one[1], note)) << one[1];
  EXPECT_NE(one[1].find("line damping maps: 1 of 17"), std::string::npos) << one[1];
  // No stretch: a note a heading, the last one of all the headings.
  const auto each = notes(milliseconds(0), milliseconds(0));
  ASSERT_EQ(each.size(), 33u + 17u);
  EXPECT_NE(each[32].find(": 33 of 33 headings done in "), std::string::npos) << each[32];
  EXPECT_NE(each[49].find(": 17 of 17 headings done in "), std::string::npos) << each[49];
  td::reset_progress_times();
  EXPECT_EQ(td::progress_times().first, milliseconds(5000));
  EXPECT_EQ(td::progress_times().every, milliseconds(30000));
}

// An unattended run's screen unit is its transcript, which the user follows
// as the run writes it: the notes of a long build go there, and not to the
// console.  They carry the clock, so a comparison of two runs' transcripts
// leaves them out with the other clock lines (support/clock_lines.h, as
// tools/compare_runs.sh): a transcript with notes reads as one without.
TEST_F(MoorExport, AnUnattendedRunNotesALongBuildInItsTranscriptWhichComparisonsLeaveOut) {
  using std::chrono::hours, std::chrono::milliseconds;
  tpcm().excursionLimitDiameter() = 32.0f;
  tpcm().EDUNIT = qio::kServerUnit;
  auto transcript = [&](milliseconds first) {
    td::progress_times() = {first, first};
    clear_screen_text();
    EXPECT_EQ(qio::open_unit(qio::kServerUnit, qio::kDiagnosticsFile, qio::Form::Text, qio::Mode::Write), 0);
    int spectra_secs = 0, maps = -1, damp = -1;
    WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
    EXPECT_EQ(qio::close_unit(qio::kServerUnit), 0);
    EXPECT_EQ(screen(), "");
    return qtest::slurp(qio::kDiagnosticsFile);
  };
  const std::string quiet = transcript(hours(1)), noted = transcript(milliseconds(0));
  auto notes = [](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find(" >>> Kivradyne: still building "); at != std::string::npos;
         at = text.find(" >>> Kivradyne: still building ", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(notes(quiet), 0u);
  EXPECT_EQ(notes(noted), 33u + 17u);
  EXPECT_NE(quiet.find(" >>> End KivraDyne mooring maps preparation...\r\n"), std::string::npos);
  EXPECT_EQ(qtest::without_clock(noted), qtest::without_clock(quiet));
}

// A stopped build leaves no key: the maps of a run stopped half-way are
// kept by no later run.
TEST_F(MoorExport, ABuildForgetsTheStoredKeyFirst) {
  tpcm().excursionLimitDiameter() = 32.0f;
  read_inputs("case A");
  int spectra_secs = 0, maps = -1, damp = -1;
  WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp);
  ASSERT_TRUE(std::filesystem::exists("td_aux/Map_Inputs.key"));
  read_inputs("case B");
  // The build of the damping maps stops at its first line solution.
  td::services().LINDRV = [](const float*, const float*) { qio::stop_program(qio::kExitError); };
  EXPECT_THROW(WRITE_KIVRA_MOOR_DATA(77, spectra_secs, maps, damp), qio::ProgramStop);
  EXPECT_FALSE(std::filesystem::exists("td_aux/Map_Inputs.key"));
}

// An analysis that starts again over grown tables has the maps it built
// or kept before built afresh: their key goes.  A key this run did not
// use stays for the mooring export to judge.
TEST_F(MoorExport, AnAnalysisStartedAgainForgetsTheKeyOfItsMaps) {
  td::store_map_key("0123456789abcdef");
  td::restart_map_record();
  EXPECT_TRUE(std::filesystem::exists("td_aux/Map_Inputs.key"));
  td::note_maps_of_this_run();
  td::restart_map_record();
  EXPECT_FALSE(td::maps_of_this_run());
  EXPECT_FALSE(std::filesystem::exists("td_aux/Map_Inputs.key"));
}

TEST_F(MoorExport, PlatformAlertPausesEveryRun) {
  tpcm().SIMTYP = 14;
  tpcm().excursionLimitDiameter() = 16.0f;
  answers("\n");
  int id = 0, spectra_secs = 0, maps = 0, damp = 0;
  WRITE_KIVRA_MOOR_DATA(id, spectra_secs, maps, damp);
  EXPECT_NE(screen().find(" ++> KivraDyne Alert: FENRath and Quelda mooring & line tension maps not rigorously "
                          "supported ...\n\n\n Press <RETURN> to continue: "),
            std::string::npos);
  EXPECT_NE(screen().find("\n >>> End KivraDyne mooring maps preparation...\n"), std::string::npos);
}

TEST_F(MoorExport, TurretTorqueAtZeroOffsetUsesThePretensionDistance) {
  TPCM& t = tpcm();
  symmetric_mooring(1);
  t.ANGDEP[0] = 90.0f;  // the anchor lies 120 towards +y of the fairlead at (10, 0)
  Local3Record& q = local3();
  q.MINLNQ = 1;
  q.MAXLNQ = 1;
  // Horizontal load 40 at the distance 120, pulling along +y with arm 10.
  EXPECT_FLOAT_EQ(TRTTRQ2(0.0f), 400.0f);
  symmetric_mooring(4);
  q.MAXLNQ = 4;
  EXPECT_NEAR(TRTTRQ2(0.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(point_turret(1, 4));
  EXPECT_TRUE(point_turret(1, 1));
}

}  // namespace

namespace {

class TurretMaps : public MoorExport {
 protected:
  void SetUp() override {
    MoorExport::SetUp();
    tpcm().LSPM() = 1;
    tpcm().LOCK_TRT = 1;  // the turret follows each heading; no search
    equilb().TRTNGL = 0.1f;
  }
};

TEST_F(TurretMaps, DampingMapsOfATurretHoldEveryHeadingAndTheTurretAngleComesBack) {
  for (int u : {1233, 1255, 1256, 1258}) qio::open_unit(u, "m" + std::to_string(u), qio::Form::Text, qio::Mode::Write);
  int secs = -1;
  GET_LINE_DAMP_MAP(6, 1233, 1255, 1256, 1257, 1258, 32.0f, 32.0f, 0, 0, secs, 5);
  for (int u : {1233, 1255, 1256, 1258}) qio::close_unit(u);
  EXPECT_EQ(equilb().TRTNGL, 0.1f);
  const auto q = lines("m1256");
  ASSERT_EQ(q.size(), 1u + 33u * 17u * 17u);
  EXPECT_EQ(q[0], "          33          17          17           5          32");
  // Heading rows 11.25 degrees apart, the first at -180.
  EXPECT_EQ(q[1].substr(21, 10), "    -3.142");
  EXPECT_EQ(q[1 + 289].substr(21, 10), "    -2.945");
  EXPECT_EQ(lines("m1255")[1], "          33          17          17");
}

TEST_F(TurretMaps, ForceMapOfALockedTurretPutsTheTurretAngleBack) {
  qio::open_unit(1234, "map.txt", qio::Form::Text, qio::Mode::Write);
  qio::open_unit(1259, "one.txt", qio::Form::Text, qio::Mode::Write);
  int secs = -1;
  GET_MOOR_FORCES_MAP(6, 1234, 1230, 1259, false, 32.0f, 32.0f, false, secs);
  qio::close_unit(1234);
  qio::close_unit(1259);
  EXPECT_EQ(equilb().TRTNGL, 0.1f);
  const auto m = lines("map.txt");
  ASSERT_EQ(m.size(), 35938u);
  // The locked turret turns with the vessel while the anchors stay: at the
  // centre the forces balance, and the lines, each turned a quarter round
  // away from its anchor 130 out, wind up a moment 4 x 10 x 130 / d x H(d)
  // with d = sqrt(130^2 + 10^2); none at headings 0 and 180 degrees.
  const double d = std::sqrt(130.0 * 130.0 + 100.0), H = 2.0 * (d - 100.0);
  const double wound = 4.0 * 10.0 * 130.0 / d * H;
  const double expected[5][2] = {{1, 0.0}, {9, wound}, {17, 0.0}, {25, -wound}, {33, 0.0}};
  for (const auto& [ia, moment] : expected) {
    const auto v = numbers(m[1 + ((static_cast<int>(ia) - 1) * 33 + 16) * 33 + 16]);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[3], 0.0, 1e-3) << ia;
    EXPECT_NEAR(v[4], 0.0, 1e-3) << ia;
    EXPECT_NEAR(v[5], moment, 1e-3 * wound) << ia;
  }
}

}  // namespace
