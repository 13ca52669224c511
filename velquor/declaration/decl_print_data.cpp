/*
 * Turns declaration items into string records for the print template. The data source picks a
 * DeclPrintKind, and that kind's source then decides both which fields are defined and which are
 * filled, so the two branches must stay in step. DefineDeclPrintFields has to run on a dataset
 * before FillDeclPrintData, which empties it and writes one record per item.
 */
#include "velquor/declaration/decl_print_data.h"

#include <array>
#include <cctype>
#include <utility>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

using PrintField = std::pair<const char*, int>;

// Kinds 01 and 03 share the PDF name but differ in template and dataset, and only 01 carries the
// two offset fields.
const DeclPrintKind kUnitPayer{"01", "Templates\\print\\申报记录明细.fr3", "dsSbmx",
                               "社会保险费缴费申报表（适用单位缴费人）.pdf", true};
const DeclPrintKind kSpecialPayment{"02", "Templates\\print\\申报记录明细_特殊缴费.fr3", "dsSbmx_tsjf",
                                    "社会保险费缴费申报表（适用特殊缴费）.pdf", false};
const DeclPrintKind kUnitPayer03{"03", "Templates\\print\\申报记录明细_03.fr3", "dsSbmx03",
                                 "社会保险费缴费申报表（适用单位缴费人）.pdf", true};

// Each pair is a field name and its string length. Numbers and amounts are strings too, stored
// already formatted.
constexpr std::array<PrintField, 8> kHeadFields = {{{"xh", 20}, {"sbjbjg", 80}, {"dwbh", 40}, {"zsxm", 80},
                                                     {"zspm", 80}, {"zszm", 80}, {"fkssqq", 20}, {"fkssqz", 20}}};
constexpr std::array<PrintField, 7> kAmountFields = {{{"jfrs", 20}, {"zggzze", 20}, {"jfjs", 20}, {"fl", 20},
                                                       {"bqyjfe", 20}, {"bqjmfe", 20}, {"bqybtfe", 20}}};
// Repeats the eight head fields under the same names, because SetHead fills them for every kind.
constexpr std::array<PrintField, 14> kSpecialFields = {{{"xh", 20}, {"sbjbjg", 80}, {"dwbh", 40}, {"rybh", 20},
                                                         {"zjlx", 40}, {"zjhm", 30}, {"zjtzlsh", 40}, {"zsxm", 80},
                                                         {"zspm", 80}, {"zszm", 80}, {"fkssqq", 20}, {"fkssqz", 20},
                                                         {"tsjflx", 40}, {"bqyjfe", 20}}};
constexpr char kNoIdentity[] = "— —";

template <size_t N>
void AddFields(vcl::TClientDataSet& data, const std::array<PrintField, N>& fields) {
  for (const auto& [name, size] : fields) data.FieldDefs().Add(name, vcl::TFieldType::ftString, size);
}

void Set(vcl::TClientDataSet& data, const char* field, const std::string& value) {
  data.FieldByName(field).SetAsString(value);
}

void SetHead(vcl::TClientDataSet& data, int number, host::IRcsbMx& item, HdsbRowNames& names) {
  Set(data, "xh", std::to_string(number));
  Set(data, "sbjbjg", names.Agency(item));
  Set(data, "dwbh", ItemText(item, &host::IRcsbMx::GetDwbh));
  // The three texts are used by position: item, then its sub-item, then its detail, in the order
  // of the fields below.
  const auto& levy = names.LevyItems(item);
  Set(data, "zsxm", levy[0]);
  Set(data, "zspm", levy[1]);
  Set(data, "zszm", levy[2]);
  Set(data, "fkssqq", ItemText(item, &host::IRcsbMx::GetSsqq));
  Set(data, "fkssqz", ItemText(item, &host::IRcsbMx::GetSsqz));
}

