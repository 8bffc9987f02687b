/*
 * Moves transforms after their weighted sources. Enabling a constraint appends it to a list held
 * by its world, and the first one there also registers a pre-LateUpdate hook. The hook runs
 * EvaluateAll, which calls Evaluate on the listed constraints that are active and enabled;
 * Evaluate totals the weights that count, and the subclass's Apply averages the sources, blends
 * with the rest pose and writes the transform.
 */
#include "engine/constraint.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

// The constraints of one world, in the order they were enabled.
struct ConstraintList {
  std::vector<Ref<Constraint>> constraints;
  bool hooked = false;
};

// The address serves as the slot's key; the value is not used.
const int kListKey = 0;

ConstraintList& ListOf(World& world) { return world.Slot<ConstraintList>(&kListKey); }

}  // namespace

ConstraintSource Constraint::GetSource(int index) const {
  if (index < 0 || index >= sourceCount()) return {};
  return sources_[static_cast<size_t>(index)];
}

int Constraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

void Constraint::SetSource(int index, ConstraintSource source) {
  if (index < 0 || index >= sourceCount()) return;
  sources_[static_cast<size_t>(index)] = std::move(source);
}

void Constraint::SetFirstSource(ConstraintSource source) {
  if (sources_.empty())
    sources_.push_back(std::move(source));
  else
    sources_.front() = std::move(source);
}

void Constraint::RemoveSource(int index) {
  if (index < 0 || index >= sourceCount()) return;
  sources_.erase(sources_.begin() + index);
}

void Constraint::SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }

bool Constraint::Counts(const ConstraintSource& source) { return source.sourceTransform && source.weight > 0; }

// With a weight of 0 or no counting source the transform stays where it is, rather than going back
// to the rest pose.
void Constraint::Evaluate() {
  if (!constraintActive || weight <= 0) return;
  float total = 0;
  for (const ConstraintSource& source : sources_)
    if (Counts(source)) total += source.weight;
  // Apply divides by the total, so it must be above zero.
  if (total <= 0) return;
  Apply(total);
}

void Constraint::EvaluateAll() {
  ConstraintList& list = ListOf(World::Current());
  // A constraint may enable or disable others while it moves its transform: walk by index over
  // the list as it stands, and drop the gone ones afterwards.
  for (size_t i = 0; i < list.constraints.size(); ++i) {
    // The size is reread on each turn, so a constraint enabled during the walk is still evaluated
    // in this pass.
    Constraint* constraint = list.constraints[i].get();
    if (constraint && constraint->isActiveAndEnabled()) constraint->Evaluate();
  }
  std::erase_if(list.constraints, [](const Ref<Constraint>& c) { return !c; });
}

void Constraint::OnEnable() {
  World& world = gameObject()->world();
  ConstraintList& list = ListOf(world);
  // The flag is not cleared when the list empties; a second hook would evaluate every constraint
  // twice a frame.
  if (!list.hooked) {
    list.hooked = true;
    world.AddPreLateUpdateHook([&world] {
      // EvaluateAll finds its list through World::Current(), so this world has to be current
      // first.
      WorldScope scope(world);
      EvaluateAll();
    });
  }
  list.constraints.push_back(this);
}

void Constraint::OnDisable() {
  ConstraintList& list = ListOf(gameObject()->world());
  auto it = std::find_if(list.constraints.begin(), list.constraints.end(),
                         [this](const Ref<Constraint>& c) { return c.get() == this; });
  // Emptied, not erased, because this can run inside EvaluateAll's walk: erasing would shift the
  // later entries down and the walk would skip one.
  if (it != list.constraints.end()) *it = nullptr;
}

