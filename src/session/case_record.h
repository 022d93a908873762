// The case record TPCM and the low-frequency coefficient table LOWCOF.
//
// TPCM holds one whole case as 79,676 four-byte words (318,704 bytes); words
// 1..78,635 (314,540 bytes) are the case file image, the rest is the work
// area of the catenary case type and is never saved.  LOWCOF holds the user's
// wind, current and wave-drift coefficient tables, 680 words, the image of
// "LOWDAT".  Both are defined word by word in session/case_record_layout.h,
// generated from tools/case_record.layout by tools/gen_case_record.py (edit
// the layout file and regenerate; never edit the generated header).
//
// Conventions
// - Every member sits at its word: word k at byte 4(k-1); a static_assert
//   checks the offset and size of every name.  Types: INTEGER and LOGICAL are
//   std::int32_t (a logical holds 0 or 1), REAL is float, text is char in
//   reading order, blank padded (qrec::text / qrec::set_text), untyped words
//   of the catenary work area are std::int32_t.
// - Arrays keep the record's element order, first index fastest: an array
//   declared (p, q) is the C++ array [q][p], so element (i, j) is A[j-1][i-1]
//   (qrec::at(A, i, j) does that with checked 1-based indices).  A text array
//   of n-character elements adds an innermost [n]: SCOMP (25,150) of 8
//   characters is char SCOMP[150][25][8].
// - Unnamed words are named spares: RSVnnn (reserved words at word nnn),
//   RTPCM1_2 (word 499), IDUM0_2 (words 5,019..5,126).
// - The first- and second-body blocks are one type, BodyBlock, placed twice:
//   body1 at word 754 and body2 at word 1,988 (1,234 words further on;
//   TOPCOM_LAST lies between them).  BodyBlock members carry the first-body
//   names.  Code that works on either body takes a BodyBlock& (t.body(1),
//   t.body(2)); the body exchange and unit conversions are operations on
//   BodyBlock or on its word view qrec::words_of(t.body(k)).
// - Record names of body members are accessor functions: t.DISPL() is
//   t.body1.DISPL, and the second-body names t.BDISPL() is t.body2.DISPL
//   (the accessors return references).  A second-body name that covers
//   several first-body members (spares such as BARP, BARPP, BILP) returns a
//   qrec::WordView over its words.
// - Second names (aliases) are accessor functions onto the one storage,
//   never copies: a whole-member alias returns a reference (t.IDENT1() is
//   t.CID1, t.TDISPL() is t.body1.DISPL), a part of an array returns a
//   std::span (t.SLOHDG()[k-1] is t.SEAHDG[k]), the coefficient columns
//   return column k by reference (w.UWNCFS(k) is UWNCX, UWNCY or UWNCZ), and
//   views over words of several members or of another type are word views
//   (t.IDUM() the whole record, t.ISCOMP() the text words of SCOMP,
//   t.RTPCM1(), t.IDUM0(), w.ILOWCF()).
// - Word image: t.words() is the whole record as a qrec::WordView, t.words(
//   first, count) a range, t.word(k)/t.set_word(k, v) and t.real(k)/
//   t.set_real(k, v) one word (k from 1, checked).  image(t) is words 1..
//   NTOGO (the saved image) and segment(t, s) the three saved segments.
//   Views compare (equals), copy (copy_from), exchange (swap_with) and clear.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "session/case_record_layout.h"
#include "session/word_view.h"
#include "vexnal/constants.h"

// Words of the saved case image (the value of NTOGO for this case family).
inline constexpr int kCaseImageWords = 78635;
// Last words of the three saved segments: vessel and environment, second body
// and members, mooring.  They are also the data groups of an import.
inline constexpr int kTopcomLast = 1987;
inline constexpr int kSemcomLast = 4975;
inline constexpr int kMorcomLast = 78635;
// First words and distance of the two body blocks.
inline constexpr int kBody1Word = 754;
inline constexpr int kBody2Word = 1988;
inline constexpr int kBodyDistance = kBody2Word - kBody1Word;  // 1,234 words
// The most vertical interpolation layers of the line tables that page 4
// item 6 (NLAYER) admits.
inline constexpr int kMostLayers = 29;
// Words 754..1,666 of the first body (IVESL .. DWTONS) and their second-body
// counterparts are the part of the blocks that the body exchange swaps.
inline constexpr int kBodyExchangeWords = 913;

