// Layout of the case record and the coefficient table: every expected word
// number below is the one the record definition gives (words from 1).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "session/case_record.h"
#include "support/console_fixture.h"

namespace {

// Word number (from 1) of a member, found through the bytes of the record.
template <class Rec, class M>
long word_of(const Rec& r, const M& member) {
  // The byte distance is divided by the four bytes of a word and one is added, so a member 4 bytes
  // in is word 2. The division truncates: a member that began inside a word would report that
  // word, and the misalignment would not show here.
  auto* base = reinterpret_cast<const unsigned char*>(&r);
  auto* p = reinterpret_cast<const unsigned char*>(&member);
  return static_cast<long>(p - base) / 4 + 1;
}

// Every test here writes to the one static record and table, so both are reset before and after
// each test; otherwise a value left by one test could decide the outcome of the next.
class CaseRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_case_record(); }
  void TearDown() override { reset_case_record(); }
  // These references are bound once per test object and stay good across resets, because tpcm()
  // and lowcof() return the same object on each call.
  TPCM& t = tpcm();
  LOWCOF& w = lowcof();
};

TEST_F(CaseRecordTest, RecordSizesAndImage) {
  // Sizes are in bytes and word counts are a quarter of them: 318,704 / 4 = 79,676. The image is
  // shorter, 314,540 / 4 = 78,635 words, which leaves 1,041 words of the record after it.
  EXPECT_EQ(sizeof(TPCM), 318704u);
  EXPECT_EQ(TPCM::kWords, 79676);
  EXPECT_EQ(image(t).bytes().size(), 314540u);
  EXPECT_EQ(kCaseImageWords, 78635);
  EXPECT_EQ(sizeof(LOWCOF), 2720u);
  EXPECT_EQ(w.words().size(), 680u);
  // The tests take byte offsets of members and copy or clear the record as raw bytes; these traits
  // are what make that valid. A virtual function or a member with its own copy constructor would
  // break them.
  EXPECT_TRUE(std::is_standard_layout_v<TPCM>);
  EXPECT_TRUE(std::is_trivially_copyable_v<TPCM>);
  EXPECT_TRUE(std::is_trivially_copyable_v<LOWCOF>);
  // The three segments divide the image without gap or overlap: each ends at the word of its _LAST
  // member (1,987, 4,975 and 78,635), and the next begins one word later.
  EXPECT_EQ(segment(t, 1).size(), 1987u);
  EXPECT_EQ(segment(t, 2).size(), 4975u - 1987u);
  EXPECT_EQ(segment(t, 3).size(), 78635u - 4975u);
}

