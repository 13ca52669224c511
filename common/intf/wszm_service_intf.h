#pragma once
// The tax-payment certificate service: the paid fees a certificate can be issued for, the issue, the
// re-print data, merging of fee and detail rows, certificates sealed by the gateway as PDF, certificate
// files, voided certificates, the detail-row limit of a tax office, and the national tax-ticket check.
// The certificate operations report failure by their result and the error argument; the ticket check
// leaves its text in the error object (GetErrorInfo).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/business_object_intf.h"
#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// What the ticket check looks for. Fields in alphabetical order, getters first.
struct IQgsspzcyspxxQueryCondition : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{75BAE941-4448-42EA-889E-05E909E20A59}");
  using BaseInterface = IBusinessObject;

  virtual std::string Getdzsphm() = 0;
  virtual std::string Getjehj() = 0;
  virtual std::string Getnsrmc() = 0;
  virtual std::string Getnsrsbh() = 0;
  virtual std::string Getpzhm() = 0;
  virtual std::string GetpzzgDm() = 0;
  virtual std::string GetpzzlDm() = 0;
  virtual std::string Getxzqh() = 0;
  virtual std::string GetzgswjgDm() = 0;
  virtual void Setdzsphm(const std::string& value) = 0;
  virtual void Setjehj(const std::string& value) = 0;
  virtual void Setnsrmc(const std::string& value) = 0;
  virtual void Setnsrsbh(const std::string& value) = 0;
  virtual void Setpzhm(const std::string& value) = 0;
  virtual void SetpzzgDm(const std::string& value) = 0;
  virtual void SetpzzlDm(const std::string& value) = 0;
  virtual void Setxzqh(const std::string& value) = 0;
  virtual void SetzgswjgDm(const std::string& value) = 0;
};

// The print part of a checked ticket.
struct IQgsspzcyspxxPrintItem : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BC88B181-D049-419E-90C8-92169E750143}");
  using BaseInterface = IBusinessObject;

  virtual std::string Getbz() = 0;
  virtual std::string Getdxje() = 0;
  virtual std::string Getnsrmc() = 0;
  virtual std::string Getnsrsbh() = 0;
  virtual std::string Getskmx() = 0;
  virtual std::string Gettfrq() = 0;
  virtual std::string Getxtsphm() = 0;
  virtual std::string Getxxje() = 0;
  virtual std::string Getypswrymc() = 0;
  virtual std::string Getzsjg() = 0;
  virtual void Setbz(const std::string& value) = 0;
  virtual void Setdxje(const std::string& value) = 0;
  virtual void Setnsrmc(const std::string& value) = 0;
  virtual void Setnsrsbh(const std::string& value) = 0;
  virtual void Setskmx(const std::string& value) = 0;
  virtual void Settfrq(const std::string& value) = 0;
  virtual void Setxtsphm(const std::string& value) = 0;
  virtual void Setxxje(const std::string& value) = 0;
  virtual void Setypswrymc(const std::string& value) = 0;
  virtual void Setzsjg(const std::string& value) = 0;
};

// A checked ticket; its print part lives as long as the item and has no setter.
struct IQgsspzcyspxxItem : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A917FF40-74C2-4E18-BD76-761FD11144E5}");
  using BaseInterface = IBusinessObject;

  virtual std::string Getdzsphm() = 0;
  virtual std::string Getjehj() = 0;
  virtual std::string Getkprmc() = 0;
  virtual std::string Getkprq() = 0;
  virtual std::string Getnsrmc() = 0;
  virtual std::string Getnsrsbh() = 0;
  virtual rtl::ComPtr<IQgsspzcyspxxPrintItem> GetPrintItem() = 0;
  virtual std::string Getpzhm() = 0;
  virtual std::string GetpzzgDm() = 0;
  virtual std::string Getpzzgmc() = 0;
  virtual std::string GetpzzlDm() = 0;
  virtual std::string Getpzzlmc() = 0;
  virtual std::string GetpzztDm() = 0;
  virtual std::string Getskgkmc() = 0;
  virtual std::string Getzfrmc() = 0;
  virtual std::string Getzfrq() = 0;
  virtual std::string Getzfyy() = 0;
  virtual void Setdzsphm(const std::string& value) = 0;
  virtual void Setjehj(const std::string& value) = 0;
  virtual void Setkprmc(const std::string& value) = 0;
  virtual void Setkprq(const std::string& value) = 0;
  virtual void Setnsrmc(const std::string& value) = 0;
  virtual void Setnsrsbh(const std::string& value) = 0;
  virtual void Setpzhm(const std::string& value) = 0;
  virtual void SetpzzgDm(const std::string& value) = 0;
  virtual void Setpzzgmc(const std::string& value) = 0;
  virtual void SetpzzlDm(const std::string& value) = 0;
  virtual void Setpzzlmc(const std::string& value) = 0;
  virtual void SetpzztDm(const std::string& value) = 0;
  virtual void Setskgkmc(const std::string& value) = 0;
  virtual void Setzfrmc(const std::string& value) = 0;
  virtual void Setzfrq(const std::string& value) = 0;
  virtual void Setzfyy(const std::string& value) = 0;
};

