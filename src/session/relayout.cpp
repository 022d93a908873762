// Re-layout of 50-line case images.  The conversion is a fixed sequence of
// insertions in increasing order of their points: at each point the rest of
// the image moves towards its end by the size of the inserted region (words
// pushed past the last word are dropped) and the region is cleared.  Points
// are word numbers of the 150-line layout, since everything before a point
// already lies where that layout has it when its step runs.
#include "session/relayout.h"

#include <algorithm>

#include "sysutl/stop.h"

namespace {

class Inserter {
 public:
  Inserter(std::span<std::int32_t> image, int size) : w_(image), size_(size) {}

  // Opens k words at word p (1-based); the region is cleared unless keep.
  void insert(int p, int k, bool clear = true) {
    if (p < 1 || k < 0 || p + k > size_ + 1) qio::internal_error("UPDATE_TO_149 insertion outside the image");
    std::int32_t* base = w_.data() - 1;  // base[i] is word i
    // Words p .. size-k move to p+k .. size, last word first.
    std::copy_backward(base + p, base + (size_ - k) + 1, base + size_ + 1);
    if (clear) std::fill(base + p, base + p + k, 0);
  }
  // Repeated insertion of k words at element `first_new` of each of `ncols`
  // columns whose new stride is `stride` words, column 1 starting at `start`.
  void widen_columns(int start, int stride, int first_new_offset, int k, int ncols) {
    for (int c = 1; c <= ncols; ++c) insert(start + stride * (c - 1) + first_new_offset, k);
  }
  std::int32_t& word(int i) { return w_[static_cast<std::size_t>(i - 1)]; }

 private:
  std::span<std::int32_t> w_;
  int size_;
};

// A table of (25, 150) words per line type: elements 11-25 of line types 1-50,
// then line types 51-150 (the element tables SLEN, DIAM, ...).
void widen_element_table(Inserter& ins, int start) {
  ins.widen_columns(start, 25, 10, 15, 50);
  ins.insert(start + 25 * 50, 25 * 100);
}

}  // namespace

void UPDATE_TO_149(float DATVER, int SIZ_DAT, std::span<std::int32_t> image) {
  (void)DATVER;
  if (SIZ_DAT != kImageWords || image.size() < static_cast<std::size_t>(SIZ_DAT))
    qio::internal_error("UPDATE_TO_149 needs the whole 78,635-word image");
  Inserter ins(image, SIZ_DAT);
  const int simtyp = image[1];

  // Vessel and environment segment.
  ins.insert(500, 200);              // RTPCM2 1-200
  ins.insert(804, 100);              // ITPCM6 5-104
  ins.insert(905 + 3 * 49, 300);     // RACC points 50-149
  ins.insert(1987, 1, false);        // TOPCOM_LAST keeps a copy of IBUOY
  if (simtyp == 1 || simtyp == 4 || simtyp == 11) return;

  // Second-body segment.
  ins.insert(2034 + 4, 100);         // BTPCM6 5-104
  ins.insert(2139 + 3 * 49, 300);    // BRACC points 50-149
  if (simtyp == 3 || simtyp == 16) return;

  // Mooring segment.
  ins.insert(5018 + 9, 100);         // spare words after DOHINGE: IDUM0 10-109
  ins.insert(5127 + 50, 100);        // STRESS_STRAIN_FILE 51-150
  ins.insert(5277 + 50, 100);        // ANCTYP 51-150
  ins.widen_columns(5427, 151, 51, 100, 50);  // LINTYP rows 52-151 of types 1-50
  ins.insert(5427 + 151 * 50, 151 * 100);     // LINTYP types 51-150
  ins.insert(28077 + 50, 100);       // NLINE 51-150
  ins.insert(28229 + 50, 100);       // NELEM 51-150
  ins.insert(28384 + 50, 100);       // IDYNEV 51-150
  ins.widen_columns(28582, 50, 20, 30, 50);   // SCOMP elements 11-25 (two words each)
  ins.insert(28582 + 50 * 50, 50 * 100);      // SCOMP types 51-150
  widen_element_table(ins, 36082);   // SLEN
  widen_element_table(ins, 39832);   // DIAM
  widen_element_table(ins, 43582);   // WETWT
  ins.widen_columns(47332, 75, 30, 45, 50);   // ALPHA elements 11-25 (three components)
  ins.insert(47332 + 75 * 50, 75 * 100);      // ALPHA types 51-150
  widen_element_table(ins, 58582);   // TBRK
  ins.insert(62332 + 50, 100);       // HTENS 51-150
  ins.insert(62482 + 150, 300);      // RFLD entries 51-150
  widen_element_table(ins, 62932);   // COFMST
  widen_element_table(ins, 66682);   // COFDMT
  widen_element_table(ins, 70432);   // DRYWT
  widen_element_table(ins, 74182);   // MOORDUMMY
  ins.insert(77932 + 50, 100);       // ANGDEP 51-150
  ins.insert(78082 + 50, 100);       // ANCHGT 51-150
  ins.insert(78236 + 50, 100);       // BOTFRC 51-150

  // The two end markers now sit at DUMCOM 18 and 19; they go to the image's
  // last two words and DUMCOM 18-217 is cleared.
  const int dumcom = 78417;
  const std::int32_t last0 = ins.word(dumcom + 17);
  const std::int32_t last = ins.word(dumcom + 18);
  for (int i = dumcom + 17; i <= dumcom + 216; ++i) ins.word(i) = 0;
  ins.word(78634) = last0;
  ins.word(78635) = last;
}