TEST_F(CaseRecordTest, AnchorMembersSitAtTheirWords) {
  struct Anchor {
    const char* name;
    long got;
    long want;
  };
  // Members follow one another, so one that is added, dropped or resized shifts those behind it,
  // and the first wrong row shows roughly where the change lies. For instance, CID1 at word 60
  // holds 80 characters, or 20 words, which puts CID2 at word 80.
  const Anchor anchors[] = {
      {"NTOGO", word_of(t, t.NTOGO), 1},
      {"SIMTYP", word_of(t, t.SIMTYP), 2},
      {"DAT_ID", word_of(t, t.DAT_ID), 15},
      {"MOTION", word_of(t, t.MOTION), 54},
      {"CID1", word_of(t, t.CID1), 60},
      {"CID2", word_of(t, t.CID2), 80},
      {"NUNTS", word_of(t, t.NUNTS), 117},
      {"CMPUTR", word_of(t, t.CMPUTR), 121},
      {"IVERS_SUFX", word_of(t, t.IVERS_SUFX), 163},
      {"WAVTYP", word_of(t, t.WAVTYP), 164},
      {"noMoor", word_of(t, t.noMoor), 198},
      {"VERNO", word_of(t, t.VERNO), 217},
      {"T", word_of(t, t.T), 318},
      {"DEPTH", word_of(t, t.DEPTH), 446},
      {"RTPCM2", word_of(t, t.RTPCM2), 500},
      {"LBACK", word_of(t, t.LBACK), 700},
      {"EDUNIT", word_of(t, t.EDUNIT), 703},
      {"SEAHDG", word_of(t, t.SEAHDG), 714},
      {"IVESL", word_of(t, t.body1.IVESL), 754},
      {"LWVCOF", word_of(t, t.LWVCOF()), 787},
      {"RACC", word_of(t, t.RACC()), 905},
      {"DISPL", word_of(t, t.DISPL()), 1409},
      {"DWTONS", word_of(t, t.DWTONS()), 1666},
      {"NUMTAB", word_of(t, t.NUMTAB()), 1915},
      {"TOPCOM_LAST", word_of(t, t.TOPCOM_LAST), 1987},
      {"IBUOY", word_of(t, t.IBUOY()), 1988},
      {"BLWBRG", word_of(t, t.BLWBRG()), 2009},
      {"BDISPL", word_of(t, t.BDISPL()), 2643},
      {"BDWTNS", word_of(t, t.BDWTNS()), 2900},
      {"BILP8", word_of(t, t.BILP8()), 3160},
      {"NAVBL", word_of(t, t.NAVBL), 3221},
      {"NCYL", word_of(t, t.NCYL), 3661},
      {"CYLCDI", word_of(t, t.CYLCDI), 4626},
      {"SEMCOM_LAST", word_of(t, t.SEMCOM_LAST), 4975},
      {"LODFRE", word_of(t, t.LODFRE), 4976},
      {"DOHINGE", word_of(t, t.DOHINGE), 5018},
      {"STRESS_STRAIN_FILE", word_of(t, t.STRESS_STRAIN_FILE), 5127},
      {"LINTYP", word_of(t, t.LINTYP), 5427},
      {"NTYP", word_of(t, t.NTYP), 28227},
      {"NLIN", word_of(t, t.NLIN), 28382},
      {"MRSPAR", word_of(t, t.MRSPAR), 28544},
      {"SCOMP", word_of(t, t.SCOMP), 28582},
      {"ALPHA", word_of(t, t.ALPHA), 47332},
      {"RFLD", word_of(t, t.RFLD), 62482},
      {"MOORDUMMY", word_of(t, t.MOORDUMMY), 74182},
      {"ANGDEP", word_of(t, t.ANGDEP), 77932},
      {"MORCOM_LAST", word_of(t, t.MORCOM_LAST), 78635},
      {"NCATN", word_of(t, t.NCATN), 78636},
      {"RCTOFF", word_of(t, t.RCTOFF), 79527},
      {"LAST_CATNCOM", word_of(t, t.LAST_CATNCOM), 79676},
  };
  // EXPECT rather than ASSERT, so that one run lists every misplaced member by name.
  for (const auto& a : anchors) EXPECT_EQ(a.got, a.want) << a.name;

  EXPECT_EQ(word_of(w, w.NUWNPT), 1);
  EXPECT_EQ(word_of(w, w.UWNANG), 5);
  EXPECT_EQ(word_of(w, w.UCRCX), 110);
  // BUWNPT opens the second half of the table: 340 words come before it and 340 run from it to
  // word 680.
  EXPECT_EQ(word_of(w, w.BUWNPT), 341);
  EXPECT_EQ(word_of(w, w.BQQCZ), 660);
}

