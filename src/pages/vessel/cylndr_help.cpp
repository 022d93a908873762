// Help screens of the member particulars page, its member sheets and the
// coordinate transformation screen of member copy.
#include <string>

#include "pages/vessel/cylndr.h"
#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"

namespace {

void cylinder_header(int u, const std::string& h) {
  qio::write_line(u, "");
  qio::write_line(u, h);
}

void item_header(int u, int LINE) { cylinder_header(u, " ++> Item Number  " + qio::fmt_i(LINE, 2)); }

// Shared by member_definition and termination_note. Both rely on the case letters and the second
// also on the member numbers, so a change to the sketch means checking the wording of both.
void case_sketch(int u) {
  vhelp::text(u, {"",
                  "          << Case A >>                        << Case B >>",
                  "",
                  "             _____                               _____",
                  "   ~~~~~~~~~|     |~~~~~~~~~~       ~~~~~~~~~~~~|     |~~~~~~~~~~~~",
                  "            |Mem 2|                             |Mem 2|",
                  "            |     |                             |     |",
                  "    ________|_____|________          ___________|     |___________",
                  "   |          Mem 1        |        |   Mem 1   |     |   Mem 3   |",
                  "   |_______________________|        |___________|_____|___________|"});
}

void member_definition(int u) {
  vhelp::text(u, {"",
                  "     The vessel must be decomposed into \"members\": surface-piercing",
                  "     \"columns\" and wholly submerged \"pontoons\".  If a column is much",
                  "     smaller than the pontoon it joins, the combination is defined as two",
                  "     members (Case A).  Otherwise the column is defined as ending at the",
                  "     base of the pontoon, and the pontoon is divided into two members",
                  "     abutting the column (Case B).  The two methods seldom give greatly",
                  "     different results."});
  case_sketch(u);
}

// One text serves items 2 to 4 of the main screen, so its wording has to fit all three.
void damping_note(int u) {
  vhelp::text(u, {"",
                  "     When changed, the new square-law damping coefficient will be applied",
                  "     to all submerged portions of the vessel.  The coefficients of each",
                  "     member can later be set individually on its member page."});
}

void hydrostatics_note(int u) {
  vhelp::text(u, {"",
                  "     The member data are used to compute the hydrostatic characteristics",
                  "     of the vessel (displacement, VKB, VKM, waterplane area).  When these",
                  "     do not agree with the values given elsewhere, warnings are issued at",
                  "     run time; this option suppresses them.  The warnings should be",
                  "     disabled with caution."});
}

}  // namespace

void CYHLP1(int IOSCRN, int KBD, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 22, "****  Member Definition Notes  ****");
  // The branch is taken on the caller's LINE before the first pause routine receives it, and the
  // full listing does not test LINE again.
  if (LINE == 0) {
    cylinder_header(u, " ++> Item Number  1");
    member_definition(u);
    // The pause splits the listing into 20 lines below the title for item 1 with its sketch, then
    // 14 lines for items 2 to 5. Longer notes add to the height of their own screen.
    pause_and_clear(u, KBD, LINE);
    cylinder_header(u, " ++> Item Numbers 2 -> 4");
    damping_note(u);
    cylinder_header(u, " ++> Item Number  5");
    hydrostatics_note(u);
    PRSRET(u, KBD, LINE);
    return;
  }
  item_header(u, LINE);
  // These ranges repeat the headings of the full listing: 1, 2 to 4, and 5. Negative numbers and
  // numbers above 5 reach the no-help line.
  if (LINE == 1) member_definition(u);
  else if (LINE >= 2 && LINE <= 4) damping_note(u);
  else if (LINE == 5) hydrostatics_note(u);
  else vhelp::no_help_line(u);
  PRSRET(u, KBD, LINE);
}

