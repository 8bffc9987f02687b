/*
 * Owns a world's objects and drives them frame by frame: fixed steps, starts, updates, tweens,
 * routines, late updates and drawing hooks, then the queued destruction. Objects, components and
 * behaviours remember their index in the world's lists; destroying one empties its slot, and the
 * gaps are closed only at the end of a tick, so running loops keep their places. Callbacks may
 * destroy or disable almost anything, so the code holds Ref handles across them and checks again
 * afterwards. Entry points that call out make the world current for the thread through a
 * WorldScope.
 */
#include "engine/world.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/internal_log.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {
thread_local World* tCurrent = nullptr;
thread_local std::unique_ptr<World> tDefault;

// Taking handles first lets a caller run callbacks that change the list or destroy its entries;
// each handle must be tested before use.
template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& list) {
  std::vector<Ref<T>> out;
  out.reserve(list.size());
  for (T* p : list)
    if (p) out.emplace_back(p);
  return out;
}

// Pre-order list of a subtree.
std::vector<GameObject*> Subtree(GameObject* root) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    out.push_back(go);
    const auto& children = go->transform()->children();
    // Children are pushed last to first so that the first is popped next: a root A with children B
    // and C gives A, B with its subtree, then C.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return out;
}
}  // namespace

// Must come before the object is freed, since the record is what tells outstanding handles and
// queued destroys that it is gone.
void MarkDestroyed(Object& object) {
  object.record_->MarkDead();
  object.destroyPending_ = false;
}

World::World() : log_(std::make_unique<LogHub>()) {
  // Without the scope, a subsystem that asked for the current world while being built would get a
  // different one.
  WorldScope scope(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  tweens_ = std::make_unique<TweenRunner>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  resources_ = std::make_unique<Resources>(*this);
}

World::~World() {
  WorldScope scope(*this);
  quitting_ = true;
  // Destroying a root takes its subtree along. The size is read again each round because OnDestroy
  // may create objects, and emptied slots do not shift the rest.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* go = objects_[i]; go && !go->transform()->parent()) DestroyGameObjectNow(go);
  routines_->StopEverything();
  tweens_.reset();
  resources_.reset();
  scenes_.reset();
  // Per-world state goes in reverse order of creation.
  slots_.clear();
  while (!slotOrder_.empty()) slotOrder_.pop_back();
  // The scheduler goes last, so it still exists while tweens, resources, scenes and slots are torn
  // down.
  routines_.reset();
}

// Outside any scope, each thread gets a default world of its own, made on first use and kept for
// later calls.
World& World::Current() {
  if (tCurrent) return *tCurrent;
  if (!tDefault) tDefault = std::make_unique<World>();
  return *tDefault;
}

// True only inside a WorldScope; a default world made by Current() does not count.
bool World::HasCurrent() { return tCurrent != nullptr; }

// Scopes nest by restoring the world they replaced, so they must end in the reverse order of their
// creation.
WorldScope::WorldScope(World& world) : previous_(tCurrent) { tCurrent = &world; }
WorldScope::~WorldScope() { tCurrent = previous_; }

// ---- Frame --------------------------------------------------------------------------------

template <class F>
void World::ForEachBehaviour(Pass pass, F&& f) {
  // Behaviours added during the pass wait for the next one. Slots only empty during the pass
  // (destruction, or a hook found not overridden); the list is compacted after the frame.
  std::vector<Behaviour*>& list = passes_[pass];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->updating_) continue;
    f(b);
    // Gone (destroyed at once), or still to be called: nothing to drop.
    if (!list[i]) continue;
    // The flag is read after the call, so an updating behaviour is called at least once before the
    // pass can drop it. The slot test above must stay first, as b may already be freed.
    const bool overrides = pass == kFixedUpdatePass ? b->hasFixedUpdate_
                           : pass == kUpdatePass    ? b->hasUpdate_
                                                    : b->hasLateUpdate_;
    if (overrides) continue;
    // The hook is the empty default: the pass leaves the behaviour out from now on.
    list[i] = nullptr;
    b->passIndex_[pass] = -1;
    needsCompact_ = true;
  }
}

