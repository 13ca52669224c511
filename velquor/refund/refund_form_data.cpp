/*
 * Turns a refund application and its detail rows into what the printed form needs: dataset records
 * for the table and a map of texts keyed by report object name. Sums are kept as decimal text and
 * become a double only when they are written in capitals. DefineRefundFormFields has to run before
 * AppendRefundFormLines, since it creates the dataset the lines go into.
 */
#include "velquor/refund/refund_form_data.h"

#include <array>
#include <string>

#include "common/common_utils.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/dataset_text.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

struct FormField {
  const char* name;
  int size;
};
// The names must match those AppendRefundFormLines writes; a new column needs an entry here and a
// line there.
constexpr std::array<FormField, 9> kFormFields = {{{"xh", 20},
                                                   {"zsxmmc", 80},
                                                   {"zspmmc", 80},
                                                   {"zszmmc", 80},
                                                   {"fkssqq", 40},
                                                   {"fkssqz", 20},
                                                   {"sphm", 40},
                                                   {"sjfe", 30},
                                                   {"sqtdfje", 30}}};

// The member as a plain decimal text; one that is no number counts as 0.
std::string AmountOrZero(const nlohmann::json& row, const char* key) {
  const std::string text = RefundAmountMember(row, key);
  return ParseRefundAmount(text) ? text : "0";
}

// Starts from "0", so an empty or non-array list gives "0", and an unreadable amount adds nothing
// instead of spoiling the total.
std::string SumOf(const nlohmann::json& details, const char* key) {
  std::string sum = "0";
  if (!details.is_array()) return sum;
  for (const auto& detail : details) sum = AddRefundAmounts(sum, AmountOrZero(detail, key));
  return sum;
}

std::string Capitals(const std::string& amount) {
  // The parsed amount counts millionths: "12.5" is 12500000, and dividing by 1e6 gives 12.5 again.
  return common::TCommonUtils::AmountToCapital(static_cast<double>(ParseRefundAmount(amount).value_or(0)) / 1e6);
}

}  // namespace

void DefineRefundFormFields(vcl::TClientDataSet& data) {
  for (const auto& field : kFormFields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  data.CreateDataSet();
}

void AppendRefundFormLines(vcl::TClientDataSet& data, const nlohmann::json& details) {
  int count = 0;
  if (details.is_array()) {
    for (const auto& detail : details) {
      const auto names = LevyItemNames(RefundPathText(detail, "zsxmDm"), RefundPathText(detail, "zspmDm"),
                                       RefundPathText(detail, "zszmDm"));
      data.Append();
      SetDatasetText(data, "xh", std::to_string(++count));
      SetDatasetText(data, "zsxmmc", names[0]);
      SetDatasetText(data, "zspmmc", names[1]);
      SetDatasetText(data, "zszmmc", names[2]);
      // Keeps the first seven characters, counted from 1, so "2024-03-01" is shown as the month
      // "2024-03".
      SetDatasetText(data, "fkssqq", rtl::Copy(RefundPathText(detail, "fkssqq"), 1, 7));
      SetDatasetText(data, "fkssqz", rtl::Copy(RefundPathText(detail, "fkssqz"), 1, 7));
      SetDatasetText(data, "sphm", RefundPathText(detail, "dzsphm"));
      SetDatasetText(data, "sjfe", RefundAmountShown(AmountOrZero(detail, "sjje")));
      SetDatasetText(data, "sqtdfje", RefundAmountShown(AmountOrZero(detail, "syktdje")));
      data.Post();
    }
  }
  // The counter goes on from the details: one detail is followed by three empty records, four or
  // more by none. The filling records get no "xh", so their number stays blank.
  for (; count < kRefundFormMinimumLines; ++count) {
    data.Append();
    data.Post();
  }
}

std::map<std::string, std::string> RefundFormTexts(const nlohmann::json& application, const nlohmann::json& details) {
  // Each sum is taken once and used for both figures and capitals, so the two always come from the
  // same value.
  const std::string paid = SumOf(details, "sjje");
  const std::string claimed = SumOf(details, "syktdje");
  return {{"mmSqrmc", RefundPathText(application, "nsrmc")},
          {"mmNsrsbh", RefundPathText(application, "nsrsbh")},
          {"mmDwbh", RefundPathText(application, "sbbm")},
          {"mmsjfexxhj", RefundAmountShown(paid)},
          {"mmsqtdfjexxhj", RefundAmountShown(claimed)},
          {"mmsjfedxhj", Capitals(paid)},
          {"mmsqtdfjedxhj", Capitals(claimed)},
          {"mmTfsqly", RefundPathText(application, "sqly")}};
}

// An empty answer makes FillObject leave both tick pictures as the template has them.
std::string RefundFormTickedBox(const nlohmann::json& application) {
  const std::string kind = RefundPathText(application, "ttsjlxDm");
  if (kind == "03") return "picHsjstf";
  if (kind == "04") return "picWstf";
  return "";
}

}  // namespace velquor
