#pragma once
// A scene made and stepped with Bullet alone, as a program without the engine layer would: boxes
// dropped on a ground box. The physics benchmark steps it beside the same scene built of bodies
// and colliders, to measure what the engine layer adds to a step.
#include <memory>

namespace engine::physics_detail {

class BulletReferenceScene {
 public:
  // `columns` × `rows` unit boxes, `spacing` apart, at `height` above a ground box whose top is at
  // 0; the same settings as the engine's (gravity, friction 0.6, sleeping).
  BulletReferenceScene(int columns, int rows, float spacing, float height);
  ~BulletReferenceScene();
  BulletReferenceScene(const BulletReferenceScene&) = delete;
  BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

  void Step(float dt);
  // The height of the box highest up, to tell that the scene fell as the engine's did.
  float HighestBox() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine::physics_detail
