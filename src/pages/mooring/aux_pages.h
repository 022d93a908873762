// Editor page 11, the three auxiliary force/moment sets, and page 11b, the
// dynamic heading control.  Both edit the case record in place and leave the
// navigation code in LBACK; in print mode they write themselves once into
// the echo unit and leave LBACK 0.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The members of one auxiliary force set.
struct ForceSet {
  std::int32_t& AUXFRC;  // switch
  std::int32_t& CRDSYS;  // 1 vessel axes, 0 global axes
  std::int32_t& LVMR;    // 1 applied to the moorings, 0 to the vessel
  float& XVFRC;
  float& YVFRC;
  float& VESMOM;
  float& SPECF;
  float& SPECM;
  float& XVLOC;
  float& YVLOC;
  float& ZVLOC;
  float& FEXDP;
  float& MEXDP;
  float& PKFCM;
};

// Page 11 on the case record.
void EXTFRC2(std::string_view PAGE);
// Display (IEDIT 0) or edit of item LBACK (IEDIT 1) of the set whose items
// start after IOFSET (0, 20 or 40).  MOMUNT is the moment unit label.  The
// edit gives false when the set shows no such item (nothing is done).
bool FRCBLOK(int IOFSET, int IEDIT, int LBACK, const ForceSet& set, std::string_view MOMUNT, int EDUNIT, int NUNTS,
             int CREATR, int KBD, int IBATCH);
// Help of page 11 on item LINEIN (0: every note).
void EXTFHP2(int EDUNIT, int KBD, int LINEIN);

// Page 11b on the case record.
void DPFRC(std::string_view PAGE);
// Unit label of a control spring constant (16 characters).
void SPRUNIT(int IMOTN, int NUNTS, std::string& SPRUNT);
// Help of page 11b on item LINE.
void DYNFHP(int EDUNIT, int KBD, int LINE);
