// wuxing-inspect [COMPONENT...]: the described components, or their fields with their inspector
// attributes.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/inspect/inspect_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::puts(
        "usage: wuxing-inspect [COMPONENT...]\n"
        "  without a component: the components whose fields are described\n"
        "  with components: each one's fields, their types and inspector attributes");
    return 0;
  }
  std::string error;
  const std::string out = wx::InspectComponents(arguments, error);
  if (!error.empty()) {
    std::fprintf(stderr, "wuxing-inspect: %s\n", error.c_str());
    return 2;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
