// The pose each extreme of a line takes.
//
// At a low-frequency level (1 one sigma, 2 two sigma, 3 storm extreme) the
// platform turns round at four points (maximum x, maximum y, minimum x,
// minimum y), and a snapshot is taken at each.  Section VIa of LOWOUT
// evaluates every line at two of them, the points of largest and smallest
// mooring force: a tension-leg platform's line has a pose at each
// (separation, fairlead height and plan angle: REXTRM, ZEXTRM, AEXTRM), side
// 1 the one of its larger top tension (TQSRAN and TMEANI side 1; the line
// dynamics at the level take it), side 2 the other; POSE_SNAP names the
// snapshot of each.  An extreme of a level takes the pose that gives it, of
// every snapshot within the level's reach (the four turnaround points of the
// level and of each lesser level, and the mean position): a maximum where
// the low-frequency tension plus the wave-frequency rise is largest, a
// minimum where the low-frequency tension less the wave-frequency drop is
// least; the quasi-static extremes alone (the summary's LF_Max and LF_Min)
// where the low-frequency tension is largest and least.  One storm's
// maximum and minimum may so lie at different snapshots, and a line's own
// extreme at a turnaround point that section VIa does not take.  The
// quasi-static tension at a snapshot is LFSNAP (LFSNAPI at the nodes;
// TQSRAN and TMEANI of level 4 at the mean position), its wave-frequency
// rise and drop those of SNAPOUT section XIV (HFSNAP at the fairlead,
// HFSNAPI at the nodes).
//
// Lines count from 1; tensions are in the case's force unit; sides are 1
// and 2, as in the level tables.
#pragma once

namespace ldyn {

enum class Extreme { kMaximum, kMinimum };

// The snapshot of the mean position.
inline constexpr int kMeanSnapshot = 13;

// The snapshot (1..12) of turnaround TURNAROUND (1 maximum x, 2 maximum y,
// 3 minimum x, 4 minimum y) of level LEVEL (1..3): the storm's 1 to 4, one
// sigma's 9, 5, 10, 6, two sigma's 11, 7, 12, 8.
int turnaround_snapshot(int level, int turnaround);

// The snapshot whose pose side SIDE of line LINE takes at level LEVEL
// (1..6); 0 where that pose is no snapshot's.
int pose_snapshot(int line, int level, int side);

// Whether both poses of line LINE at level LEVEL are turnaround snapshots
// (a tension-leg platform at levels 1 to 3), so that each extreme there
// takes the pose that gives it.
bool turnaround_poses(int line, int level);

// The snapshots within the reach of level LEVEL (1..3) of line LINE, in the
// order an extreme weighs them (a tie keeps the first): the line's two
// section VIa poses (sides 1 and 2), the other turnaround points of the
// level and of each lesser level, the mean position.  Fills SNAPS and
// returns their count (5, 9 or 13).
int reach_snapshots(int line, int level, int (&SNAPS)[13]);

// The side (1 or 2) whose pose gives extreme E of a quantity of
// low-frequency values LF1 and LF2 at the two poses and wave-frequency
// amplitudes WF1 and WF2 there (the rise for a maximum, the drop for a
// minimum), the wave-frequency part taken with sign S (+1 or -1): the
// larger LF + S WF, or the smaller LF - S WF.  A tie keeps side 1.
int extreme_side(Extreme e, float LF1, float WF1, float LF2, float WF2, float S = 1.0f);

// An extreme at the pose that gives it: its snapshot, the net value (LF +-
// S WF there) and the wave-frequency amplitude there.
struct PoseExtreme {
  int snapshot = 0;
  float net = 0.0f;
  float wf = 0.0f;
};

// Extreme E of the fairlead tension of line LINE at level LEVEL (1..3) with
// the wave-frequency level W (1 one sigma, 2 two sigma, 3 peak), over the
// snapshots within the level's reach (turnaround_poses must hold).
PoseExtreme fairlead_extreme(int line, int level, int W, Extreme e, float S = 1.0f);

// The same at node NODE (1..26, 1 the fairlead) of the node tables; the
// mean position counts only where the line has horizontal tension there
// (H_MEAN), as its node tensions are solved only then.
PoseExtreme node_extreme(int line, int node, int level, int W, Extreme e, float S = 1.0f);

// Extreme E of the quasi-static fairlead tension alone of line LINE over
// the snapshots within the reach of level LEVEL (1..3; turnaround_poses
// must hold): its snapshot and the tension there (net), wf 0.
PoseExtreme fairlead_lf_extreme(int line, int level, Extreme e);

// The same at node NODE (1..26), the mean position counted as for
// node_extreme.
PoseExtreme node_lf_extreme(int line, int node, int level, Extreme e);

}  // namespace ldyn
