#pragma once
// Closing a form from a message of the host (module forms on message 1280).

namespace vcl {
class TForm;
}

namespace ostrane {

// The form's normal close, with its close handlers; nothing for null.
void CloseFormProc(vcl::TForm* form);

}  // namespace ostrane
