#include "linedyn/extreme_pose.h"

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "sysutl/stop.h"

namespace ldyn {

namespace {

// The two poses' low-frequency values and the wave-frequency amplitudes of
// extreme E there, by pose side.
struct TwoPoses {
  float lf[2];
  float wf[2];
};

PoseExtreme at_extreme(const TwoPoses& p, Extreme e, float S) {
  PoseExtreme x;
  x.side = extreme_side(e, p.lf[0], p.wf[0], p.lf[1], p.wf[1], S);
  const int k = x.side - 1;
  x.wf = p.wf[k];
  x.net = e == Extreme::kMaximum ? p.lf[k] + S * p.wf[k] : p.lf[k] - S * p.wf[k];
  return x;
}

int wave_side(Extreme e) { return e == Extreme::kMaximum ? 0 : 1; }

void check_pose(int line, int level, int W) {
  qio::check_index(line, 150, "line of an extreme's pose");
  qio::check_index(level, 3, "low-frequency level of an extreme's pose");
  qio::check_index(W, 3, "wave-frequency level of an extreme's pose");
  if (!turnaround_poses(line, level))
    qio::internal_error("an extreme's pose asked where no turnaround snapshots are");
}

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
  return level >= 1 && level <= 3 && pose_snapshot(line, level, 1) != 0 && pose_snapshot(line, level, 2) != 0;
}

int extreme_side(Extreme e, float LF1, float WF1, float LF2, float WF2, float S) {
  if (e == Extreme::kMaximum) return LF2 + S * WF2 > LF1 + S * WF1 ? 2 : 1;
  return LF2 - S * WF2 < LF1 - S * WF1 ? 2 : 1;
}

PoseExtreme fairlead_extreme(int line, int level, int W, Extreme e, float S) {
  check_pose(line, level, W);
  const OutcomRecord& o = outcom();
  const int l = line - 1, j = level - 1, w = W - 1;
  TwoPoses p;
  for (int s = 0; s < 2; ++s) {
    p.lf[s] = o.TQSRAN[s][j][l];
    p.wf[s] = o.HFSNAP[wave_side(e)][pose_snapshot(line, level, s + 1) - 1][w][l];
  }
  return at_extreme(p, e, S);
}

PoseExtreme node_extreme(int line, int node, int level, int W, Extreme e, float S) {
  check_pose(line, level, W);
  qio::check_index(node, 26, "node of an extreme's pose");
  const OutcomRecord& o = outcom();
  const int l = line - 1, j = level - 1, w = W - 1, n = node - 1;
  TwoPoses p;
  for (int s = 0; s < 2; ++s) {
    p.lf[s] = o.TMEANI[s][j][l][n];
    p.wf[s] = o.HFSNAPI[wave_side(e)][pose_snapshot(line, level, s + 1) - 1][w][l][n];
  }
  return at_extreme(p, e, S);
}

}  // namespace ldyn
