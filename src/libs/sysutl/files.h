// Opening and closing units on named files, and whole word-image files.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Largest number of words DISKIO reads from one file.
inline constexpr int kDiskioMaxWords = 126831;

// Opens HFILE on IUNIT: IFORM 0 binary, else text; IOREWR 1 read (the file must
// exist), 0 write (the file is created afresh).  Failures stop through ACERR
// with CALFIL and IOSCRN.  IDRIVE and CMPUTR are not used.
void ZQOPEN(std::string_view HFILE, int IFORM, int IOREWR, int IDRIVE, int IUNIT, std::string_view CALFIL,
            int IOSCRN, int CMPUTR);

// Closes IUNIT keeping its file; quiet on an unconnected unit; a failed close
// stops through ACERR.
void HCLOSE(int IUNIT, std::string_view HFILE, std::string_view CALFIL, int IOSCRN);

// Writes (IORW 0) or reads (IORW 1) a word image as one binary file of 32-bit
// big-endian words.  NTOGO: words to write / words expected (out after a read:
// words found).  IERR: 0 success, 1 no file, 2/3 write failed, 4 other size or
// short file, 5 and 8 combined failures.  IDUM holds at least NTOGO words.
void DISKIO(int IORW, int& NTOGO, std::string_view DATFIL, int IOUNIT, int& IERR, std::span<std::int32_t> IDUM,
            int CMPUTR);

// The same on an image kept as bytes (a record of 4-byte members): each 4 bytes
// are one host-order word; the span holds at least 4 * NTOGO bytes.
void DISKIO(int IORW, int& NTOGO, std::string_view DATFIL, int IOUNIT, int& IERR, std::span<unsigned char> IDUM,
            int CMPUTR);
