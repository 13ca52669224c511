/*
 * Plain holders of text behind the common interfaces: each setter stores its argument as given and
 * the getter of the same name hands back a copy, with no check or conversion on the way. The
 * ticket is the only one of the three that holds another object, its print part, which its
 * constructor creates. Nothing here carries values from one object to another, so whoever fills a
 * ticket from a condition, or a print part from a ticket, sets each field itself. The fields have
 * no locking.
 */
#pragma once
// The national tax-ticket check's objects: the condition the check form fills, the checked ticket and
// its print part. Every field is a text that starts empty.

#include <string>

#include "common/business_object.h"
#include "common/intf/wszm_service_intf.h"

namespace carravel {

class TQgsspzcyspxxQueryCondition : public common::BusinessObject<common::IQgsspzcyspxxQueryCondition> {
public:
  // The texts are returned by value: a caller may change what it got without touching the
  // condition, and a later Set does not reach a text read before.
  std::string Getdzsphm() override { return dzsphm_; }
  std::string Getjehj() override { return jehj_; }
  std::string Getnsrmc() override { return nsrmc_; }
  std::string Getnsrsbh() override { return nsrsbh_; }
  std::string Getpzhm() override { return pzhm_; }
  std::string GetpzzgDm() override { return pzzgDm_; }
  std::string GetpzzlDm() override { return pzzlDm_; }
  std::string Getxzqh() override { return xzqh_; }
  std::string GetzgswjgDm() override { return zgswjgDm_; }
  // No setter touches another field, so they can run in any order. A second call replaces the
  // first value, and setting "" brings back the starting state.
  void Setdzsphm(const std::string& value) override { dzsphm_ = value; }
  void Setjehj(const std::string& value) override { jehj_ = value; }
  void Setnsrmc(const std::string& value) override { nsrmc_ = value; }
  void Setnsrsbh(const std::string& value) override { nsrsbh_ = value; }
  void Setpzhm(const std::string& value) override { pzhm_ = value; }
  void SetpzzgDm(const std::string& value) override { pzzgDm_ = value; }
  void SetpzzlDm(const std::string& value) override { pzzlDm_ = value; }
  void Setxzqh(const std::string& value) override { xzqh_ = value; }
  void SetzgswjgDm(const std::string& value) override { zgswjgDm_ = value; }

private:
  std::string xzqh_, zgswjgDm_, nsrsbh_, nsrmc_, pzzlDm_, pzzgDm_, pzhm_, dzsphm_, jehj_;
};

// nsrmc and nsrsbh exist here as well as in the ticket, as separate texts: setting them on the
// ticket leaves the print part unchanged.
class TQgsspzcyspxxPrintItem : public common::BusinessObject<common::IQgsspzcyspxxPrintItem> {
public:
  std::string Getbz() override { return bz_; }
  std::string Getdxje() override { return dxje_; }
  std::string Getnsrmc() override { return nsrmc_; }
  std::string Getnsrsbh() override { return nsrsbh_; }
  std::string Getskmx() override { return skmx_; }
  std::string Gettfrq() override { return tfrq_; }
  std::string Getxtsphm() override { return xtsphm_; }
  std::string Getxxje() override { return xxje_; }
  std::string Getypswrymc() override { return ypswrymc_; }
  std::string Getzsjg() override { return zsjg_; }
  void Setbz(const std::string& value) override { bz_ = value; }
  void Setdxje(const std::string& value) override { dxje_ = value; }
  void Setnsrmc(const std::string& value) override { nsrmc_ = value; }
  void Setnsrsbh(const std::string& value) override { nsrsbh_ = value; }
  void Setskmx(const std::string& value) override { skmx_ = value; }
  void Settfrq(const std::string& value) override { tfrq_ = value; }
  void Setxtsphm(const std::string& value) override { xtsphm_ = value; }
  void Setxxje(const std::string& value) override { xxje_ = value; }
  void Setypswrymc(const std::string& value) override { ypswrymc_ = value; }
  void Setzsjg(const std::string& value) override { zsjg_ = value; }

private:
  std::string xtsphm_, tfrq_, zsjg_, nsrsbh_, nsrmc_, dxje_, xxje_, ypswrymc_, bz_, skmx_;
};

class TQgsspzcyspxxItem : public common::BusinessObject<common::IQgsspzcyspxxItem> {
public:
  // Has to create printItem_, because the class has no setter for it and GetPrintItem does not
  // create it on demand.
  TQgsspzcyspxxItem();

  std::string Getdzsphm() override { return dzsphm_; }
  std::string Getjehj() override { return jehj_; }
  std::string Getkprmc() override { return kprmc_; }
  std::string Getkprq() override { return kprq_; }
  std::string Getnsrmc() override { return nsrmc_; }
  std::string Getnsrsbh() override { return nsrsbh_; }
  // Hands out the ticket's own print part, not a copy: what a caller sets through the pointer is
  // seen by the next reader of the same ticket.
  rtl::ComPtr<common::IQgsspzcyspxxPrintItem> GetPrintItem() override { return printItem_; }
  std::string Getpzhm() override { return pzhm_; }
  std::string GetpzzgDm() override { return pzzgDm_; }
  std::string Getpzzgmc() override { return pzzgmc_; }
  std::string GetpzzlDm() override { return pzzlDm_; }
  std::string Getpzzlmc() override { return pzzlmc_; }
  std::string GetpzztDm() override { return pzztDm_; }
  std::string Getskgkmc() override { return skgkmc_; }
  std::string Getzfrmc() override { return zfrmc_; }
  std::string Getzfrq() override { return zfrq_; }
  std::string Getzfyy() override { return zfyy_; }
  void Setdzsphm(const std::string& value) override { dzsphm_ = value; }
  void Setjehj(const std::string& value) override { jehj_ = value; }
  void Setkprmc(const std::string& value) override { kprmc_ = value; }
  void Setkprq(const std::string& value) override { kprq_ = value; }
  void Setnsrmc(const std::string& value) override { nsrmc_ = value; }
  void Setnsrsbh(const std::string& value) override { nsrsbh_ = value; }
  void Setpzhm(const std::string& value) override { pzhm_ = value; }
  // pzzgDm and pzzgmc, like pzzlDm and pzzlmc, are stored independently. Setting one of a pair
  // neither looks up nor clears the other, so a caller that changes one has to set both.
  void SetpzzgDm(const std::string& value) override { pzzgDm_ = value; }
  void Setpzzgmc(const std::string& value) override { pzzgmc_ = value; }
  void SetpzzlDm(const std::string& value) override { pzzlDm_ = value; }
  void Setpzzlmc(const std::string& value) override { pzzlmc_ = value; }
  void SetpzztDm(const std::string& value) override { pzztDm_ = value; }
  void Setskgkmc(const std::string& value) override { skgkmc_ = value; }
  void Setzfrmc(const std::string& value) override { zfrmc_ = value; }
  void Setzfrq(const std::string& value) override { zfrq_ = value; }
  void Setzfyy(const std::string& value) override { zfyy_ = value; }

private:
  std::string pzzlDm_, pzzgDm_, pzhm_, dzsphm_, jehj_, nsrsbh_, nsrmc_, skgkmc_, pzzlmc_, pzzgmc_, kprmc_, kprq_,
      pzztDm_, zfrmc_, zfrq_, zfyy_;
  // Not reassigned after construction, so repeated GetPrintItem calls on one ticket answer with
  // the same object.
  rtl::ComPtr<common::IQgsspzcyspxxPrintItem> printItem_;
};

}  // namespace carravel
