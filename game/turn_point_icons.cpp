#include "game/turn_point_icons.h"

#include "duel/creature.h"
#include "duel/creature_finder.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "game/mage_content.h"
#include "game/scene_building.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_ui.h"
#include "presentation/turn_action_points.h"
#include "transitions/destroy_when_transition_out_completed.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {

namespace {

using engine::Color;

constexpr const char* kIconTemplatePath = "Visuals/turn point icon";
constexpr float kIconSize = 22;
constexpr float kIconSpacing = 8;
// Below the feet of the mage, in the canvas's pixels.
constexpr float kBelowFeet = 34;

// By the kind of turn: the round's own, the second mover's, the haste's.
constexpr Color kKindColors[] = {{1.0f, 0.82f, 0.3f, 1}, {0.45f, 0.8f, 1.0f, 1}, {1.0f, 0.45f, 0.15f, 1}};

Color KindColor(int kind) {
  const int count = static_cast<int>(std::size(kKindColors));
  return kKindColors[kind >= 0 && kind < count ? kind : 0];
}

// One icon: it pops up when spawned, takes its kind's colour, and shrinks away when spent.
void BuildIcon(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({kIconSize, kIconSize});
  auto* image = root.AddComponent<engine::Image>();
  image->SetColor(KindColor(0));
  image->SetRaycastTarget(false);
  auto* point = root.AddComponent<TurnActionPoint>();
  point->intType = root.AddComponent<IntBehaviour>();
  point->intType->maxValue = static_cast<int>(std::size(kKindColors)) - 1;
  const engine::Ref<engine::Image> look(image);
  point->intType->ValueChanged.Add(
      [look](IntBehaviour* kind, int) {
        if (look && kind) look->SetColor(KindColor(kind->Value()));
      },
      image);
  root.AddComponent<ScaleTransitionWidget>();
  auto* pop = root.AddComponent<WidgetTransitionManager>();
  pop->durationIn = 0.2f;
  pop->durationOut = 0.3f;
  pop->easeIn = EaseType::easeOutBack;
  const engine::Ref<engine::GameObject> self(&root);
  const engine::Ref<WidgetTransitionManager> shrink(pop);
  point->onConsumed.AddListener(
      [self, shrink] {
        if (!self || !shrink) return;
        shrink->TransitionOut();
        if (!self->GetComponent<DestroyWhenTransitionOutCompleted>())
          self->AddComponent<DestroyWhenTransitionOutCompleted>();
      },
      &root);
}

engine::Prefab* IconTemplate() {
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* made = resources.Load<engine::Prefab>(kIconTemplatePath)) return made;
  return resources.CreateAt<engine::Prefab>(kIconTemplatePath, "turn point icon", &BuildIcon);
}

}  // namespace

TurnActionPointsController* BuildTurnPointIcons(SceneBuilding& scene, Creature* creature) {
  CreatureUi* ui = creature->Ui();
  if (!ui) return nullptr;
  // In the creature's interface, which stands on the canvas, so that it goes when the interface does.
  engine::GameObject* parent = ui->gameObject();
  const engine::Vector2 origin = static_cast<engine::RectTransform*>(parent->transform())->anchoredPosition();
  const engine::Vector2 at{MageStandPosition(creature).x - origin.x,
                           MageStandPosition(creature).y - kBelowFeet - origin.y};
  engine::GameObject* row = scene.MakeRect("Turn Points", parent, at, {7 * (kIconSize + kIconSpacing), kIconSize});
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(kIconSpacing);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  auto* spawner = row->AddComponent<TemplateSpawner>();
  spawner->template_ = IconTemplate();
  // Each new icon pops up.
  spawner->Spawned.Add(
      [](TemplateSpawner*, engine::GameObject* icon) {
        if (auto* pop = icon ? icon->GetComponent<WidgetTransitionManager>() : nullptr) pop->TransitionIn();
      },
      row);
  auto* controller = row->AddComponent<TurnActionPointsController>();

  // More points than the row holds: a plus after it.
  engine::GameObject* more =
      scene.MakeRect("More", parent, {at.x + 4 * (kIconSize + kIconSpacing) + 6, at.y}, {kIconSize, kIconSize + 8});
  auto* plus = more->AddComponent<engine::Text>();
  plus->SetText("+");
  plus->SetFontSize(28);
  plus->SetAlignment(engine::TextAnchor::MiddleCenter);
  plus->SetColor(KindColor(0));
  more->SetActive(false);
  auto* exceeded = row->AddComponent<BoolBehaviour>();
  controller->hasExceededMaxInstances = exceeded;
  const engine::Ref<engine::GameObject> shown(more);
  exceeded->ValueChanged.Add(
      [shown](BoolBehaviour* flag) {
        if (shown && flag) shown->SetActive(flag->Value());
      },
      row);

  // The row follows the creature's turn behaviour: the one it has when the scene starts, and the
  // one a set-up or a resumed match gives it by the start of each of its rounds.
  auto* finder = row->AddComponent<CreatureFinder>();
  finder->findMethod = CreatureFinder::FindMethod::Index;
  finder->index = creature->index;
  const engine::Ref<TurnActionPointsController> follows(controller);
  finder->onCreatureChanged.AddListener(
      [follows](const engine::Ref<Creature>& found) {
        if (follows) follows->SetActorByCreature(found.get());
      },
      controller);
  creature->RoundStarted.Add(
      [follows](Creature* starting) {
        if (follows) follows->SetActorByCreature(starting);
      },
      controller);
  return controller;
}

}  // namespace wx
