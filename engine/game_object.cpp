/*
 * Keeps an object, its components and its place in the tree in step with each other. Components
 * pass name, tag and message calls on to their object, which owns the component list. Changes to
 * components or children raise version numbers up the chain of parents, so that remembered subtree
 * searches notice them. The world is told of activation, attachment and transform changes after
 * the local state has been set, and routines run through the world's scheduler.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/internal_log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

// ---- Component ----------------------------------------------------------------------------

Component::Component() = default;
// Takes over only the Object part: the copy does not join the original's object, and
// AttachComponent gives it an owner and a world.
Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

// Unlike name(), tags and messages need an attached component, since gameObject_ is used without a
// check.
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SendMessage(std::string_view name, const std::any& arg) const { gameObject_->SendMessage(name, arg); }

// ---- Behaviour ----------------------------------------------------------------------------

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Reads enabled_, so it must follow the assignment; the world hears last, when both flags agree.
  RefreshUpdating();
  if (gameObject()) world().OnBehaviourEnabledChanged(this);
}

// updating_ stores the combined answer, so this has to run again whenever one of its inputs
// changes.
void Behaviour::RefreshUpdating() {
  updating_ = started_ && enabled_ && gameObject() && gameObject()->activeInHierarchy() && !destroyed_;
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    detail::EngineWarning("Routine couldn't be started because the game object '" + this->name() + "' is inactive!",
                          this);
    // The routine is dropped, not kept for a later activation; the caller gets an empty handle.
    return {};
  }
  return world().routines().Start(this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
  // An empty handle, or one started by another behaviour, is ignored.
  if (routine.state() && routine.state()->owner == this) world().routines().Stop(routine);
}

void Behaviour::StopRoutine(std::string_view name) { world().routines().StopNamed(this, name); }

void Behaviour::StopAllRoutines() { world().routines().StopAll(this); }

namespace {
// The leading control character keeps the name apart from ordinary routine names. All Invoke calls
// share it, so CancelInvoke and IsInvoking cannot tell one pending call from another.
constexpr std::string_view kInvokeName = "\x01invoke";

// The function is taken by value because it has to live in the coroutine's frame across the wait.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
  co_await WaitForSeconds(seconds);
  fn();
}
}  // namespace

RoutineHandle Behaviour::Invoke(std::function<void()> fn, float seconds) {
  return StartRoutine(std::string(kInvokeName), InvokeAfter(std::move(fn), seconds));
}

void Behaviour::CancelInvoke() { StopRoutine(kInvokeName); }

bool Behaviour::IsInvoking() const { return world().routines().HasNamed(this, kInvokeName); }

// ---- GameObject ---------------------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

// Deletes the transform too, as it is an entry in components_; child objects are not touched here.
GameObject::~GameObject() {
  for (Component* c : components_) delete c;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

// Starts with this object itself and does nothing while it has no transform.
void GameObject::TouchHierarchy() {
  for (Transform* at = transform_; at; at = at->parent()) ++at->gameObject()->hierarchyVersion_;
}

bool GameObject::hiddenInHierarchy() const {
  for (const Transform* at = transform_; at; at = at->parent())
    if (at->gameObject()->hiddenFromQueries_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Only the object's own flag is set here; working out activeInHierarchy_ is left to the world,
  // since it also depends on the parents.
  world_->RefreshActive(this);
}

Scene GameObject::scene() const { return Scene(sceneHandle_); }

void GameObject::AttachComponent(Component* component) {
  component->gameObject_ = this;
  component->world_ = world_;
  components_.push_back(component);
  // The cache also remembers failed searches, so without this a type looked up earlier would go on
  // being reported as absent.
  lookups_.clear();
  TouchHierarchy();
  world_->OnComponentAttached(component);
}

// Only unlinks the component; deleting it is up to the caller.
void GameObject::DetachComponent(Component* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  lookups_.clear();
  TouchHierarchy();
}

// The new transform takes the old one's exact place among its siblings: children A, old, B become
// A, fresh, B. The old transform is not deleted here but handed to the world at the end.
void GameObject::ReplaceTransform(Transform* fresh, bool keepPose) {
  Transform* old = transform_;
  fresh->gameObject_ = this;
  fresh->world_ = world_;
  fresh->parent_ = old->parent_;
  if (old->parent_) std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, fresh);
  fresh->children_ = std::move(old->children_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  old->children_.clear();
  for (Transform* child : fresh->children_) child->parent_ = fresh;
  if (keepPose) fresh->CopyLocalPose(*old);
  // Slot 0 always holds the transform, so the entry is overwritten rather than appended.
  components_[0] = fresh;
  transform_ = fresh;
  lookups_.clear();
  TouchHierarchy();
  world_->OnTransformReplaced(old, fresh);
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
  if (!activeInHierarchy_) return;
  // Handlers may add or remove components, which would invalidate iterators into components_.
  // Components added meanwhile do not get this message.
  std::vector<Ref<Component>> targets(components_.begin(), components_.end());
  for (auto& c : targets)
    if (c) c->ReceiveMessage(name, arg);
}

// ---- Transform hierarchy ------------------------------------------------------------------

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots: their order among the scene's roots.
    auto roots = world().scenes().RootsOf(gameObject()->sceneHandle());
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // Removing first makes the list's size the last valid position. With A, B, C, moving A to 5
  // leaves two entries, clamps to 2 and gives B, C, A.
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  parent_->gameObject()->TouchHierarchy();
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  // One past the end; SetSiblingIndex clamps it to the last place.
  SetSiblingIndex(parent_->childCount());
}

// Follows one child name per path segment and takes the first match without backtracking: for
// "a/b", only the first child named "a" is searched for "b". An empty path returns this transform,
// and a trailing slash changes nothing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* child : copy) child->SetParent(nullptr);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) {
    return;
  }
  if (parent && parent->IsChildOf(this)) {
    detail::EngineWarning("Cannot make " + name() + " a child of its own descendant " + parent->name(), this);
    return;
  }
  // Runs while the old parent is still linked; its counterpart runs once the new links are in
  // place.
  BeforeParentChange(worldPositionStays);
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The old ancestors are counted here and the new ones below, as both subtrees change.
    parent_->gameObject()->TouchHierarchy();
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->gameObject()->TouchHierarchy();
    int scene = parent_->gameObject()->sceneHandle();
    // The whole subtree moves to the new parent's scene. When the parent becomes null, the scene
    // handles stay as they are.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->sceneHandle_ = scene;
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  AfterParentChange(worldPositionStays);
  // The new parents may be active or inactive where the old ones were not, so the active state is
  // worked out again.
  world().RefreshActive(gameObject());
}

}  // namespace engine
