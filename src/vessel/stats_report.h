// The vessel statistics report: the irregular-wave statistics of every sea
// state (report file of the hull family, "SEMIRAN.qrpt" for this edition's
// hulls) and the hand-over values of the last sea state in PASCOM.
#pragma once
#include <span>
#include <string_view>

// Statistics report pass: nothing without random seas or swell; otherwise one
// STATOT per (sea heading, height), or once for a swell-only case (which sets
// NSEAHT = NSEAHG = 1).  The report file is written when IUNIT is 1 and
// NEGSUM is 0.
void VESL3();

// One sea state (IHT, IHD): the PASCOM hand-over values and, unless NEGSUM is
// set, the vessel dynamics summary page and the point-motion page.
void STATOT();

// One point-motion table of the table at LOC for the points RACC(3, NPTS).
void DUMOUT(std::string_view TITLE, int LOC, std::span<const float> RACC, int NPTS);

// Page start, section banner and the environmental characteristics of the
// sea state (IHT, IHD) on IUNIT.
void HEADER();
