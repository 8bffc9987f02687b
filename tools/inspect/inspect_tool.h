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

}  // namespace wx
