// The snapshot load tables: the net mooring loads on the vessel at the
// thirteen snapshot positions, as the spreadsheet summary reads them.
//
//   LFVARR(c, k)     quasi-static net vessel load, component c, snapshot k
//   WFVARR(c, w, k)  wave-frequency net vessel load amplitude, component c,
//                    wave-frequency level w (1 one sigma, 2 two sigma,
//                    3 storm extreme), snapshot k
//
// Components c: 1 Fx, 2 Fy, 3 Fz, 4 Mx, 5 My, 6 Mz, vessel-bound axes (x
// towards the bow, y to port, z up), moments about the vessel coordinate
// point RMCTR.  Snapshots k: 1 storm-extreme maximum x, 2 storm-extreme
// maximum y, 3 storm-extreme minimum x, 4 storm-extreme minimum y,
// 5 one-sigma maximum y, 6 one-sigma minimum y, 7 two-sigma maximum y,
// 8 two-sigma minimum y, 9 one-sigma maximum x, 10 one-sigma minimum x,
// 11 two-sigma maximum x, 12 two-sigma minimum x, 13 mean position.
//
// The one instance of both tables is the pair of members of the line load
// record OUTCOM (line_dynamics.h): the low-frequency results report fills
// LFVARR first, and every snapshot call rewrites its own column of both.
// Storage order is reversed (C arrays): LFVARR[k-1][c-1],
// WFVARR[k-1][w-1][c-1]; lfvarr() and wfvarr() take the indices in the
// order above, 1-based and checked.
#pragma once
#include "linedyn/line_dynamics.h"

inline constexpr int kSnapshotCount = 13;
inline constexpr int kSnapshotLoadComponents = 6;
inline constexpr int kSnapshotWaveLevels = 3;

struct SnapshotTables {
  float (&LFVARR)[13][6];
  float (&WFVARR)[13][3][6];
};

// The tables of the run.
inline SnapshotTables snapshot_tables() noexcept { return {outcom().LFVARR, outcom().WFVARR}; }

// Checked 1-based access: lfvarr(c, k), wfvarr(c, w, k).
inline float& lfvarr(int c, int k) {
  qio::check_index(c, kSnapshotLoadComponents, "snapshot load component");
  qio::check_index(k, kSnapshotCount, "snapshot number");
  return outcom().LFVARR[k - 1][c - 1];
}
inline float& wfvarr(int c, int w, int k) {
  qio::check_index(c, kSnapshotLoadComponents, "snapshot load component");
  qio::check_index(w, kSnapshotWaveLevels, "wave-frequency level");
  qio::check_index(k, kSnapshotCount, "snapshot number");
  return outcom().WFVARR[k - 1][w - 1][c - 1];
}

// Clears both tables (tests; the analysis never clears them).
void reset_snapshot_tables() noexcept;
