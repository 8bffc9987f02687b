/*
 * Runs a vine that grows along a bone path, with the flowers, fruit and spike rings it carries.
 * Spawned mesh points ride the bone's path through transitions, and moving their in and out
 * progress is what makes the vine grow or shrink. Growth either covers the whole path or follows
 * effectPower, with lastVineGrowProgress telling whether the length has changed. VineController
 * tells its VineSpikeControllers when to set up, show or break their rings, and each SpikyRing
 * passes this on to its spikes. DelayStart fixes the setup order: bone shape, mesh points, spikes,
 * flowers, then growth.
 */
#include "presentation/vine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "duel/creature.h"
#include "engine/constraint.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "flow/commands/transition_command.h"
#include "framework/numbers/number_behaviour.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/layout/transform_layout.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/listening.h"
#include "presentation/particle_helpers.h"
#include "presentation/plant_parts.h"
#include "presentation/visual_random.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

namespace {
// Wraps an angle into the range from 0 to 360: -90 becomes 270 and 450 becomes 90. fmod keeps the
// sign of its input, hence the correction for negatives.
float Positive(float degrees) {
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

// --- Vine ----------------------------------------------------------------------------------------

VineController::VineController() {
  using V = VineController;
  // The operations are bound to strings, so a renamed method must keep its old string for senders
  // to reach it.
  RegisterMessages<V>(*this, {
                                 {"SetVineMeshPoints", &V::SetVineMeshPoints},
                                 {"SetVineSpikes", &V::SetVineSpikes},
                                 {"RandomizedVine", &V::RandomizedVine},
                                 {"SetVineByGrowProgress", &V::SetVineByGrowProgress},
                                 {"VineGrow", &V::VineGrow},
                                 {"DeconstraintFromBone", &V::DeconstraintFromBone},
                                 {"ConstraintOnBone", &V::ConstraintOnBone},
                                 {"GrowFlowerBone", &V::GrowFlowerBone},
                                 {"FlowerBackToOrigin", &V::FlowerBackToOrigin},
                                 {"Flowering", &V::Flowering},
                                 {"FlowerWither", &V::FlowerWither},
                                 {"Fruition", &V::Fruition},
                                 {"FruitFall", &V::FruitFall},
                                 {"VineShrink", &V::VineShrink},
                                 {"VineReverseShrink", &V::VineReverseShrink},
                                 {"VineSink", &V::VineSink},
                                 {"CheckVineDisplay", &V::CheckVineDisplay},
                                 {"SetFlowerBone", &V::SetFlowerBone},
                                 {"VineBreakOff", &V::VineBreakOff},
                                 {"VineBreak", &V::VineBreak},
                                 {"VineBurn", &V::VineBurn},
                                 {"UpdateFlowerState", &V::UpdateFlowerState},
                             });
}

// Without an effectPower the progress is 0, which CheckVineDisplay treats as a hidden vine when
// growth follows the power.
float VineController::VineGrowProgress() const {
  return effectPower ? progressByEffectPower.Evaluate(effectPower->ValueAsFloat()) : 0.0f;
}

float VineController::FruitRate() const {
  return effectPower ? fruitRateByEffectPower.Evaluate(effectPower->ValueAsFloat()) : 0.0f;
}

TemplateSpawner* VineController::MeshPointSpawn() const {
  return vineMesh ? vineMesh->GetComponent<TemplateSpawner>() : nullptr;
}

BezierPath* VineController::MeshPath() const { return vineMesh ? vineMesh->GetComponent<BezierPath>() : nullptr; }

BodyUnitController* VineController::BodyUnit() { return bodyUnitGetter_.GetComponentInParent(this); }

// Read afresh from the mesh's children at each call. The sibling order is the order along the
// vine, and the index arithmetic in the growing and bursting methods depends on it.
std::vector<engine::Transform*> VineController::MeshPoints() const {
  std::vector<engine::Transform*> points;
  if (!vineMesh) return points;
  for (int i = 0; i < vineMesh->transform()->childCount(); ++i) points.push_back(vineMesh->transform()->GetChild(i));
  return points;
}

// Picks the last point of each run of gap + 1 points: a gap of 2 picks indices 2, 5 and 8, a gap
// of 0 picks every point, and a negative gap picks none.
bool VineController::IsBreakOutPoint(int index) const {
  return breakOutPointGap >= 0 && index % (breakOutPointGap + 1) == breakOutPointGap;
}

void VineController::Start() { StartRoutine(DelayStart()); }

void VineController::OnEnable() {
  if (effectPower)
    ListenWhileEnabled(effectPower->ValueAsFloatChanged, this, &VineController::HandleEffectPowerChanged);
}

void VineController::HandleEffectPowerChanged(NumberBehaviour*, float) { UpdateFlowerState(); }

engine::MeshRenderer* VineController::MeshRenderer() const {
  return vineMesh ? vineMesh->GetComponent<engine::MeshRenderer>() : nullptr;
}

void VineController::ShowMesh(bool shown) {
  if (engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetEnabled(shown);
}

bool VineController::MeshShown() const {
  const engine::MeshRenderer* renderer = MeshRenderer();
  return renderer && renderer->enabled();
}

// The bone is randomized before the mesh points and spikes are set on its path. Spikes and flowers
// must exist before the vine grows, as growing by progress also shows the rings. hasInitialized
// comes last, so that power changes during the wait do not raise flower events for flowers not yet
// made.
engine::Routine VineController::DelayStart() {
  engine::Ref<VineController> self = this;
  if (randomVine) RandomizedVine();
  SetVineMeshPoints();
  co_await engine::WaitForSeconds(0.1f);
  if (!self) co_return;
  SetVineSpikes();
  SetFlowerBone();
  if (vineGrowProgressByEffectPower)
    SetVineByGrowProgress();
  else
    VineGrow();
  hasInitialized = true;
  UpdateFlowerState();
}

void VineController::RandomizedVine() {
  if (!vineBone) return;
  engine::Transform* bone = vineBone->transform();
  const int n = bone->childCount();
  // Starts at 1, so the root point keeps its place. The range is read from 0 to 1 along the bone:
  // with five points, the others read it at 0.25, 0.5, 0.75 and 1. A single point never enters the
  // loop, which also avoids dividing by zero.
  for (int i = 1; i < n; ++i) {
    engine::Transform* point = bone->GetChild(i);
    const float r = pointRandomRange.Evaluate(static_cast<float>(i) / static_cast<float>(n - 1));
    engine::Vector3 local = point->localPosition();
    if (randomAxis[0] == 1) local.x += VisualRandom().Range(-r, r);
    if (randomAxis[1] == 1) local.y += VisualRandom().Range(-r, r);
    if (randomAxis[2] == 1) local.z += VisualRandom().Range(-r, r);
    point->SetLocalPosition(local);
    // The randomized place becomes the out state and the same place at height 0 the in state,
    // which is why VineSink lowers the points by transitioning in.
    if (auto* move = point->GetComponent<MoveTransitionWidget>()) {
      move->SetPosOut(local);
      move->SetPosIn({local.x, 0, local.z});
    }
  }
}

void VineController::SetVineMeshPoints() {
  TemplateSpawner* spawner = MeshPointSpawn();
  if (!spawner || !vineBone) return;
  const int n = vineBone->transform()->childCount();
  // One mesh point for each bone point, so that ForEachBoneFollower can later pair them by index.
  for (int i = 0; i < n; ++i) {
    engine::GameObject* point = spawner->Spawn();
    if (auto* move = point ? point->GetComponent<BezierMoveTransitionWidget>() : nullptr)
      move->SetBezierPath(vineBone.get());
  }
}

void VineController::SetVineSpikes() {
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->SetSpikes();
}

// The mesh's ring radius scaled by its curve at that place; flowers and spike rings use it to sit
// on the vine's surface.
float VineController::GetVineRadiusByProgress(float pathProgress) const {
  return vineMesh ? vineMesh->ringRadius * vineMesh->ringScaleByPathProgress.Evaluate(pathProgress) : 0.0f;
}

void VineController::SetFlowerBone() {
  if (!flowerTemplate || !vineBone) return;
  for (int i = 0; i < flowerNumber; ++i) {
    // Staying between 0.1 and 0.9 keeps flowers away from both ends of the path. Each is lifted by
    // the vine's radius there, so it sits on top of the vine and not inside it.
    const float p = VisualRandom().Range(0.1f, 0.9f);
    const engine::Vector3 at = vineBone->GetPositionOnPath(p) + engine::Vector3(0, GetVineRadiusByProgress(p), 0);
    engine::GameObject* flower =
        engine::Instantiate(flowerTemplate.get(), transform(), at, vineBone->GetLookRotationOnPath(p));
    if (auto* controller = flower ? flower->GetComponent<FlowerController>() : nullptr) Flowers.push_back(controller);
  }
}

// Moves the points from their last spread to the one for the present progress. They are spaced
// evenly up to it: four points at a progress of 0.6 go to 0, 0.2, 0.4 and 0.6. A lone point stays
// at 0.
void VineController::PushMeshPoints(bool instant) {
  const std::vector<engine::Transform*> points = MeshPoints();
  const float n = static_cast<float>(points.size());
  const float progress = VineGrowProgress();
  for (size_t i = 0; i < points.size(); ++i) {
    auto* move = points[i]->GetComponent<BezierMoveTransitionWidget>();
    auto* tran = points[i]->GetComponent<WidgetTransitionManager>();
    if (!move || !tran) continue;
    // The old target has to be saved as the start before it is overwritten. Snapping out then puts
    // the point at that start, so the transition in runs from the old place to the new one.
    move->SetBezierProgressOut(move->BezierProgressIn());
    move->SetBezierProgressIn(n > 1 ? progress / (n - 1) * static_cast<float>(i) : 0.0f);
    tran->TransitionOut(true);
    tran->durationIn = vineGrowDuration;
    tran->TransitionIn(instant);
  }
}

// A bone constraint would hold the points in place against their path transitions, so methods that
// move them along the path release it first.
void VineController::EndBoneFollowing() {
  if (isMeshConstraintOnBone) DeconstraintFromBone();
}

// Grows over the whole path whatever the effect power: the points set out from 0 and spread
// evenly, so five of them end at 0, 0.25, 0.5, 0.75 and 1.
void VineController::VineGrow() {
  EndBoneFollowing();
  StartRoutine(VineGrowTime());
  const std::vector<engine::Transform*> points = MeshPoints();
  const float n = static_cast<float>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    auto* move = points[i]->GetComponent<BezierMoveTransitionWidget>();
    auto* tran = points[i]->GetComponent<WidgetTransitionManager>();
    if (!move || !tran) continue;
    move->SetBezierProgressOut(0);
    move->SetBezierProgressIn(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
    tran->durationIn = vineGrowDuration;
    tran->TransitionIn();
  }
}

void VineController::SetVineByGrowProgress() {
  EndBoneFollowing();
  const float progress = VineGrowProgress();
  // Shown before the points move, since a vine growing back from nothing may still be hidden. A
  // progress of 0 does not hide it here; CheckVineDisplay does that.
  if (progress > 0) ShowMesh(true);
  StartRoutine(VineGrowTime());
  PushMeshPoints(false);
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->DisplaySpikesByVineProgress();
  // The start and end events are raised for every call, but this one only when the length differs
  // from the last recorded one.
  if (progress != lastVineGrowProgress) {
    lastVineGrowProgress = progress;
    onVineGrowProgressChange.Invoke();
  }
}

// Only times the start and end events; the points' transitions do the growing and are given the
// same duration.
engine::Routine VineController::VineGrowTime() {
  engine::Ref<VineController> self = this;
  onVineGrowStart.Invoke();
  co_await engine::WaitForSeconds(vineGrowDuration);
  if (self) onVineGrowEnd.Invoke();
}

void VineController::CheckVineDisplay() { ShowMesh(!(vineGrowProgressByEffectPower && VineGrowProgress() == 0)); }

void VineController::VineShrink() {
  EndBoneFollowing();
  // Each point returns to its stored out progress, which is the root of the path after VineGrow.
  for (engine::Transform* point : MeshPoints())
    if (auto* tran = point->GetComponent<WidgetTransitionManager>()) tran->TransitionOut();
}

void VineController::VineReverseShrink() {
  EndBoneFollowing();
  for (engine::Transform* point : MeshPoints()) {
    auto* move = point->GetComponent<BezierMoveTransitionWidget>();
    auto* tran = point->GetComponent<WidgetTransitionManager>();
    if (!move || !tran) continue;
    // With the out progress at 1, the points gather at the far end, so the vine withdraws from its
    // root towards its tip.
    move->SetBezierProgressOut(1);
    tran->TransitionOut();
  }
}

void VineController::VineSink() {
  if (vineBone) {
    engine::GameObject* bone = vineBone->gameObject();
    if (bone->GetComponentInParent<MoveTransitionWidget>())
      if (auto* sink = bone->GetComponentInParent<TransitionManager>()) sink->TransitionIn();
    // Limited to the shorter of the two rows, so bone points without a mesh point are not sunk.
    // The event below is raised even without a bone.
    const int points = std::min(static_cast<int>(MeshPoints().size()), vineBone->transform()->childCount());
    for (int i = 0; i < points; ++i)
      if (auto* sink = vineBone->transform()->GetChild(i)->GetComponentInParent<TransitionManager>())
        sink->TransitionIn();
  }
  onVineSink.Invoke();
}

// Pairs mesh point i with bone point i and stops at the shorter row; mesh points without a
// constraint are passed over. ConstraintOnBone and DeconstraintFromBone share it, so both treat
// the same pairs.
void VineController::ForEachBoneFollower(
    const std::function<void(engine::ParentConstraint&, engine::Transform*)>& act) {
  const std::vector<engine::Transform*> points = MeshPoints();
  const int bonePoints = vineBone ? vineBone->transform()->childCount() : 0;
  for (int i = 0; i < bonePoints && i < static_cast<int>(points.size()); ++i)
    if (auto* follow = points[static_cast<size_t>(i)]->GetComponent<engine::ParentConstraint>())
      act(*follow, vineBone->transform()->GetChild(i));
}

void VineController::ConstraintOnBone() {
  ForEachBoneFollower([](engine::ParentConstraint& follow, engine::Transform* bonePoint) {
    follow.SetFirstSource({bonePoint, 1});
  });
  isMeshConstraintOnBone = true;
}

void VineController::DeconstraintFromBone() {
  // Takes away the first source, the slot that ConstraintOnBone filled.
  ForEachBoneFollower([](engine::ParentConstraint& follow, engine::Transform*) { follow.RemoveSource(0); });
  isMeshConstraintOnBone = false;
}

// --- Breaking ------------------------------------------------------------------------------------

engine::ParticleSystem* VineController::BurstOf(engine::Transform* meshPoint) const {
  return meshPoint->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
}

// Turns the burst's particles to the direction of the mesh path near their point. For a vine not
// driven by power the place is (index + 1) / n: index 2 of five points looks at 0.6. Start
// rotations affect only particles not yet emitted, so this must come before the burst plays.
void VineController::RotateBurst(engine::ParticleSystem* burst, int index) const {
  BezierPath* meshPath = MeshPath();
  if (!meshPath) return;
  const float n = static_cast<float>(MeshPoints().size());
  const float step = vineGrowProgressByEffectPower ? VineGrowProgress() : (n > 0 ? 1.0f / n : 0.0f);
  const float place = std::min(1.0f, step * static_cast<float>(index + 1));
  const engine::Vector3 angles = meshPath->GetLookRotationOnPath(place).eulerAngles();
  // The start rotations count in radians.
  burst->main.startRotationX = Positive(angles.x) * engine::Mathf::Deg2Rad;
  burst->main.startRotationY = Positive(angles.y) * engine::Mathf::Deg2Rad;
  burst->main.startRotationZ = Positive(angles.z) * engine::Mathf::Deg2Rad;
}

// Visits the break-out points that have a particle system, turning each burst before handing it
// over. A point without one is skipped, so VineBurn lights no fire there either.
void VineController::ForEachBreakOutBurst(const std::function<void(engine::Transform*, engine::ParticleSystem*)>& act) {
  const std::vector<engine::Transform*> points = MeshPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    if (!IsBreakOutPoint(static_cast<int>(i))) continue;
    engine::ParticleSystem* burst = BurstOf(points[i]);
    if (!burst) continue;
    RotateBurst(burst, static_cast<int>(i));
    act(points[i], burst);
  }
}

void VineController::PlayBreakOutBursts() {
  ForEachBreakOutBurst([](engine::Transform*, engine::ParticleSystem* burst) { burst->Play(); });
}

// Only the mesh renderer is switched off. The mesh object stays active because its child points
// carry the bursts and fires that are still playing.
void VineController::BreakAway() {
  ShowMesh(false);
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->SpikesBreakOff();
  onVineBreak.Invoke();
}

void VineController::VineBreakOff() {
  PlayBreakOutBursts();
  BreakAway();
}

// Shows the result of a loss of power: bursts play only if the progress has changed since it was
// last recorded. The points keep their places until DelayResetVineMeshPoints moves them at the end
// of the frame, so the bursts start from the old shape.
void VineController::VineBreak() {
  const float progress = VineGrowProgress();
  if (progress != lastVineGrowProgress) PlayBreakOutBursts();
  CheckVineDisplay();
  // Read after CheckVineDisplay, which hides a power-driven vine at progress 0; only then do the
  // spikes break as well. A mesh without a renderer also counts as hidden.
  const bool hidden = vineMesh && !MeshShown();
  for (const auto& spikes : spikeControllers) {
    if (!spikes) continue;
    spikes->DisplaySpikesByVineProgress();
    if (hidden) spikes->SpikesBreak();
  }
  lastVineGrowProgress = progress;
  StartRoutine(DelayResetVineMeshPoints());
}

void VineController::VineBurn() {
  // The fire is the point's second child.
  ForEachBreakOutBurst([](engine::Transform* point, engine::ParticleSystem*) {
    // Points with fewer than two children have no fire to light. The burst only serves to choose
    // the point here and is not played.
    if (point->childCount() < 2) return;
    engine::GameObject* fire = point->GetChild(1)->gameObject();
    fire->SetActive(true);
    if (auto* flames = fire->GetComponentInChildren<engine::ParticleSystem>()) flames->Play();
  });
  BreakAway();
}

engine::Routine VineController::DelayResetVineMeshPoints() {
  engine::Ref<VineController> self = this;
  co_await engine::WaitForEndOfFrame();
  // Snaps the points to their new spread without a visible regrowth, if the vine still exists.
  if (self) PushMeshPoints(true);
}

// --- Flowers and fruit ---------------------------------------------------------------------------

void VineController::UpdateFlowerState() {
  // Until DelayStart has finished there may be no flowers; it calls this itself once they are
  // made.
  if (!hasInitialized || !effectPower) return;
  // The vine's own operations, which raise its events.
  const FlowerStage stage = FlowerStageAt(effectPower->ValueAsFloat());
  if (stage.budGrown)
    GrowFlowerBone();
  else
    FlowerBackToOrigin();
  if (stage.open) Flowering();
}

void VineController::GrowFlowerBone() {
  for (const auto& flower : Flowers)
    if (flower) flower->GrowFlowerBone();
  onFlowerBoneGrow.Invoke();
}

void VineController::Flowering() {
  for (const auto& flower : Flowers)
    if (flower) flower->StartRoutine(flower->Flowering());
  onFlowering.Invoke();
}

void VineController::FlowerBackToOrigin() {
  for (const auto& flower : Flowers)
    if (flower) flower->StartRoutine(flower->BackToOriginState());
}

void VineController::FlowerWither() {
  for (const auto& flower : Flowers)
    if (flower) flower->StartRoutine(flower->Wither());
  onFlowerWither.Invoke();
}

// One draw per flower decides for all its fruit: it bears either fruitNumber of them or none. Each
// fruit starts at the flower's position with a random turn but is parented to the vine. The event
// is raised even if nothing was borne.
void VineController::Fruition() {
  for (const auto& flower : Flowers) {
    if (!flower) continue;
    if (VisualRandom().value() > FruitRate() || !fruitTemplate) continue;
    for (int i = 0; i < fruitNumber; ++i) {
      const float x = static_cast<float>(VisualRandom().Range(0, 360));
      const float y = static_cast<float>(VisualRandom().Range(0, 360));
      const float z = static_cast<float>(VisualRandom().Range(0, 360));
      engine::GameObject* fruit = engine::Instantiate(fruitTemplate.get(), transform(), flower->transform()->position(),
                                                      engine::Quaternion::Euler({x, y, z}));
      if (auto* controller = fruit ? fruit->GetComponent<FruitController>() : nullptr) Fruits.push_back(controller);
    }
  }
  onFruition.Invoke();
}

void VineController::FruitFall() {
  BodyUnitController* unit = BodyUnit();
  Creature* creature = unit ? unit->GetCreature() : nullptr;
  for (const auto& fruit : Fruits) {
    if (!fruit) continue;
    // The creature, null when no body unit is found, is set before the fruit matures.
    fruit->SetCreature(creature);
    fruit->Mature();
  }
}

// --- Spike rings ---------------------------------------------------------------------------------

VineSpikeController::VineSpikeController() {
  using S = VineSpikeController;
  RegisterMessages<S>(*this, {
                                 {"SetSpikes", &S::SetSpikes},
                                 {"DisplaySpikesByVineProgress", &S::DisplaySpikesByVineProgress},
                                 {"SpikyRingsFollowVine", &S::SpikyRingsFollowVine},
                                 {"ActiveSpikes", &S::ActiveSpikes},
                                 {"InActiveSpikes", &S::InActiveSpikes},
                                 {"ClearSpikes", &S::ClearSpikes},
                                 {"SpikesHit", &S::SpikesHit},
                                 {"SpikesBreakOff", &S::SpikesBreakOff},
                                 {"SpikesBreak", &S::SpikesBreak},
                             });
}

float VineSpikeController::VineProgress() const {
  VineController* vine = MyVine();
  return vine ? vine->VineGrowProgress() : 0.0f;
}

void VineSpikeController::SetSpikes() {
  VineController* vine = MyVine();
  // Written as a negated comparison so that a NaN interval is turned away along with zero and
  // negative ones.
  if (!vine || !vine->VineBone() || !(interval > 0)) return;
  // An interval of 0.25 gives four rings, at 0.25, 0.5, 0.75 and 1; one above 1 gives none. The
  // small addition before the cut to an int keeps a quotient that falls just short of a whole
  // number from losing its last ring.
  const float rings = 1.0f / interval;
  if (!std::isfinite(rings) || rings < 1) return;
  // A tiny interval would ask for more rings than a vine can carry, past what an int holds.
  const int k = rings >= static_cast<float>(kMaxSpikeRings) ? kMaxSpikeRings : static_cast<int>(rings + 1e-4f);
  for (int j = 1; j <= k; ++j) {
    if (!SpikeRingTemplate) continue;
    const float p = interval * static_cast<float>(j);
    engine::GameObject* object =
        engine::Instantiate(SpikeRingTemplate->gameObject(), spikeParent.get(), vine->VineBone()->GetPositionOnPath(p),
                            vine->VineBone()->GetLookRotationOnPath(p));
    auto* ring = object ? object->GetComponent<SpikyRing>() : nullptr;
    if (!ring) continue;
    spikyRings.push_back(ring);
    ring->SetProgressPositionOnVine(p);
    // The look rotation points the ring's z along the path, while the ring's own axis is y, the
    // one SpikyRing::Start spins it about. A quarter turn about x lays that axis along the vine.
    ring->transform()->SetLocalRotation(ring->transform()->localRotation() * engine::Quaternion::Euler({90, 0, 0}));
    // The radius must be set before SpawnSpikes, which scales the spikes by it and then destroys
    // the layout that holds it.
    ring->SetRadius(vine->GetVineRadiusByProgress(p));
    ring->SpawnSpikes(circleSpikeCount);
  }
  if (autoActiveSpike)
    ActiveSpikes();
  else
    DisplaySpikesByVineProgress();
}

void VineSpikeController::DisplaySpikesByVineProgress() {
  const float progress = VineProgress();
  for (const auto& ring : spikyRings) {
    if (!ring) continue;
    // A ring comes out only once the vine has grown more than 0.1 past it: at a progress of 0.5
    // the ring at 0.25 is out, while the one at 0.5 stays in.
    if (ring->ProgressPositionOnVine() < progress - 0.1f)
      ring->ActiveSpikes();
    else
      ring->InActiveSpikes();
  }
}

void VineSpikeController::Update() {
  // Rings shown by growth progress keep the places SetSpikes gave them; otherwise they ride the
  // mesh path as it moves.
  if (!displaySpikesByVineGrowProgress) SpikyRingsFollowVine();
}

void VineSpikeController::SpikyRingsFollowVine() {
  VineController* vine = MyVine();
  BezierPath* meshPath = vine ? vine->MeshPath() : nullptr;
  if (!meshPath) return;
  // Ring k was set at interval * (k + 1), so its index gives back its place. Destroyed rings are
  // skipped but stay in the list, which keeps the later indices right.
  for (size_t k = 0; k < spikyRings.size(); ++k)
    if (spikyRings[k])
      spikyRings[k]->transform()->SetPosition(meshPath->GetPositionOnPath(interval * static_cast<float>(k + 1)));
}

void VineSpikeController::ActiveSpikes() {
  for (const auto& ring : spikyRings)
    if (ring) ring->ActiveSpikes();
}

void VineSpikeController::InActiveSpikes() {
  for (const auto& ring : spikyRings)
    if (ring) ring->InActiveSpikes();
}

void VineSpikeController::ClearSpikes() {
  for (const auto& ring : spikyRings)
    if (ring) engine::Destroy(ring.get());
  spikyRings.clear();
}

void VineSpikeController::SpikesHit() {
  for (const auto& ring : spikyRings) {
    if (!ring) continue;
    for (const auto& spike : ring->Spikes()) {
      if (!spike) continue;
      auto* scale = spike->GetComponent<ScaleTransitionWidget>();
      auto* command = spike->GetComponent<TransitionCommand>();
      if (!scale || !command) continue;
      // The hit swells each spike from the size it has now: at size 1 and a weight of 1.5 it goes
      // to 1.5. Both ends must be stored before the command runs the transition.
      const engine::Vector3 size = spike->transform()->localScale();
      scale->SetScaleOut(size);
      scale->SetScaleIn(size * spikeHitScaleWeight);
      command->Execute();
    }
  }
}

void VineSpikeController::SpikesBreakOff() {
  for (const auto& ring : spikyRings)
    if (ring) ring->BreakOff();
}

void VineSpikeController::SpikesBreak() {
  for (const auto& ring : spikyRings)
    if (ring) ring->Break();
}

TemplateSpawner* SpikyRing::Spawner() const { return GetComponent<TemplateSpawner>(); }

float SpikyRing::Radius() const { return ringLayout ? ringLayout->centreOffset : 0.0f; }

void SpikyRing::SetRadius(float radius) {
  if (ringLayout) ringLayout->centreOffset = radius;
}

void SpikyRing::Start() {
  if (!randomInitialRotation) return;
  const float degrees = static_cast<float>(VisualRandom().Range(0, 360));
  // Turns the ring about its own axis by whole degrees, so that neighbouring rings do not line
  // their spikes up.
  transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler({0, degrees, 0}));
}

void SpikyRing::SpawnSpikes(int spikeCount) {
  TemplateSpawner* spawner = Spawner();
  if (!spawner) return;
  // Spikes scale with the vine's thickness: a radius of 0.3 against a standard of 0.2 gives 1.5. A
  // standard of 0 leaves them at 1 and avoids the division.
  const float f = standardRadius != 0 ? Radius() / standardRadius : 1.0f;
  for (engine::GameObject* spike : spawner->Spawn(spikeCount)) {
    if (!spike) continue;
    spikes.push_back(spike);
    if (!radiusAffectSpikeScale) continue;
    if (auto* scale = spike->GetComponent<ScaleTransitionWidget>()) scale->SetScaleOut({f, f, f});
    // Snapping out after the scale is set makes the spike take its new out size at once.
    if (auto* tran = spike->GetComponent<WidgetTransitionManager>()) tran->TransitionOut(true);
    if (auto* leaf = spike->GetComponent<TreeLeaf>()) leaf->SetScaleOnGrown(f);
  }
  if (ringLayout) {
    // The layout places the spikes once and is then removed. From then on Radius gives 0 and
    // SetRadius does nothing, so neither is of use after the spikes are spawned.
    ringLayout->UpdateLayout();
    engine::Destroy(ringLayout.get());
  }
}

void SpikyRing::ActiveSpikes() {
  if (transitionManager) transitionManager->TransitionIn();
}

void SpikyRing::InActiveSpikes() {
  if (transitionManager) transitionManager->TransitionOut();
}

// Used when the whole vine breaks away, so spikes without a leaf are hidden as well; Break leaves
// those as they are and passes its leaves the opposite flag.
void SpikyRing::BreakOff() {
  for (const auto& spike : spikes) {
    if (!spike) continue;
    if (auto* leaf = spike->GetComponentInChildren<TreeLeaf>())
      leaf->LeafBreak(true);
    else
      spike->SetActive(false);
  }
}

void SpikyRing::Break() {
  for (const auto& spike : spikes)
    if (spike)
      if (auto* leaf = spike->GetComponentInChildren<TreeLeaf>()) leaf->LeafBreak(false);
}

}  // namespace wx