// djxh2, where an operation takes it, replaces djxh in the request body (never in a TaxML message) when
// it is not empty. total is the share of the caller's progress bar an operation may use.
struct IWszmService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D8E3BA39-915C-4C5D-9B6E-26DA0F57BE00}");

  // Ascending by the key's text, ASCII case ignored: each element is swapped with every later one whose
  // key sorts before its own. (The views call it SortByField.)
  virtual void SortByKey(nlohmann::json& rows, const std::string& key) = 0;  // 1
  // Paid fees a certificate can be issued for ("0074").
  virtual bool synCxSswszm(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                           const std::string& sbh, nlohmann::json& rows, std::string& error,
                           host::IProgressView* progress, int32_t total, const std::string& djxh2,
                           const std::string& sfsyjk) = 0;  // 2
  // Issued certificates that can be re-printed ("0075").
  virtual bool synCxWszmBdxx(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz,
                             nlohmann::json& rows, std::string& error, host::IProgressView* progress, int32_t total,
                             const std::string& djxh2) = 0;  // 3
  // Issues certificates for fee rows ("0076"); result the certificates, each with its "mxlb".
  virtual bool synBczksswszmxx(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                               const std::string& swjgDm, const nlohmann::json& swjgDmLb, const nlohmann::json& rows,
                               nlohmann::json& result, std::string& firstDzsphm, std::string& error,
                               host::IProgressView* progress, int32_t total, const std::string& djxh2,
                               const std::string& sfsyjk) = 0;  // 4
  // Print data of certificates to re-print ("0077"); result {"list", "dycs"}.
  virtual bool synBdwszm(const std::string& djxh, const std::string& swjgDm, const nlohmann::json& swjgDmLb,
                         const nlohmann::json& rows, nlohmann::json& result, std::string& firstDzsphm,
                         std::string& error, host::IProgressView* progress, int32_t total) = 0;  // 5
  // The certificate sealed by the gateway, written as PDF to pdfPath ("0104").
  virtual bool synSdwszmdyDzqz(const std::string& djxh, const std::string& dzsphm, const std::string& swjgDm,
                               const std::string& swjgmc, const std::string& dycs, const std::string& sequence,
                               const std::string& pdfPath, const nlohmann::json& certificate, std::string& error,
                               host::IProgressView* progress, int32_t total) = 0;  // 6
  // The collecting tax offices of e-tax-slip numbers joined by "," ("0120").
  virtual bool queryZsswjgdms(const std::string& djxh, const std::string& dzsphm, nlohmann::json& result,
                              std::string& error) = 0;  // 7
  // The certificate files of an e-tax-slip number, one PDF each beside pdfPath ("0144").
  virtual bool synWszmkjjbd(const std::string& dzsphm, const std::string& pdfPath, const nlohmann::json& swjgDmLb,
                            std::string& error, host::IProgressView* progress, nlohmann::json& files) = 0;  // 8
  // Voided certificates issued in a date range ("0171").
  virtual bool synCxYzfWszmXx(const std::string& djxh, const std::string& tokenDjxh, const std::string& kjrqq,
                              const std::string& kjrqz, nlohmann::json& result, std::string& error,
                              host::IProgressView* progress, int32_t step) = 0;  // 9
  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;  // 10
  // Loads the ticket kinds and prefixes of the check ("0172") once, again when forced.
  virtual bool synQgsspzcypzzlCx(host::IProgressView* progress, bool force) = 0;  // 11
  virtual void GetPzzlList(rtl::ComPtr<ICode_Name_Items>& list) = 0;  // 12
  virtual void GetPzzgList(rtl::ComPtr<ICode_Name_Items>& list) = 0;  // 13
  // A new, empty condition. (The views call it NewCyQueryCondition.)
  virtual void NewQueryCondition(rtl::ComPtr<IQgsspzcyspxxQueryCondition>& condition) = 0;  // 14
  virtual void NewQgsspzcyspxxItem(rtl::ComPtr<IQgsspzcyspxxItem>& item) = 0;  // 15
  // Checks one ticket ("0173").
  virtual bool synQgsspzcyspxxCx(IQgsspzcyspxxQueryCondition* condition, rtl::ComPtr<IQgsspzcyspxxItem>& item,
                                 host::IProgressView* progress) = 0;  // 16
  // The name of a ticket status code; "" for an unknown one.
  virtual void GetPzztMc(const std::string& code, std::string& name) = 0;  // 17
  // "0074" answered later: the send, and its fetch (0 answered, 1 not yet, -1 failed).
  virtual bool synCxSswszmRquest(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                                 const std::string& sbh, std::string& serialNo, std::string& error,
                                 const std::string& djxh2, const std::string& sfsyjk) = 0;  // 18
  virtual int32_t synCxSswszmRquestFk(const std::string& serialNo, nlohmann::json& rows,
                                      std::string& error) = 0;  // 19
  // Fee rows merged into runs of consecutive months before an issue. (The views call it MergeWszmRows.)
  virtual bool MergeWszmKj(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) = 0;  // 20
  // The largest number of detail rows one certificate may carry at a tax office ("0253"), cached per office.
  virtual bool synGetWszmkjMxMaxCount(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm,
                                      const std::string& lcswsxDm, int32_t& count, std::string& error) = 0;  // 21
  // Detail rows of a certificate merged before it is printed.
  virtual bool MergeWszmDy(const nlohmann::json& rows, nlohmann::json& merged, std::string& error) = 0;  // 22
};

}  // namespace common
