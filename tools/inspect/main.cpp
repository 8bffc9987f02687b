// wuxing-inspect [COMPONENT...]: the described components, or their fields with their inspector
// attributes; wuxing-inspect --scene SCENE: a scene as its authoring tools leave it.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/inspect/inspect_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::puts(
        "usage: wuxing-inspect [COMPONENT...]\n"
        "       wuxing-inspect --scene SCENE\n"
        "  without a component: the components whose fields are described\n"
        "  with components: each one's fields, their types and inspector attributes\n"
        "  --scene: the scene's objects and local positions as its authoring tools leave them\n"
        "    (loaded while scenes are edited, after one frame)");
    return 0;
  }
  std::string error;
  if (!arguments.empty() && arguments[0] == "--scene" && arguments.size() != 2) {
    std::fputs("usage: wuxing-inspect --scene SCENE\n", stderr);
    return 2;
  }
  const std::string out = !arguments.empty() && arguments[0] == "--scene"
                              ? wx::InspectSceneWhileEditing(arguments[1], error)
                              : wx::InspectComponents(arguments, error);
  if (!error.empty()) {
    std::fprintf(stderr, "wuxing-inspect: %s\n", error.c_str());
    return 2;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
