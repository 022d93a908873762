// Corners of the excursion envelope: the global bounding box of candidate
// vessel positions and the position/heading combinations with the extreme
// components, along the vessel axes, of the vector from the vessel to the
// global origin (GET_CORNERS); GLOB_XY builds four candidates of its own
// from the surge, sway and yaw excursions of one level (box or ellipse).
#pragma once

// Combination arrays: 1 global x, 2 global y, 3 heading in (-pi, pi]; 4 not written.
void GET_CORNERS(const float& VESANG, const float& NETYAW, const float* XPOINT, const float* YPOINT,
                 const int& NPOINT, float& XRMAX, float& YRMAX, float& XRMIN, float& YRMIN, float* XMAXQ,
                 float* YMAXQ, float* XMINQ, float* YMINQ);

void GLOB_XY(const float& YAWARM, const float& VESANG, const float& XC, const float& YC, const int& LFINDEX,
             const int& IPEAK, const int& ELIPSM, const float& SURGP, const float& SURGM, const float& SRGSIG,
             const float& LOSWYW, const float& LSYSIG, const float& HISWYW, const float& HSYSIG,
             const float& YAW_COR_FAC, float& XMAX, float& YMAX, float& XMIN, float& YMIN, float* XMAXQ,
             float* YMAXQ, float* XMINQ, float* YMINQ, float& YAWMAXQ, float& YAWMINQ, bool LEGACY);

namespace lfreport {
// The four candidate points of GLOB_XY in its radial frame (u along the mean
// offset, v across it), for tests of the ellipse geometry.
struct RadialPoints {
  float u[4], v[4];
};
RadialPoints glob_xy_points(int ELIPSM, float SURGP, float SURGM, float NETOUT, float TANOFF);
}  // namespace lfreport
