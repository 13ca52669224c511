#pragma once
// The host's progress window: a caption and a position bar. Long service operations take one from the
// calling view (or none) and move it as they go.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace common {

struct IProgressView : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{561CB6B8-48AF-45E4-8D55-826A5F8A4BF3}");

  virtual int32_t GetPosition() = 0;                         // 8
  virtual void SetPosition(int32_t position) = 0;            // 22
  virtual void SetCaption(const std::string& caption) = 0;  // 32
  virtual void Close() = 0;                                  // 33
};

}  // namespace common
