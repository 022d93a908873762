// Editor page 12: the member hull model of a semisubmersible-like vessel.  The
// main screen holds the member count, the default member damping (drag)
// coefficients written into every member at once and the hydrostatic warning
// switch; the member sheets, one per member, hold each member's profile,
// dimensions, end points and end types and its added-mass and drag
// coefficients, with copy (optionally mirrored or rotated), delete and insert.
#pragma once
#include <cstdint>
#include <string_view>

// The page on the case record; LBACK holds the navigation code.  In print
// mode the main screen and every member sheet are written once.
void CYLNDR(std::string_view PAGE);

// The end-type menu of a member sheet; TOPBOT "Base" or " Top".
void SHOSEL(int EDUNIT, std::string_view TOPBOT);

// Help of the main screen, of the member sheet and of the coordinate
// transformation screen: LINE 0 every note, else the note of item LINE.
void CYHLP1(int IOSCRN, int KBD, std::int32_t& LINE);
void CYHLP2(int IOSCRN, int KBD, std::int32_t& LINE);
void CYHLP3(int IOSCRN, int KBD, std::int32_t& LINE);

// The table operations of the member sheet on member ICYL (1..NCYL).
// Copy asks for the source member and the coordinate transformation of its
// end points; delete moves the members after ICYL down one slot; insert
// moves them up one slot and clears ICYL (refused while every slot is in use).
void member_copy(int ICYL);
void member_delete(int ICYL);
void member_insert(int ICYL);

// The end points of a copied member under transformation CHOICE of the copy
// screen (1 mirror in Vx-Vz, 2 mirror in Vy-Vz, 3 through the origin, 4 about
// the x-y diagonal, 5 rotation by ANGLE degrees counter-clockwise about z; any
// other choice leaves the point as it is).  z never changes.
void transform_point(int CHOICE, float ANGLE, float& X, float& Y);
