/*
 * Assembles refund applications as JSON, each with a head (jbxxqForm), detail rows (sbftfmxGrid)
 * and a workflow block (gzltfInfo). Receipt lines, employee entries and offset items each find or
 * open an application, append a row and add its amount to the sums in the head. Rows are tied to
 * their head by a shared tdsfuuid. StartEmployeeCollection has to run before AddEmployeeDetail,
 * because it sets the kind and row limit used there.
 */
#include "velquor/refund/refund_document.h"

#include "rtl/strings.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

constexpr const char* kOperator = "00000000000";
// Started at "0" in every new application. The ktje is not among them, because its starting text
// depends on the caller.
constexpr const char* kSumKeys[] = {"sqtdse", "znje", "lxje", "gryjfe", "dwyjfe", "bcsqtfeHj"};

std::string WayCode(int32_t tflx) {
  switch (tflx) {
    case 4:
      return "2";
    case 5:
      return "9";
    default:
      return "1";
  }
}

// The head sum a fee type adds to, besides sqtdse and bcsqtfeHj; none for the other types.
const char* FeeTypeSum(const std::string& feeType) {
  // Letter case is ignored, so "a" counts as "A".
  const std::string type = rtl::UpperCase(feeType);
  if (type == "A" || type == "B") return "znje";
  if (type == "6" || type == "7") return "lxje";
  if (type == "2") return "gryjfe";
  if (type == "1") return "dwyjfe";
  return nullptr;
}

void Add(nlohmann::json& head, const char* key, const std::string& amount) {
  // A missing sum starts from "0". One that exists must be a text, since value() throws when the
  // stored type does not fit the default.
  head[key] = AddRefundAmounts(head.value(key, "0"), amount);
}

// Where an employee entry belongs: its tax office, unit number and employee.
struct EmployeeGroup {
  std::string office;
  std::string unit;
  std::string employee;
};

EmployeeGroup EmployeeGroupOf(const nlohmann::json& entry) {
  auto text = [&entry](const char* path) { return RefundPathText(entry, path); };
  // The kind decides where the fields sit: flat in the entry, or nested under the receipt or the
  // detail. An unknown kind gives an empty group, so such entries gather under an empty office and
  // unit.
  switch (DetailSourceOfKind(entry.is_object() ? entry.value("nType", 0) : 0)) {
    case RefundDetailSource::kDetail:
      return {text("skssswjg_dm"), text("dwbh"), text("grdjxh")};
    case RefundDetailSource::kLateFee:
      return {text("f10418.skssswjgDm"), text("zszd.dwbh"), text("zszd.grdjxh")};
    case RefundDetailSource::kReceipt:
      return {text("f10287.skssswjgDm"), text("dwsbbm"), text("djxh")};
    case RefundDetailSource::kReceiptLateFee:
      // Fits the rows of ReductionLateFeeRow, which keep the late-fee receipt under f10287 and the
      // employee's detail under zszd.
      return {text("f10287.skssswjgDm"), text("f10287.sbh"), text("zszd.djxh")};
    default:
      return {};
  }
}

}  // namespace

nlohmann::json TRefundDocument::BuildApplicationHead(int32_t tflx) const {
  const std::string yes = facts_.workflow ? "Y" : "N";
  std::string xtgnDm = "SBF00001A0700061";
  // Only type 1 chooses the function code by payer kind; the other types keep the default above.
  if (tflx == 1) xtgnDm = facts_.jfrlxDm == "3" ? "SBF00001A0700059" : "SBF00001A0700079";
  nlohmann::json head = {
      {"sfysh", yes},           {"isProce", yes},          {"czbz", facts_.workflow ? "1" : "0"},
      {"tflx", tflx},           {"nsrmc", facts_.nsrmc},   {"nsrsbh", facts_.nsrsbh},
      {"tdsfuuid", facts_.newUniqueName()},                {"djxh", facts_.djxh},
      {"tdsfsDm", WayCode(tflx)}, {"ttsjlxDm", "04"},      {"jslxbz", "N"},
      {"swjgDm", facts_.zgswjg}, {"lrrq", facts_.today},   {"lrrDm", kOperator},
      {"sjgsdq", facts_.zgswjg}, {"xtgnDm", xtgnDm},       {"applyertype", "00"},
      {"jfrlxDm", facts_.jfrlxDm}};
  for (const char* empty : {"swryDm", "bctdsfehj", "sfzjhm", "lcslid", "hdslid", "dcxcuuid", "hztdsfsDm", "zfbz1",
                            "zfrDm", "zfrq1", "xgrq", "xgrDm", "sfzjlxDm", "sfyhd", "blryxm", "zjhm", "jbrlxdh",
                            "jbrsfzjlxDm", "jbrsfzjhm"}) {
    head[empty] = "";
  }
  return head;
}

