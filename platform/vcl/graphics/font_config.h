#pragma once
// The library's own fontconfig setup (bin/fonts/fonts.conf beside libvcl.so): every family name maps
// to WenQuanYi Micro Hei, with a fallback face (HanaMin) for the characters it lacks, and fixed hinting and
// anti-aliasing, independent of the machine's settings.

#include <string>

typedef struct _FcConfig FcConfig;

namespace vcl {

// The fonts.conf that travels with libvcl.so (in the fonts folder beside it).
std::string FontConfigPath();

// The configuration, loaded on first use and kept for the process. Throws rtl::EFileError when the file
// is missing or names no usable font.
FcConfig* HouseFontConfig();

}  // namespace vcl
