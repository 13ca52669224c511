#pragma once
// The stored columns of the company table KJYWRXXB in table order and the record field each one holds.
// DXDL, the last column, is kept by the login and never written from a company record.

#include <array>
#include <cstdint>
#include <string>

#include "common/intf/kjywr_intf.h"

namespace carravel {

struct KjywrColumn {
  const char* name;
  std::string common::TKjywrEntity::*text = nullptr;  // null for the one integer column
  int32_t common::TKjywrEntity::*integer = nullptr;
};

inline constexpr std::array<KjywrColumn, 27> kKjywrColumns{{
    {"DJXH", &common::TKjywrEntity::DJXH},
    {"KJYWRBM", &common::TKjywrEntity::KJYWRBM},
    {"KJYWRMC", &common::TKjywrEntity::KJYWRMC},
    {"ZGSWJG", &common::TKjywrEntity::ZGSWJG},
    {"ZGSWJGMC", &common::TKjywrEntity::ZGSWJGMC},
    {"ZGSWSKFJDM", &common::TKjywrEntity::ZGSWSKFJDM},
    {"ZGSWSKFJMC", &common::TKjywrEntity::ZGSWSKFJMC},
    {"LXDZ", &common::TKjywrEntity::LXDZ},
    {"LXDH", &common::TKjywrEntity::LXDH},
    {"YZBM", &common::TKjywrEntity::YZBM},
    {"DZXX", &common::TKjywrEntity::DZXX},
    {"CWFZR", &common::TKjywrEntity::CWFZR},
    {"FRDB", &common::TKjywrEntity::FRDB},
    {"HYDM", &common::TKjywrEntity::HYDM},
    {"HYMC", &common::TKjywrEntity::HYMC},
    {"DJZCLX", &common::TKjywrEntity::DJZCLX},
    {"DJZCLXMC", &common::TKjywrEntity::DJZCLXMC},
    {"SFSSGS", nullptr, &common::TKjywrEntity::SFSSGS},
    {"XZQHDM", &common::TKjywrEntity::XZQHDM},
    {"LXR", &common::TKjywrEntity::LXR},
    {"DJRQ", &common::TKjywrEntity::DJRQ},
    {"BZ", &common::TKjywrEntity::BZ},
    {"NSRZTDM", &common::TKjywrEntity::NSRZTDM},
    {"NSRZTMC", &common::TKjywrEntity::NSRZTMC},
    {"KZZTDJLXDM", &common::TKjywrEntity::KZZTDJLXDM},
    {"KZZTDJLXMC", &common::TKjywrEntity::KZZTDJLXMC},
    {"JFRLX", &common::TKjywrEntity::JFRLX},
}};

}  // namespace carravel
