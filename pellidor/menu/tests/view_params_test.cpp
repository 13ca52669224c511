// The host's parameter text of a menu entry: which function it names and how a key is read.

#include "pellidor/menu/view_params.h"

#include <gtest/gtest.h>

#include <string>

namespace pellidor {
namespace {

TEST(ViewParamsTest, TheFunctionCodeIsTakenFromTheFirstKeyFormThatHasOne) {
  struct FuncCodeCase {
    const char* params;
    const char* code;
  };
  const FuncCodeCase cases[] = {
      {"funccode=M7300-01-04-01-00;a=1", "M7300-01-04-01-00"},
      {"a=1;funccode=01-21-01-00", "01-21-01-00"},
      // "funcode" is asked first, wherever it stands
      {"funccode=01-01-01-00;funcode=02-02-02-02;", "02-02-02-02"},
      {"FunCode=01-04-01-00", "01-04-01-00"},
      {"FuncCode=01-04-01-00;x=y", "01-04-01-00"},
      // the character after the key is skipped whatever it is
      {"funccode:01-04-01-00;", "01-04-01-00"},
      {"funccode01-04-01-00", "1-04-01-00"},
      // the first occurrence wins, also inside another key
      {"myfunccode=A;funccode=B", "A"},
      {"funccode=A;funccode=B", "A"},
      // none: no key, other letter case, nothing after the key or an empty value
      {"", ""},
      {"a=1;b=2", ""},
      {"FUNCCODE=01-04-01-00", ""},
      {"funccode", ""},
      {"funccode=", ""},
      {"funccode=;FunCode=X", "X"},
  };
  for (const FuncCodeCase& c : cases) EXPECT_EQ(FuncCodeOf(c.params), c.code) << c.params;
}

TEST(ViewParamsTest, AValueEndsAtTheStopCharacter) {
  EXPECT_EQ(ParseParam("a=1,2;b=3", "a", ','), "1");
  EXPECT_EQ(ParseParam("a=1,2;b=3", "b", ','), "3");
  EXPECT_EQ(ParseParam("a=1", "", ';'), "");
}

TEST(ViewParamsTest, OnlyAHostFunctionCodeLosesItsPrefix) {
  struct ViewCodeCase {
    const char* funcCode;
    const char* viewCode;
  };
  const ViewCodeCase cases[] = {
      {"M7300-01-04-01-00", "01-04-01-00"}, {"ZZ300-01-21-01-00", "01-21-01-00"},
      {"NONFUNCTION001", "NONFUNCTION001"}, {"01-04-01-00", "01-04-01-00"},
      {"M7301-01-04-01-00", "M7301-01-04-01-00"}, {"M7300-", ""}, {"M7300", "M7300"},
  };
  for (const ViewCodeCase& c : cases) EXPECT_EQ(ViewCodeOf(c.funcCode), c.viewCode) << c.funcCode;
}

}  // namespace
}  // namespace pellidor
