// Copy, delete, insert and exchange of elements and line types.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "page_fixture.h"
#include "pages/mooring/line_page.h"
#include "pages/mooring/line_types.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

// A value that tells where an element's data came from.
float tag(int t, int e) { return 100.0f * t + e; }

// Fills all 149 types and 25 elements whatever ntyp is, because the commands also move data past
// the counts in use. With at most 25 elements, 100 * t + e is different for each position: 203 can
// only be type 2, element 3.
void fill_types(int ntyp) {
  TPCM& r = tpcm();
  r.NTYP = ntyp;
  // These defaults differ from the 2.0 stored per element below, so an element that was cleared
  // can be told from one that was moved.
  r.COFMAS = 1.5f;
  r.COFDMP = 1.25f;
  r.ANCHT0 = 900.0f;
  r.MOORTP = 1;
  for (int t = 1; t <= 149; ++t) {
    r.NELEM[t - 1] = 5;
    r.ANCHGT[t - 1] = 1000.0f + t;
    // Odd types get 1 and even types 0, so neighbouring types differ and a moved anchor type
    // shows.
    r.ANCTYP[t - 1] = t % 2;
    for (int e = 1; e <= 25; ++e) {
      r.SLEN[t - 1][e - 1] = tag(t, e);
      r.DIAM[t - 1][e - 1] = tag(t, e) + 0.5f;
      r.ALPHA[t - 1][e - 1][2] = tag(t, e) * 1e-9f;
      r.COFMST[t - 1][e - 1] = 2.0f;
      // A letter everywhere, so a blank marks an element that was cleared.
      r.SCOMP[t - 1][e - 1][0] = static_cast<char>('A' + (t + e) % 26);
    }
  }
  // The spring buoy and clump arrays have just twelve entries, unlike the other type arrays; a
  // loop to 149 would write past them.
  for (int t = 1; t <= 12; ++t) {
    r.SPRGBY[t - 1] = 10.0f * t;
    r.CLUMP[t - 1] = 20.0f * t;
  }
  r.DUMCOM[0] = 77.0f;  // the word after the clump weights
}

// One command run: the starting record, the command with its position, the typed answers and what
// must hold afterwards. An empty setup leaves the record as fill_types made it.
struct CommandCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int ntyp;
  std::function<void(TPCM&)> setup;
  int code, t, e;
  const char* script;
  std::function<void(const TPCM&, const std::string&)> check;
};

// Takes type and element numbers from 1, as the commands do, and shifts them to array indices.
float slen(const TPCM& r, int t, int e) { return r.SLEN[t - 1][e - 1]; }