TEST_F(CaseRecordTest, ArraysRunFirstIndexFastest) {
  // RFLD(3,150) from word 62,482: element (i, j) at 62,482 + (i-1) + 3(j-1).
  qrec::at(t.RFLD, 3, 2) = 7.5f;
  // The start word counts from 1 and the index parts from 0, so element (3, 2) is 62,482 + 2 + 3 =
  // word 62,487. Reading through the word number checks qrec::at against the layout rather than
  // against itself.
  EXPECT_EQ(t.real(62482 + 2 + 3 * 1), 7.5f);
  // LINTYP(151,150) from word 5,427.
  qrec::at(t.LINTYP, 4, 3) = 99;
  // A step in the second index passes over a whole column of 151 words: 5,427 + 3 + 302 = word
  // 5,732.
  EXPECT_EQ(t.word(5427 + 3 + 151 * 2), 99);
  // ALPHA(3,25,150) from word 47,332: a third index adds 3*25 words.
  qrec::at(t.ALPHA, 2, 5, 7) = -1.25f;
  // Here the word is 47,332 + 1 + 12 + 450 = 47,795.
  EXPECT_EQ(t.real(47332 + 1 + 3 * 4 + 75 * 6), -1.25f);
  // SCOMP (25,150) of 8 characters from word 28,582: 2 words per element.
  qrec::set_text(qrec::at(t.SCOMP, 2, 3), "ABCDEFGH");
  // Both index parts are doubled because an element takes two words: 28,582 + 2 * (1 + 50) = word
  // 28,684.
  const long w0 = 28582 + 2 * ((2 - 1) + 25 * (3 - 1));
  auto bytes = t.words(w0, 2).bytes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8), "ABCDEFGH");
}

TEST_F(CaseRecordTest, IndexOutsideAnArrayIsAnInternalError) {
  // Each index is checked against its own extent, not just the total size. By the offset rule (4,
  // 1) would be three words in, the very place of (1, 2), so an unchecked index would quietly
  // reach a neighbouring element.
  EXPECT_THROW(qrec::at(t.RFLD, 4, 1), qio::ProgramStop);
  EXPECT_THROW(qrec::at(t.RFLD, 1, 151), qio::ProgramStop);
  EXPECT_THROW(qrec::at(t.NLINE, 0), qio::ProgramStop);
  EXPECT_THROW(t.word(0), qio::ProgramStop);
  EXPECT_THROW(t.word(79677), qio::ProgramStop);
  // The last word asked for is 79,000 + 678 - 1 = 79,677, one beyond the record.
  EXPECT_THROW(t.words(79000, 678), qio::ProgramStop);
  EXPECT_NO_THROW(t.words(79000, 677));  // words 79,000..79,676
  EXPECT_THROW(t.body(3), qio::ProgramStop);
  EXPECT_THROW(w.UWNCFS(4), qio::ProgramStop);
}

TEST_F(CaseRecordTest, SecondBodyIsTheFirstBlockShapeFurtherOn) {
  // The blocks are 1,233 words long but start 1,234 apart, because TOPCOM_LAST at word 1,987 lies
  // between them: 754 + 1,233 = 1,987, and the second block begins at 1,988.
  EXPECT_EQ(kBodyDistance, 1234);
  EXPECT_EQ(word_of(t, t.body2) - word_of(t, t.body1), 1234);
  EXPECT_EQ(sizeof(BodyBlock), 4u * 1233u);
  EXPECT_EQ(&t.body(1), &t.body1);
  EXPECT_EQ(&t.body(2), &t.body2);
  // Second-body names reach the second block's members.
  struct Pair {
    const char* name;
    const void* bname;
    const void* member;
  };
  // The members differ in type, so only addresses are compared, as untyped pointers. Several names
  // may share one member: IBUOY, BNACC and BVESL all reach IVESL, so a write through one changes
  // the others.
  const Pair pairs[] = {
      {"IBUOY", &t.IBUOY(), &t.body2.IVESL},  {"BNACC", &t.BNACC(), &t.body2.IVESL},
      {"BVESL", &t.BVESL(), &t.body2.IVESL},  {"BRLTYP", &t.BRLTYP(), &t.body2.ROLTYP},
      {"BWVCOF", &t.BWVCOF(), &t.body2.LWVCOF}, {"BLSPM", &t.BLSPM(), &t.body2.LSPM},
      {"B_SEMI_LIKE", &t.B_SEMI_LIKE(), &t.body2.SEMI_LIKE}, {"BRACC", &t.BRACC(), &t.body2.RACC},
      {"BTOP2", &t.BTOP2(), &t.body2.WPITCH}, {"SBWYMS", &t.SBWYMS(), &t.body2.SWYMAS},
      {"BMXDP1", &t.BMXDP1(), &t.body2.RTPCM8}, {"BARP2", &t.BARP2(), &t.body2.RTPCM8},
      {"BLNHT", &t.BLNHT(), &t.body2.ENDHT},  {"BIDMP", &t.BIDMP(), &t.body2.LSGLFD},
      {"BNMTAB", &t.BNMTAB(), &t.body2.NUMTAB}, {"BAXTRQ", &t.BAXTRQ(), &t.body2.AUXTRQ},
      {"BTPCM6", &t.BTPCM6(), &t.body2.ITPCM6}, {"BARDP1", &t.BARDP1(), &t.body2.DPAFLG},
  };
  for (const auto& p : pairs) EXPECT_EQ(p.bname, p.member) << p.name;
  // Spares of the second body over several first-body members are word views.
  t.body2.YWPCTR = 9.0f;  // last of the nine member-hull estimates
  EXPECT_EQ(t.BARP().size(), 9u);
  EXPECT_EQ(t.BARP().real(9), 9.0f);
  t.body2.WriteAuxDatFiles = 1;
  EXPECT_EQ(t.BILP().size(), 40u);
  EXPECT_EQ(t.BILP().word(2), 1);
  EXPECT_EQ(t.BARPP().size(), 140u);
  EXPECT_EQ(t.BTPCM6_AV2().size(), 8u);
}

