#pragma once
// The file names of the binaries the system names Windows-style. A library "Ostrane.dll" (or "Ostrane")
// is built here as "libostrane.so"; a program "Brannoch.exe" as "brannoch". Only the file name is mapped:
// pass the last component of a path.

#include <string>

namespace win {

// "Ostrane.dll" and "Ostrane" -> "libostrane.so"; a name ending in ".so" or holding ".so." is kept.
std::string LibraryFileName(const std::string& fileName);
// "Brannoch.exe" -> "brannoch"; any other name is kept.
std::string ProgramFileName(const std::string& fileName);
// True when a file name seen on disk is what the system calls windowsName ("brannoch" is "BRANNOCH.EXE").
bool IsProgramName(const std::string& fileName, const std::string& windowsName);

}  // namespace win