namespace {

void profile_note(int u) {
  vhelp::text(u, {"",
                  "     Members have a long axis, the member \"Mz\" axis.  A slice",
                  "     perpendicular to it shows the axial cross-section profile:",
                  "     rectangular (sharp corners), circular/elliptic (no corners) or the",
                  "     intermediate rectangular/elliptic profile (a rectangle with strongly",
                  "     radiused corners)."});
}

void member_system_note(int u) {
  vhelp::text(u, {"",
                  "     Two coordinate systems are used: the vessel system (Vx,Vy,Vz) and",
                  "     the member system (Mx,My,Mz).  Dimensions are given in the member",
                  "     system, a right-handed member-fixed system with its origin at the",
                  "     member centroid and Mz along either the largest member dimension",
                  "     (the member axis through base and top) or an axis of symmetry.  If",
                  "     Mz is vertical the member and vessel directions are identical; if",
                  "     not, Mx lies orthogonal to Mz in a vertical plane containing Mz",
                  "     and My completes the right-handed system."});
}

void area_note(int u) {
  vhelp::text(u, {"",
                  "     The cross-sectional area is the area cut from the member by a plane",
                  "     perpendicular to the Mz axis."});
}

// Serves items 10 and 12 alike, since both end points are given in the vessel system, whereas
// dimensions use the member system of item 4.
void vessel_system_note(int u) {
  vhelp::text(u, {"",
                  "     The vessel system is right-handed, centred at the baseline (usually",
                  "     keel level) directly above or below the waterplane centroid: Vx is",
                  "     positive forward (towards the bow), Vz positive upwards and Vy",
                  "     positive to port.  It is the same for all members.  The base and top",
                  "     points, which lie on the Mz axis, are given in this system.",
                  "",
                  "                    Vx",
                  "                     ^",
                  "                     |",
                  "           Vy <------+"});
}

// The sketch stands between the general rule and its worked reading, because the closing lines
// name members 1 to 3 as numbered there. In Case A, member 2 pierces the water at one end and is
// terminated where it meets member 1.
void termination_note(int u) {
  vhelp::text(u, {"",
                  "     The termination type determines how added masses and driving forces",
                  "     are calculated near member ends.  A wall-terminated end abuts another",
                  "     submerged member of comparable or larger size; a water-piercing end",
                  "     is out of the water; a free, submerged end lets water circulate",
                  "     without interference."});
  case_sketch(u);
  vhelp::text(u, {"",
                  "     In Case A both ends of member 1 are free, while member 2 has a",
                  "     piercing and a terminated end.  In Case B members 1 and 3 each have a",
                  "     free and a terminated end, while member 2 has a free and a piercing",
                  "     end."});
}

// Items 16 and 17 show this text alone and item 15 shows it after its own note, so a change here
// reaches all three. The full listing therefore shows it twice.
void added_mass_coefficients(int u) {
  vhelp::text(u, {"",
                  "     The Mx added mass coefficient relates to accelerations along Mx, the",
                  "     Mx added moment coefficient to angular accelerations about Mx.",
                  "     Deep-water added mass and moment coefficients for member",
                  "     accelerations perpendicular to the axis of a very long circular",
                  "     cylinder are 1.0"});
}

void added_mass_note(int u) {
  vhelp::text(u, {"",
                  "     Added mass coefficients are given by the user or computed, either",
                  "     with a deep-water assumption or with a free-surface correction for",
                  "     a submerged member (usually a pontoon) close to the waterline.",
                  "     The surface correction formally applies ONLY to horizontal members."});
  added_mass_coefficients(u);
}

// The defaults of 1 and 0 are plain text here; changing the values the program assigns does not
// change this note.
void drag_note(int u) {
  vhelp::text(u, {"",
                  "     Drag coefficients serve the resonant damping and the driving forces",
                  "     of square-law drag and are given by the user.  The Mx drag",
                  "     coefficient relates to motions along Mx, the Mx drag moment",
                  "     coefficient to angular motions about Mx.  Typically they are about",
                  "     1, which is the default for all of them except the coefficients for",
                  "     translation along and rotation about the member z axis, whose",
                  "     default is 0."});
}

}  // namespace

