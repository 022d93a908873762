// The page table of the editor: one entry per page.
#include "editor/editor_pages.h"

#include "pages/mooring/aux_pages.h"
#include "pages/mooring/line_page.h"
#include "pages/mooring/morfin.h"
#include "pages/mooring/mooring_pages.h"
#include "pages/vessel/member_coefs.h"
#include "pages/vessel/vessel_pages.h"
#include "session/identity.h"

// The table is a function-local static: the first call builds it, and later calls return the same
// object. The entries are captureless lambdas, so building it runs no page. The arguments are
// evaluated each time a page is run, so a page entered again sees the case as it stands then.
const EditorPages& editor_pages() {
  // Position in the list is not the page number, because "9b" and "11b" take entries of their own:
  // the eleventh entry is page "10" and the fourteenth is page "12". An entry added or moved
  // shifts those after it. The final page stands apart from the list and takes its label from the
  // caller, along with a flag it can change.
  static const EditorPages table{
      {
          [] { STATIC(); },                                                            // STATIC
          [] { MOORLN("2"); },                                                        // MOORLN
          [] { MORLN2("3"); },                                                        // MORLN2
          [] { MORLN3("4"); },                                                        // MORLN3
          [] { ONELEG("5"); },                                                        // ONELEG
          [] {
            // The reference is taken inside the lambda, at each visit, and the items are passed by
            // position. The two groups of three keep the order SG, SW, YW.
            TPCM& t = tpcm();
            QUASCK(t.LBACK, t.LQUAS(), t.EDUNIT, 5, t.IPAG, t.IBATCH, t.LCOPY, "6", t.LSGLFD(), t.LSWLFD(),
                   t.LYWLFD(), t.SGLFDP(), t.SWLFDP(), t.YWLFDP());
          },                                                                           // QUASCK
          [] { VESEL1("7", "Vessel", tpcm().body1, tpcm()); },                          // VESEL1
          [] { VESEL2("8", "Vessel", tpcm().body1, tpcm()); },                          // VESEL2
          [] { VESEL3("9", "Vessel", tpcm().body1, tpcm()); },                          // VESEL3
          [] {
            // Unlike the three vessel pages before it, this one gets single items instead of the
            // whole record. They come in four groups of three, each in the order SG, SW, YW.
            TPCM& t = tpcm();
            VESEL4("9b", "Vessel", t.LSGDMP(), t.LSWDMP(), t.LYWDMP(), t.LSGPRD(), t.LSWPRD(), t.LYWPRD(),
                   t.SGMDMP(), t.SWMDMP(), t.YWMDMP(), t.SGK(), t.SWK(), t.YWK(), t.SIMTYP, t.LCOPY, t.EDUNIT,
                   5, t.LBACK, t.NUNTS, t.IPAG, t.IBATCH);
          },                                                                           // VESEL4
          [] { LOWVES("10", "Vessel", tpcm().body1, lowcof(), tpcm()); },              // LOWVES
          [] { EXTFRC2("11"); },                                                      // EXTFRC2
          [] { DPFRC("11b"); },                                                       // DPFRC
          [] { CYLNDR("12"); },                                                        // CYLNDR
          [] { AREAS("13", "Vessel", tpcm().body1, tpcm()); },                         // AREAS
          [] { WIND("14"); },                                                          // WIND
          [] { CURENT(0, "15"); },                                                     // CURENT(0, ...)
          [] { EXTEND("16"); },                                                        // EXTEND
          [] { MORREG("17"); },                                                        // MORREG
          [] { MORRAN("18"); },                                                        // MORRAN
          [] { SWELL2("19", tpcm()); },                                                // SWELL2
          [] { MOROT1("20"); },                                                       // MOROT1
          [] { MOROT2("21"); },                                                       // MOROT2
          [] {
            // TLPTOP must run first, since the page is given the version it leaves here; the other
            // results are dropped. The run mode passed on is the case's RUNMOD, not the local
            // run_mode.
            int run_mode = 0, creator = 0, year = 0, computer = 0;
            std::string name, editor, datfil, bakfil;
            float version = 0.0f;
            TLPTOP(run_mode, name, editor, datfil, bakfil, version, creator, year, computer);
            KivraOpts("22", tpcm(), version, 0, tpcm().RUNMOD);
          },                                                                           // KivraOpts
      },
      [](std::string_view page, bool& go) { MORFIN(page, go); },
      {&MSCALC},
  };
  return table;
}
