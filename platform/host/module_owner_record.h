#pragma once
// The record the main frame keeps for a module form it shows and hands the form with message 1335. The
// form clears its reference when it is destroyed, so the frame never reaches a freed form through it.

namespace host {

class ModuleOwnerRecord {
public:
  void* Form() const { return form_; }
  void SetForm(void* form) { form_ = form; }
  void ClearForm() { form_ = nullptr; }

private:
  void* form_ = nullptr;
};

}  // namespace host
