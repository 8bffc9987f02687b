/*
 * Lists described components and the objects of a scene as text, and writes packed atlases with
 * their meshes, or a composite picture, to a folder. The functions that need a world build their
 * own, make it current through a WorldScope and mark it as editing before content is registered or
 * a scene loaded; it ends with the call. A failure returns an empty string with the reason in
 * `error`. An empty listing can also be a success, as for a scene without objects, so `error` is
 * what tells the two apart.
 */
#include "tools/inspect/inspect_tool.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "debug/tools/debug_descriptions.h"
#include "debug/tools/editor_tools.h"
#include "engine/editing.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/property_descriptions.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/game_content.h"
#include "persistence/values/image/savable_texture_2d.h"

namespace wx {

std::string InspectComponents(const std::vector<std::string>& arguments, std::string& error) {
  // A static's initializer runs once in the process, so repeated calls don't describe the debug
  // components again.
  static const bool described = [] {
    DescribeDebugComponents();
    return true;
  }();
  (void)described;
  std::string out;
  if (arguments.empty()) {
    for (const std::string& name : engine::PropertyDescriptions::TypeNames()) out += name + "\n";
    return out;
  }
  // One unknown name fails the whole call: what was gathered for the names before it is dropped.
  for (const std::string& name : arguments) {
    const auto* fields = engine::PropertyDescriptions::Of(name);
    if (!fields) {
      error = "no component is described as '" + name + "'";
      return {};
    }
    out += name + "\n";
    for (const engine::PropertyDescription& field : *fields) {
      out += "  " + field.name + ": " + field.typeName;
      // The first attribute follows a bar and the later ones a comma, so a field with attributes A
      // and B reads "name: type | A, B".
      for (size_t i = 0; i < field.attributes.size(); ++i)
        out += (i == 0 ? " | " : ", ") + field.attributes[i]->Describe();
      out += "\n";
    }
  }
  return out;
}

namespace {
// Each object a line; the paths of those whose properties the authoring tools keep at hand.
void AddObject(const engine::Transform& at, int depth, const std::string& path, std::string& out,
               std::vector<std::string>& atHand) {
  // Parents come before their children, two spaces deeper at each level, so depth 2 is indented by
  // four. The position is relative to the parent, not to the scene. Paths join names with slashes,
  // and siblings of the same name share one path.
  const engine::Vector3 p = at.localPosition();
  out += std::string(static_cast<size_t>(depth) * 2, ' ') +
         engine::Format("{0} ({1}, {2}, {3})\n", at.gameObject()->name(), p.x, p.y, p.z);
  if (at.gameObject()->GetComponent<PropertiesShortcut>()) atHand.push_back(path);
  for (const engine::Transform* child : at.children())
    AddObject(*child, depth + 1, path + "/" + child->gameObject()->name(), out, atHand);
}
}  // namespace

std::string InspectSceneWhileEditing(const std::string& sceneName, std::string& error) {
  engine::World world;
  engine::WorldScope scope(world);
  engine::Editing::SetEditingScenes(world, true);
  RegisterGameContent(world);
  const auto loaded = world.scenes().LoadScene(sceneName);
  if (!loaded.ok()) {
    error = "no scene of the game is named '" + sceneName + "'";
    return {};
  }
  // One frame of a sixtieth of a second runs first, so the listing shows the scene after that step
  // and not just as loaded.
  world.Tick(1.f / 60);
  std::string out;
  std::vector<std::string> atHand;
  for (const engine::GameObject* root : world.scenes().GetActiveScene().GetRootGameObjects())
    AddObject(*root->transform(), 0, root->name(), out, atHand);
  for (const std::string& path : atHand) out += "properties at hand: " + path + "\n";
  return out;
}

namespace {
// A PNG file's picture; none, with `error` set, when it is missing, too large or not a picture.
engine::Ref<engine::Texture> ReadPicture(const SavableTexture2D& format, const std::string& file, std::string& error) {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(file, failed);
  // The size is checked before the buffer is made, so an oversized file is never brought into
  // memory. `failed` has to be tested first for the message too: file_size returns the largest
  // value on failure, which would otherwise pass for a file too large.
  if (failed || size > SavableTexture2D::kMaxByteCount) {
    error = failed ? "cannot read '" + file + "'" : "'" + file + "' is too large";
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read '" + file + "'";
    return {};
  }
  engine::Ref<engine::Texture> picture = format.FromBytes(bytes);
  if (!picture) error = "'" + file + "' is not a PNG picture the tool can read";
  return picture;
}
}  // namespace

namespace {
bool WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  return file && file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A file name of the object's path: its separators and anything but letters, digits, spaces,
// dots, dashes and underscores made underscores.
std::string FileNameOf(const std::string& path) {
  std::string name;
  for (char c : path) {
    // isalnum is undefined for negative values, which a plain char may hold for bytes beyond
    // ASCII.
    const unsigned char u = static_cast<unsigned char>(c);
    name += std::isalnum(u) || c == ' ' || c == '.' || c == '-' || c == '_' ? c : '_';
  }
  // The prefix keeps a name from being empty, hidden or a step to the parent folder: ".." becomes
  // "_..". "Root/Arm:1" becomes "Root_Arm_1", so different paths can end up with one name, and the
  // caller has to tell them apart.
  return name.empty() || name[0] == '.' ? "_" + name : name;
}

// Writes the mesh as Wavefront OBJ text that names the atlas's material file. A face gives one
// number for both position and texture coordinate, which relies on `uv` running parallel to
// `vertices`.
std::string ObjText(const MeshTexturesPacker::PackedMesh& packed, const std::string& atlasName) {
  const engine::Mesh& mesh = *packed.mesh;
  std::string text = "# " + packed.path + "\nmtllib " + atlasName + ".mtl\nusemtl " + atlasName + "\n";
  for (const engine::Vector3& v : mesh.vertices) text += engine::Format("v {0} {1} {2}\n", v.x, v.y, v.z);
  for (const engine::Vector2& uv : mesh.uv) text += engine::Format("vt {0} {1}\n", uv.x, uv.y);
  const int count = static_cast<int>(mesh.vertices.size());
  // Indices left over after the last full triple are ignored: of seven, the triangles at 0 and 3
  // are written and the seventh is skipped.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // OBJ counts from 1 while the mesh counts from 0, so triangle 0, 1, 2 is written as "f 1/1 2/2
    // 3/3".
    text += engine::Format("f {0}/{0} {1}/{1} {2}/{2}\n", a + 1, b + 1, c + 1);
  }
  return text;
}
}  // namespace