void SetAmounts(vcl::TClientDataSet& data, host::IRcsbMx& item, HdsbRowNames& names) {
  using common::TCommonUtils;
  Set(data, "jfrs", std::to_string(item.GetJfrs()));
  Set(data, "zggzze", common::GroupedAmountText(item.GetZggzze()));
  Set(data, "jfjs", common::GroupedAmountText(item.GetJfjs()));
  Set(data, "fl", names.Rate(item));
  Set(data, "bqyjfe", common::GroupedAmountText(item.GetZje()));
  Set(data, "bqjmfe", common::GroupedAmountText(item.GetJmfe()));
  Set(data, "bqybtfe", common::GroupedAmountText(item.GetYbtfe()));
}

// Call it only for kind 01, as no other kind defines these two fields.
void SetOffsets(vcl::TClientDataSet& data, host::IRcsbMx& item) {
  Set(data, "djfe", common::TCommonUtils::FormatAmountText(ItemText(item, &host::IRcsbMx::GetDjje)));
  Set(data, "bqsjyjnfe", common::TCommonUtils::FormatAmountText(ItemText(item, &host::IRcsbMx::GetSjjnfe)));
}

void SetSpecial(vcl::TClientDataSet& data, host::IRcsbMx& item, HdsbRowNames& names) {
  // The three identity columns get a fixed dash text; nothing is read from the item for them.
  Set(data, "rybh", kNoIdentity);
  Set(data, "zjlx", kNoIdentity);
  Set(data, "zjhm", kNoIdentity);
  Set(data, "zjtzlsh", ItemText(item, &host::IRcsbMx::GetZjtzlsh));
  Set(data, "tsjflx", names.PaymentType(item));
  Set(data, "bqyjfe", common::GroupedAmountText(item.GetZje()));
}

}  // namespace

// An empty or unknown source falls through to the 01 kind, so callers always get a usable
// reference to a constant.
const DeclPrintKind& DeclPrintKindOf(const std::string& sjly) {
  if (sjly == "02") return kSpecialPayment;
  if (sjly == "03") return kUnitPayer03;
  return kUnitPayer;
}

void DefineDeclPrintFields(const DeclPrintKind& kind, vcl::TClientDataSet& data) {
  if (kind.source == "02") {
    AddFields(data, kSpecialFields);
  } else {
    AddFields(data, kHeadFields);
    AddFields(data, kAmountFields);
    // So 01 has 8 + 7 + 2 = 17 fields, 03 has 15 and 02 has 14.
    if (kind.source == "01") AddFields(data, std::array<PrintField, 2>{{{"djfe", 20}, {"bqsjyjnfe", 20}}});
  }
  // Comes last, since the dataset is built from the field definitions added above.
  data.CreateDataSet();
}

void FillDeclPrintData(const DeclPrintKind& kind, const std::vector<rtl::ComPtr<host::IRcsbMx>>& items,
                       vcl::TClientDataSet& data) {
  // Drops the records of an earlier fill, so the same dataset can be filled again without doubling
  // rows.
  data.EmptyDataSet();
  HdsbRowNames names;
  int number = 0;
  for (const auto& item : items) {
    data.Append();
    // The values go in between Append and Post, which completes the record; the number follows the
    // order of the items.
    SetHead(data, ++number, *item, names);
    if (kind.source == "02") {
      SetSpecial(data, *item, names);
    } else {
      SetAmounts(data, *item, names);
      if (kind.source == "01") SetOffsets(data, *item);
    }
    data.Post();
  }
}

std::string AcceptanceDate(const std::string& sbsj) {
  // The length is tested first, so the fixed positions below exist. "2024-03-05 10:20:00" becomes
  // "2024年03月05日", and whatever follows the tenth character is ignored.
  if (sbsj.size() < 10 || sbsj[4] != '-' || sbsj[7] != '-') return "";
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    // The cast matters because isdigit is undefined for negative values, which bytes of Chinese
    // text can be where char is signed.
    if (std::isdigit(static_cast<unsigned char>(sbsj[i])) == 0) return "";
  }
  return sbsj.substr(0, 4) + "年" + sbsj.substr(5, 2) + "月" + sbsj.substr(8, 2) + "日";
}

}  // namespace velquor
