/*
 * Holds the work behind several independent camera components. The agent's setters go through one
 * lookup that finds the render data or logs why a setting was dropped. The aspect constraint runs
 * every frame but touches the viewport only when the screen's shape changes, while the depth flags
 * are put back every frame. The guide lines hang on the GUI's drawing event between OnEnable and
 * OnDisable.
 */
#include "media/camera/camera_agent.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

engine::CameraRenderData* CameraAgent::RenderData(const char* operation, int value) {
  engine::Camera* camera = Actor().get();
  engine::CameraRenderData* data = camera ? camera->GetComponent<engine::CameraRenderData>() : nullptr;
  // A missing camera and a camera without render data end in the same warning, so callers need
  // only test for null.
  if (!data)
    engine::Log::WarningFormat("Failed to {0} to {1} for failing to get {2} from camera {3}", operation, value,
                               "CameraRenderData", static_cast<const engine::Object*>(camera));
  return data;
}

void CameraAgent::SetAntialiasing(AntialiasingMode mode) {
  if (auto* data = RenderData("SetAntialiasing", static_cast<int>(mode))) data->antialiasing = mode;
}

void CameraAgent::SetAntialiasingQuality(AntialiasingQuality quality) {
  if (auto* data = RenderData("SetAntialiasingQuality", static_cast<int>(quality))) data->antialiasingQuality = quality;
}

float CameraNumberSync::SyncValue() {
  const engine::Camera* camera = Actor().get();
  if (numberType != NumberType::FieldOfView || !camera) return 0;
  return camera->fieldOfView();
}

void ConstraintCameraAspectRatio::Update() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Screen& screen = world().screen();
  // Without a height the division below has no meaning; the last aspect stays untouched, so the
  // next frame tries again.
  if (screen.width <= 0 || screen.height <= 0) return;
  const float a = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  if (a == lastScreenAspectRatio) return;
  const float min = minAspectRatio.AspectRatio(), max = maxAspectRatio.AspectRatio();
  // The rectangle is in fractions of the screen and centred. A 4:3 screen (1.333) under a minimum
  // of 1.6 gets height 0.833 with a band of 0.083 above and below; a 3:1 screen over a maximum of
  // 2 gets width 0.667 with 0.167 left and right.
  if (a < min)
    camera->SetRect({0, (1 - a / min) / 2, 1, a / min});
  else if (a > max)
    camera->SetRect({(1 - max / a) / 2, 0, max / a, 1});
  else
    camera->SetRect({0, 0, 1, 1});
  lastScreenAspectRatio = a;
}

void ForceCameraDepthTextureMode::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  // The flag is merged into the mode, so flags set elsewhere survive.
  if (depth) camera->depthTextureMode = camera->depthTextureMode | engine::DepthTextureMode::Depth;
  if (depthNormals) camera->depthTextureMode = camera->depthTextureMode | engine::DepthTextureMode::DepthNormals;
}

void CameraDevGuideLines::Start() {
  if (!world().platform().isEditor) engine::Destroy(this);
}

void CameraDevGuideLines::OnEnable() { engine::Gui::Of(world()).drawing.Add(this, &CameraDevGuideLines::DrawLines); }

void CameraDevGuideLines::OnDisable() {
  engine::Gui::Of(world()).drawing.Remove(this, &CameraDevGuideLines::DrawLines);
}

void CameraDevGuideLines::DrawLines() {
  const engine::Screen& screen = world().screen();
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  engine::Gui& gui = engine::Gui::Of(world());
  engine::Texture* white = engine::Texture::whiteTexture();
  // Lines 2 pixels thick, centred on their place, across the whole screen; heights from the top.
  auto across = [&](float y) { gui.DrawTexture({0, y - 1, w, 2}, white, color); };
  auto down = [&](float x) { gui.DrawTexture({x - 1, 0, 2, h}, white, color); };
  switch (guideLineType) {
    case GuideLineTypes::Split3:
      across(h / 3), across(h * 2 / 3), down(w / 3), down(w * 2 / 3);
      break;
    case GuideLineTypes::Cross:
      across(h / 2), down(w / 2);
      break;
    case GuideLineTypes::SafeAreaForPS4:
      // An inset of 5% from each edge: on 1920 x 1080 the lines lie at heights 54 and 1026 and at
      // 96 and 1824 across.
      across(h * 0.05f), across(h * 0.95f), down(w * 0.05f), down(w * 0.95f);
      break;
  }
}

}  // namespace wx