TEST_F(CaseRecordTest, ExchangingTheBodiesTwiceRestoresBoth) {
  // Each word gets its own place in its block, with 100,000 added in the second, so any value
  // found later tells which body and which word it came from.
  for (long k = 1; k <= 1233; ++k) {
    t.set_word(kBody1Word - 1 + k, static_cast<std::int32_t>(k));
    t.set_word(kBody2Word - 1 + k, static_cast<std::int32_t>(100000 + k));
  }
  // The whole record is saved, not just the two blocks, so the last comparison also catches a swap
  // that touches words outside them.
  std::vector<unsigned char> before(t.words().bytes().begin(), t.words().bytes().end());
  auto one = t.words(kBody1Word, kBodyExchangeWords);
  auto two = t.words(kBody2Word, kBodyExchangeWords);
  // The swap covers only the first 913 of the 1,233 words of each block: words 754 to 1,666
  // against 1,988 to 2,900. The ranges must not overlap, or the swap stops with an internal error.
  one.swap_with(two);
  EXPECT_EQ(t.IVESL(), 100001);
  EXPECT_EQ(t.IBUOY(), 1);
  EXPECT_EQ(t.word(1666), 100000 + 913);  // DWTONS took the second body's word
  // Word 1,667 is place 914 of the first block, the first one past the exchanged part, so it still
  // holds its own 914; word 2,901 is the same place in the second block.
  EXPECT_EQ(t.word(1667), 1667 - 753);    // excursionLimitDiameter stays
  EXPECT_EQ(t.word(2901), 100000 + 914);  // BAR2 stays
  one.swap_with(two);
  EXPECT_TRUE(std::memcmp(before.data(), t.words().bytes().data(), before.size()) == 0);
}

