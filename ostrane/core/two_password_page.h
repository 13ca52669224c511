#pragma once
// TTwoPasswordPage: a flow page on which a new password is typed twice ("edtPassword", "edtRePassword"),
// each edit with its grey prompt; the repetition edit keeps pasted text out and Enter in it confirms.

#include <string>

#include "forms/TwoPasswordPage_members.h"
#include "ostrane/core/flow_page.h"

namespace vcl {
class TQuilonEditEx;
}

namespace ostrane {

class TTwoPasswordPage : public TFlowPage, public forms::TwoPasswordPageMembers {
public:
  void FormShow(vcl::TObject* sender);
  void edtPasswordEnter(vcl::TObject* sender);
  void edtPasswordExit(vcl::TObject* sender);
  void edtRePasswordEnter(vcl::TObject* sender);
  void edtRePasswordExit(vcl::TObject* sender);
  void edtRePasswordKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  explicit TTwoPasswordPage(vcl::TComponent* owner);
  // The prompts in use, written into the edits.
  void UsePrompts(const std::string& passwordPrompt, const std::string& repeatPrompt);
  // The trimmed text of each edit, "" while its prompt shows.
  std::string TypedPassword() const;
  std::string TypedRepetition() const;
  // The host's information box with the text, and the focus into the edit.
  static void Refuse(const std::string& message, vcl::TQuilonEditEx& edit);

private:
  std::string passwordPrompt_, repeatPrompt_;
};

}  // namespace ostrane
