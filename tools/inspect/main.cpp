// wuxing-inspect [COMPONENT...]: the described components, or their fields with their inspector
// attributes; wuxing-inspect --scene SCENE: a scene as its authoring tools leave it;
// wuxing-inspect --composite RGB.png ALPHA.png FOLDER: a picture composed of two;
// wuxing-inspect --pack SCENE FOLDER ROOT...: the meshes under the roots drawn from one atlas.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/inspect/inspect_tool.h"

// Turns the command line into one call of the inspect functions and its result into printed text
// and an exit status. The first argument picks the mode, and without a known option the arguments
// are taken as component names. A failed call leaves its reason in the shared error string, which
// is looked at before the result is used. Failures and wrong argument counts print to stderr and
// give 2; a finished run prints to stdout and gives 0.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::puts(
        "usage: wuxing-inspect [COMPONENT...]\n"
        "       wuxing-inspect --scene SCENE\n"
        "       wuxing-inspect --composite RGB.png ALPHA.png FOLDER\n"
        "       wuxing-inspect --pack SCENE FOLDER ROOT...\n"
        "  without a component: the components whose fields are described\n"
        "  with components: each one's fields, their types and inspector attributes\n"
        "  --scene: the scene's objects and local positions as its authoring tools leave them\n"
        "    (loaded while scenes are edited, after one frame), and the objects whose properties\n"
        "    are kept at hand\n"
        "  --composite: the colour of RGB.png with the alpha of ALPHA.png, written into FOLDER\n"
        "    as 'RGB composite.png'\n"
        "  --pack: the meshes drawn under the scene's named objects, with one atlas of their\n"
        "    materials, written into FOLDER/Packed (atlas.png, atlas.mtl, one OBJ file a mesh)");
    return 0;
  }
  std::string error;
  if (!arguments.empty() && arguments[0] == "--composite") {
    // The option counts too: --composite and its three values make four.
    if (arguments.size() != 4) {
      std::fputs("usage: wuxing-inspect --composite RGB.png ALPHA.png FOLDER\n", stderr);
      return 2;
    }
    const std::string written = wx::CompositeTextures(arguments[1], arguments[2], arguments[3], error);
    if (!error.empty()) {
      std::fprintf(stderr, "wuxing-inspect: %s\n", error.c_str());
      return 2;
    }
    std::printf("wrote %s\n", written.c_str());
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--pack") {
    // Four is the least: the option, the scene, the folder and one root, so the list of roots
    // below is not empty.
    if (arguments.size() < 4) {
      std::fputs("usage: wuxing-inspect --pack SCENE FOLDER ROOT...\n", stderr);
      return 2;
    }
    const std::vector<std::string> roots(arguments.begin() + 3, arguments.end());
    const std::string written = wx::PackSceneMeshTextures(arguments[1], roots, arguments[2], error);
    if (!error.empty()) {
      std::fprintf(stderr, "wuxing-inspect: %s\n", error.c_str());
      return 2;
    }
    // The text carries its own line ends, and fputs, unlike puts, adds none.
    std::fputs(written.c_str(), stdout);
    return 0;
  }
  // Has to come before the call below, which reads arguments[1]: a lone --scene would index past
  // the end.
  if (!arguments.empty() && arguments[0] == "--scene" && arguments.size() != 2) {
    std::fputs("usage: wuxing-inspect --scene SCENE\n", stderr);
    return 2;
  }
  // An empty list passes through to list the components; a mistyped option such as --scenes also
  // lands here, as a component name.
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
