#pragma once
// A value transition whose progress drives widgets: those on its own object (gathered once) and
// the bonus widgets added from elsewhere.
#include <vector>

#include "engine/object.h"
#include "transitions/transition_widget.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class WidgetTransitionManager : public ValueTransitionManager {
 public:
  // Leave the widgets on the manager's own object alone.
  bool ignoreMyWidgets = false;
  std::vector<engine::Ref<TransitionWidget>> bonusWidgets;

  // A new list: the widgets on the manager's object (looked up now) unless ignoreMyWidgets, then
  // the bonus widgets.
  std::vector<engine::Ref<TransitionWidget>> AllWidgets() const;
  // A missing widget, or one already there, is ignored; a new one is appended and every widget
  // takes the current progress again.
  void AddBonusWidget(TransitionWidget* widget);
  // The removed widget keeps its last look; the others take the current progress again.
  void RemoveBonusWidget(TransitionWidget* widget);

 protected:
  void OnProgressValueUpdated(float progress) override;

 private:
  // The widgets on the manager's object, gathered on first use and then kept.
  const std::vector<engine::Ref<TransitionWidget>>& MyWidgets();

  struct Gathered {
    bool done = false;
    std::vector<engine::Ref<TransitionWidget>> list;
  };
  detail::FreshOnCopy<Gathered> myWidgets_;
};

}  // namespace wx
