#include "presentation/vine.h"

#include <cmath>

#include "duel/creature.h"
#include "engine/math/quaternion.h"
#include "engine/particles/particle_system.h"
#include "engine/render/tube_mesh.h"
#include "engine/resources.h"
#include "framework/numbers/number_behaviour.h"
#include "media/paths/bezier_path.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/listening.h"
#include "presentation/particle_helpers.h"
#include "presentation/plant_parts.h"
#include "presentation/visual_random.h"
#include "ui/transitions/transform_transitions.h"
#include "ui/transitions/widget_transition_manager.h"

namespace wx {

namespace {
float Positive(float degrees) {
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

// --- Vine ----------------------------------------------------------------------------------------

float VineController::VineGrowProgress() const {
  return effectPower ? progressByEffectPower.Evaluate(effectPower->ValueAsFloat()) : 0.0f;
}

float VineController::FruitRate() const {
  return effectPower ? fruitRateByEffectPower.Evaluate(effectPower->ValueAsFloat()) : 0.0f;
}

TemplateSpawner* VineController::MeshPointSpawn() const {
  return vineMesh ? vineMesh->GetComponent<TemplateSpawner>() : nullptr;
}

BodyUnitController* VineController::BodyUnit() { return bodyUnitGetter_.GetComponentInParent(this); }

std::vector<engine::Transform*> VineController::MeshPoints() const {
  std::vector<engine::Transform*> points;
  if (!vineMesh) return points;
  for (int i = 0; i < vineMesh->transform()->childCount(); ++i) points.push_back(vineMesh->transform()->GetChild(i));
  return points;
}

bool VineController::IsBreakOutPoint(int index) const {
  return breakOutPointGap >= 0 && index % (breakOutPointGap + 1) == breakOutPointGap;
}

void VineController::Start() { StartRoutine(DelayStart()); }

void VineController::OnEnable() {
  subscribed_ = effectPower;
  if (subscribed_) Listen(true, subscribed_->ValueAsFloatChanged, this, &VineController::HandleEffectPowerChanged);
}

void VineController::OnDisable() {
  if (subscribed_) Listen(false, subscribed_->ValueAsFloatChanged, this, &VineController::HandleEffectPowerChanged);
  subscribed_ = nullptr;
}

void VineController::HandleEffectPowerChanged(NumberBehaviour*, float) { UpdateFlowerState(); }

void VineController::LateUpdate() {
  if (!vineMesh) return;
  vineMesh->points.clear();
  for (engine::Transform* point : MeshPoints()) vineMesh->points.push_back(point->position());
}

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
  for (int i = 1; i < n; ++i) {
    engine::Transform* point = bone->GetChild(i);
    const float r = pointRandomRange.Evaluate(static_cast<float>(i) / static_cast<float>(n - 1));
    engine::Vector3 local = point->localPosition();
    if (randomAxis[0] == 1) local.x += VisualRandom().Range(-r, r);
    if (randomAxis[1] == 1) local.y += VisualRandom().Range(-r, r);
    if (randomAxis[2] == 1) local.z += VisualRandom().Range(-r, r);
    point->SetLocalPosition(local);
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
  for (int i = 0; i < n; ++i) {
    engine::GameObject* point = spawner->Spawn();
    if (auto* move = point ? point->GetComponent<BezierMoveTransitionWidget>() : nullptr) move->SetBezierPath(vineBone.get());
  }
}

void VineController::SetVineSpikes() {
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->SetSpikes();
}

float VineController::GetVineRadiusByProgress(float pathProgress) const {
  return vineMesh ? vineMesh->RadiusAt(pathProgress) : 0.0f;
}

void VineController::SetFlowerBone() {
  if (!flowerTemplate || !vineBone) return;
  for (int i = 0; i < flowerNumber; ++i) {
    const float p = VisualRandom().Range(0.1f, 0.9f);
    const engine::Vector3 at = vineBone->GetPositionOnPath(p) + engine::Vector3(0, GetVineRadiusByProgress(p), 0);
    engine::GameObject* flower = engine::Instantiate(flowerTemplate.get(), transform(), at, vineBone->GetLookRotationOnPath(p));
    if (auto* controller = flower ? flower->GetComponent<FlowerController>() : nullptr) Flowers.push_back(controller);
  }
}

void VineController::PushMeshPoints(bool instant) {
  const std::vector<engine::Transform*> points = MeshPoints();
  const float n = static_cast<float>(points.size());
  const float progress = VineGrowProgress();
  for (size_t i = 0; i < points.size(); ++i) {
    auto* move = points[i]->GetComponent<BezierMoveTransitionWidget>();
    auto* tran = points[i]->GetComponent<WidgetTransitionManager>();
    if (!move || !tran) continue;
    move->SetBezierProgressOut(move->BezierProgressIn());
    move->SetBezierProgressIn(n > 1 ? progress / (n - 1) * static_cast<float>(i) : 0.0f);
    tran->TransitionOut(true);
    tran->durationIn = vineGrowDuration;
    tran->TransitionIn(instant);
  }
}

void VineController::VineGrow() {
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
  const float progress = VineGrowProgress();
  if (progress > 0 && vineMesh) vineMesh->SetEnabled(true);
  StartRoutine(VineGrowTime());
  PushMeshPoints(false);
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->DisplaySpikesByVineProgress();
  if (progress != lastVineGrowProgress) {
    lastVineGrowProgress = progress;
    onVineGrowProgressChange.Invoke();
  }
}

engine::Routine VineController::VineGrowTime() {
  engine::Ref<VineController> self = this;
  onVineGrowStart.Invoke();
  co_await engine::WaitForSeconds(vineGrowDuration);
  if (self) onVineGrowEnd.Invoke();
}

void VineController::CheckVineDisplay() {
  if (vineMesh) vineMesh->SetEnabled(!(vineGrowProgressByEffectPower && VineGrowProgress() == 0));
}

void VineController::VineShrink() {
  for (engine::Transform* point : MeshPoints())
    if (auto* tran = point->GetComponent<WidgetTransitionManager>()) tran->TransitionOut();
}

void VineController::VineReverseShrink() {
  for (engine::Transform* point : MeshPoints()) {
    auto* move = point->GetComponent<BezierMoveTransitionWidget>();
    auto* tran = point->GetComponent<WidgetTransitionManager>();
    if (!move || !tran) continue;
    move->SetBezierProgressOut(1);
    tran->TransitionOut();
  }
}

// --- Breaking ------------------------------------------------------------------------------------

engine::ParticleSystem* VineController::BurstOf(engine::Transform* meshPoint) const {
  return meshPoint->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
}

void VineController::PlayBreakOutBursts() {
  const std::vector<engine::Transform*> points = MeshPoints();
  const float step = vineGrowProgressByEffectPower ? VineGrowProgress()
                                                   : (points.empty() ? 0.0f : 1.0f / static_cast<float>(points.size()));
  auto* meshPath = vineMesh ? vineMesh->GetComponent<BezierPath>() : nullptr;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!IsBreakOutPoint(static_cast<int>(i))) continue;
    engine::ParticleSystem* burst = BurstOf(points[i]);
    if (!burst) continue;
    if (meshPath) {
      const float place = std::min(1.0f, step * static_cast<float>(i + 1));
      const engine::Vector3 angles = meshPath->GetLookRotationOnPath(place).eulerAngles();
      burst->main.startRotationY = Positive(angles.y);
    }
    burst->Play();
  }
}

void VineController::VineBreakOff() {
  PlayBreakOutBursts();
  if (vineMesh) vineMesh->SetEnabled(false);
  for (const auto& spikes : spikeControllers)
    if (spikes) spikes->SpikesBreakOff();
  onVineBreak.Invoke();
}

void VineController::VineBreak() {
  const float progress = VineGrowProgress();
  if (progress != lastVineGrowProgress) PlayBreakOutBursts();
  CheckVineDisplay();
  const bool hidden = vineMesh && !vineMesh->enabled();
  for (const auto& spikes : spikeControllers) {
    if (!spikes) continue;
    spikes->DisplaySpikesByVineProgress();
    if (hidden) spikes->SpikesBreak();
  }
  lastVineGrowProgress = progress;
  StartRoutine(DelayResetVineMeshPoints());
}

engine::Routine VineController::DelayResetVineMeshPoints() {
  engine::Ref<VineController> self = this;
  co_await engine::WaitForEndOfFrame();
  if (self) PushMeshPoints(true);
}

// --- Flowers and fruit ---------------------------------------------------------------------------

void VineController::UpdateFlowerState() {
  if (!hasInitialized || !effectPower) return;
  const float power = effectPower->ValueAsFloat();
  if (power >= 8)
    GrowFlowerBone();
  else
    FlowerBackToOrigin();
  if (power >= 9) Flowering();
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
    fruit->SetCreature(creature);
    fruit->Mature();
  }
}