// The one case record and the one coefficient table of the program (static
// storage, all words 0 at program start).  Inline: the hot kernels ask for
// the case record millions of times.
namespace case_record_detail {
extern TPCM g_tpcm;
extern LOWCOF g_lowcof;
}  // namespace case_record_detail
inline TPCM& tpcm() { return case_record_detail::g_tpcm; }
inline LOWCOF& lowcof() { return case_record_detail::g_lowcof; }
// Sets every word of both records to 0 again (for tests).
void reset_case_record();

// A spar (case type 17) or a tension-leg platform modelled without legs (14
// with LEGTLP 0): its equilibrium is solved in six degrees of freedom and its
// lines come from the layered line tables.
constexpr bool spar_like(std::int32_t SIMTYP, std::int32_t LEGTLP) {
  return SIMTYP == 17 || (SIMTYP == 14 && LEGTLP == 0);
}
inline bool spar_like(const TPCM& t) { return spar_like(t.SIMTYP, t.LEGTLP); }
// A tension-leg platform modelled with legs (case type 14 with LEGTLP 1).
inline bool tlp_with_legs(const TPCM& t) { return t.SIMTYP == 14 && t.LEGTLP == 1; }
// The counts of lines (NLIN) and line types (NTYP), kept inside the bounds
// of their arrays (0..150).
inline int line_count(const TPCM& t) { return std::clamp(t.NLIN, 0, 150); }
inline int type_count(const TPCM& t) { return std::clamp(t.NTYP, 0, 150); }
// The count of sublines (NELEM, 0..25) and of the lines listed (NLINE,
// 0..151) of line type TYPE (1-based), kept inside the bounds of their arrays.
inline int element_count(const TPCM& t, int type) { return std::clamp(t.NELEM[type - 1], 0, 25); }
inline int listed_line_count(const TPCM& t, int type) { return std::clamp(t.NLINE[type - 1], 0, 151); }
// Gravity of the case's unit system: 9.8 m/s2 metric (NUNTS 1), else
// 32.152 ft/s2.
inline float case_gravity(const TPCM& t) { return t.NUNTS == 1 ? kGravityMetric : kGravityEnglish; }
// A platform on tendons: a tension-leg platform (case type 14) or a spar (17).
constexpr bool tendon_case(std::int32_t SIMTYP) { return SIMTYP == 14 || SIMTYP == 17; }
// Whether the fairleads of lines MINLN..MAXLN share one plan point (x and y
// of RFLD): a point turret.  A single line is one.
inline bool point_turret(int MINLN, int MAXLN) {
  const TPCM& t = tpcm();
  for (int l = MINLN; l < MAXLN; ++l) {
    if (t.RFLD[l - 1][0] != t.RFLD[l][0] || t.RFLD[l - 1][1] != t.RFLD[l][1]) return false;
  }
  return true;
}

// The saved case image: words 1..kCaseImageWords.
inline qrec::WordView image(TPCM& t) { return t.words(1, kCaseImageWords); }
inline qrec::ConstWordView image(const TPCM& t) { return t.words(1, kCaseImageWords); }
// Saved segment s (1 vessel and environment, 2 second body and members,
// 3 mooring).
qrec::WordView segment(TPCM& t, int s);
qrec::ConstWordView segment(const TPCM& t, int s);

// The constructor of the case record: sets the capacity words of case type
// CREATP and, for ANSWER "C" (a new case), the mooring, member-hull and output
// defaults of a new case.
void MRINIT(std::string_view ANSWER, int CREATP);

// Coefficient-source selectors: three 4-bit model codes per force family
// (field 1 x force, 2 y force, 3 yaw moment).  A word with code c in all three
// fields is 273 c.
// INITFM: the one-model flags of the three families.
void INITFM(std::int32_t LWBARG, std::int32_t& SWNFM, std::int32_t LCBARG, std::int32_t& SCRFM,
            std::int32_t LWVCOF, std::int32_t& SWVFM, int IOSCRN);
// TNKRID: equalises the fields of a family whose one-model flag is set and
// classifies the selectors into the input flags of the pages and the loader.
void TNKRID(std::int32_t& LWBARG, std::int32_t SWNFM, std::int32_t& WNDUSR, std::int32_t& LCBARG,
            std::int32_t SCRFM, std::int32_t& CURUSR, std::int32_t& LWVCOF, std::int32_t SWVFM,
            std::int32_t& WAVUSR, std::int32_t& LCTNKR, std::int32_t& LWTNKR, std::int32_t& LWNBRG,
            std::int32_t& LCRBRG, int IOSCRN);
