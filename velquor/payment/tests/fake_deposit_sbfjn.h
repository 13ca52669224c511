/*
 * Records made by the two New methods keep whatever the code under test sets in maps keyed by
 * field name, and synBcnsrckzhzhbgxx copies those maps into a report that a test can compare
 * afterwards. Queries draw on the answers a test has queued, and the flags queryFails and reportOk
 * choose the outcome. A test sets these members before the view makes its calls.
 */
#pragma once
// Test support for the deposit-account view: the fee-payment service answering the account query with
// one list after another (the last one again and again) and recording each account report with the
// values of its two records.

#include <map>
#include <string>
#include <vector>

#include "common/business_object.h"
#include "velquor/core/tests/fake_sbfjn_service.h"

namespace velquor::testing {

// Fields kept by name.
#define DEPOSIT_TEST_FIELD(name)                                              \
  std::string Get_##name() override { return values[#name]; }                 \
  void Set_##name(const std::string& value) override { values[#name] = value; }

class TestAccountRecord : public common::BusinessObject<common::IDJNsrckzhzhxxVO> {
public:
  // The getters use operator[], so reading a field that was never set returns an empty string and
  // also leaves an empty entry under its name. A report can therefore hold keys that were merely
  // read.
  std::map<std::string, std::string> values;
  DEPOSIT_TEST_FIELD(bgrq) DEPOSIT_TEST_FIELD(bz) DEPOSIT_TEST_FIELD(cktszhbz) DEPOSIT_TEST_FIELD(ckzhuuid)
  DEPOSIT_TEST_FIELD(djkskzhbz) DEPOSIT_TEST_FIELD(djxh) DEPOSIT_TEST_FIELD(ffrq) DEPOSIT_TEST_FIELD(hbszDm)
  DEPOSIT_TEST_FIELD(khrq) DEPOSIT_TEST_FIELD(khyhhh) DEPOSIT_TEST_FIELD(lcslid) DEPOSIT_TEST_FIELD(lrrDm)
  DEPOSIT_TEST_FIELD(lrrq) DEPOSIT_TEST_FIELD(qsyhhh) DEPOSIT_TEST_FIELD(sbbm) DEPOSIT_TEST_FIELD(sbdjxh)
  DEPOSIT_TEST_FIELD(sbfzhbz) DEPOSIT_TEST_FIELD(sbjbjg) DEPOSIT_TEST_FIELD(sjgsdq) DEPOSIT_TEST_FIELD(sxjfzhbz)
  DEPOSIT_TEST_FIELD(sxjszhbz) DEPOSIT_TEST_FIELD(tfzhbz) DEPOSIT_TEST_FIELD(tszhbz) DEPOSIT_TEST_FIELD(xgrDm)
  DEPOSIT_TEST_FIELD(xgrq) DEPOSIT_TEST_FIELD(xzqhszDm) DEPOSIT_TEST_FIELD(yhhbDm) DEPOSIT_TEST_FIELD(yhkhdjzh)
  DEPOSIT_TEST_FIELD(yhyywdDm) DEPOSIT_TEST_FIELD(yhzh) DEPOSIT_TEST_FIELD(yhzhxzDm) DEPOSIT_TEST_FIELD(yxbz)
  DEPOSIT_TEST_FIELD(yxqq) DEPOSIT_TEST_FIELD(yxqz) DEPOSIT_TEST_FIELD(zhmc) DEPOSIT_TEST_FIELD(zxrq)
};

class TestReportForm : public common::BusinessObject<common::IShbxfjfrCkzhzhjbxxForm> {
public:
  std::map<std::string, std::string> values;
  DEPOSIT_TEST_FIELD(bgrq1) DEPOSIT_TEST_FIELD(jbr) DEPOSIT_TEST_FIELD(nsrmc) DEPOSIT_TEST_FIELD(nsrsbh)
  DEPOSIT_TEST_FIELD(slrDm) DEPOSIT_TEST_FIELD(slrq) DEPOSIT_TEST_FIELD(slswjgDm)
};

#undef DEPOSIT_TEST_FIELD

// Reports are built by position from a braced list, so the order of these fields has to match the
// one in synBcnsrckzhzhbgxx.
struct DepositReport {
  int32_t operation = -1;
  std::string zgswskfjDm;
  std::map<std::string, std::string> form;
  std::map<std::string, std::string> account;
};

class FakeDepositSbfjn : public FakeSbfjnService {
public:
  bool synCxnsrckzhbgxx(const std::string&, nlohmann::json& records, bool onlyValid, host::IProgressView*,
                        int32_t) override {
    // Recorded before the failure check, so failed queries count here, while queries advances only
    // for answered ones and no list is lost to a failure.
    validOnly.push_back(onlyValid);
    if (queryFails) return false;
    // With two lists the calls get index 0, 1, 1 and so on. With none, size() - 1 wraps to the
    // largest value, which does no harm because the next line then returns an empty array without
    // using the index.
    const size_t index = std::min(queries++, answers.size() - 1);
    records = answers.empty() ? nlohmann::json::array() : answers[index];
    return true;
  }
  void NewShbxfjfrCkzhzhjbxxForm(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form) override {
    form = rtl::MakeCom<TestReportForm>();
  }
  void NewDJNsrckzhzhxxVO(rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record) override {
    record = rtl::MakeCom<TestAccountRecord>();
  }
  bool synBcnsrckzhzhbgxx(const std::string&, const std::string&, const std::string& zgswskfjDm,
                          common::IShbxfjfrCkzhzhjbxxForm* form, common::IDJNsrckzhzhxxVO* record, int32_t operation,
                          host::IProgressView*) override {
    // The casts rely on both objects coming from the New methods above. The maps are copied, so
    // later changes to the records leave the report as it was, and a refused report is recorded
    // too.
    reports.push_back({operation, zgswskfjDm, static_cast<TestReportForm*>(form)->values,
                       static_cast<TestAccountRecord*>(record)->values});
    return reportOk;
  }

  std::vector<nlohmann::json> answers;
  size_t queries = 0;
  std::vector<bool> validOnly;
  bool queryFails = false;
  bool reportOk = true;
  std::vector<DepositReport> reports;
};

}  // namespace velquor::testing
