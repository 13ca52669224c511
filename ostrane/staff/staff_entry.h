#pragma once
// The fields that the staff page and the staff editor share (name, post, mobile number, SMS code, the
// mobile-login switch) and their SMS state for the form's lifetime: the last reply of the code request,
// the mobile number the code went to and the count-down of the send button.

#include <string>

#include <nlohmann/json.hpp>

namespace vcl {
class TCustomComboBox;
class TCustomEdit;
class TControl;
class TRadioButton;
class TTimer;
}  // namespace vcl

namespace common {
struct IBsryxxInf;
}

namespace ostrane {

struct TStaffControls {
  vcl::TCustomEdit* edtXm = nullptr;
  vcl::TCustomComboBox* cbbGw = nullptr;
  vcl::TCustomEdit* edtPhone = nullptr;
  vcl::TCustomEdit* edtYZM = nullptr;
  vcl::TControl* btnHQYZM = nullptr;  // its caption shows the count-down
  vcl::TTimer* tmrCountdown = nullptr;
  vcl::TRadioButton* rdoEnablePhoneLogin = nullptr;
};

enum class TCodeSent {
  Invalid,    // an entry failed its check; nothing was sent
  Exhausted,  // no sends left today; told
  Sent,
  Refused,          // the service's error told
  RefusedFinally,   // ... and no sends are left or the error is "10416": the page's flow ends
};

class TStaffEntry {
public:
  static constexpr int kCountdownSeconds = 60;

  explicit TStaffEntry(const TStaffControls& controls);

  // The posts "请选择", "人事", "财务", the first chosen.
  void FillPosts();
  // The name trimmed and the mobile number reduced to its digits, both written back; the first failure
  // told with the focus in its field. With a list (the editor adding), a mobile number already listed
  // fails too.
  bool Validate(common::IBsryxxInf* listed);
  // Validates (against the list when one is given), then asks the service for a code to the mobile number
  // with the form disabled meanwhile.
  TCodeSent SendCode(vcl::TControl& form, const std::string& djxh, const std::string& nsrsbh,
                     common::IBsryxxInf* listed = nullptr);
  // One second of the count-down.
  void Tick();
  // The code checked by the service for the number it was sent to; a failure told.
  bool CheckCode(const std::string& djxh, const std::string& nsrsbh);
  // Replaces the edit's text by its digits when it holds anything else, the caret one place back.
  static void KeepDigits(vcl::TCustomEdit& edit);

  int SendsLeft() const;
  std::string Name() const;
  // "" while "请选择" is chosen.
  std::string Post() const;
  std::string Mobile() const;
  bool LoginSwitchOn() const;
  // Shows the post of that text; "请选择" when none has it.
  void ShowPost(const std::string& post);

private:
  void StopCountdown();

  TStaffControls c_;
  nlohmann::json reply_;  // null before the first send
  std::string sentMobile_;
  int countdown_ = kCountdownSeconds;
};

// "您当天发送验证码的次数已用完，请" + the hours left today + "小时后再获取".
std::string SendsExhaustedText();

}  // namespace ostrane
