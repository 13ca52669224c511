/*
 * Holds the strings that the document-delivery service exchanges with its callers; the setters
 * store them without checks or conversions. QueryDocs takes a TTaxDoc_qc and fills a
 * TTaxDocContentItems. That list can be sorted, filtered or cloned and then goes to ConfirmDocs or
 * DeleteDocs, which answer with a TTaxDocDealItems. Both item classes keep their values in a fixed
 * array, so a property is an index that its getter and setter must share.
 */
#pragma once
// The document-delivery service's objects: delivered documents and their list, the query condition,
// and the receipt outcomes and their list.

#include <array>
#include <cstdint>
#include <string>

#include "carravel/core/query_condition.h"
#include "common/business_object.h"
#include "common/intf/tax_doc_service_intf.h"
#include "common/typed_items.h"

namespace carravel {

// One document as 31 strings, all empty in a new item. DocumentOf in the service reads 29 of them
// from a query record and sets WSSDDZ itself, which leaves YBLSH empty.
class TTaxDocContentItem : public common::BusinessObject<common::ITaxDocContentItem> {
public:
  // Every property but NEWSWWSWSZG.
  const common::BusinessPropertyTableBase& PublishedProperties() const override;
  // PublishedProperties reaches the same array by position: index 0 is its first name, YBLSH, and
  // index 30 its last, XZZT. A property put in the middle shifts every later index in the getters,
  // the setters and that name list alike.
  std::string GetYBLSH() override { return values_[0]; }
  std::string GetHZZZRDM() override { return values_[1]; }
  std::string GetTFJGDM() override { return values_[2]; }
  std::string GetHZZZRQ() override { return values_[3]; }
  std::string GetLCSLID() override { return values_[4]; }
  std::string GetWSUUID() override { return values_[5]; }
  std::string GetSSDR() override { return values_[6]; }
  std::string GetSDWSUUID() override { return values_[7]; }
  std::string GetGYWSUUID() override { return values_[8]; }
  std::string GetDZBZDSZLDM() override { return values_[9]; }
  std::string GetDZBZDSZLMC() override { return values_[10]; }
  std::string GetAJXXUUID() override { return values_[11]; }
  std::string GetDJXH() override { return values_[12]; }
  std::string GetNSRSBH() override { return values_[13]; }
  std::string GetNSRMC() override { return values_[14]; }
  std::string GetSDHZUUID() override { return values_[15]; }
  std::string GetSDWSWSZG() override { return values_[16]; }
  std::string GetZG() override { return values_[17]; }
  std::string GetNH() override { return values_[18]; }
  std::string GetWH() override { return values_[19]; }
  std::string GetWSSDDZ() override { return values_[20]; }
  std::string GetWSZZRQ() override { return values_[21]; }
  std::string GetHZBH() override { return values_[22]; }
  // Index 23 has accessors but no published property: the table skips the name yet still counts
  // it, so QYFR after it stays at 24.
  std::string GetNEWSWWSWSZG() override { return values_[23]; }
  std::string GetQYFR() override { return values_[24]; }
  std::string GetSCJYDZ() override { return values_[25]; }
  std::string GetSDZTDM() override { return values_[26]; }
  std::string GetSWJGJG() override { return values_[27]; }
  std::string GetWSSDFSDM() override { return values_[28]; }
  std::string GetLRRQ() override { return values_[29]; }
  std::string GetXZZT() override { return values_[30]; }
  void SetYBLSH(const std::string& value) override { values_[0] = value; }
  void SetHZZZRDM(const std::string& value) override { values_[1] = value; }
  void SetTFJGDM(const std::string& value) override { values_[2] = value; }
  void SetHZZZRQ(const std::string& value) override { values_[3] = value; }
  void SetLCSLID(const std::string& value) override { values_[4] = value; }
  void SetWSUUID(const std::string& value) override { values_[5] = value; }
  void SetSSDR(const std::string& value) override { values_[6] = value; }
  void SetSDWSUUID(const std::string& value) override { values_[7] = value; }
  void SetGYWSUUID(const std::string& value) override { values_[8] = value; }
  void SetDZBZDSZLDM(const std::string& value) override { values_[9] = value; }
  void SetDZBZDSZLMC(const std::string& value) override { values_[10] = value; }
  void SetAJXXUUID(const std::string& value) override { values_[11] = value; }
  void SetDJXH(const std::string& value) override { values_[12] = value; }
  void SetNSRSBH(const std::string& value) override { values_[13] = value; }
  void SetNSRMC(const std::string& value) override { values_[14] = value; }
  void SetSDHZUUID(const std::string& value) override { values_[15] = value; }
  void SetSDWSWSZG(const std::string& value) override { values_[16] = value; }
  void SetZG(const std::string& value) override { values_[17] = value; }
  void SetNH(const std::string& value) override { values_[18] = value; }
  void SetWH(const std::string& value) override { values_[19] = value; }
  void SetWSSDDZ(const std::string& value) override { values_[20] = value; }
  void SetWSZZRQ(const std::string& value) override { values_[21] = value; }
  void SetHZBH(const std::string& value) override { values_[22] = value; }
  void SetNEWSWWSWSZG(const std::string& value) override { values_[23] = value; }
  void SetQYFR(const std::string& value) override { values_[24] = value; }
  void SetSCJYDZ(const std::string& value) override { values_[25] = value; }
  void SetSDZTDM(const std::string& value) override { values_[26] = value; }
  void SetSWJGJG(const std::string& value) override { values_[27] = value; }
  void SetWSSDFSDM(const std::string& value) override { values_[28] = value; }
  void SetLRRQ(const std::string& value) override { values_[29] = value; }
  void SetXZZT(const std::string& value) override { values_[30] = value; }
  // Gives a new item with a copy of the whole array, index 23 included, so a change to one leaves
  // the other as it was.
  rtl::ComPtr<common::ITaxDocContentItem> Clone() override;

private:
  // The size must equal the number of names in PublishedProperties, since the table's accessors
  // index the array without a range check.
  std::array<std::string, 31> values_;
};

class TTaxDocContentItems : public common::TypedItems<common::ITaxDocContentItems, common::ITaxDocContentItem> {
public:
  rtl::ComPtr<common::ITaxDocContentItem> GetDocItem(int32_t index) override { return Typed(index); }
  // Reorders the list in place, descending by LCSLID, then NSRSBH, then DJXH. Keys compare as
  // text, so "9" comes before "10".
  void Sort() override;
  // Puts the items whose WSZZRQ lies between the two dates, both included, into a new list. Only
  // the first 10 characters count, so "2024-03-05 18:20:00" passes a "to" of "2024-03-05". An
  // empty bound is open; an item without a date fails a given "from" but passes a "to" given
  // alone.
  void Filter(const std::string& from, const std::string& to, rtl::ComPtr<common::ITaxDocContentItems>& list) override;
  // Replaces list with a new one holding a clone of each item in the same order, whereas Filter
  // adds this list's own items.
  void Clone(rtl::ComPtr<common::ITaxDocContentItems>& list) override;
};

// The query condition. QueryDocs does not send a value left empty, so a new object adds no
// condition beyond the company.
class TTaxDoc_qc : public QueryConditionObject<common::ITaxDoc_qc> {
public:
  std::string Getsdrqq() override { return sdrqq_; }
  std::string Getsdrqz() override { return sdrqz_; }
  std::string Getdata() override { return data_; }
  std::string Getxzzt() override { return xzzt_; }
  void Setsdrqq(const std::string& value) override { sdrqq_ = value; }
  void Setsdrqz(const std::string& value) override { sdrqz_ = value; }
  void Setdata(const std::string& value) override { data_ = value; }
  void Setxzzt(const std::string& value) override { xzzt_ = value; }

private:
  std::string sdrqq_, sdrqz_, data_, xzzt_;
};

// One row of a reply to ConfirmDocs or DeleteDocs. The ids come from the row, Code holds a text
// that names success or failure, not a number, and Error holds the row's ycxx text.
class TTaxDocDealItem : public common::BusinessObject<common::ITaxDocDealItem> {
public:
  std::string GetHZBH() override { return values_[0]; }
  std::string GetWSZG() override { return values_[1]; }
  std::string GetSDHZUUID() override { return values_[2]; }
  std::string GetWSUUID() override { return values_[3]; }
  std::string GetCode() override { return values_[4]; }
  std::string GetError() override { return values_[5]; }
  void SetHZBH(const std::string& value) override { values_[0] = value; }
  void SetWSZG(const std::string& value) override { values_[1] = value; }
  void SetSDHZUUID(const std::string& value) override { values_[2] = value; }
  void SetWSUUID(const std::string& value) override { values_[3] = value; }
  void SetCode(const std::string& value) override { values_[4] = value; }
  void SetError(const std::string& value) override { values_[5] = value; }

private:
  std::array<std::string, 6> values_;
};

class TTaxDocDealItems : public common::TypedItems<common::ITaxDocDealItems, common::ITaxDocDealItem> {
public:
  rtl::ComPtr<common::ITaxDocDealItem> GetDealItem(int32_t index) override { return Typed(index); }
};

}  // namespace carravel
