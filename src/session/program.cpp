#include "session/program.h"

#include "session/case_record.h"
#include "session/sequencer.h"

void run_quelda_program(const EditorPages& pages) {
  tpcm().SIMTYP = 14;
  MOORED(pages);
}
