// The view sweep as scripts/run --all-views runs it: one m7host on the demo scenario, the simulator serving
// the same scenario through the child, opens every function of the portal's menu file in turn. Each view
// opens without showing an error text and leaves a picture with something on it. The pictures stay in
// build/all_views for a person to look through (the test's own folder goes).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gateway_app.h"
#include "rtl/tests/test_files.h"
#include "rtl/text_encoding.h"
#include "scenario_layers.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

struct SweptMenuFunction {
  std::string code;
  std::string name;
};

// The function entries of the shipped menu file (GBK), with the names the portal shows.
std::vector<SweptMenuFunction> SweptMenuFunctions() {
  const std::string text =
      rtl::DecodeText(m7test::ReadText(M7_SOURCE_DIR "/resources/menus/MIREXAppMnuch.xml"), rtl::TextEncoding::Gbk);
  const std::regex entry("<CODE>\\s*M7300-([0-9][0-9-]*)\\s*</CODE>\\s*<DISPLAYNAME>([^<]*)</DISPLAYNAME>");
  std::vector<SweptMenuFunction> functions;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
    functions.push_back({(*it)[1], (*it)[2]});
  }
  return functions;
}

// The output's lines about the view of the code, to show where one is missing or failed.
std::string SweepLinesOf(const std::string& output, const std::string& code) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("view " + code) != std::string::npos) found += line + "\n";
  }
  return found.empty() ? "(no line)" : found;
}

// The pictures of the views shown as in another area: "CODE-AREA.png" for each such line.
std::vector<std::string> AreaPictures(const std::string& output) {
  const std::regex line("m7host: view ([0-9-]+) [^\\n]* \\(area ([0-9]+)\\): opened");
  std::vector<std::string> pictures;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
    pictures.push_back((*it)[1].str() + "-" + (*it)[2].str() + ".png");
  }
  return pictures;
}

// A picture that shows a view: some colours at least (a background, frames, text), not a blank; the
// owner's alone, as every file of company data.
void ExpectPictured(const fs::path& picture) {
  ASSERT_TRUE(fs::exists(picture)) << picture;
  EXPECT_EQ(fs::status(picture).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
      << picture;
  const vcl::Surface shot = vcl::Surface::LoadPng(picture.string());
  std::set<vcl::TColor> seen;
  for (int row = 0; row < shot.Height() && seen.size() < 8; row += 2) {
    for (int column = 0; column < shot.Width() && seen.size() < 8; ++column) seen.insert(shot.Pixel(column, row));
  }
  EXPECT_GE(seen.size(), 8u) << picture << " is nearly blank";
}

// The rows a view's main grid showed, from its line "view CODE NAME: opened, N rows"; -1 without one.
int ShownRows(const std::string& output, const std::string& code) {
  const std::regex line("m7host: view " + code + " [^\\n]*: opened, ([0-9]+) rows");
  std::smatch found;
  return std::regex_search(output, found, line) ? std::stoi(found[1]) : -1;
}

// Views whose demo rows depend on the demo world answering as a user searches them: the batched
// declaration's list, the payment records of the searched year, the printed vouchers of the print dates
// searched, the documents delivered within the default range (not the older ones).
constexpr std::pair<const char*, int> kDemoRowsShown[] = {
    {"01-04-01-04", 4}, {"01-06-05-00", 2}, {"01-06-08-00", 2}, {"01-19-03-00", 2}};

class AllViewsSweepTest : public m7test::GatewayAppTest {};

TEST_F(AllViewsSweepTest, EveryMenuFunctionOpensWithoutAnErrorTextAndIsPictured) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/demo.json").string();
  const std::string composed = folder_.File("demo_composed.json");
  rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, composed);
  const fs::path pictures = m7test::kBin.parent_path() / "all_views";
  fs::remove_all(pictures);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --virtual-clock --all-views " +
           rtl::testing::ShellQuote(pictures.string()));
  std::cout << "the views' pictures: " << pictures.string() << std::endl;
  EXPECT_EQ(fs::status(pictures).permissions() & fs::perms::all, fs::perms::owner_all);

  const std::vector<SweptMenuFunction> functions = SweptMenuFunctions();
  ASSERT_FALSE(functions.empty());
  for (const SweptMenuFunction& function : functions) {
    SCOPED_TRACE(function.code);
    // Not matched against the whole output, which would print it all.
    const std::string opened = "m7host: view " + function.code + " " + function.name + ": opened";
    EXPECT_NE(run.output.find(opened), std::string::npos) << SweepLinesOf(run.output, function.code);
    ExpectPictured(pictures / (function.code + ".png"));
  }
  for (const std::string& picture : AreaPictures(run.output)) ExpectPictured(pictures / picture);
  for (const auto& [code, rows] : kDemoRowsShown) {
    EXPECT_EQ(ShownRows(run.output, code), rows) << SweepLinesOf(run.output, code);
  }
  // An error text the view showed, or a view opened in another area that failed.
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_THAT(line, ::testing::Not(HasSubstr(": failed: ")));
  }
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
