#include "host/scripted/scripted_registrations.h"

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"

namespace host {

namespace {

class JfgzSqjlList : public rtl::InterfacedObject<IJfgzSqjlList> {
public:
  explicit JfgzSqjlList(nlohmann::json records)
      : records_(records.is_array() ? std::move(records) : nlohmann::json::array()) {}

  int32_t GetCount() override { return static_cast<int32_t>(records_.size()); }
  bool Find(const std::string& kind, const std::string& state, nlohmann::json& record, int32_t year) override {
    for (const auto& candidate : records_) {
      if (candidate.is_object() && RowText(candidate, "sblx") == kind && RowText(candidate, "sbzt") == state &&
          RowText(candidate, "nd") == std::to_string(year)) {
        record = candidate;
        return true;
      }
    }
    record = nullptr;
    return false;
  }

private:
  nlohmann::json records_;
};

// Holds its component, whose script answers the refresh.
class AnnualWageState : public rtl::InterfacedObject<IAnnualWageState> {
public:
  explicit AnnualWageState(rtl::ComPtr<ScriptedNjfgz> owner) : owner_(std::move(owner)) {}
  void Refresh() override { owner_->Script().Answer("AnnualWageState.Refresh", nlohmann::json::array()); }

private:
  rtl::ComPtr<ScriptedNjfgz> owner_;
};

}  // namespace

bool ScriptedDwcbxx::GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                                   std::string& error) {
  ScriptStep step = script_.Answer("GetDwcbxxList",
                                   {condition != nullptr ? *condition : nlohmann::json(), PointerArgument(progress)});
  OutJson(step, "list", list);
  error = step.Succeeded() ? std::string() : step.error;
  return step.Succeeded();
}

bool ScriptedNjfgz::QueryJfgzSqjl(const std::string& from, const std::string& to, int32_t reserved,
                                  rtl::ComPtr<IJfgzSqjlList>& records) {
  ScriptStep step = script_.Answer("QueryJfgzSqjl", {from, to, reserved});
  records = rtl::MakeCom<JfgzSqjlList>(step.Out("records"));
  return step.Succeeded();
}

void ScriptedNjfgz::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

void ScriptedNjfgz::GetAnnualWageState(rtl::ComPtr<IAnnualWageState>& state) {
  script_.Record("GetAnnualWageState", nlohmann::json::array());
  state = rtl::MakeCom<AnnualWageState>(rtl::ComPtr<ScriptedNjfgz>(this));
}

}  // namespace host
