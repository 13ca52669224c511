#pragma once
// The per-company local data: the local-data component opened on the sub-application's data folder
// with Ulmaris as its library, pointed at each company that becomes current.

#include <string>

namespace pellidor {

class TfkInit {
public:
  static constexpr char kSubAppCode[] = "M7";

  // The sub-application's "Data\" folder, under its base folder when the host keeps the data there.
  static std::string GetDataFolder();
  static void Init();
  static void SwitchCompany(const std::string& djxh);
  static void Close();
};

}  // namespace pellidor