void CYHLP2(int IOSCRN, int KBD, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 22, "****  Member Definition Notes  ****");
  if (LINE == 0) {
    struct Screen {
      const char* head;
      void (*note)(int);
    };
    // Array order is display order. The numbers in the headings are not checked against the case
    // labels of the switch: items 11 and 13, for example, are named both here and there.
    const Screen screens[] = {{" ++> Item Number  3", profile_note},         {" ++> Item Number  4", member_system_note},
                              {" ++> Item Number  5", area_note},            {" ++> Item Numbers 10,12", vessel_system_note},
                              {" ++> Item Numbers 11,13", termination_note}, {" ++> Item Number  15", added_mass_note}};
    for (const Screen& s : screens) {
      cylinder_header(u, s.head);
      s.note(u);
      // Each table entry gets its own screen, and the pause after the sixth makes room for the
      // last two notes. The title is written before the loop, so it heads only the first screen.
      pause_and_clear(u, KBD, LINE);
    }
    cylinder_header(u, " ++> Item Numbers 16,17");
    added_mass_coefficients(u);
    cylinder_header(u, " ++> Item Numbers 18,19,20");
    drag_note(u);
    PRSRET(u, KBD, LINE);
    return;
  }
  item_header(u, LINE);
  // Numbers without a note, such as 1, 2, 6 to 9 and 14, end at the default branch.
  switch (LINE) {
    case 3: profile_note(u); break;
    case 4: member_system_note(u); break;
    case 5: area_note(u); break;
    case 10: case 12: vessel_system_note(u); break;
    case 11: case 13: termination_note(u); break;
    case 15: added_mass_note(u); break;
    case 16: case 17: added_mass_coefficients(u); break;
    case 18: case 19: case 20: drag_note(u); break;
    default: vhelp::no_help_line(u); break;
  }
  PRSRET(u, KBD, LINE);
}

// The introduction is written for every LINE, before the choice between the full listing and a
// single note, so even a request that has no note shows it.
void CYHLP3(int IOSCRN, int KBD, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 20, "****  Reflection Definition Notes  ****");
  vhelp::text(u, {"",
                  "     This screen lets the base and top points of physically identical",
                  "     members related by symmetry be entered easily.  All reflections are",
                  "     through vertical planes and all rotations about vertical axes.  The",
                  "     waterplane usually has fore-aft as well as port-starboard symmetry.",
                  "     The vessel center of gravity is assumed to lie above (or below) the",
                  "     waterplane centroid."});
  // The last branch takes any k other than 1 and 2, so callers must keep k within 1 to 3; the
  // range test at the end does this for LINE.
  auto note = [&](int k) {
    qio::write_line(u, "");
    if (k == 1) {
      vhelp::text(u, {"     The Vx-Vz plane contains vessel centerline."});
    } else if (k == 2) {
      vhelp::text(u, {"     The Vy-Vz plane lies perpendicular to the vessel centerline and passes",
                      "     through the waterplane fore-aft centroid."});
    } else {
      // Mirroring in Vx-Vz changes the sign of y, and mirroring in Vy-Vz that of x. A point at x
      // 30, y 12 goes to 30, -12 and then to -30, -12, which is where a half turn about Vz puts
      // it.
      vhelp::text(u, {"     Reflections about BOTH Vx-Vz and Vy-Vz are equivalent to a 180 degree",
                      "     rotation of coordinates about Vz."});
    }
  };
  if (LINE == 0) {
    cylinder_header(u, " ++> Item Number  1");
    note(1);
    pause_and_clear(u, KBD, LINE);
    cylinder_header(u, " ++> Item Number  2");
    note(2);
    cylinder_header(u, " ++> Item Number  3");
    note(3);
    PRSRET(u, KBD, LINE);
    return;
  }
  item_header(u, LINE);
  // Choices 4 and 5 of the copy screen have no note and get the no-help line; without the upper
  // bound they would show the text of item 3.
  if (LINE >= 1 && LINE <= 3) note(LINE);
  else vhelp::no_help_line(u);
  PRSRET(u, KBD, LINE);
}
