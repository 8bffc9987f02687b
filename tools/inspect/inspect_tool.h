#pragma once
// wuxing-inspect: the fields of the game's described components with their inspector
// attributes, as the authoring tools show them.
#include <string>
#include <vector>

namespace wx {

// The tool's output for its arguments: no argument lists the described components; a
// component's name lists its fields, one a line: "name: type" and its attributes after " | ".
// An unknown name is an error: the text is empty and `error` says why.
std::string InspectComponents(const std::vector<std::string>& arguments, std::string& error);

// A scene of the game as its authoring tools leave it: loaded in the engine's editing mode and
// run for one frame, one object a line, indented by depth, with its local position. An unknown
// scene is an error: the text is empty and `error` says why.
std::string InspectSceneWhileEditing(const std::string& sceneName, std::string& error);

// A texture composed by the textures compositor: the colour of the PNG picture `rgbFile` and the
// alpha of `alphaFile`, written as a PNG file into `folder` (made when missing), named after the
// colour picture with " composite". The written file's path; on a picture that cannot be read,
// pictures of different pixel counts or a file that cannot be written, an empty text and `error`
// says why.
// The meshes drawn under the named root objects of a scene (loaded while scenes are edited, after
// one frame) packed by the mesh textures packer: into `folder`/Packed, the atlas as a PNG picture
// and its material file, and one OBJ file a mesh, its vertices moved by `verticesOffset`. The
// written files' paths, one a line; on an unknown scene or root, a packing refused or a file that
// cannot be written, an empty text and `error` says why.
std::string PackSceneMeshTextures(const std::string& sceneName, const std::vector<std::string>& rootNames,
                                  const std::string& folder, std::string& error);

std::string CompositeTextures(const std::string& rgbFile, const std::string& alphaFile, const std::string& folder,
                              std::string& error);

}  // namespace wx