TEST_F(CaseRecordTest, AliasesShareTheOneStorage) {
  // A slice of an array: SLOHDG(k) is SEAHDG(k+1).
  t.SLOHDG()[0] = 45.0f;
  EXPECT_EQ(t.SEAHDG[1], 45.0f);
  t.SEAHDG[39] = 10.0f;
  EXPECT_EQ(t.SLOHDG()[38], 10.0f);
  EXPECT_EQ(t.SLOHDG().size(), 39u);
  // Whole-member aliases.
  EXPECT_EQ(&t.IDENT1(), &t.CID1);
  // Addresses are compared, not values: in a freshly reset record two separate members would both
  // hold zero and look like aliases.
  EXPECT_EQ(&t.CID2P(), &t.CID2);
  EXPECT_EQ(&t.CREATR(), &t.SIMTYP);
  EXPECT_EQ(&t.MAXSEA(), &t.MAXSHG);
  EXPECT_EQ(&t.NPARM(), &t.NSEAHT);
  EXPECT_EQ(&t.OCHI_LAMBDA(), &t.RTPCM0);
  EXPECT_EQ(&t.NACC(), &t.body1.IVESL);
  EXPECT_EQ(&t.TDISPL(), &t.body1.DISPL);
  EXPECT_EQ(&t.MEXDP1(), &t.body1.RTPCM8);
  EXPECT_EQ(&t.NTAB(), &t.body1.NUMTAB);
  EXPECT_EQ(&t.LEXTND(), &t.body1.ISURGE);
  EXPECT_EQ(&t.MOOR_TOP(), &t.LODFRE);
  EXPECT_EQ(&t.LIN_DUM(), &t.LINTYP);
  EXPECT_EQ(&t.XMCTR(), &t.RMCTRG);
  EXPECT_EQ(&t.FRCVEC(), &t.DIRGEN);
  // Word views over several members or over another type.
  t.LBACK = -1983;
  // This view covers the whole record, so its index is the record's word number, and LBACK is
  // found at 700.
  EXPECT_EQ(t.IDUM().size(), 79676u);
  EXPECT_EQ(t.IDUM().word(700), -1983);
  t.SLO_PD_MIN = 2.5f;
  t.RTPCM1_2 = 3.5f;
  EXPECT_EQ(t.RTPCM1().size(), 2u);
  EXPECT_EQ(t.RTPCM1().real(1), 2.5f);
  EXPECT_EQ(t.RTPCM1().real(2), 3.5f);
  t.DOHINGE = 1;
  t.IDUM0_2[107] = 5;  // word 5,126
  // The view starts at DOHINGE, word 5,018, and its 109 words end at 5,126, just before
  // STRESS_STRAIN_FILE at 5,127.
  EXPECT_EQ(t.IDUM0().size(), 109u);
  EXPECT_EQ(t.IDUM0().word(1), 1);
  EXPECT_EQ(t.IDUM0().word(109), 5);
  qrec::set_text(t.SCOMP[0][0], "CHAIN");
  EXPECT_EQ(t.ISCOMP().size(), 7500u);
  EXPECT_EQ(t.ISCOMP().bytes()[0], 'C');
  EXPECT_EQ(t.ISCOMP().bytes()[7], ' ');
  // Coefficient columns: UWNCFS(i, k) is column k.
  w.UWNCY[4] = 0.75f;
  // The column number counts from 1 but the subscript within the column from 0, so this is row 5
  // of column 2.
  EXPECT_EQ(w.UWNCFS(2)[4], 0.75f);
  EXPECT_EQ(&w.UWNCFS(1), &w.UWNCX);
  EXPECT_EQ(&w.UCRCFS(3), &w.UCRCZ);
  EXPECT_EQ(&w.UWVCFS(2), &w.UWVCY);
  // The const accessors are separate overloads and must reach the same storage as the others.
  const LOWCOF& cw = w;
  const TPCM& ct = t;
  EXPECT_EQ(&cw.UWNCFS(3), &w.UWNCZ);
  EXPECT_EQ(ct.SLOHDG().data(), &t.SEAHDG[1]);
  EXPECT_EQ(&ct.BDISPL(), &t.body2.DISPL);
  EXPECT_EQ(ct.IDUM0().word(1), 1);
  EXPECT_EQ(qrec::words_of(t.body2).size(), 1233u);
  EXPECT_EQ(qrec::words_of(t.body2).bytes().data(), t.words(kBody2Word, 1).bytes().data());
  w.NUWNPT = 13;
  EXPECT_EQ(w.ILOWCF().size(), 680u);
  EXPECT_EQ(w.ILOWCF().word(1), 13);
}

