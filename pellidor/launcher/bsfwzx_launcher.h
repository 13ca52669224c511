#pragma once
// Starts the tax-service-centre program when the system configuration switches the integration on, and,
// when the program is not installed yet, first its guide with the company's area and taxpayer id.

#include <functional>
#include <string>
#include <vector>

namespace pellidor {

// Starts a program with its arguments, without a shell; the result is not examined.
using ProgramStarter = std::function<void(const std::string& program, const std::vector<std::string>& args)>;

class TBsfwzxUtil {
public:
  static constexpr char kProgramFile[] = "C:\\Kavrin\\tamrik\\tamrik.exe";

  // The system switch "ENABLE_BSFWZX" is exactly "Y".
  static bool IsEnabled();
  static bool IsInstalled();
  // Not installed, and the guide's marker file holds more than blanks.
  static bool IsGuideMarked();
  static void StartBsfwzx();
  static void RunGuide();
  static void runBsfwzx();

  // The guide's parameters: the area padded with "0" to six characters.
  static std::string GuideParameters(const std::string& areaCode, const std::string& nsrsbh);
  // Tests see what would start; the default starts the program as a process of its own.
  static void SetProgramStarter(ProgramStarter starter);
};

}  // namespace pellidor