// Slots are emptied, not erased, because a pass may be walking these lists. Setting the indexes to
// -1 makes a second call harmless, and the callers request the compaction.
void World::ForgetBehaviour(Behaviour* b) {
  b->updating_ = false;
  if (b->updateIndex_ >= 0) behaviours_[static_cast<size_t>(b->updateIndex_)] = nullptr;
  b->updateIndex_ = -1;
  for (int pass = 0; pass < 3; ++pass) {
    if (b->passIndex_[pass] >= 0) passes_[pass][static_cast<size_t>(b->passIndex_[pass])] = nullptr;
    b->passIndex_[pass] = -1;
  }
}

HookId World::AddHook(Hooks& hooks, std::function<void()> fn) {
  if (!fn) return {};
  auto hook = std::make_shared<Hook>();
  // One counter serves all the hook lists, which lets RemoveHook find a hook by id alone.
  hook->id = ++lastHookId_;
  hook->fn = std::move(fn);
  hooks.Add(std::move(hook));
  return HookId{lastHookId_};
}

bool World::RemoveHook(HookId id) {
  if (!id) return false;
  for (Hooks* hooks : {&physicsHooks_, &preLateUpdateHooks_, &drawHooks_, &frameStartHooks_, &quitHooks_}) {
    for (int i = 0; i < hooks->Size(); ++i) {
      const std::shared_ptr<Hook>& hook = *std::as_const(*hooks).At(i);
      if (hook->id != id.value) continue;
      // A run in progress still holds this hook in its snapshot, and the flag makes it skip the
      // call. It is set before the removal because the reference points into the list.
      hook->removed = true;
      hooks->RemoveAt(i);
      return true;
    }
  }
  return false;
}

void World::RunHooks(const Hooks& hooks) {
  // The run holds the hooks as they stand: one added or removed meanwhile changes a copy.
  const Hooks::Snapshot snapshot = hooks.Take();
  if (!snapshot) return;
  for (const std::shared_ptr<Hook>& hook : *snapshot)
    if (!hook->removed) hook->fn();
}

void World::Tick(float deltaSeconds) {
  WorldScope scope(*this);
  inFrame_ = true;
  clock_.BeginFrame(deltaSeconds);
  mainThread_.Drain();
  input_.BeginFrame(clock_.unscaledDeltaTime());
  RunHooks(frameStartHooks_);

  // A frame may run no fixed step or several, depending on the time the clock has gathered.
  while (clock_.NextFixedStep()) {
    ForEachBehaviour(kFixedUpdatePass, [](Behaviour* b) { b->FixedUpdate(); });
    RunHooks(physicsHooks_);
    routines_->ResumeAfterFixedStep();
  }

  // Queued starts run before the update pass; those queued while this runs wait for the next tick.
  RunStarts();
  ForEachBehaviour(kUpdatePass, [](Behaviour* b) { b->Update(); });
  tweens_->Advance(clock_.deltaTime());
  routines_->ResumeAfterUpdate();
  RunHooks(preLateUpdateHooks_);
  ForEachBehaviour(kLateUpdatePass, [](Behaviour* b) { b->LateUpdate(); });
  RunHooks(drawHooks_);
  routines_->ResumeEndOfFrame();

  FlushDestroyed();
  inFrame_ = false;
  // Frame-end scene work may queue more destruction, hence the second flush. Compacting comes
  // last, when no pass is using the indexes any more.
  scenes_->ProcessFrameEnd();
  FlushDestroyed();
  Compact();
}

// The last tick takes what is left: 1 second in steps of 0.4 runs 0.4, 0.4 and 0.2. The small
// threshold prevents an extra tick for a rounding remainder, and the negated test also turns away
// a NaN step.
void World::RunFor(float seconds, float step) {
  if (!(step > 0)) return;
  double remaining = seconds;
  while (remaining > 1e-6) {
    float d = static_cast<float>(std::min<double>(step, remaining));
    Tick(d);
    remaining -= d;
  }
}

void World::RunFrames(int frames, float step) {
  for (int i = 0; i < frames; ++i) Tick(step);
}

void World::RunStarts() {
  // The list is moved out because Start may wake other behaviours, and those add to pendingStarts_
  // during the loop.
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (Ref<Behaviour>& b : pending) {
    if (!b) continue;
    // Cleared even when the behaviour is skipped as disabled, so that Wake can queue it again
    // later.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    // Set before Start, so that a behaviour which disables and enables itself there is not queued
    // twice.
    b->started_ = true;
    b->RefreshUpdating();
    b->Start();
  }
}

