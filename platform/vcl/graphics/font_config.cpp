/*
 * Loads the font configuration that lies beside the library and shares it across the process; a
 * setup that is missing, unreadable or without fonts ends in an exception.
 */
#include "vcl/graphics/font_config.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "rtl/exception.h"

namespace vcl {

namespace {

std::string LibraryFolder() {
  Dl_info info{};
  // Asking which module holds the address of FontConfigPath gives the library's own file, wherever
  // the program was started from.
  if (dladdr(reinterpret_cast<void*>(&FontConfigPath), &info) == 0 || info.dli_fname == nullptr) {
    return ".";
  }
  return std::filesystem::path(info.dli_fname).parent_path().string();
}

FcConfig* LoadConfig() {
  std::string path = FontConfigPath();
  if (!std::filesystem::exists(path)) {
    throw rtl::EFileError("The font setup " + path + " is missing");
  }
  FcConfig* config = FcConfigCreate();
  if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) != FcTrue ||
      FcConfigBuildFonts(config) != FcTrue) {
    FcConfigDestroy(config);
    throw rtl::EFileError("The font setup " + path + " cannot be read");
  }
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  if (fonts == nullptr || fonts->nfont == 0) {
    // No Holder owns the configuration yet, so it must be released before each throw.
    FcConfigDestroy(config);
    throw rtl::EFileError("The font setup " + path + " names no installed font");
  }
  return config;
}

}  // namespace

std::string FontConfigPath() { return LibraryFolder() + "/fonts/fonts.conf"; }

FcConfig* HouseFontConfig() {
  // Released at exit, after the text code that was built on it.
  struct Holder {
    FcConfig* config = LoadConfig();
    ~Holder() { FcConfigDestroy(config); }
  };
  // If LoadConfig throws, the static stays uninitialised and the next call tries again.
  static Holder holder;
  return holder.config;
}

}  // namespace vcl
