/*
 * Finds which snapshot gives a line's largest or smallest tension by weighing quasi-static tension
 * with a signed wave amplitude over a candidate list. The four extreme queries check their indices
 * through check_pose, then pass over_reach two small functions that read the shared outcome record
 * by snapshot number. over_reach takes its candidates from reach_snapshots and compares them in
 * turn with extreme_side, so list order settles ties. The pose table must already name turnaround
 * snapshots for the line and level, or the query ends in an internal error.
 */
#include "linedyn/extreme_pose.h"

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "sysutl/stop.h"

namespace ldyn {

namespace {

int wave_side(Extreme e) { return e == Extreme::kMaximum ? 0 : 1; }

void check_pose(int line, int level, int W) {
  qio::check_index(line, 150, "line of an extreme's pose");
  qio::check_index(level, 3, "low-frequency level of an extreme's pose");
  qio::check_index(W, 3, "wave-frequency level of an extreme's pose");
  if (!turnaround_poses(line, level))
    qio::internal_error("an extreme's pose asked where no turnaround snapshots are");
}

// Extreme E over the snapshots within the reach of level LEVEL of line
// LINE, the quasi-static tension at snapshot k LF(k) and its wave-frequency
// amplitude WF(k); the mean position's only where MEAN (its state known).
template <class Lf, class Wf>
PoseExtreme over_reach(int line, int level, Extreme e, float S, const Lf& LF, const Wf& WF, bool MEAN) {
  int snaps[13];
  const int n = reach_snapshots(line, level, snaps);
  PoseExtreme x;
  float best_lf = 0.0f;
  for (int i = 0; i < n; ++i) {
    if (snaps[i] == kMeanSnapshot && !MEAN) continue;
    const float lf = LF(snaps[i]), wf = WF(snaps[i]);
    // Snapshot 0 means nothing is chosen yet, so the first candidate enters without a comparison.
    // For a maximum with S = 1, a held 100 + 20 beats a later 110 + 5, although the later
    // quasi-static part is larger.
    if (x.snapshot != 0 && extreme_side(e, best_lf, x.wf, lf, wf, S) == 1) continue;
    x.snapshot = snaps[i];
    best_lf = lf;
    x.wf = wf;
  }
  x.net = e == Extreme::kMaximum ? best_lf + S * x.wf : best_lf - S * x.wf;
  return x;
}

// The quasi-static tension of line LINE at snapshot k, at the fairlead and
// at node NODE; the wave part of a quasi-static extreme (none).
auto fairlead_tension(int line) {
  // The record is captured by reference and the indices by value, so the returned function stays
  // usable after this call. The mean position has no LFSNAP entry here and is read from level 4,
  // side 1.
  return
      [&o = outcom(), l = line - 1](int k) { return k == kMeanSnapshot ? o.TQSRAN[0][3][l] : o.LFSNAP[k - 1][l]; };
}
auto node_tension(int line, int node) {
  return [&o = outcom(), l = line - 1, n = node - 1](int k) {
    return k == kMeanSnapshot ? o.TMEANI[0][3][l][n] : o.LFSNAPI[k - 1][l][n];
  };
}
float no_wave(int) { return 0.0f; }

// Whether the node tensions of line LINE at the mean position are solved:
// only for a line with horizontal tension there (not a tendon standing
// vertical).
bool mean_nodes_solved(int line) { return outcom().H_MEAN[0][3][line - 1] > 0.0f; }

}  // namespace

int turnaround_snapshot(int level, int turnaround) {
  qio::check_index(level, 3, "low-frequency level of a turnaround");
  qio::check_index(turnaround, 4, "turnaround point of a level");
  static constexpr int kSnapshots[3][4] = {{9, 5, 10, 6}, {11, 7, 12, 8}, {1, 2, 3, 4}};
  return kSnapshots[level - 1][turnaround - 1];
}

int pose_snapshot(int line, int level, int side) {
  qio::check_index(line, 150, "line of a pose");
  qio::check_index(level, 6, "low-frequency level of a pose");
  qio::check_index(side, 2, "side of a pose");
  return LINCOM.POSE_SNAP[side - 1][level - 1][line - 1];
}

bool turnaround_poses(int line, int level) {
  // The level test comes first because pose_snapshot also accepts levels 4 to 6, which have no
  // turnaround points.
  return level >= 1 && level <= 3 && pose_snapshot(line, level, 1) != 0 && pose_snapshot(line, level, 2) != 0;
}

int reach_snapshots(int line, int level, int (&SNAPS)[13]) {
  qio::check_index(level, 3, "low-frequency level of a reach");
  int n = 0;
  // Skips snapshots already listed: the two poses are normally turnaround points too and would
  // otherwise be entered twice. Distinct numbers from 1 to 13 cannot overrun SNAPS.
  const auto add = [&](int k) {
    qio::check_index(k, kMeanSnapshot, "snapshot of a level's reach");
    for (int i = 0; i < n; ++i)
      if (SNAPS[i] == k) return;
    SNAPS[n++] = k;
  };
  add(pose_snapshot(line, level, 1));
  add(pose_snapshot(line, level, 2));
  for (int lv = level; lv >= 1; --lv)
    for (int k = 1; k <= 4; ++k) add(turnaround_snapshot(lv, k));
  // Placed last, the mean position wins only when it is strictly more extreme than every
  // turnaround point.
  add(kMeanSnapshot);
  return n;
}

// The strict comparisons return side 1 on a tie, and also when a value is NaN.
int extreme_side(Extreme e, float LF1, float WF1, float LF2, float WF2, float S) {
  if (e == Extreme::kMaximum) return LF2 + S * WF2 > LF1 + S * WF1 ? 2 : 1;
  return LF2 - S * WF2 < LF1 - S * WF1 ? 2 : 1;
}

PoseExtreme fairlead_extreme(int line, int level, int W, Extreme e, float S) {
  check_pose(line, level, W);
  const OutcomRecord& o = outcom();
  const int l = line - 1, w = W - 1, side = wave_side(e);
  // Snapshot 13 is looked up here as well, so the wave table needs its mean-position entry filled.
  const auto WF = [&](int k) { return o.HFSNAP[side][k - 1][w][l]; };
  return over_reach(line, level, e, S, fairlead_tension(line), WF, true);
}

PoseExtreme node_extreme(int line, int node, int level, int W, Extreme e, float S) {
  check_pose(line, level, W);
  qio::check_index(node, 26, "node of an extreme's pose");
  const OutcomRecord& o = outcom();
  const int l = line - 1, w = W - 1, n = node - 1, side = wave_side(e);
  const auto WF = [&](int k) { return o.HFSNAPI[side][k - 1][w][l][n]; };
  return over_reach(line, level, e, S, node_tension(line, node), WF, mean_nodes_solved(line));
}

PoseExtreme fairlead_lf_extreme(int line, int level, Extreme e) {
  // The wave level 1 only satisfies the check; no_wave ignores it.
  check_pose(line, level, 1);
  return over_reach(line, level, e, 1.0f, fairlead_tension(line), no_wave, true);
}

PoseExtreme node_lf_extreme(int line, int node, int level, Extreme e) {
  check_pose(line, level, 1);
  qio::check_index(node, 26, "node of an extreme's pose");
  return over_reach(line, level, e, 1.0f, node_tension(line, node), no_wave, mean_nodes_solved(line));
}

}  // namespace ldyn