const CommandCase kCommandCases[] = {
    {"DeleteElement3Of5", 1, nullptr, kNavDelete, 1, 3, "E\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 1, 2), tag(1, 2));
       // Elements 4 to 25 each move down one place, including those past the count of 5: position
       // 3 now holds 104.
       for (int e = 3; e <= 24; ++e) EXPECT_EQ(slen(r, 1, e), tag(1, e + 1)) << e;
       EXPECT_EQ(slen(r, 1, 25), 0.0f);
       // The freed last position gets the default coefficients, not zeros.
       EXPECT_EQ(r.COFMST[0][24], 1.5f);
       EXPECT_EQ(r.COFDMT[0][24], 1.25f);
       EXPECT_EQ(r.SCOMP[0][24][0], ' ');
       // Deleting an element leaves the count as it was; the fifth position now holds what was
       // sixth.
       EXPECT_EQ(r.NELEM[0], 5);
       EXPECT_EQ(r.ANCHGT[0], 1001.0f);  // element 25 is not the last of the type
     }},
    {"InsertAt25ClearsOnly25", 1, nullptr, kNavInsert, 1, 25, "e\n",
     [](const TPCM& r, const std::string&) {
       // Nothing lies above position 25, so no element moves and its own data is lost.
       for (int e = 1; e <= 24; ++e) EXPECT_EQ(slen(r, 1, e), tag(1, e));
       EXPECT_EQ(slen(r, 1, 25), 0.0f);
     }},
    {"InsertElementPushesTheLastPastTheCount", 1, nullptr, kNavInsert, 1, 2, "E\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       EXPECT_EQ(slen(r, 1, 2), 0.0f);
       // The old fifth element, 105, is now at position 6, beyond the count of 5. The old element
       // 25 drops off the end.
       EXPECT_EQ(slen(r, 1, 6), tag(1, 5));
       EXPECT_EQ(slen(r, 1, 25), tag(1, 24));
     }},
    {"CopyAllFromSixIntoFourWritesTheNote", 2,
     [](TPCM& r) {
       r.NELEM[0] = 4;
       r.NELEM[1] = 6;
     },
     kNavCopy, 1, 2, "B\n101\n\n",
     [](const TPCM& r, const std::string& s) {
       for (int e = 1; e <= 4; ++e) EXPECT_EQ(slen(r, 1, e), tag(2, e));
       EXPECT_EQ(slen(r, 1, 5), tag(1, 5));
       EXPECT_NE(s.find("\n >>> More elements in source Type (  6) than destination Type (  4).\n"
                        "     Only the first  4 Elements will be copied...\n"),
                 std::string::npos);
       EXPECT_NE(s.find(" Copy data from which element number?\n (99 to abort; 101 to copy all elements): "),
                 std::string::npos);
       // The spring buoy belongs to the type and comes along even though only four of the six
       // elements were copied.
       EXPECT_EQ(r.SPRGBY[0], 20.0f);
       EXPECT_EQ(r.ANCHGT[0], 1001.0f);  // element 4 of B is not its last
     }},
    {"CopyAllFromTwoIntoFourTakesThePositionsPastTheCount", 2,
     [](TPCM& r) {
       r.NELEM[0] = 4;
       r.NELEM[1] = 2;
     },
     kNavCopy, 1, 1, "2\n101\n",
     [](const TPCM& r, const std::string& s) {
       // The destination's count decides: positions 3 and 4 of type 2 are copied as well, although
       // that type uses just two.
       for (int e = 1; e <= 4; ++e) EXPECT_EQ(slen(r, 1, e), tag(2, e));
       EXPECT_EQ(s.find("More elements"), std::string::npos);
     }},
    {"CopyOneElementAndTheLastCarriesTheAnchor", 2,
     [](TPCM& r) { r.NELEM[1] = 3; },
     kNavCopy, 1, 5, "B\n0\n7\n3\n",
     [](const TPCM& r, const std::string&) {
       // B names type 2; 0 and 7 are not among its three elements, so the question is repeated
       // until the 3.
       EXPECT_EQ(slen(r, 1, 5), tag(2, 3));
       // The anchor follows when the last element of one type goes onto the last of the other,
       // here 3 of 3 onto 5 of 5.
       EXPECT_EQ(r.ANCHGT[0], 1002.0f);
       EXPECT_EQ(r.ANCTYP[0], 0);
       EXPECT_EQ(r.CLUMP[0], 40.0f);
     }},
    {"CopyFromAOneElementTypeAsksNoElement", 2,
     [](TPCM& r) { r.NELEM[1] = 1; },
     kNavCopy, 1, 4, "2\n",
     [](const TPCM& r, const std::string& s) {
       // With a single element to choose from, the type answer is enough and element 1 is taken.
       EXPECT_EQ(slen(r, 1, 4), tag(2, 1));
       EXPECT_EQ(s.find("which element"), std::string::npos);
     }},
    {"CopyWithOneTypeAsksNoType", 1, nullptr, kNavCopy, 1, 1, "4\n",
     [](const TPCM& r, const std::string& s) {
       // With one type in the case, the first answer is already the element number.
       EXPECT_EQ(slen(r, 1, 1), tag(1, 4));
       EXPECT_EQ(s.find("which type"), std::string::npos);
     }},
    {"CopyLetterZWithTenTypesAsksAgainAndTwelveAbandons", 10, nullptr, kNavCopy, 1, 1, "Z\n12\n",
     [](const TPCM& r, const std::string& s) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       std::size_t n = 0;
       for (std::size_t at = s.find("Copy data from which type?: "); at != std::string::npos;
            at = s.find("Copy data from which type?: ", at + 1))
         ++n;
       // Z, the 26th letter, is past the ten types and brings the question back, while the number
       // 12 ends the command, so the question appears twice.
       EXPECT_EQ(n, 2u);
       // Each answer that names no type says so.
       EXPECT_NE(s.find(" ++> There is no line type Z (the types run from 1 to 10).\n Copy data from which type?: "),
                 std::string::npos);
       // The command has ended without another prompt, so its message waits as a note for
       // whichever prompt comes next.
       EXPECT_EQ(qio::take_answer_note(),
                 " ++> There is no line type 12 (the types run from 1 to 10): nothing is done.");
     }},
    {"CopyBlankAbandons", 3, nullptr, kNavCopy, 1, 1, "\n",
     [](const TPCM& r, const std::string&) { EXPECT_EQ(slen(r, 1, 1), tag(1, 1)); }},
    {"CopyLowerCaseLetterIsAnotherType", 40, nullptr, kNavCopy, 1, 1, "a\n99\n",
     [](const TPCM& r, const std::string& s) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       // Reaching the element question shows that the lower-case letter was accepted as a type; 99
       // then aborts before anything is copied.
       EXPECT_NE(s.find("Copy data from which element number?"), std::string::npos);
     }},
    {"ExchangeTwelveWithTenTypesAsksAgain", 10, nullptr, kNavExchange, 1, 1, "E\n12\nC\n2\n",
     [](const TPCM& r, const std::string& s) {
       // The refused 12 is asked again, unlike in a copy. C and 2 then pick type 3, element 2, so
       // 302 and 101 change places.
       EXPECT_EQ(slen(r, 1, 1), tag(3, 2));
       EXPECT_EQ(slen(r, 3, 2), tag(1, 1));
       EXPECT_NE(s.find(" ++> There is no line type 12 (the types run from 1 to 10).\n Exchange data with which type?: "),
                 std::string::npos);
       EXPECT_NE(s.find("Exchange with which element number? (99 to abort): "), std::string::npos);
     }},
    {"ExchangeWholeTypesOfThreeAndFourElements", 2,
     [](TPCM& r) {
       r.NELEM[0] = 3;
       r.NELEM[1] = 4;
     },
     kNavExchange, 1, 2, "t\n2\n",
     [](const TPCM& r, const std::string&) {
       // All 25 positions change places, not just the three and four in use.
       for (int e = 1; e <= 25; ++e) {
         EXPECT_EQ(slen(r, 1, e), tag(2, e));
         EXPECT_EQ(slen(r, 2, e), tag(1, e));
       }
       // The last elements are at positions 3 and 4, so no exchanged pair is last in both types
       // and the anchors stay put.
       EXPECT_EQ(r.ANCHGT[0], 1001.0f);
       EXPECT_EQ(r.ANCHGT[1], 1002.0f);
       EXPECT_EQ(r.ANCTYP[0], 1);
       EXPECT_EQ(r.ANCTYP[1], 0);
       // Spring buoys and clumps change places whatever the element counts are.
       EXPECT_EQ(r.SPRGBY[0], 20.0f);
       EXPECT_EQ(r.SPRGBY[1], 10.0f);
       EXPECT_EQ(r.CLUMP[0], 40.0f);
       EXPECT_EQ(r.CLUMP[1], 20.0f);
     }},
    {"ExchangeWholeTypesOfEqualCountsMovesTheAnchors", 2, nullptr, kNavExchange, 1, 2, "T\nB\n",
     [](const TPCM& r, const std::string&) {
       // With equal counts the two last elements meet at position 5 and take their anchors with
       // them.
       EXPECT_EQ(r.ANCHGT[0], 1002.0f);
       EXPECT_EQ(r.ANCHGT[1], 1001.0f);
     }},
    {"DeleteQAbandonsAndFiveAsksAgain", 2, nullptr, kNavDelete, 1, 1, "5\nQ\n",
     [](const TPCM& r, const std::string& s) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       std::size_t n = 0;
       for (std::size_t at = s.find("Delete this \"E\"lement or all elements of this \"T\"ype?: ");
            at != std::string::npos; at = s.find("Delete this", at + 1))
         ++n;
       // The 5 is neither choice and repeats the question; Q ends the command with nothing
       // deleted.
       EXPECT_EQ(n, 2u);
     }},
    {"DeleteTypeMovesTheLaterTypesDown", 3, nullptr, kNavDelete, 2, 1, "t\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       // The move runs over the whole array, not just the three types in the case, and leaves type
       // 149 cleared.
       for (int u = 2; u <= 148; ++u) EXPECT_EQ(slen(r, u, 7), tag(u + 1, 7)) << u;
       EXPECT_EQ(slen(r, 149, 7), 0.0f);
       EXPECT_EQ(r.CLUMP[1], 60.0f);   // type 3's clump moved to type 2
       EXPECT_EQ(r.CLUMP[11], 0.0f);   // type 13 has none to give
       EXPECT_EQ(r.DUMCOM[0], 77.0f);  // nothing beyond type 12 is written
       EXPECT_EQ(r.ANCHGT[1], 1003.0f);
     }},
    {"InsertTypeMovesTypesUpAndClearsTheCurrent", 3, nullptr, kNavInsert, 2, 1, "T\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 1, 1), tag(1, 1));
       EXPECT_EQ(slen(r, 2, 9), 0.0f);
       EXPECT_EQ(r.COFMST[1][8], 1.5f);
       // Types move up from 2 onwards, so type 3 holds 209 at element 9; the old type 149 drops
       // off the end.
       for (int u = 3; u <= 149; ++u) EXPECT_EQ(slen(r, u, 9), tag(u - 1, 9)) << u;
       EXPECT_EQ(r.CLUMP[1], 0.0f);
       EXPECT_EQ(r.CLUMP[2], 40.0f);
       EXPECT_EQ(r.DUMCOM[0], 77.0f);
       EXPECT_EQ(r.ANCHGT[1], 900.0f);  // the cleared last element takes the default anchor
     }},
    {"DeleteTypeOnTheLastTypeClearsIt", 3, nullptr, kNavDelete, 149, 2, "T\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 149, 2), 0.0f);
       // There is no later type to move down, so the neighbour below must be untouched.
       EXPECT_EQ(slen(r, 148, 2), tag(148, 2));
     }},
    {"InsertTypeOnTheLastTypeClearsIt", 3, nullptr, kNavInsert, 149, 2, "T\n",
     [](const TPCM& r, const std::string&) {
       EXPECT_EQ(slen(r, 149, 20), 0.0f);
       EXPECT_EQ(slen(r, 148, 20), tag(148, 20));
     }},
};

