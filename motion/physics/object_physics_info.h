#pragma once
// Physical questions about a whole hierarchy below one root transform: its bodies and colliders,
// which of its bodies joints chain together, its mass, its fastest body, whether it has come to
// rest, the box its colliders fill; and, through its distance calculator, the closest pair of
// points between its colliders and another hierarchy's. Plain objects that an owner makes for a
// root and keeps; they read the physics and never change it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "framework/finders/component_getter.h"

namespace wx {

class ObjectPhysicsInfoDistanceCalculator;

class ObjectPhysicsInfo {
 public:
  // Bodies chained by joints, each once.
  struct ConnectedRigidbodyGroup {
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    // "Connected [" the bodies ", " "]".
    std::string ToString() const;
  };
  struct BoundsCache {
    engine::Bounds bounds;
    float lastUpdateFixedTime = -1;  // the physics clock when it was filled
  };

  engine::Ref<engine::Transform> rootTransform;

  explicit ObjectPhysicsInfo(engine::Transform* rootTransform);
  ~ObjectPhysicsInfo();
  ObjectPhysicsInfo(const ObjectPhysicsInfo&) = delete;
  ObjectPhysicsInfo& operator=(const ObjectPhysicsInfo&) = delete;

  // Found on first use and kept until Refresh: the bodies of the root and all below it (inactive
  // ones too), the colliders (active ones only), and those of them that are not triggers.
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies();
  const std::vector<engine::Ref<engine::Collider>>& Colliders();
  const std::vector<engine::Ref<engine::Collider>>& CollidersExcludingTriggers();
  // The bodies that joints chain together, built on first use.
  const std::vector<ConnectedRigidbodyGroup>& ConnectedRigidbodyGroups();
  // The first group that holds the body; none for none or a body in no group.
  const ConnectedRigidbodyGroup* GetConnectedRigidbodyGroupFor(const engine::Rigidbody* rigidbody);

  // Over the bodies still there.
  float TotalMass();
  // On equal masses the earlier; none when no body weighs anything.
  engine::Rigidbody* GetRigidbodyWithMaxMass();
  float RigidbodiesMaxSpeed();
  float RigidbodiesMaxAngularSpeed();
  bool IsMotionless(float maxSpeed, float maxAngularSpeed);
  // How near the fastest body is to moving: for the speed, 0 at maxSpeed × errorScale (and below)
  // and 1 at maxSpeed (and above), 0 when the two are the same; the same for the angular speed;
  // the greater of the two. A hierarchy at rest gives 0.
  float GetMotionlessProgress(float maxSpeed, float maxAngularSpeed, float errorScale);

  // The box that the enabled colliders on active objects fill (of the solid ones only, when
  // ignoring triggers); a box of size zero at the root without any.
  engine::Bounds GetColliderBounds(bool ignoreTrigger);
  // The same, worked out at most once per physics step.
  engine::Bounds GetCachedColliderBounds(bool ignoreTrigger);

  // Forgets the lists and the groups (not the bounds), so that the next request looks again.
  void Refresh();

  ObjectPhysicsInfoDistanceCalculator& DistanceCalculator();
  // Whether this info still exists, for those that remember it.
  std::weak_ptr<const ObjectPhysicsInfo*> Token() const { return token_; }

 private:
  ComponentsGetter<engine::Rigidbody> rigidbodiesGetter_;
  ComponentsGetter<engine::Collider> collidersGetter_;
  std::optional<std::vector<engine::Ref<engine::Collider>>> collidersExcludingTriggers_;
  std::optional<std::vector<ConnectedRigidbodyGroup>> connectedRigidbodyGroups_;
  BoundsCache colliderBoundsCache_;
  BoundsCache ignoreTriggerColliderBoundsCache_;
  std::unique_ptr<ObjectPhysicsInfoDistanceCalculator> distanceCalculator_;
  std::shared_ptr<const ObjectPhysicsInfo*> token_;
};

class ObjectPhysicsInfoDistanceCalculator {
 public:
  // The squared distance and the closest pair: own collider and point, the other's.
  using DistanceCalculationCompletedEventHandler =
      std::function<void(float sqrDistance, engine::Collider* closestSelfCollider, engine::Vector3 closesetSelfPoint,
                         engine::Collider* closestOtherCollider, engine::Vector3 closestOtherPoint)>;

  // What the last search against one other hierarchy found, so that the next starts there.
  struct DistanceInfoCache {
    static constexpr float TimeLimit = 1;
    std::weak_ptr<const ObjectPhysicsInfo*> otherPhysicsInfo;
    const ObjectPhysicsInfo* other = nullptr;  // for telling it apart while it exists
    engine::Ref<engine::Collider> closestSelfCollider;
    engine::Ref<engine::Collider> closestOtherCollider;
    float cacheTime = 0;  // game time of the last renewal
    bool ReadyToRemove() const;
  };

  explicit ObjectPhysicsInfoDistanceCalculator(ObjectPhysicsInfo& myPhysicsInfo) : myPhysicsInfo_(myPhysicsInfo) {}

  // The closest pair between the two hierarchies' solid colliders: the largest float and no pair
  // against none (or when nothing can be measured), 0 against itself.
  void GetDistanceInfoTo(ObjectPhysicsInfo* otherPhysicsInfo, float& minSqrDistance,
                         engine::Collider*& closestSelfCollider, engine::Vector3& closesetSelfPoint,
                         engine::Collider*& closestOtherCollider, engine::Vector3& closestOtherPoint, bool logInfo);
  float GetSqrDistanceTo(ObjectPhysicsInfo* otherPhysicsInfo, bool logInfo);
  // The same search spread over frames: one exact step a frame while less than maxTime has
  // passed, the rest at once; then the handler (when given) hears the result. The caller starts
  // it on a behaviour, and keeps this calculator and the other info while it runs.
  engine::Routine DelayGetDistanceInfoTo(ObjectPhysicsInfo* otherPhysicsInfo,
                                         DistanceCalculationCompletedEventHandler completedEventHandler, float maxTime,
                                         bool logInfo);

  const std::vector<DistanceInfoCache>& distanceInfoCaches() const { return distanceInfoCaches_; }

 private:
  struct Search;
  // Where a search of the other starts: the cached pair's places in the two lists, else 0.
  void StartIndices(const ObjectPhysicsInfo& other, const std::vector<engine::Ref<engine::Collider>>& own,
                    const std::vector<engine::Ref<engine::Collider>>& others, std::size_t& ownStart,
                    std::size_t& otherStart) const;
  void Renew(ObjectPhysicsInfo& other, engine::Collider* self, engine::Collider* closest);

  ObjectPhysicsInfo& myPhysicsInfo_;
  std::vector<DistanceInfoCache> distanceInfoCaches_;
};

}  // namespace wx
