// The host's start parameter: wrapped as the host wraps it, and carried as the third argument.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "start_param.h"

namespace m7host {
namespace {

using Args = std::vector<std::string>;

TEST(StartParamTest, TheWrappedTextBecomesTheThirdArgument) {
  EXPECT_EQ(WrapStartParam("nsrsbh=1"), "StartParam=nsrsbh=1;EndParam");
  // The lengths are fixed as well as the text: StartParam= has 11 characters and ;EndParam has 9.
  EXPECT_EQ(std::string(kStartParamPrefix).size(), 11u);
  EXPECT_EQ(std::string(kStartParamSuffix).size(), 9u);
  // The wrapped text goes to the front, so that after the program's name, the switch and M7 it is
  // argv[3]; the remaining arguments keep their order.
  EXPECT_EQ(ArgumentsWithWrappedStartParam({"--bootstrap", "a=1", "--start-param", "nsrsbh=1", "--render", "x.png"}),
            (Args{"--wrapped-start-param", "M7", "StartParam=nsrsbh=1;EndParam", "--bootstrap", "a=1", "--render",
                  "x.png"}));
  EXPECT_TRUE(ArgumentsWithWrappedStartParam({"--bootstrap", "a=1"}).empty());
  EXPECT_TRUE(ArgumentsWithWrappedStartParam({"--start-param"}).empty());  // no value: the parser says so

  // An empty value is still a value and gets wrapped, unlike the missing one above.
  const Args restarted = ArgumentsWithWrappedStartParam({"--start-param", "", "--self-check"});
  // argv holds pointers into the strings of restarted, which must stay alive and unchanged while
  // argv is used.
  std::vector<const char*> argv = {"m7host"};
  for (const std::string& argument : restarted) argv.push_back(argument.c_str());
  std::string error;
  auto line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->wrappedStartParam, "StartParam=;EndParam");
  EXPECT_TRUE(line->selfCheck);
  EXPECT_EQ(std::string(argv[3]), line->wrappedStartParam);  // the plug-ins' third argument

  // The switch takes two values, and here the text is cut off.
  const char* cut[] = {"m7host", "--wrapped-start-param", "M7"};
  EXPECT_FALSE(ParseCommandLine(3, cut, error));
  EXPECT_EQ(error, "--wrapped-start-param needs a sub-application and a text");
}

}  // namespace
}  // namespace m7host