nlohmann::json TRefundDocument::WorkflowBlock(const nlohmann::json& head, const std::string& jflx,
                                              const std::string& office) const {
  // Without a workflow the block holds nothing but this flag.
  if (!facts_.workflow) return {{"sfzgltf", "N"}};
  // The tflx is a number in the head but a text here. In area 31 the tax section takes the place
  // of the row's office.
  return {{"sfzgltf", "Y"},
          {"tflx", std::to_string(head["tflx"].get<int32_t>())},
          {"ttsjlxDm", head["ttsjlxDm"]},
          {"jflx", jflx},
          {"qxswjgDm", facts_.zgswjg},
          {"nsrsbh", facts_.nsrsbh},
          {"nsrmc", facts_.nsrmc},
          {"xzqhDm", facts_.xzqhDm},
          {"zgswksDm", facts_.taxSection},
          {"skssswjgDm", facts_.area31 ? facts_.taxSection : office}};
}

nlohmann::json& TRefundDocument::NewApplication(int32_t tflx, const std::string& unit, const std::string& ktje,
                                                const std::string& jflx, const std::string& office) {
  nlohmann::json head = BuildApplicationHead(tflx);
  head["sbbm"] = unit;
  head["ktje"] = ktje;
  for (const char* sum : kSumKeys) head[sum] = "0";
  // Must be built before the head is moved into the application below, as it reads tflx and
  // ttsjlxDm from it.
  nlohmann::json block = WorkflowBlock(head, jflx, office);
  applications_.push_back(
      {{"jbxxqForm", std::move(head)}, {"sbftfmxGrid", nlohmann::json::array()}, {"gzltfInfo", std::move(block)}});
  // Callers finish with this reference before another application is appended, which could move
  // the elements.
  return applications_.back();
}

void TRefundDocument::AddRowTail(nlohmann::json& row, const nlohmann::json& head) const {
  row["lrrq"] = head["lrrq"];
  row["lrrDm"] = kOperator;
  row["xgrq"] = "";
  row["xgrDm"] = "";
  row["tdsfuuid"] = head["tdsfuuid"];
}

void TRefundDocument::AddToSums(nlohmann::json& head, const std::string& feeType, const std::string& amount) const {
  // Each amount goes into the total and at most one type sum: "30" of type "6" adds 30 to sqtdse
  // and to lxje. The bcsqtfeHj is left to the callers, because receipts feed it a different
  // amount.
  Add(head, "sqtdse", amount);
  if (const char* sum = FeeTypeSum(feeType)) Add(head, sum, amount);
}

void TRefundDocument::AddReceiptDetail(nlohmann::json& line) {
  if (!line.is_object()) return;
  // The work is done on a copy; the caller's line only receives tdsfuuid at the end.
  nlohmann::json row = line;
  nlohmann::json* application = nullptr;
  for (nlohmann::json& candidate : applications_) {
    // front() needs a row in each application; this holds because whoever opens one appends its
    // first row at once.
    const nlohmann::json& first = candidate["sbftfmxGrid"].front();
    // Office, sbh and yzpzzlDm together decide the application. They are compared as JSON values,
    // so a member absent on both sides counts as equal.
    if (first.value("skssswjgDm", nlohmann::json()) == row.value("skssswjgDm", nlohmann::json()) &&
        first.value("sbh", nlohmann::json()) == row.value("sbh", nlohmann::json()) &&
        first.value("yzpzzlDm", nlohmann::json()) == row.value("yzpzzlDm", nlohmann::json())) {
      application = &candidate;
      break;
    }
  }
  if (application == nullptr) {
    const bool specialReceipt = rtl::UpperCase(RefundPathText(row, "yzpzzlDm")) == "BDA0611052";
    application = &NewApplication(1, RefundPathText(row, "sbh"), "0", specialReceipt ? "2" : "1",
                                  RefundPathText(row, "skssswjgDm"));
  }
  nlohmann::json& head = (*application)["jbxxqForm"];
  // Both amounts are read before the row's syktdje is overwritten. With 100 remaining and 30
  // requested, the row keeps "70", ktje and sqtdse grow by 100, and bcsqtfeHj grows by 30.
  const std::string remaining = RefundAmountMember(line, "syktdje");
  const std::string requested = RefundAmountMember(line, "bctdse");
  row["tfsqmxuuid"] = facts_.newUniqueName();
  // The code may arrive as the word null, which is stored as an empty text.
  if (RefundPathText(row, "zszmDm") == "null") row["zszmDm"] = "";
  row["fkssqq"] = row.value("skssqq", nlohmann::json(""));
  row["fkssqz"] = row.value("skssqz", nlohmann::json(""));
  row["tzhjfjs"] = "0";
  row["fe"] = row.value("se", nlohmann::json(""));
  row["sjje"] = row.value("se", nlohmann::json(""));
  row["btjs"] = "";
  row["tfjsce"] = row.value("tzqjfjs", nlohmann::json(""));
  row["bcsqtfe"] = row.value("bctdse", nlohmann::json(""));
  row["rkfsrq"] = row.value("rkrq", nlohmann::json(""));
  row["syktdje"] = SubtractRefundAmounts(remaining, requested);
  AddRowTail(row, head);
  // Receipt rows take this from the line itself; rows added through AppendTableRow take the tax
  // section instead.
  row["sjgsdq"] = row.value("zgswskfjDm", nlohmann::json(""));
  row["grsbbm"] = "";
  row["zgdjxh"] = "";
  row["zgxm"] = "";
  Add(head, "ktje", remaining);
  AddToSums(head, RefundPathText(row, "sbfsylx"), remaining);
  Add(head, "bcsqtfeHj", requested);
  // Lets the caller find the application that a line went into.
  line["tdsfuuid"] = head["tdsfuuid"];
  (*application)["sbftfmxGrid"].push_back(std::move(row));
}

