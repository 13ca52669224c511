#pragma once
// Carravel's seal service: seals PDF documents and fetches seal pictures through the gateway. Only the
// picture query is declared with its arguments so far; positions 1 to 16 keep their places for the
// sealing operations, which the service declares when it is built.

#include <string>

#include "common/intf/unused_position.h"
#include "rtl/interface.h"

namespace rtl {
class Stream;
}  // namespace rtl

namespace common {

struct ISealService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D708CC47-4227-413C-923B-9081DC838BD0}");

  virtual void Position1() { RaiseUnusedPosition("ISealService", 1); }    // 1  GetErrorInfo
  virtual void Position2() { RaiseUnusedPosition("ISealService", 2); }    // 2  synQhdzqz
  virtual void Position3() { RaiseUnusedPosition("ISealService", 3); }    // 3  synSxdzqz
  virtual void Position4() { RaiseUnusedPosition("ISealService", 4); }    // 4  synScdzqz
  virtual void Position5() { RaiseUnusedPosition("ISealService", 5); }    // 5  synWszmDzqz
  virtual void Position6() { RaiseUnusedPosition("ISealService", 6); }    // 6  synxJJfzmDzqz
  virtual void Position7() { RaiseUnusedPosition("ISealService", 7); }    // 7  synDzjkgz
  virtual void Position8() { RaiseUnusedPosition("ISealService", 8); }    // 8  synGxDzqz
  virtual void Position9() { RaiseUnusedPosition("ISealService", 9); }    // 9  synSbfJfzmDy
  virtual void Position10() { RaiseUnusedPosition("ISealService", 10); }  // 10 synGzdzqz
  virtual void Position11() { RaiseUnusedPosition("ISealService", 11); }  // 11 GetSealId
  virtual void Position12() { RaiseUnusedPosition("ISealService", 12); }  // 12 GetSealIdByNet
  virtual void Position13() { RaiseUnusedPosition("ISealService", 13); }  // 13 synBjJfzmDzqz
  virtual void Position14() { RaiseUnusedPosition("ISealService", 14); }  // 14 dzqz61
  virtual void Position15() { RaiseUnusedPosition("ISealService", 15); }  // 15 synHndzqz
  virtual void Position16() { RaiseUnusedPosition("ISealService", 16); }  // 16 synZjdzqz
  // The seal picture of the first office of the list (a JSON array of tax-office codes) that has one,
  // into the stream (emptied first); false with the error text when there is none or the query failed.
  // The views call it QuerySealPicture.
  virtual bool getPicSealByNet(const std::string& swjgdmLb, const std::string& djxh, rtl::Stream* stream,
                               std::string& error, const std::string& ywlx) = 0;  // 17
};

}  // namespace common
