#include "session/program.h"

#include "session/case_record.h"
#include "session/sequencer.h"

void run_quelda_program() {
  tpcm().SIMTYP = 14;
  MOORED();
}