TEST_F(CaseRecordTest, TextFieldsAreBlankPaddedInReadingOrder) {
  qrec::set_text(t.CID1, "TLP case");
  const std::string line = qrec::text(t.CID1);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line, "TLP case" + std::string(72, ' '));
  EXPECT_EQ(t.CID1[0][0], 'T');
  // The text is held four characters to a word, so [1][3] is the eighth character, the last of
  // "TLP case".
  EXPECT_EQ(t.CID1[1][3], 'e');
  qrec::set_text(t.CID2, std::string(100, 'x'));  // cut at the field length
  EXPECT_EQ(qrec::text(t.CID2), std::string(80, 'x'));
  EXPECT_EQ(t.ONETWO, 0);  // the word after CID2 is not touched
  qrec::set_text(qrec::at(t.SCOMP, 1, 1), "");
  EXPECT_EQ(qrec::text(qrec::at(t.SCOMP, 1, 1)), "        ");
}

TEST_F(CaseRecordTest, WordImageOperations) {
  t.NTOGO = kCaseImageWords;
  t.VERNO = 6.8f;
  EXPECT_EQ(t.word(1), 78635);
  EXPECT_EQ(t.real(217), 6.8f);
  t.set_word(700, -1980);
  EXPECT_EQ(t.LBACK, -1980);
  t.set_real(446, 1000.0f);
  EXPECT_EQ(t.DEPTH, 1000.0f);

  // Change detection and restore against a copy of the image.
  std::vector<unsigned char> copy(image(t).bytes().begin(), image(t).bytes().end());
  // The view takes its length in words, hence the division by 4. It must match the length of the
  // image, since a copy between views of unequal length stops the program.
  qrec::ConstWordView saved(copy.data(), copy.size() / 4);
  EXPECT_TRUE(image(t).equals(saved));
  t.EDUNIT = 6;
  EXPECT_FALSE(image(t).equals(saved));
  image(t).copy_from(saved);
  EXPECT_EQ(t.EDUNIT, 0);
  EXPECT_TRUE(image(t).equals(saved));
  // The work area after the image is not part of it.
  t.NCATN = 5;
  // NCATN is word 78,636, the first one after the image, so it is the nearest place at which a
  // comparison running too far would show.
  EXPECT_TRUE(image(t).equals(saved));
  EXPECT_FALSE(image(t).equals(t.words()));  // different lengths never compare equal

  // A whole record copy through the image, and clearing a range.
  auto other = std::make_unique<TPCM>();
  std::memset(static_cast<void*>(other.get()), 0, sizeof(TPCM));
  image(*other).copy_from(image(t));
  EXPECT_EQ(other->DEPTH, 1000.0f);
  // The source holds 5 here and the target was cleared first, so a zero proves that the copy ended
  // with the image.
  EXPECT_EQ(other->NCATN, 0);
  // Segment 1 is words 1 to 1,987, which takes in both NTOGO at word 1 and DEPTH at word 446.
  segment(t, 1).clear();
  EXPECT_EQ(t.NTOGO, 0);
  EXPECT_EQ(t.DEPTH, 0.0f);
}

TEST_F(CaseRecordTest, OneStaticInstanceEachAndReset) {
  EXPECT_EQ(&tpcm(), &tpcm());
  EXPECT_EQ(&lowcof(), &lowcof());
  tpcm().NLIN = 3;
  lowcof().NUCRPT = 4;
  reset_case_record();
  EXPECT_EQ(tpcm().NLIN, 0);
  EXPECT_EQ(lowcof().NUCRPT, 0);
}

