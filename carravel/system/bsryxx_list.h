/*
 * Adapts a record list to the string getters of its interface: each getter copies one field of the
 * current record into the caller's string. The mobile number is the key on both sides, so MakeKey,
 * which ignores its first argument, and GetKey must go on giving the same text for the same
 * record.
 */
#pragma once
// TBsryxxList: the tax handlers that the company-account service hands out, keyed by mobile number.

#include <string>

#include "carravel/data/base_pack_data.h"
#include "common/intf/bsryxx_intf.h"

namespace carravel {

class TBsryxxList : public TBasePackDataImp<common::TBsryxx, common::IBsryxxInf> {
public:
  void MakeKey(const std::string&, const std::string& mobile, std::string& key) override { key = mobile; }
  void GetXm(std::string& text) override { text = CurrentRecord().xm; }
  void GetSfzjlx(std::string& text) override { text = CurrentRecord().sfzjlx; }
  void GetSfzjhm(std::string& text) override { text = CurrentRecord().sfzjhm; }
  void GetGw(std::string& text) override { text = CurrentRecord().gw; }
  void GetBsryId(std::string& text) override { text = CurrentRecord().bsryId; }
  void GetSjhm(std::string& text) override { text = CurrentRecord().sjhm; }
  void NewId(const std::string&, std::string& id) override;
  void GetCurrentKey(std::string& text) override;

protected:
  std::string GetKey(const common::TBsryxx& record) override { return record.sjhm; }
  std::string ClassName() const override { return "TBsryxxList"; }
};

}  // namespace carravel
