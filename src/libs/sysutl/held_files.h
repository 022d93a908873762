// Working files held in memory for a run (the registry of units.h serves
// them): a binary file of a held name is written and read in memory, and the
// end of the run saves it to disk once.
#pragma once
#include <initializer_list>
#include <string_view>

namespace qio {

// Binary files of these names are held in memory for the run: opening one
// for writing starts it afresh in memory, opening it for reading reads what
// the run last wrote (a name the run has not written is read from disk).
// close_all saves every file the run wrote, once, with the same bytes;
// reset_units drops the names and the files unsaved.
void hold_in_memory(std::initializer_list<std::string_view> names);
// Saves the held files the run wrote and empties the store; false (with a
// message on standard error) when a file could not be written.
bool save_held_files();
// Does the file exist, on disk or written by the run in memory.
bool file_exists(std::string_view path);

}  // namespace qio