// The case-type tests: a spar (17) and a tension-leg platform without legs
// (14, LEGTLP 0) are solved in six degrees of freedom; 14 and 17 stand on
// tendons; 14 with LEGTLP 1 has legs; every other type is none of these.
TEST_F(CaseRecordTest, CaseTypeTests) {
  struct Row {
    int simtyp, legtlp;
    bool six, tendons, legs;
  };
  // LEGTLP is tested for exactly 0 and exactly 1, not for zero against non-zero: type 14 with -1
  // or 2 still stands on tendons, but is neither solved in six degrees of freedom nor counted as
  // having legs. Type 17 gives the same answers with LEGTLP 0 or 1.
  const Row rows[] = {
      {17, 0, true, true, false},   {17, 1, true, true, false},   {14, 0, true, true, false},
      {14, 1, false, true, true},   {14, -1, false, true, false}, {14, 2, false, true, false},
      {15, 0, false, false, false}, {15, 1, false, false, false}, {7, 0, false, false, false},
      {12, 0, false, false, false}, {16, 0, false, false, false}, {13, 0, false, false, false},
      {0, 0, false, false, false},
  };
  for (const Row& r : rows) {
    t.SIMTYP = r.simtyp;
    t.LEGTLP = r.legtlp;
    EXPECT_EQ(spar_like(t), r.six) << r.simtyp << " " << r.legtlp;
    EXPECT_EQ(spar_like(r.simtyp, r.legtlp), r.six) << r.simtyp << " " << r.legtlp;
    EXPECT_EQ(tendon_case(r.simtyp), r.tendons) << r.simtyp;
    EXPECT_EQ(tlp_with_legs(t), r.legs) << r.simtyp << " " << r.legtlp;
  }
}

// Gravity is metric only for NUNTS 1; the counts keep inside their arrays.
TEST_F(CaseRecordTest, GravityAndCountsInsideTheirArrays) {
  const std::pair<int, float> units[] = {{1, 9.8f}, {0, 32.152f}, {2, 32.152f}, {-1, 32.152f}};
  for (const auto& [nunts, g] : units) {
    t.NUNTS = nunts;
    EXPECT_EQ(case_gravity(t), g) << nunts;
  }
  struct Count {
    int stored, lines, types, elements, listed;
  };
  // Negative counts read as 0 and large ones stop at the bound of their own array: 150 for lines
  // and types, 25 for elements, 151 for listed lines. A stored 26 is therefore cut only for
  // elements, and a stored 151 passes only for listed lines.
  const Count counts[] = {{-4, 0, 0, 0, 0},         {0, 0, 0, 0, 0},          {12, 12, 12, 12, 12},
                          {25, 25, 25, 25, 25},     {26, 26, 26, 25, 26},     {150, 150, 150, 25, 150},
                          {151, 150, 150, 25, 151}, {9999, 150, 150, 25, 151}};
  for (const Count& c : counts) {
    // The stored counts go in at subscript 2 because the functions below are asked for type 3,
    // counted from 1.
    t.NLIN = t.NTYP = t.NELEM[2] = t.NLINE[2] = c.stored;
    EXPECT_EQ(line_count(t), c.lines) << c.stored;
    EXPECT_EQ(type_count(t), c.types) << c.stored;
    EXPECT_EQ(element_count(t, 3), c.elements) << c.stored;
    EXPECT_EQ(listed_line_count(t, 3), c.listed) << c.stored;
  }
}

// Built on the console fixture because these tests need the exit status of a stop and the error
// text it printed, not just the exception.
class CaseRecordStopTest : public qtest::ConsoleTest {};

TEST_F(CaseRecordStopTest, MismatchedWordCopiesStopAsInternalErrors) {
  TPCM& t = tpcm();
  // Ranges 1 to 10 and 11 to 19 do not overlap, so only the unequal lengths can cause this stop.
  EXPECT_EQ(stop_status([&] { t.words(1, 10).copy_from(t.words(11, 9)); }), qio::kExitError);
  // The lengths agree here, but words 5 to 10 lie in both ranges, and a swap of overlapping ranges
  // could not be undone by a second swap.
  EXPECT_EQ(stop_status([&] { t.words(1, 10).swap_with(t.words(5, 10)); }), qio::kExitError);
  EXPECT_NE(errors().find("+=>"), std::string::npos);
}

}  // namespace