void TRefundDocument::StartEmployeeCollection(int32_t tflx, int32_t maxRows) {
  employeeKind_ = tflx;
  maxRows_ = maxRows;
  Clear();
}

nlohmann::json& TRefundDocument::FindEmployeeApplication(const std::string& office, const std::string& unit,
                                                         const std::string& employee) {
  for (nlohmann::json& candidate : applications_) {
    const nlohmann::json& rows = candidate["sbftfmxGrid"];
    // back() on an empty grid would be undefined.
    if (rows.empty()) continue;
    const nlohmann::json& last = rows.back();
    // The limit gives way for the employee of the last row: with maxRows_ 100, row 101 is still
    // accepted for that employee, while another one needs a different application. Only the last
    // row is looked at, so one employee's entries should arrive in succession to stay together.
    const bool room = static_cast<int64_t>(rows.size()) < maxRows_ || RefundPathText(last, "zgdjxh") == employee;
    if (RefundPathText(last, "skssswjgDm") == office && RefundPathText(candidate["jbxxqForm"], "sbbm") == unit && room) {
      return candidate;
    }
  }
  return NewApplication(employeeKind_, unit, "", "1", office);
}

void TRefundDocument::AddEmployeeDetail(const nlohmann::json& entry) {
  const EmployeeGroup group = EmployeeGroupOf(entry);
  nlohmann::json& application = FindEmployeeApplication(group.office, group.unit, group.employee);
  // A missing or non-integer nType is treated as kind 0.
  const int32_t kind = entry.is_object() && entry.value("nType", nlohmann::json()).is_number_integer()
                           ? entry["nType"].get<int32_t>()
                           : 0;
  AppendTableRow(application, RefundDetailRow(entry, DetailSourceOfKind(kind)));
}

void TRefundDocument::AppendTableRow(nlohmann::json& application, nlohmann::json row) {
  nlohmann::json& head = application["jbxxqForm"];
  row["tfsqmxuuid"] = facts_.newUniqueName();
  AddRowTail(row, head);
  row["sjgsdq"] = facts_.taxSection;
  // Read before the row is moved into the grid. Here one amount feeds both sqtdse and bcsqtfeHj,
  // unlike in AddReceiptDetail.
  const std::string amount = RefundPathText(row, "bcsqtfe");
  AddToSums(head, RefundPathText(row, "sbfsylx"), amount);
  Add(head, "bcsqtfeHj", amount);
  application["sbftfmxGrid"].push_back(std::move(row));
}

bool TRefundDocument::BuildOffsetApplication(const nlohmann::json& items) {
  // Refused before Clear is called, so existing applications are untouched. The warning is
  // optional, as no callback may be set.
  if (!items.is_array() || items.empty()) {
    if (facts_.warn) facts_.warn("当前无抵缴信息");
    return false;
  }
  Clear();
  // All items go into this one application, without the row limit of the employee collection; its
  // office comes from the first item alone.
  nlohmann::json& application =
      NewApplication(5, facts_.chosenUnit, "", "1", RefundPathText(items.front(), "skssswjg_dm"));
  for (const nlohmann::json& item : items) AppendTableRow(application, RefundDetailRow(item, RefundDetailSource::kOffsetItem));
  return true;
}

}  // namespace velquor
