#include "velquor/core/shared_dialogs.h"

namespace velquor {

SharedDialogs& Dialogs() {
  // Made on first use: the owners fill their entries from static initialisers of other files.
  static SharedDialogs dialogs;
  return dialogs;
}

}  // namespace velquor
