// The page table of the editor: one entry per page.  A page whose editor is
// not yet in the program is shown by placeholder_page; replacing it is a
// change of its one line here.
#include "pages/mooring/aux_pages.h"
#include "pages/mooring/line_page.h"
#include "pages/mooring/morfin.h"
#include "pages/vessel/vessel_pages.h"
#include "session/sequencer.h"

const EditorPages& editor_pages() {
  static const EditorPages table{
      {
          [] { STATIC(); },                                                            // STATIC
          [] { placeholder_page("2", "General Mooring Information"); },               // MOORLN
          [] { placeholder_page("3", "More General Mooring Information"); },          // MORLN2
          [] { placeholder_page("4", "Dynamics-Related Mooring Information"); },      // MORLN3
          [] { ONELEG("5"); },                                                        // ONELEG
          [] { placeholder_page("6", "Low-Frequency Dynamics Selection"); },          // QUASCK
          [] { VESEL1("7", "Vessel", tpcm().body1, tpcm()); },                          // VESEL1
          [] { VESEL2("8", "Vessel", tpcm().body1, tpcm()); },                          // VESEL2
          [] { VESEL3("9", "Vessel", tpcm().body1, tpcm()); },                          // VESEL3
          [] { placeholder_page("9b", "Surge, Sway and Yaw Damping and Periods"); },  // VESEL4
          [] { LOWVES("10", "Vessel", tpcm().body1, lowcof(), tpcm()); },              // LOWVES
          [] { EXTFRC2("11"); },                                                      // EXTFRC2
          [] { DPFRC("11b"); },                                                       // DPFRC
          [] { placeholder_page("12", "Member Particulars"); },                       // CYLNDR
          [] { placeholder_page("13", "Environmental Areas and Factors"); },          // AREAS
          [] { WIND("14"); },                                                          // WIND
          [] { CURENT(0, "15"); },                                                     // CURENT(0, ...)
          [] { placeholder_page("16", "Wave-Frequency Excitation"); },                // EXTEND
          [] { placeholder_page("17", "Regular Wave Characteristics"); },             // MORREG
          [] { MORRAN("18"); },                                                        // MORRAN
          [] { SWELL2("19", tpcm()); },                                                // SWELL2
          [] { placeholder_page("20", "Output Options"); },                           // MOROT1
          [] { placeholder_page("21", "More Output Options"); },                      // MOROT2
          [] { placeholder_page("22", "Time-Domain Options"); },                      // KivraOpts
      },
      [](std::string_view page, bool& go) { MORFIN(page, go); },
  };
  return table;
}
