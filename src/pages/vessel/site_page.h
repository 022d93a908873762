// Editor page 1, site conditions: identification lines, unit system (with the
// two ways of changing it), water depth and water density.  Works on the case
// record directly and leaves its navigation code in LBACK.
#pragma once

void STATIC();
// Help of the page: LINE 0 all notes, else the note of item LINE; LINE
// receives the answer to the closing pause.
void STATHLP(int IOSCRN, int KBD, int& LINE);
// Help of the units conversion sub-page.
void CNVHLP(int IOSCRN, int KBD, int& LINE);
