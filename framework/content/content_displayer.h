#pragma once
// Binding one piece of content to its presentation: a root holds the content and hands it to
// every content displayer on its object and below it; each displayer shows one aspect of it.
// A root is itself a displayer, so roots nest (the displayers below a nested root then receive
// each update twice: directly and through the nested root).
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"

namespace wx {

template <class T>
class IContentDisplayerComponent {
 public:
  virtual ~IContentDisplayerComponent() = default;
  virtual void UpdateDisplay(T content) = 0;
};

template <class T>
class ContentDisplayerChildBehavior : public engine::Behaviour, public IContentDisplayerComponent<T> {
 public:
  void UpdateDisplay(T content) override = 0;
};

template <class T>
class ContentDisplayerRootBehavior : public ContentDisplayerChildBehavior<T> {
 public:
  using Child = ContentDisplayerChildBehavior<T>;
  using DisplayUpdatedEventHandler = engine::Event<ContentDisplayerRootBehavior*, T>;
  using ContentChangedEventHandler = engine::Event<ContentDisplayerRootBehavior*, T, T>;

  // After each display update, with the content.
  DisplayUpdatedEventHandler DisplayUpdated;
  // When the content changed: (source, old, new).
  ContentChangedEventHandler ContentChanged;

  const T& Content() const { return content_; }

  // Collected once, at the first update or look-up: every displayer on this object and below it
  // (inactive ones included), this object's own first, this root left out. Another root on the
  // same object is left out with a warning, since each would feed the other.
  const std::vector<engine::Ref<Child>>& Children() {
    if (!childrenBuilt_) {
      childrenBuilt_ = true;
      for (Child* child : this->gameObject()->template GetComponentsInChildren<Child>(true)) {
        if (child == this) continue;
        if (child->gameObject() == this->gameObject() && dynamic_cast<ContentDisplayerRootBehavior*>(child)) {
          engine::Log::Warning(
              "You shouldn't attach more than 1 ContentDisplayerRootBehavior in the same SceneObject! It may cause "
              "infinite loop when UpdateDisplay.",
              this);
          continue;
        }
        children_.emplace_back(child);
      }
    }
    return children_;
  }

  void UpdateDisplay(T content) override {
    SetContent(content);
    for (const engine::Ref<Child>& child : std::vector<engine::Ref<Child>>(Children()))
      if (child) child->UpdateDisplay(content);
    DisplayUpdated.Invoke(this, content);
  }
  void UpdateDisplayOfCurrentContent() { UpdateDisplay(content_); }

  template <class U>
  U* FindChild() {
    for (const engine::Ref<Child>& child : Children())
      if (auto* found = dynamic_cast<U*>(child.get())) return found;
    return nullptr;
  }
  template <class U>
  std::vector<U*> FindChildren() {
    std::vector<U*> found;
    for (const engine::Ref<Child>& child : Children())
      if (auto* match = dynamic_cast<U*>(child.get())) found.push_back(match);
    return found;
  }

 private:
  // Content is compared by ==, so object handles compare by identity.
  void SetContent(const T& content) {
    if (content_ == content) return;
    T old = content_;
    content_ = content;
    ContentChanged.Invoke(this, old, content_);
  }

  T content_{};
  std::vector<engine::Ref<Child>> children_;
  bool childrenBuilt_ = false;
};

// Switches objects on a condition of the content: the first list is active while it holds, the
// second while it does not.
template <class T>
class ContentGosActivatorOnCondition : public ContentDisplayerChildBehavior<T> {
 public:
  std::vector<engine::Ref<engine::GameObject>> activeObjectsIfTrue;
  std::vector<engine::Ref<engine::GameObject>> activeObjectsIfFalse;

  void UpdateDisplay(T content) override {
    const bool met = ContentHasMetCondition(content);
    for (const auto& object : activeObjectsIfTrue)
      if (object) object->SetActive(met);
    for (const auto& object : activeObjectsIfFalse)
      if (object) object->SetActive(!met);
  }
  virtual bool ContentHasMetCondition(T content) = 0;
};

}  // namespace wx