// ---- Creation and lifecycle ---------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
  // A child belongs to its parent's world.
  if (parent && &parent->world() != this) return parent->world().CreateGameObject(std::move(name), parent);
  WorldScope scope(*this);
  auto* go = new GameObject(std::move(name));
  go->world_ = this;
  go->sceneHandle_ = parent ? parent->sceneHandle_ : scenes_->creationScene();
  // The index lets destruction empty the object's slot without searching.
  go->worldIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(go);
  auto* t = new Transform();
  go->transform_ = t;
  go->AttachComponent(t);
  if (parent) t->SetParent(parent->transform(), false);
  return go;
}

// The new transform takes over the old one's slot, so the list keeps its order. Only the slot
// passes over here; links to parent and children are left to the caller.
void World::OnTransformReplaced(Transform* old, Transform* fresh) {
  if (old->worldIndex_ >= 0) components_[static_cast<size_t>(old->worldIndex_)] = fresh;
  fresh->worldIndex_ = old->worldIndex_;
  old->worldIndex_ = -1;
  MarkDestroyed(*old);
  delete old;
}

void World::OnComponentAttached(Component* component) {
  component->worldIndex_ = static_cast<int>(components_.size());
  components_.push_back(component);
  Behaviour* b = component->asBehaviour_;
  if (!b) return;
  b->updateIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
  // A behaviour joins all three passes whatever it overrides; ForEachBehaviour drops it from those
  // it does not need.
  for (int pass = 0; pass < 3; ++pass) {
    b->passIndex_[pass] = static_cast<int>(passes_[pass].size());
    passes_[pass].push_back(b);
  }
  if (component->gameObject()->activeInHierarchy_) Wake(b);
}

// Awake runs once in a lifetime, OnEnable once per enabling, and Start is queued until it has run.
// Each flag is set before its step, so a nested call does not repeat it, and calling this on a
// behaviour already awake and enabled does nothing.
void World::Wake(Behaviour* b) {
  // Each step may destroy or disable the behaviour, so each checks again.
  Ref<Behaviour> ref(b);
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  if (ref && b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy_) {
    b->enableCalled_ = true;
    b->OnEnable();
  }
  if (ref && !b->started_ && !b->startQueued_ && b->isActiveAndEnabled()) {
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
  }
}

// Does nothing unless OnEnable was called, which keeps the two callbacks paired. The behaviour may
// be gone on return, so callers that go on using it need a handle.
void World::Disable(Behaviour* b) {
  if (!b->enableCalled_) return;
  b->enableCalled_ = false;
  Ref<Behaviour> ref(b);
  b->OnDisable();
  // What it listened to while enabled goes (with the behaviour, when OnDisable destroyed it; not
  // when OnDisable enabled it again).
  if (ref && !b->enableCalled_) b->whileEnabled_.clear();
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
  // On an inactive object only the enabled state counts for now; RefreshActive wakes the behaviour
  // when the object becomes active.
  if (!b->gameObject()->activeInHierarchy_ || b->destroyed_) return;
  if (b->enabled_)
    Wake(b);
  else
    Disable(b);
}

void World::RefreshActive(GameObject* root) {
  // The whole subtree takes its new state first, then the callbacks run (parents first), so that
  // an Awake or OnEnable already sees its children active or inactive.
  std::vector<Ref<GameObject>> changed;
  // Parents come before children, so each child reads its parent's new state: switching off the
  // root also turns off a child whose own activeSelf_ is true.
  for (GameObject* go : Subtree(root)) {
    Transform* parent = go->transform()->parent();
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = now;
    go->TouchHierarchy();
    for (Component* c : go->components_)
      if (Behaviour* b = c->asBehaviour_) b->RefreshUpdating();
    changed.emplace_back(go);
  }
  for (auto& go : changed) {
    if (!go) continue;
    // Read again because an earlier callback may have switched the object back.
    const bool now = go->activeInHierarchy_;
    auto components = Refs(go->components_);
    for (auto& c : components) {
      Behaviour* b = c ? c->asBehaviour_ : nullptr;
      if (!b || b->destroyed_) continue;
      if (now) {
        Wake(b);
      } else {
        Ref<Behaviour> ref(b);
        Disable(b);
        // Deactivating the object stops its routines; disabling just the behaviour goes through
        // Disable alone, which does not stop them.
        if (ref) routines_->StopAll(b);
      }
    }
  }
}

