#include "installer/spine/kwqinst_usage.h"

#include <gtest/gtest.h>

#include <vector>

namespace installer {
namespace {

TEST(KwqinstArguments, NoneOrADoubleDashStartsAndAnythingElseIsWrongUsage) {
  struct Case {
    std::vector<std::string_view> args;
    std::string problem;
  };
  const Case cases[] = {
      {{}, ""},
      {{"--"}, ""},
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"KW.EXE"}, "takes no file name: KW.EXE"},
      {{"--", "-x"}, "takes no file name: -x"},
      {{"--", "--"}, "takes no file name: --"},
      {{"-"}, "takes no file name: -"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(KwqinstArgumentProblem(c.args), c.problem);
  }
}

}  // namespace
}  // namespace installer
