// Mooring energy functions for the equal-energy extreme excursions.
//
// ENFUNC: the potential energy of a spread-moored vessel along the axis of
// one horizontal mode (1 surge, 2 sway, 3 yaw) in the field of the mooring
// force plus the mean environmental load, tabulated at the NUMTAB points of
// the line tables (at most 90) and normalised to 0 at its minimum.
//
// single_point_energy: the energy table of a single-point mooring along the
// line of its stable heading, with the signed offsets (OFFSET) and signed
// mooring forces (FRCFUN) of the table points in EQUILB, PENFUN (energy of
// the mooring plus environmental force), SWYERG (energy of the force
// magnitudes), DXSRG, EQBSRG and EQBSWY in ERGCOM.
//
// Both evaluate the mooring through a reaction: position (x, y, heading)
// into the global x and y forces and the yaw moment.  The plain entries use
// the mooring routines of the line statics; the _WITH entries take any
// reaction (the tests use linear springs).
#pragma once
#include <functional>
#include <span>

using PlanarReaction = std::function<void(const float (&RVESP)[3], float& FX, float& FY, float& TZ)>;

// Energy function of mode IMOTN into ERGFUN(1..NUMTAB).  VARVAL the mode's
// total variance, PKFAC its peak factor: the grid reaches 1.5 PKFAC
// sqrt(VARVAL) (at least 0.1 rad for yaw and 1 % of the water depth for
// surge and sway) on the side of the sign of EQLOFF, and is widened by 1.2
// until the far end holds at least the energy of the extreme.  DRVALP the
// signed step, EQBERG 0 on return.  A table of fewer than 3 rows gives no
// function (a message); more than 50 widenings give a message and the abort
// question.  A minimum more than one point from the mean position gives the
// synchronisation message and the abort question (not for the yaw of a
// spar).  An abort answer stops the program.
void ENFUNC(std::span<float> ERGFUN, int IMOTN, float VARVAL, float& EQBERG, float& DRVALP, float EQLOFF,
            float PKFAC, float FXEXT_ENV, float FYEXT_ENV);
void ENFUNC_WITH(const PlanarReaction& reaction, std::span<float> ERGFUN, int IMOTN, float VARVAL, float& EQBERG,
                 float& DRVALP, float EQLOFF, float PKFAC, float FXEXT_ENV, float FYEXT_ENV);

// The single-point energy table; FSGPK_ (most probable surge factor) serves
// a single line, SURGE_FACTOR (the larger sigma-level surge factor)
// several.  GXENV, GYENV the mean environmental force in global axes.
void single_point_energy(float SURGE_FACTOR, float GXENV, float GYENV, bool NOT_LEGACY);
void single_point_energy_with(const PlanarReaction& reaction, float SURGE_FACTOR, float GXENV, float GYENV,
                              bool NOT_LEGACY);