// ---- Destruction --------------------------------------------------------------------------

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (&object->OwnerWorld() != this) return object->OwnerWorld().Destroy(object, delaySeconds);
  if (delaySeconds > 0) {
    // A delayed request leaves destroyPending_ unset, so a later undelayed one is still accepted.
    // The delayed entry then finds the record dead and does nothing.
    pendingDestroys_.push_back({object->record(), object, clock_.timeAsDouble() + delaySeconds});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  // A due time of -1 is always past, so the next flush takes it.
  pendingDestroys_.push_back({object->record(), object, -1});
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (&object->OwnerWorld() != this) return object->OwnerWorld().DestroyImmediate(object);
  WorldScope scope(*this);
  DestroyNow(object);
}

void World::FlushDestroyed() {
  // Destruction may ask for more destruction; the guard only protects against a cycle of objects
  // that keep creating and destroying each other.
  for (int round = 0; round < 64 && !pendingDestroys_.empty(); ++round) {
    const double now = clock_.timeAsDouble();
    std::vector<PendingDestroy> due, later;
    // At time 10, entries due at -1 and 10 go now and one due at 10.5 stays. Requests made during
    // the destruction land in pendingDestroys_ and are sorted in the next round; after 64 rounds
    // the rest wait for a later flush.
    for (auto& p : pendingDestroys_) (p.dueTime <= now + 1e-6 ? due : later).push_back(std::move(p));
    pendingDestroys_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      // The entry's own hold on the record answers whether the object is alive without touching
      // the object, which may be freed.
      auto* record = static_cast<detail::ObjectRecord*>(p.record.get());
      if (record->alive) DestroyNow(p.object);
    }
  }
}

void World::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(go);
  } else if (auto* t = dynamic_cast<Transform*>(object)) {
    detail::EngineWarning("Destroying the transform component is not allowed.", t);
    // The refused transform lives on, so its pending mark is cleared. Transform has to be tested
    // before Component, which would match it too.
    t->destroyPending_ = false;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  } else if (auto* a = dynamic_cast<Asset*>(object)) {
    MarkDestroyed(*a);
    resources_->Forget(a);
  } else {
    MarkDestroyed(*object);
  }
}

void World::DestroyGameObjectNow(GameObject* root) {
  Ref<GameObject> rootRef(root);
  auto list = Refs(Subtree(root));
  // Disable everything first, then tell everything that it goes, then free. Each pass holds
  // handles, as the callbacks may destroy anything.
  std::vector<Ref<Behaviour>> behaviours;
  for (auto& go : list)
    for (Component* c : go->components_)
      if (Behaviour* b = c->asBehaviour_) behaviours.emplace_back(b);
  for (auto& b : behaviours) {
    if (!b) continue;
    Disable(b.get());
    if (b) routines_->StopAll(b.get());
  }
  for (auto& b : behaviours) {
    // Only behaviours that had their Awake get OnDestroy. Setting destroyed_ first stops a nested
    // destruction from calling it again.
    if (b && b->awoken_ && !b->destroyed_) {
      b->destroyed_ = true;
      b->updating_ = false;
      b->OnDestroy();
    }
  }
  // A callback may have destroyed the root itself, in which case the nested call has done the
  // rest.
  if (!rootRef) return;
  if (Transform* parent = root->transform()->parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root->transform()), siblings.end());
    root->transform()->parent_ = nullptr;
    parent->gameObject()->TouchHierarchy();
  }
  // Reversing the pre-order frees children before their parents.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    GameObject* go = it->get();
    if (!go) continue;
    for (Component* c : go->components_) {
      c->destroyed_ = true;
      MarkDestroyed(*c);
      if (Behaviour* b = c->asBehaviour_) {
        // Stopped a second time because OnDestroy may have started routines after the first stop.
        routines_->StopAll(b);
        routines_->ForgetOwner(b);
        ForgetBehaviour(b);
      }
      if (c->worldIndex_ >= 0) components_[static_cast<size_t>(c->worldIndex_)] = nullptr;
    }
    MarkDestroyed(*go);
    if (go->worldIndex_ >= 0) objects_[static_cast<size_t>(go->worldIndex_)] = nullptr;
    go->transform_->children_.clear();
    delete go;
  }
  needsCompact_ = true;
}

