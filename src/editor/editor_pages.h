// The editor's page table: the routine of every page, filled beside the
// editor's main.
#pragma once
#include "session/sequencer.h"

// The program's page table.
const EditorPages& editor_pages();
