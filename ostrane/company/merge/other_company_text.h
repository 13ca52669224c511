#pragma once
// The other edition's first company as it travels by copy-data: taxpayer id, channel value and company
// name joined by "_", GBK bytes and a terminating zero.

#include <string>

#include "win/copy_data.h"

namespace ostrane {

struct OtherCompany {
  std::string nsrsbh;
  std::string channel;
  std::string name;
};

// The most bytes a copy-data text may have; a taxpayer id, a channel value and a name need far less.
inline constexpr win::DWORD kMaxOtherCompanyBytes = 1024;

// The text of the own first company ("null" for a missing id or name), in GBK with its zero.
std::string OtherCompanyBytes(const std::string& nsrsbh, const std::string& channel, const std::string& name);

// Reads the copy-data's text (exactly its length, a terminating zero dropped) into company: the part before
// the first "_" is the taxpayer id; when the rest holds "_" again, the part before it is the channel value
// and the part after it the name. False, company unchanged, for a text without "_", one longer than
// kMaxOtherCompanyBytes, or one that is no GBK.
bool ReadOtherCompany(const win::COPYDATASTRUCT& copy, OtherCompany& company);

}  // namespace ostrane