// Follows the order used for whole objects: disable, stop routines, OnDestroy, then free. The
// handle is tested after each callback because either may destroy the component, and going on
// would free it twice.
void World::DestroyComponentNow(Component* component) {
  Ref<Component> ref(component);
  if (Behaviour* b = component->asBehaviour_) {
    Disable(b);
    if (!ref) return;
    routines_->StopAll(b);
    if (b->awoken_ && !b->destroyed_) {
      b->destroyed_ = true;
      b->updating_ = false;
      b->OnDestroy();
    }
    if (!ref) return;
    routines_->StopAll(b);
    routines_->ForgetOwner(b);
    ForgetBehaviour(b);
  }
  component->destroyed_ = true;
  MarkDestroyed(*component);
  component->gameObject()->DetachComponent(component);
  if (component->worldIndex_ >= 0) components_[static_cast<size_t>(component->worldIndex_)] = nullptr;
  delete component;
  needsCompact_ = true;
}

void World::DestroySceneObjects(int sceneHandle) {
  WorldScope scope(*this);
  // Only roots are matched by handle; everything below goes with them, whatever its own handle
  // says.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* go = objects_[i]; go && go->sceneHandle_ == sceneHandle && !go->transform()->parent())
      DestroyGameObjectNow(go);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, not just the given object, because DestroySceneObjects looks at the
  // root's handle and would otherwise take this object with it.
  GameObject* root = object->transform()->root()->gameObject();
  for (GameObject* go : Subtree(root)) go->sceneHandle_ = SceneManager::kSurvivorsHandle;
}

namespace {
// Closes the list's empty slots, keeping its order; only the entries that move are told their new
// place, so that a compaction after a few late objects died touches only the list's tail.
template <class T, class Place>
void CloseGaps(std::vector<T*>& list, Place place) {
  // For A, gap, B, gap, C the write position starts at 1: B moves to 1, C to 2, and the list
  // shrinks to 3. A is not told anything, as it never moved.
  const auto firstGap = std::find(list.begin(), list.end(), nullptr);
  if (firstGap == list.end()) return;
  auto out = static_cast<size_t>(firstGap - list.begin());
  for (size_t i = out + 1; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[out] = list[i];
    place(list[out], static_cast<int>(out));
    ++out;
  }
  list.resize(out);
}
}  // namespace

// Must not run while a pass walks the lists. Each moved entry gets its new index, as a stale one
// would make a later destruction empty another entry's slot.
void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  CloseGaps(objects_, [](GameObject* go, int i) { go->worldIndex_ = i; });
  CloseGaps(components_, [](Component* c, int i) { c->worldIndex_ = i; });
  CloseGaps(behaviours_, [](Behaviour* b, int i) { b->updateIndex_ = i; });
  for (int pass = 0; pass < 3; ++pass)
    CloseGaps(passes_[pass], [pass](Behaviour* b, int i) { b->passIndex_[pass] = i; });
}

// ---- Queries ------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
  // The list keeps creation order, even through compaction, so the oldest active match wins.
  for (GameObject* go : objects_)
    if (go && go->activeInHierarchy_ && go->name() == name && !go->hiddenInHierarchy()) return go;
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* go : objects_)
    if (go && go->activeInHierarchy_ && go->tag_ == tag && !go->hiddenInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* go : objects_)
    if (go && go->activeInHierarchy_ && go->tag_ == tag && !go->hiddenInHierarchy()) out.push_back(go);
  return out;
}

// ---- Application notifications ------------------------------------------------------------

void World::SetApplicationFocus(bool focused) {
  WorldScope scope(*this);
  // Works on handles because a callback may destroy or add behaviours.
  for (auto& b : Refs(behaviours_))
    if (b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

void World::SetApplicationPause(bool paused) {
  WorldScope scope(*this);
  for (auto& b : Refs(behaviours_))
    if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void World::Quit() {
  WorldScope scope(*this);
  // The destructor sets this flag too, so a Quit called during teardown does nothing.
  if (quitting_) return;
  quitting_ = true;
  for (auto& b : Refs(behaviours_))
    if (b && b->isActiveAndEnabled()) b->OnApplicationQuit();
  // Runs before the preferences are compared with the file, so changes made by the callbacks and
  // hooks are saved as well.
  RunHooks(quitHooks_);
  // Values the file holds already are not written again (a run of many headless matches, each a
  // world of its own, writes nothing it did not change).
  if (prefs_.MatchesFile()) return;
  if (auto saved = prefs_.Save(); !saved.ok()) detail::EngineWarning("Preferences not saved: " + saved.error());
}

}  // namespace engine