namespace {

// The position of `at` between `rest` and `target` by `weight`, on the unfrozen axes only.
Vector3 Blend(Vector3 current, Vector3 rest, Vector3 target, float weight, bool x, bool y, bool z) {
  // With rest 0, target 10 and weight 0.25 an axis lands on 2.5.
  Vector3 blended = Vector3::LerpUnclamped(rest, target, std::clamp(weight, 0.0f, 1.0f));
  return {x ? blended.x : current.x, y ? blended.y : current.y, z ? blended.z : current.z};
}

// The rest position in world space: `translationAtRest` is the local position.
Vector3 RestPosition(const Transform& transform, Vector3 atRest) {
  const Transform* parent = transform.parent();
  return parent ? parent->TransformPoint(atRest) : atRest;
}

}  // namespace

// Weights 1 and 3 total 4, giving shares of 0.25 and 0.75. The offset joins after the averaging,
// so no share scales it.
void PositionConstraint::Apply(float totalWeight) {
  Vector3 target = Vector3::zero;
  for (const ConstraintSource& source : sources())
    if (Counts(source)) target += source.sourceTransform->position() * (source.weight / totalWeight);
  target += translationOffset;
  Transform& self = *transform();
  self.SetPosition(Blend(self.position(), RestPosition(self, translationAtRest), target, weight, translationAxisX,
                         translationAxisY, translationAxisZ));
}

namespace {

// A running weighted mean of turns: each joins by its share of the weight so far.
class TurnMean {
 public:
  // Weights 1, 1 and 2 take the first turn whole, slerp halfway (1/2) to the second, then halfway
  // (2/4) to the third. Since slerps are chained, the order of three or more sources can affect
  // the result.
  void Add(Quaternion turn, float weight) {
    summed_ += weight;
    mean_ = summed_ == weight ? turn : Quaternion::Slerp(mean_, turn, weight / summed_);
  }
  Quaternion mean() const { return mean_; }

 private:
  Quaternion mean_ = Quaternion::identity;
  float summed_ = 0;
};

// The rest turn in world space: `rotationAtRest` is the local rotation.
Quaternion RestTurn(const Transform& transform, Vector3 atRest) {
  const Transform* parent = transform.parent();
  return parent ? parent->rotation() * Quaternion::Euler(atRest) : Quaternion::Euler(atRest);
}

}  // namespace

void RotationConstraint::Apply(float /*totalWeight*/) {
  TurnMean turn;
  for (const ConstraintSource& source : sources())
    if (Counts(source)) turn.Add(source.sourceTransform->rotation(), source.weight);
  Transform& self = *transform();
  // Multiplied on the right, as RestTurn does with a local rotation under its parent, so the
  // offset turns about the mean's own axes.
  const Quaternion target = turn.mean() * Quaternion::Euler(rotationOffset);
  self.SetRotation(Quaternion::Slerp(RestTurn(self, rotationAtRest), target, std::clamp(weight, 0.0f, 1.0f)));
}

void ParentConstraint::Apply(float totalWeight) {
  Vector3 target = Vector3::zero;
  TurnMean turn;
  for (size_t i = 0; i < sources().size(); ++i) {
    const ConstraintSource& source = sources()[i];
    if (!Counts(source)) continue;
    const Transform& from = *source.sourceTransform;
    // The index also counts skipped sources, so each offset stays paired with its source when an
    // earlier one has no weight.
    Vector3 offset = i < translationOffsets.size() ? translationOffsets[i] : Vector3::zero;
    Vector3 rotationOffset = i < rotationOffsets.size() ? rotationOffsets[i] : Vector3::zero;
    target += from.TransformPoint(offset) * (source.weight / totalWeight);
    turn.Add(from.rotation() * Quaternion::Euler(rotationOffset), source.weight);
  }
  Transform& self = *transform();
  const float w = std::clamp(weight, 0.0f, 1.0f);
  const Vector3 position = Blend(self.position(), RestPosition(self, translationAtRest), target, w, true, true, true);
  self.SetPositionAndRotation(position, Quaternion::Slerp(RestTurn(self, rotationAtRest), turn.mean(), w));
}

}  // namespace engine
