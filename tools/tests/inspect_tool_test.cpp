/*
 * Checks the inspect tool's functions directly, without its command line. The listing tests look
 * for fragments of the returned text, while the composition and packing tests write into temporary
 * folders of their own, read the results back and remove the folder at the end. Refused calls are
 * checked on both sides: the return is empty and the error text matches exactly.
 */
#include "tools/inspect/inspect_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "persistence/values/image/savable_texture_2d.h"

namespace wx {
namespace {

using ::testing::HasSubstr;
using InspectToolTest = engine::testing::EngineTest;

TEST_F(InspectToolTest, ComponentsAreListedWithTheirFieldsAndAttributes) {
  std::string error;
  EXPECT_THAT(InspectComponents({}, error), HasSubstr("EasyDebugGuiButton\n"));
  const std::string fields = InspectComponents({"EasyDebugGuiButton", "UiLogConsole"}, error);
  EXPECT_TRUE(error.empty());
  // The indent, the type and the attributes with their arguments are all pinned. The enum
  // condition shows its accepted values in brackets, and two attributes on one field are joined by
  // a comma.
  EXPECT_THAT(fields,
              HasSubstr("  hideDelay: float | VisibleByEnumProperty(visibility in [2]), ClampAttribute(0, 600)\n"));
  EXPECT_THAT(fields, HasSubstr("  warningColor: Color | VisibleByBoolProperty(tintText is true)\n"));
  EXPECT_THAT(fields, HasSubstr("  reversed: bool | InvisibleByIntProperty(historyCount Equal 1)\n"));
  EXPECT_THAT(InspectComponents({"SyncCameraWithSceneView"}, error),
              HasSubstr("  smoothFov: SmoothFloat | VisibleByBoolProperty(syncFov is true)\n"));
  // The message quotes the name as it was passed.
  EXPECT_EQ(InspectComponents({"Nothing"}, error), "");
  EXPECT_EQ(error, "no component is described as 'Nothing'");
}

// A scene as the authoring tools leave it: the yard's platform end level with its start.
TEST_F(InspectToolTest, AScenesObjectsAreListedAsItsAuthoringToolsLeaveThem) {
  std::string error;
  const std::string yard = InspectSceneWhileEditing("Yard", error);
  EXPECT_TRUE(error.empty()) << error;
  // One expected text for both lines also pins their order and that nothing is listed between
  // them. No indent after the line end means depth zero.
  EXPECT_THAT(yard, HasSubstr("\nPlatform Start (21, 0.8, 0)\nPlatform End (27, 0.8, 0)\n"));
  // Two spaces mean depth one. The text stops at the bracket, so the figure's position is left
  // open.
  EXPECT_THAT(yard, HasSubstr("\n  Figure ("));
  EXPECT_THAT(yard, HasSubstr("\n  Right Wall (28.5, 2.5, 0)\n"));
  EXPECT_THAT(yard, HasSubstr("\nproperties at hand: Character\n"));
  EXPECT_EQ(InspectSceneWhileEditing("Nowhere", error), "");
  EXPECT_EQ(error, "no scene of the game is named 'Nowhere'");
}

// Two pictures on disk made into one: the colour of the first, the alpha of the second; what the
// tool cannot read or compose is refused with the reason.
TEST_F(InspectToolTest, TwoPicturesAreComposedIntoTheFolderNamed) {
  // The seed and the fixture's address go into the name so that runs sharing the temporary
  // directory are unlikely to meet in one folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("wx_composite_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(folder);
  // Serves as the test's own PNG encoder for the inputs and decoder for the result.
  const SavableTexture2D png("picture", {}, folder.string(), SavableTexture2D::Encoding::Png);
  // Encodes the pixels through a texture of the fixture's world and returns the file's path, which
  // is what the tool takes.
  const auto write = [&](const std::string& name, int width, int height, std::vector<engine::Color32> pixels) {
    auto* texture =
        world().resources().Create<engine::Texture>(name, width, height, engine::TextureFormat::RGBA32, false);
    texture->SetPixels(width, height, std::move(pixels));
    const auto bytes = png.ToBytes(engine::Ref<engine::Texture>(texture));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return (folder / name).string();
  };
  // The colour picture is opaque and the mask is black, so a channel taken from the wrong picture
  // would show: the second pixel has to come out as 40, 50, 60 with alpha 200, not 255.
  const std::string rgb = write("stone.png", 2, 1, {{10, 20, 30, 255}, {40, 50, 60, 255}});
  const std::string alpha = write("mask.png", 2, 1, {{0, 0, 0, 7}, {0, 0, 0, 200}});
  const std::string small = write("small.png", 1, 1, {{0, 0, 0, 1}});
  // The name says PNG, so it takes decoding to find out that it is not one.
  std::ofstream(folder / "notes.png") << "not a picture";
  // Not created here: the tool has to make it.
  const std::string out = (folder / "out").string();

  std::string error;
  const std::string written = CompositeTextures(rgb, alpha, out, error);
  ASSERT_TRUE(error.empty()) << error;
  // Only the colour picture's name counts, without its extension.
  EXPECT_EQ(written, (std::filesystem::path(out) / "stone composite.png").string());
  std::ifstream in(written, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::Ref<engine::Texture> made = png.FromBytes(bytes);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->pixels()[1], (engine::Color32{40, 50, 60, 200}));

  struct Refused {
    std::string rgb, alpha, error;
  };
  // Two pixels against one, a colour picture that is not there, and an alpha file that exists but
  // does not decode.
  const Refused refused[] = {
      {rgb, small, "'" + rgb + "' and '" + small + "' do not hold the same number of pixels"},
      {(folder / "none.png").string(), alpha, "cannot read '" + (folder / "none.png").string() + "'"},
      {rgb, (folder / "notes.png").string(),
       "'" + (folder / "notes.png").string() + "' is not a PNG picture the tool can read"},
  };
  for (const Refused& r : refused) {
    // Cleared so that a message left by the row before cannot pass for this row's.
    error.clear();
    EXPECT_EQ(CompositeTextures(r.rgb, r.alpha, out, error), "");
    EXPECT_EQ(error, r.error);
  }
  std::filesystem::remove_all(folder);
}

// The duel's near stones, drawn from one atlas: the atlas, its material file and one OBJ file a
// mesh, in the folder's Packed folder.
TEST_F(InspectToolTest, TheArenasStonesArePackedIntoOneAtlas) {
  // Only a path so far: the tool has to make both this folder and Packed inside it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wx_pack_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::string error;
  const std::string written = PackSceneMeshTextures("Duel", {"near stones"}, folder.string(), error);
  ASSERT_TRUE(error.empty()) << error;
  const std::filesystem::path packed = folder / "Packed";
  EXPECT_THAT(written, HasSubstr((packed / "atlas.png").string() + "\n"));
  EXPECT_TRUE(std::filesystem::is_regular_file(packed / "atlas.png"));
  // The stones drawn merged by their material, the pebbles and tufts beside them: each mesh a file
  // named after its path, its faces over the atlas.
  EXPECT_THAT(written, HasSubstr((packed / "near stones_grey stones.obj").string() + "\n"));
  // The returned text doubles as the list of files to open; the loop skips the lines that are not
  // OBJ files.
  std::istringstream lines(written);
  int drawn = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.ends_with(".obj")) continue;
    std::ifstream obj(line);
    const std::string text((std::istreambuf_iterator<char>(obj)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, ::testing::StartsWith("# near stones/"));
    // The material file is named without a folder, so it is looked for beside the OBJ file.
    EXPECT_THAT(text, HasSubstr("\nmtllib atlas.mtl\nusemtl atlas\n"));
    // Counts a mesh that has texture coordinates and a face whose first corner is vertex 1 with
    // coordinate 1, as OBJ indices start at 1. One such mesh is enough for the check below.
    if (text.find("\nvt ") != std::string::npos && text.find("\nf 1/1 ") != std::string::npos) ++drawn;
  }
  EXPECT_GT(drawn, 0);
  // The scene exists here, so the refusal comes from the root's name.
  EXPECT_EQ(PackSceneMeshTextures("Duel", {"nothing here"}, folder.string(), error), "");
  EXPECT_EQ(error, "the scene 'Duel' has no object named 'nothing here'");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wx
