#pragma once
// What a view shows a person besides itself while the view sweep (--all-views) opens it: the host's
// message boxes (the UI service's journal) and the modal forms the view opens. A box with an error or a
// warning (the journal's kind, the kit's message box's icon) is an error; an information box a note; a
// question is answered "no" (the kit's box with its close button, which cancels); any other modal form
// is answered with the first of the caller's buttons it shows, else may close by itself for a while (a
// progress), then is closed with its close button.

#include <cstddef>
#include <string>
#include <vector>

#include "host/ui_service.h"
#include "host_actions.h"
#include "vcl/controls/form.h"

namespace m7host {

struct ShownBox {
  enum class Kind { Error, Note, Question, Dialog };
  Kind kind;
  std::string text;  // the message, or a dialog's caption
};

class ShownBoxes {
public:
  // Takes over the modal forms (the modal hook) while it lives.
  ShownBoxes(host::UIService& ui, HostActions& actions);
  ~ShownBoxes();
  ShownBoxes(const ShownBoxes&) = delete;
  ShownBoxes& operator=(const ShownBoxes&) = delete;

  // Forgets what was shown so far; the buttons answer the dialogs from now on.
  void Restart(const std::vector<std::string>& dialogButtons = {});
  // What was shown since the last restart: the modal forms in their order, then the host's boxes.
  std::vector<ShownBox> Shown() const;

private:
  void Answer(vcl::TCustomForm& form);
  void CloseModal(vcl::TCustomForm& form);
  // The first of the dialog buttons that the form shows enabled; empty when none.
  std::string ButtonReady(const vcl::TCustomForm& form) const;

  host::UIService& ui_;
  HostActions& actions_;
  size_t journalStart_ = 0;
  std::vector<ShownBox> modals_;
  std::vector<std::string> dialogButtons_;
};

}  // namespace m7host