// --- Spike rings ---------------------------------------------------------------------------------

float VineSpikeController::VineProgress() const {
  VineController* vine = MyVine();
  return vine ? vine->VineGrowProgress() : 0.0f;
}

void VineSpikeController::SetSpikes() {
  VineController* vine = MyVine();
  if (!vine || !vine->VineBone() || !(interval > 0)) return;
  const float rings = 1.0f / interval;
  if (!std::isfinite(rings) || rings < 1) return;
  const int k = static_cast<int>(rings + 1e-4f);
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
    ring->transform()->SetLocalRotation(ring->transform()->localRotation() * engine::Quaternion::Euler({90, 0, 0}));
    ring->radius = vine->GetVineRadiusByProgress(p);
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
    if (ring->ProgressPositionOnVine() < progress - 0.1f)
      ring->ActiveSpikes();
    else
      ring->InActiveSpikes();
  }
}

void VineSpikeController::ActiveSpikes() {
  for (const auto& ring : spikyRings)
    if (ring) ring->ActiveSpikes();
}

void VineSpikeController::InActiveSpikes() {
  for (const auto& ring : spikyRings)
    if (ring) ring->InActiveSpikes();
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

void SpikyRing::SpawnSpikes(int spikeCount) {
  TemplateSpawner* spawner = Spawner();
  if (!spawner) return;
  const float f = standardRadius != 0 ? radius / standardRadius : 1.0f;
  for (engine::GameObject* spike : spawner->Spawn(spikeCount)) {
    if (!spike) continue;
    spikes.push_back(spike);
    if (auto* scale = spike->GetComponent<ScaleTransitionWidget>()) scale->SetScaleOut({f, f, f});
    if (auto* tran = spike->GetComponent<WidgetTransitionManager>()) tran->TransitionOut(true);
    if (auto* leaf = spike->GetComponent<TreeLeaf>()) leaf->SetScaleOnGrown(f);
  }
}

void SpikyRing::ActiveSpikes() {
  if (transitionManager) transitionManager->TransitionIn();
}

void SpikyRing::InActiveSpikes() {
  if (transitionManager) transitionManager->TransitionOut();
}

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
