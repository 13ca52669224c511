/*
 * Passes a keyed reader hint to the message dialog, and a file's path to the shell without
 * parameters or working folder.
 */
#include "velquor/widgets/shell_open.h"

#include "velquor/widgets/msg_dlg_dialog.h"
#include "win/shell.h"
#include "win/window.h"

namespace velquor {

void ShowPdfReaderHint() { ShowMsgDlg("建议安装PDF阅读软件，确保正确展示PDF。", "PDFHint"); }

void OpenWrittenFile(const std::string& path) { win::ShellExecute(0, "open", path, "", "", win::SW_SHOWNORMAL); }

}  // namespace velquor
