#pragma once
// A camera: the part of the world that it shows on its part of the screen, seen along its
// forward axis, in perspective or orthographically. Points convert between three spaces:
//   world points;
//   viewport points: x and y from 0 to 1 across the camera's part of the screen, z the distance in
//     front of the camera (along its forward axis);
//   screen points: x and y in pixels from the screen's lower-left corner, z the same distance.
// The camera's place and turn come from its transform; its scale plays no part.
#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/texture.h"

namespace engine {

struct Screen;

// The textures a camera renders besides its picture, as flags that combine.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
  return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

class Camera : public Behaviour {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  static constexpr int kLayerCount = 32;

  Camera() = default;

  // The first enabled camera of the current world, in creation order, on an active object tagged
  // "MainCamera"; none without one.
  static Camera* main();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of an orthographic view, in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // The vertical angle of a perspective view, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  // Cameras draw in ascending depth, a deeper one over a shallower one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // What the camera clears its view to before it draws.
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // The camera's part of the screen, in fractions of the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect rect) { rect_ = rect; }
  // That part in pixels of the world's screen.
  Rect pixelRect() const;
  // Width over height of the pixel rectangle.
  float aspect() const;

  // The projection: the one worked out from the settings above (z towards the camera's forward
  // axis, as the camera looks), until one is set; resetting goes back to that.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix);
  void ResetProjectionMatrix() { customProjection_ = false; }
  bool hasCustomProjection() const { return customProjection_; }
  // The projection the settings give, whether or not another is set.
  Matrix4x4 NonCustomProjectionMatrix() const;

  // Where the camera renders: a texture, or the screen when none.
  Ref<RenderTexture> targetTexture;
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  // Per layer, the distance beyond which its objects are not drawn; 0 leaves the far clip plane.
  std::array<float, kLayerCount> layerCullDistances{};

  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const { return ViewportToScreenPoint(WorldToViewportPoint(position)); }
  Vector3 ScreenToWorldPoint(Vector3 position) const { return ViewportToWorldPoint(ScreenToViewportPoint(position)); }
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;

 private:
  // Half the height of the view at a distance in front of the camera.
  float HalfHeightAt(float distance) const;

  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  float depth_ = 0;
  bool customProjection_ = false;
  Matrix4x4 projection_ = Matrix4x4::identity;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
  Rect rect_{0, 0, 1, 1};
};

// Where a point of the world is on the screen (pixels from the lower-left corner, z the depth):
// through the camera, or, with none, counted from the screen's middle in pixels, as a window
// draws a world no camera looks at.
Vector3 WorldToScreenPointOf(const Camera* camera, Vector3 position, const Screen& screen);

}  // namespace engine