std::string PackSceneMeshTextures(const std::string& sceneName, const std::vector<std::string>& rootNames,
                                  const std::string& folder, std::string& error) {
  engine::World world;
  engine::WorldScope scope(world);
  engine::Editing::SetEditingScenes(world, true);
  RegisterGameContent(world);
  if (!world.scenes().LoadScene(sceneName).ok()) {
    error = "no scene of the game is named '" + sceneName + "'";
    return {};
  }
  world.Tick(1.f / 60);
  auto* packer = world.resources().Create<MeshTexturesPacker>("packer");
  // Every root is looked up before anything is packed, so an unknown name ends the call with no
  // folder or file made.
  for (const std::string& name : rootNames) {
    engine::GameObject* root = world.Find(name);
    if (!root) {
      error = "the scene '" + sceneName + "' has no object named '" + name + "'";
      return {};
    }
    packer->meshRoots.emplace_back(root);
  }
  const auto packed = packer->Pack(error);
  if (!packed) return {};
  const std::filesystem::path out = std::filesystem::path(folder) / MeshTexturesPacker::PackedAssetsFolderName;
  std::error_code failed;
  std::filesystem::create_directories(out, failed);
  const SavableTexture2D png("atlas", {}, out.string(), SavableTexture2D::Encoding::Png);
  const auto bytes = png.ToBytes(packed->atlas);
  std::string written;
  // Also reports a folder that could not be created, through `failed`. Files written before a
  // failure stay on disk, although the call then returns an empty string.
  const auto write = [&](const std::string& name, const void* data, size_t size) {
    const std::filesystem::path path = out / name;
    if (failed || !WriteFile(path, data, size)) {
      error = "cannot write '" + path.string() + "'";
      return false;
    }
    written += path.string() + "\n";
    return true;
  };
  // The picture, the material and each mesh's mtllib and usemtl lines must agree on this one
  // cleaned name, or the meshes lose their texture.
  const std::string atlasName = FileNameOf(packer->atlasName);
  const std::string material = "newmtl " + atlasName + "\nmap_Kd " + atlasName + ".png\n";
  if (!bytes || !write(atlasName + ".png", bytes->data(), bytes->size()) ||
      !write(atlasName + ".mtl", material.data(), material.size()))
    return {};
  std::vector<std::string> names;
  for (const MeshTexturesPacker::PackedMesh& mesh : packed->meshes) {
    std::string name = FileNameOf(mesh.path);
    const std::string base = name;
    // Numbers names already taken, starting at 2: a second "Root_Arm" becomes "Root_Arm 2" and a
    // third "Root_Arm 3". Without this a later mesh would overwrite an earlier one's file.
    for (int copy = 2; std::find(names.begin(), names.end(), name) != names.end(); ++copy)
      name = base + " " + std::to_string(copy);
    names.push_back(name);
    const std::string text = ObjText(mesh, atlasName);
    if (!write(name + ".obj", text.data(), text.size())) return {};
  }
  return written;
}

std::string CompositeTextures(const std::string& rgbFile, const std::string& alphaFile, const std::string& folder,
                              std::string& error) {
  engine::World world;
  engine::WorldScope scope(world);
  engine::Editing::SetEditingScenes(world, true);
  const SavableTexture2D png("composite", {}, folder, SavableTexture2D::Encoding::Png);
  auto* compositor = world.resources().Create<TexturesCompositor>("compositor");
  compositor->rgb = ReadPicture(png, rgbFile, error);
  // The second picture is read only when the first was, so `error` keeps the first failure, and
  // the check of `alpha` below covers both.
  if (compositor->rgb) compositor->alpha = ReadPicture(png, alphaFile, error);
  if (!compositor->alpha) return {};
  const engine::Ref<engine::Texture> made = compositor->Composite();
  if (!made) {
    error = "'" + rgbFile + "' and '" + alphaFile + "' do not hold the same number of pixels";
    return {};
  }
  const auto bytes = png.ToBytes(made);
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  // Named after the color picture alone: "skin.png" gives "skin composite.png", and another alpha
  // for the same picture replaces the earlier result.
  const std::filesystem::path out =
      std::filesystem::path(folder) / (std::filesystem::path(rgbFile).stem().string() + " composite.png");
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  // `bytes` is tested first because the write dereferences it; a failed encoding, folder, opening
  // or write all give the same message.
  if (!bytes || failed || !file ||
      !file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
    error = "cannot write '" + out.string() + "'";
    return {};
  }
  return out.string();
}

}  // namespace wx