class LineCommandTest : public qtest::PageTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(LineCommandTest, MovesWhatTravelsWithTheElements) {
  const CommandCase& c = GetParam();
  fill_types(c.ntyp);
  // Runs after the fill, because a setup overrides the element counts that the fill sets to 5.
  if (c.setup) c.setup(rec());
  answers(c.script);
  line_command(c.code, c.t, c.e);
  c.check(rec(), screen());
}

INSTANTIATE_TEST_SUITE_P(Cases, LineCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LineTypeRoutineTest : public qtest::PageTest {};

TEST_F(LineTypeRoutineTest, SpringBuoyAndClumpExistForTwelveTypesOnly) {
  fill_types(20);
  COPY(1, 1, 5, 15);
  // Type 15 has no buoy or clump to give, so type 5 receives zeros in place of 50 and 100.
  EXPECT_EQ(rec().SPRGBY[4], 0.0f);
  EXPECT_EQ(rec().CLUMP[4], 0.0f);
  SWAP(1, 1, 20, 3);
  // An exchange with type 20 likewise leaves type 3 without its 60, which has nowhere to be
  // stored.
  EXPECT_EQ(rec().CLUMP[2], 0.0f);
  CLRDAT(1, 15);
  EXPECT_EQ(rec().DUMCOM[0], 77.0f);
}

TEST_F(LineTypeRoutineTest, SelfCopyAndSelfExchangeChangeNothing) {
  fill_types(2);
  // Source and destination are the same storage here; clearing the destination before reading the
  // source would lose the data.
  COPY(3, 3, 2, 2);
  SWAP(3, 3, 2, 2);
  EXPECT_EQ(rec().SLEN[1][2], tag(2, 3));
  EXPECT_EQ(rec().CLUMP[1], 40.0f);
}

TEST_F(LineTypeRoutineTest, TheFileBitsStayWithTheirPositions) {
  fill_types(3);
  // The flag is set on the third entry. Deleting type 1 moves the line data down a type, but this
  // entry must not move with it to the second.
  rec().STRESS_STRAIN_FILE[2] = 0b100;
  answers("T\n");
  line_command(kNavDelete, 1, 1);
  EXPECT_EQ(rec().STRESS_STRAIN_FILE[2], 0b100);
  EXPECT_EQ(rec().STRESS_STRAIN_FILE[1], 0);
}

// An answer not taken as typed leaves the readers' note for the next prompt.
TEST_F(LineTypeRoutineTest, ReadTypeAnswers) {
  struct R {
    const char* in;
    bool cr;
    char aval;
    int num;
    const char* note;
  };
  // An answer is read from three characters with blanks skipped, so "1 2" gives 12 and "1234"
  // gives 123. An unusable number such as 999 yields 0 with cr false, while the mixed "1x" sets cr
  // as a blank answer does.
  const R rows[] = {
      {"\n", true, '?', 0, ""},
      {"7\n", false, ' ', 7, ""},
      {"12\n", false, ' ', 12, ""},
      {"1 2\n", false, ' ', 12, ""},
      {"abc\n", false, 'a', 0, ""},
      {"999\n", false, ' ', 0, " ++> \"999\" was not taken: not a line type number."},
      {"0\n", false, ' ', 0, " ++> \"0\" was not taken: not a line type number."},
      {"1x\n", true, ' ', 0, " ++> \"1x\" was not taken: not a whole number nor a type letter."},
      {" b\n", false, 'b', 0, ""},
      {"1234\n", false, ' ', 123, " ++> \"1234\" was not read whole: only its first 3 characters count."},
      {"Bravo\n", false, 'B', 0, " ++> \"Bravo\" was not read whole: only its first 3 characters count."},
      {"   2\n", false, ' ', 2, ""},
      {"\t \n", true, '?', 0, ""},
  };
  for (const R& r : rows) {
    answers(r.in);
    // Preset to the opposite of the expected value, so the reader must really set it.
    bool cr = !r.cr;
    // The same mark is expected back after a blank answer, while every other row expects a letter
    // or a space.
    char aval = '?';
    int num = -5;
    READ_TYPE(cr, aval, num, 5);
    EXPECT_EQ(cr, r.cr) << r.in;
    EXPECT_EQ(aval, r.aval) << r.in;
    EXPECT_EQ(num, r.num) << r.in;
    // Rows without a note follow rows with one, so this also shows that no note carries over to
    // the next answer.
    EXPECT_EQ(qio::take_answer_note(), r.note) << r.in;
  }
}

}  // namespace
