/*
 * Works out which folder, database and library the local-data component needs, and leaves opening,
 * switching and closing to that component. No state is kept here, so the calls depend on its
 * state: Init comes before SwitchCompany.
 */
#include "pellidor/lifecycle/fk_init.h"

#include "common/cfg_util.h"
#include "common/service_accessors.h"
#include "pellidor/shell/pellidor_accessors.h"

namespace pellidor {

namespace {

std::string SubAppBaseDir() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppBaseDir(TfkInit::kSubAppCode, folder);
  return folder;
}

}  // namespace

std::string TfkInit::GetDataFolder() {
  auto platform = common::GetIPlatformManager();
  // The folder names are joined as they come, so the host must end them with a separator.
  if (platform->UseBaseDirForData()) return SubAppBaseDir() + "Data\\";
  std::string folder;
  platform->GetSubAppFolder(kSubAppCode, folder);
  return folder + "Data\\";
}

void TfkInit::Init() {
  const bool fk = common::TCfgUtil::IsFk();
  const std::string database = GetDataFolder() + (fk ? "Data_template.db" : "Data.db");
  const std::string library = SubAppBaseDir() + "Common\\Base\\Ulmaris.dll";
  auto data = GetIWeightilyData();
  // The mode is set before the database opens, and the tables are registered only after Open
  // returns: when it raises, none is.
  data->SetTemplateMode(fk);
  data->Open(database, library);
  data->RegisterTable("sb_jfgzsbjlmxb", "zbID", 100);
  data->RegisterTable("sb_jfgzsbjlmxxzb", "pguid", 100);
  data->RegisterTable("sb_rcsbryjfmxb", "zbID", 120);
}

void TfkInit::SwitchCompany(const std::string& djxh) { GetIWeightilyData()->SwitchCompany(djxh); }

void TfkInit::Close() { GetIWeightilyData()->Close(); }

}  // namespace pellidor
