// The page table of the editor: one entry per page.  A page whose editor is
// not yet in the program is shown by placeholder_page; replacing it is a
// change of its one line here.
#include "pages/mooring/morfin.h"
#include "session/sequencer.h"

const EditorPages& editor_pages() {
  static const EditorPages table{
      {
          [] { placeholder_page("1", "Site Conditions"); },                           // STATIC
          [] { placeholder_page("2", "General Mooring Information"); },               // MOORLN
          [] { placeholder_page("3", "More General Mooring Information"); },          // MORLN2
          [] { placeholder_page("4", "Dynamics-Related Mooring Information"); },      // MORLN3
          [] { placeholder_page("5", "Subline Specifics"); },                         // ONELEG
          [] { placeholder_page("6", "Low-Frequency Dynamics Selection"); },          // QUASCK
          [] { placeholder_page("7", "Hydrostatic Characteristics"); },               // VESEL1
          [] { placeholder_page("8", "Gyradii and Bilge Specifications"); },          // VESEL2
          [] { placeholder_page("9", "Period and Damping Specifications"); },         // VESEL3
          [] { placeholder_page("9b", "Surge, Sway and Yaw Damping and Periods"); },  // VESEL4
          [] { placeholder_page("10", "Low-Frequency Dynamics Characteristics"); },   // LOWVES
          [] { placeholder_page("11", "External Force/Moment Specifications"); },     // EXTFRC2
          [] { placeholder_page("11b", "Dynamic Positioning Controls"); },            // DPFRC
          [] { placeholder_page("12", "Member Particulars"); },                       // CYLNDR
          [] { placeholder_page("13", "Environmental Areas and Factors"); },          // AREAS
          [] { placeholder_page("14", "Wind Conditions"); },                          // WIND
          [] { placeholder_page("15", "Current Conditions"); },                       // CURENT(0, ...)
          [] { placeholder_page("16", "Wave-Frequency Excitation"); },                // EXTEND
          [] { placeholder_page("17", "Regular Wave Characteristics"); },             // MORREG
          [] { placeholder_page("18", "Irregular wave specifications"); },            // MORRAN
          [] { placeholder_page("19", "Background Swell"); },                         // SWELL2
          [] { placeholder_page("20", "Output Options"); },                           // MOROT1
          [] { placeholder_page("21", "More Output Options"); },                      // MOROT2
          [] { placeholder_page("22", "Time-Domain Options"); },                      // KivraOpts
      },
      [](std::string_view page, bool& go) { MORFIN(page, go); },
  };
  return table;
}
