// The catenary dynamics record CATCOM of the frequency-domain line dynamics:
// per-line sensitivities of the mean line state (node positions and end
// tensions against the fairlead height and the horizontal tension, mean node
// tangents), the working values of the line being processed at one wave
// frequency (end motions, stiffnesses, element-integration scratch) and three
// complex constants, which the line statics stage sets.
//
// Layout, in declaration order: REAL*8 is double, REAL*4 float, COMPLEX*8
// std::complex<float> (real part first), INTEGER std::int32_t.  Node arrays
// are (node 1..26, line 1..150), first index fastest: declared [150][26],
// element (n, L) is X[L-1][n-1] (catcom_at() checks the indices).  Word
// numbers (word k at byte 4(k-1)) are checked below; the members end at word
// 20,943 and the record, aligned to 8 bytes, has one word of padding after
// CATEND.  The declaration keeps the members nothing uses (DXDP0 .. DZDT1,
// ZIP, CATAVB, CATEND) so that every word sits where the record puts it.
//
// Storage: one instance with static storage duration, defined in this header
// as an inline variable, so that the line statics (which set the constants),
// the vessel motions (which read end-tension derivatives) and the line
// dynamics reach the same instance without a link dependency between their
// libraries.  Zero at program start; reset_catenary_dynamics() clears it.
#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "sysutl/stop.h"

struct CatcomRecord {
  double DXDP0, DXDT0, DZDP0, DZDT0, DXDP1, DXDT1, DZDP1, DZDT1;  // not used
  // Element-integration derivatives of CATMOT (element being integrated).
  double DXFDP;
  double DXFDT;
  double DZFDP;
  double DZFDT;
  // Stiffnesses of the line being processed.
  float KELAS;
  float KCTAN;
  float KSTAT;
  float KRAT;
  double JACOBY;
  // End motions along the line for the current line and frequency.
  std::complex<float> CAFLD;
  std::complex<float> CABOT;
  // Constants (0, 0), (1, 0), (0, 1), set by the line statics stage.
  std::complex<float> ZERO;
  std::complex<float> ONE;
  std::complex<float> IMAG;
  double ZIP;  // not used
  // Node sensitivities of the mean line state, (node, line).
  float DXSDZF[150][26];
  float DZSDZF[150][26];
  float DXSDH[150][26];
  float DZSDH[150][26];
  // End-tension derivatives, per line.
  float DTFDZF[150];
  float DTBDZB[150];
  float DTFDAF[150];
  float DTBDAB[150];
  float DTFDXF[150];
  float DTBDXB[150];
  float DTZFDZ[150];
  float DTZFDH[150];
  // Mean tangent at every node, (node, line).
  float TANARR[150][26];
  float CATAVB[200];     // not used
  std::int32_t CATEND;   // not used
};

namespace catcom_detail {
inline CatcomRecord instance{};
}  // namespace catcom_detail

// The one catenary dynamics record of the program.
inline CatcomRecord& catcom() noexcept { return catcom_detail::instance; }

// Clears the whole record to zero (tests; the analysis never clears it).
inline void reset_catenary_dynamics() noexcept {
  std::memset(static_cast<void*>(&catcom_detail::instance), 0, sizeof(CatcomRecord));
}

// Checked 1-based access to a node array: element (node, line).
inline float& catcom_at(float (&a)[150][26], int node, int line) {
  qio::check_index(node, 26, "CATCOM node");
  qio::check_index(line, 150, "CATCOM line");
  return a[line - 1][node - 1];
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<CatcomRecord> && std::is_trivially_copyable_v<CatcomRecord>);
static_assert(sizeof(std::complex<float>) == 8);
static_assert(sizeof(CatcomRecord) == 4 * 20944);  // 20,943 words and one of padding
#define QUELDA_CATCOM_WORD(m, w) static_assert(offsetof(CatcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_CATCOM_WORD(DXDP0, 1);
QUELDA_CATCOM_WORD(DZDT1, 15);
QUELDA_CATCOM_WORD(DXFDP, 17);
QUELDA_CATCOM_WORD(DXFDT, 19);
QUELDA_CATCOM_WORD(DZFDP, 21);
QUELDA_CATCOM_WORD(DZFDT, 23);
QUELDA_CATCOM_WORD(KELAS, 25);
QUELDA_CATCOM_WORD(KCTAN, 26);
QUELDA_CATCOM_WORD(KSTAT, 27);
QUELDA_CATCOM_WORD(KRAT, 28);
QUELDA_CATCOM_WORD(JACOBY, 29);
QUELDA_CATCOM_WORD(CAFLD, 31);
QUELDA_CATCOM_WORD(CABOT, 33);
QUELDA_CATCOM_WORD(ZERO, 35);
QUELDA_CATCOM_WORD(ONE, 37);
QUELDA_CATCOM_WORD(IMAG, 39);
QUELDA_CATCOM_WORD(ZIP, 41);
QUELDA_CATCOM_WORD(DXSDZF, 43);
QUELDA_CATCOM_WORD(DZSDZF, 3943);
QUELDA_CATCOM_WORD(DXSDH, 7843);
QUELDA_CATCOM_WORD(DZSDH, 11743);
QUELDA_CATCOM_WORD(DTFDZF, 15643);
QUELDA_CATCOM_WORD(DTBDZB, 15793);
QUELDA_CATCOM_WORD(DTFDAF, 15943);
QUELDA_CATCOM_WORD(DTBDAB, 16093);
QUELDA_CATCOM_WORD(DTFDXF, 16243);
QUELDA_CATCOM_WORD(DTBDXB, 16393);
QUELDA_CATCOM_WORD(DTZFDZ, 16543);
QUELDA_CATCOM_WORD(DTZFDH, 16693);
QUELDA_CATCOM_WORD(TANARR, 16843);
QUELDA_CATCOM_WORD(CATAVB, 20743);
QUELDA_CATCOM_WORD(CATEND, 20943);
#undef QUELDA_CATCOM_WORD
