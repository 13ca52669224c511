/*
 * Compares a browser folder with a built-in table of file names and checksums. The rows are taken
 * in table order until one fails, and files that the table does not list are ignored.
 */
#include "ostrane/appsetup/cef_folder_check.h"

#include "ostrane/appsetup/file_checksum.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace ostrane {

// Names may include a subfolder and are appended to the folder as they stand. Replacing a run-time
// file means changing its row too, or the full check fails.
const char kCefFileTable[] =
    "cef.pak=D0571B61\n"
    "cef_100_percent.pak=45FA0920\n"
    "cef_200_percent.pak=8DAD5103\n"
    "cef_extensions.pak=1B7C3C6D\n"
    "d3dcompiler_43.dll=5201927B\n"
    "d3dcompiler_47.dll=404E6648\n"
    "devtools_resources.pak=28B4B25C\n"
    "icudtl.dat=7EED4272\n"
    "libcef.dll=7A6D2BE2\n"
    "libEGL.dll=00E2169D\n"
    "libGLESv2.dll=EF7C3067\n"
    "locales\\en-GB.pak=AC5FAE89\n"
    "locales\\en-US.pak=5EDB6AD8\n"
    "locales\\zh-CN.pak=6CCE5C81\n"
    "natives_blob.bin=5AC01CCF\n"
    "PepperFlash\\manifest.json=1C4D86EF\n"
    "PepperFlash\\pepflashplayer32_25_0_0_127.dll=AB030E12\n"
    "snapshot_blob.bin=2E987513\n"
    "widevinecdm.dll=C57F71A1\n"
    "widevinecdmadapter.dll=FC472228\n";

bool CheckCefFolder(const std::string& folder, bool quick) {
  if (!win::DirectoryExists(win::ResolvePath(folder))) return false;
  rtl::StringList rows;
  rows.SetText(kCefFileTable);
  const std::string base = win::IncludeTrailingPathDelimiter(folder);
  for (int i = 0; i < rows.Count(); ++i) {
    const std::string file = base + rows.Names(i);
    if (!win::FileExists(win::ResolvePath(file))) return false;
    // Existence is tested first, so only files that are there get read. The quick check never
    // reads contents and passes a file by name alone.
    if (!quick && !rtl::SameText(GetFileChecksum(file, false), rows.ValueFromIndex(i))) return false;
  }
  return true;
}

}  // namespace ostrane
