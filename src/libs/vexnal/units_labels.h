// Unit labels and the names of degrees of freedom and spectrum types: fixed
// texts, blank-padded on the right to their length, chosen by a small code.
#pragma once
#include <string>

// Short unit label (16 characters), codes 0..22; any other code: 16 blanks.
// A quantity with a label in each unit system has its English label at code k
// and its metric label at k + 1: callers ask for k + NUNTS.
std::string UNITS(int NUNTS);
// The force label of the case's units NUNTS without its padding ("m.ton"
// metric, "k.lbs" English): UNITS(NUNTS) less its trailing blanks.
std::string table_load_unit(int NUNTS);
// The length and area units of a finding in the case's units NUNTS: "m" and
// "m^2" metric, "ft" and "ft^2" English.
std::string length_unit(int NUNTS);
std::string area_unit(int NUNTS);
// Long unit label with a leading blank (16 characters), codes 0..20; any other
// code: " Index error".
std::string UNITP(int NUNTS);
// Upper-case unit word for report column headings (8 characters), codes 0..11;
// any other code: "ERROR !".
std::string CAPUN(int IUNTS);
// Name of a rigid-body degree of freedom (8 characters), 1..6; else "ERROR !".
std::string DOF(int IDOF);
// Wave spectrum type name (30 characters), 0..10; else " Index error".
std::string WAVPRT(int WAVTYP);
// Wind spectrum type name (30 characters), 1..6; else " Index error".
std::string WNDPRT(int WNDTYP);
// Current spectrum type name (30 characters), 1..4; else " Index error".
std::string CURPRT(int CURTYP);
