#include "game/mage_content.h"

#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/gestures_content.h"
#include "game/scene_building.h"
#include "game/spell_looks_content.h"
#include "game/spell_visuals_content.h"
#include "game/visual_particles.h"
#include "motion/movement/follow.h"
#include "motion/scene/animator_helpers.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_energy_emit_controller.h"
#include "presentation/creature_model.h"
#include "presentation/creature_paintable_body.h"
#include "presentation/creature_skin_info_sync.h"
#include "presentation/creature_skin_manager.h"
#include "presentation/creature_ui.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/spell_visual_hooks.h"
#include "presentation/visual_random.h"
#include "rules/spells/spell_setting.h"
#include "transitions/color_displayer.h"
#include "transitions/look_transitions.h"

namespace wx {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::Vector3;
using Channel = AnimationClip::Channel;
using Mode = AnimatorController::ConditionMode;

// Where a mage's parts stand, in pixels from its feet, facing right (the opponent's model is
// mirrored). Pivots move in the clips; the shapes below them carry the renderers.
constexpr Vector3 kBody{0, 0, 0};
constexpr Vector3 kHead{0, 128, 0};
constexpr Vector3 kHandLeft{-44, 66, 0};
constexpr Vector3 kHandRight{46, 70, 0};

// The parameters of the mage's fidgets while it waits, and the transition into its triumph.
constexpr const char* kFidgetTrigger = "Fidget";
constexpr const char* kFidgetType = "FidgetType";
constexpr const char* kTriumphTransition = "Triumph";
constexpr Vector3 kChest{0, 88, 0};

// The two mages: the player's calm staff-bearer and the opponent's fiercer one, who casts with a
// harder thrust and sways more.
struct MageStyle {
  const char* name;
  Color robe;
  Color face;
  Color hat;
  Color glow;
  float sway;
  float thrust;
};
constexpr MageStyle kMages[] = {
    {"mage_0", Color(0.25f, 0.45f, 0.85f), Color(0.96f, 0.82f, 0.66f), Color(0.16f, 0.28f, 0.6f),
     Color(1, 0.9f, 0.4f, 0.9f), 3, 1},
    {"mage_1", Color(0.62f, 0.22f, 0.6f), Color(0.9f, 0.74f, 0.6f), Color(0.35f, 0.1f, 0.34f),
     Color(1, 0.45f, 0.3f, 0.9f), 5, 1.4f},
};

constexpr Color kHitFlash{1, 0.15f, 0.1f, 0.8f};
constexpr Color kHealFlash{0.3f, 1, 0.4f, 0.7f};
constexpr Color kCastFlash{1, 0.95f, 0.5f, 0.45f};
// The fallen mage, veiled in grey from hat to boots.
constexpr Color kDeadFlash{0.42f, 0.42f, 0.44f, 0.75f};
constexpr Color kNoFlash{1, 1, 1, 0};
// The colour over a part's own, which the window blends in by its alpha.
constexpr const char* kFlashColor = "_FlashColor";
// How long the veil takes to fall.
constexpr float kVeilSeconds = 1;

std::string Path(const MageStyle& mage, const std::string& what) {
  return std::string(kMagesFolder) + mage.name + "/" + what;
}

AnimationClip* NewClip(engine::Resources& resources, const MageStyle& mage, const char* name, float length, bool loop) {
  auto* clip = resources.CreateAt<AnimationClip>(Path(mage, name), std::string(mage.name) + "_" + name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

void Key(AnimationClip* clip, const char* path, Channel channel,
         std::initializer_list<std::pair<float, Vector3>> keys) {
  for (const auto& [time, value] : keys) clip->AddKey(path, channel, time, value);
}

// A flash of the robe and the face from the colour to none.
void Flash(AnimationClip* clip, Color color, float from, float to) {
  for (const char* part : {"Body/Robe", "Body/Head/Face"}) {
    clip->AddColorKey(part, kFlashColor, from, color);
    clip->AddColorKey(part, kFlashColor, to, kNoFlash);
  }
}

// The chest's glow for that long, through the model's emitters.
void Glow(AnimationClip* clip, float at, float seconds) {
  clip->AddEvent(at, [seconds](engine::GameObject& model) {
    if (auto* emitter = model.GetComponent<CreatureEnergyEmitController>()) emitter->EnergyEmitByChest(seconds);
  });
}

// Every part the model draws, below its body: the whole mage moves, and greys, as one.
constexpr const char* kDrawnParts[] = {"Body/Robe",           "Body/Head/Face",     "Body/Head/Hat",
                                       "Body/Head/Hat Top",   "Body/HandLeft/Hand", "Body/HandRight/Staff",
                                       "Body/HandRight/Hand", "Body/FootLeft",      "Body/FootRight"};

struct MageClips {
  AnimationClip* idle;
  AnimationClip* lookAround;
  AnimationClip* stretch;
  AnimationClip* defend;
  AnimationClip* conjure;
  AnimationClip* cast;
  AnimationClip* continuousCast;
  AnimationClip* hit;
  AnimationClip* heal;
  AnimationClip* dodge;
  AnimationClip* swap;
  AnimationClip* dead;
  AnimationClip* win;
};

MageClips BuildClips(engine::Resources& resources, const MageStyle& mage) {
  MageClips clips{};
  const float s = mage.sway;
  clips.idle = NewClip(resources, mage, "idle", 2, true);
  Key(clips.idle, "Body", Channel::LocalPosition, {{0, kBody}, {1, {0, s, 0}}, {2, kBody}});
  Key(clips.idle, "Body/Head", Channel::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 0, s * 0.7f}}, {2, {0, 0, 0}}});
  Key(clips.idle, "Body/HandRight", Channel::LocalPosition,
      {{0, kHandRight}, {1, kHandRight + Vector3{0, s, 0}}, {2, kHandRight}});

  clips.defend = NewClip(resources, mage, "defend", 1.5f, true);
  // A lean back on guard; the boots, below the body, stay on the ground.
  Key(clips.defend, "Body", Channel::LocalPosition, {{0, {-6, 0, 0}}, {0.75f, {-6, 2, 0}}, {1.5f, {-6, 0, 0}}});
  Key(clips.defend, "Body", Channel::LocalEulerAngles, {{0, {0, 0, 5}}});
  Key(clips.defend, "Body/HandLeft", Channel::LocalPosition, {{0, {30, 96, 0}}});
  Key(clips.defend, "Body/HandRight", Channel::LocalPosition, {{0, {40, 84, 0}}});

  // Now and then, while it waits, a mage looks around or stretches.
  clips.lookAround = NewClip(resources, mage, "look_around", 1.6f, false);
  Key(clips.lookAround, "Body/Head", Channel::LocalEulerAngles,
      {{0, {0, 0, 0}}, {0.4f, {0, 0, 10}}, {1, {0, 0, -7}}, {1.6f, {0, 0, 0}}});
  clips.stretch = NewClip(resources, mage, "stretch", 1.4f, false);
  Key(clips.stretch, "Body/HandLeft", Channel::LocalPosition,
      {{0, kHandLeft}, {0.5f, {-40, 126, 0}}, {0.9f, {-40, 126, 0}}, {1.4f, kHandLeft}});
  // The staff hand rises less: the mage at the top of the picture keeps its staff inside it.
  Key(clips.stretch, "Body/HandRight", Channel::LocalPosition,
      {{0, kHandRight}, {0.5f, {42, 110, 0}}, {0.9f, {42, 110, 0}}, {1.4f, kHandRight}});
  Key(clips.stretch, "Body", Channel::LocalPosition, {{0, kBody}, {0.5f, {0, 6, 0}}, {0.9f, {0, 6, 0}}, {1.4f, kBody}});

  clips.conjure = NewClip(resources, mage, "conjure", 1, true);
  Key(clips.conjure, "Body/HandLeft", Channel::LocalPosition,
      {{0, {-24, 118, 0}}, {0.5f, {-26, 124, 0}}, {1, {-24, 118, 0}}});
  Key(clips.conjure, "Body/HandRight", Channel::LocalPosition,
      {{0, {24, 122, 0}}, {0.5f, {26, 128, 0}}, {1, {24, 122, 0}}});
  Glow(clips.conjure, 0, 1.05f);

  const float t = mage.thrust;
  clips.cast = NewClip(resources, mage, "cast", 1, false);
  Key(clips.cast, "Body", Channel::LocalEulerAngles,
      {{0, {0, 0, 0}}, {0.3f, {0, 0, 8}}, {0.55f, {0, 0, -12 * t}}, {1, {0, 0, 0}}});
  Key(clips.cast, "Body", Channel::LocalPosition, {{0, kBody}, {0.55f, {12 * t, 0, 0}}, {1, kBody}});
  Key(clips.cast, "Body/HandRight", Channel::LocalPosition,
      {{0, kHandRight}, {0.3f, {30, 124, 0}}, {0.55f, {84, 92, 0}}, {1, kHandRight}});
  Flash(clips.cast, kCastFlash, 0.55f, 1);
  Glow(clips.cast, 0, 0.6f);

  clips.continuousCast = NewClip(resources, mage, "continuous_cast", 0.5f, false);
  Key(clips.continuousCast, "Body/HandRight", Channel::LocalPosition,
      {{0, {40, 100, 0}}, {0.2f, {84, 92, 0}}, {0.5f, kHandRight}});
  Key(clips.continuousCast, "Body", Channel::LocalEulerAngles,
      {{0, {0, 0, 0}}, {0.2f, {0, 0, -8 * t}}, {0.5f, {0, 0, 0}}});

  clips.hit = NewClip(resources, mage, "hit", 0.6f, false);
  Key(clips.hit, "Body", Channel::LocalPosition, {{0, kBody}, {0.1f, {-20, 0, 0}}, {0.6f, kBody}});
  Key(clips.hit, "Body", Channel::LocalEulerAngles, {{0, {0, 0, 0}}, {0.1f, {0, 0, 15}}, {0.6f, {0, 0, 0}}});
  Key(clips.hit, "Body/Head", Channel::LocalEulerAngles, {{0, {0, 0, 0}}, {0.1f, {0, 0, 12}}, {0.6f, {0, 0, 0}}});
  Flash(clips.hit, kHitFlash, 0, 0.5f);

  clips.heal = NewClip(resources, mage, "heal", 0.6f, false);
  Key(clips.heal, "Body", Channel::LocalPosition, {{0, kBody}, {0.3f, {0, 8, 0}}, {0.6f, kBody}});
  Flash(clips.heal, kHealFlash, 0, 0.6f);

  clips.dodge = NewClip(resources, mage, "dodge", 0.5f, false);
  Key(clips.dodge, "Body", Channel::LocalPosition, {{0, kBody}, {0.2f, {-40, 0, 0}}, {0.5f, kBody}});

  clips.swap = NewClip(resources, mage, "swap", 0.3f, false);
  Key(clips.swap, "Body/HandLeft", Channel::LocalPosition, {{0, kHandLeft}, {0.15f, {-20, 90, 0}}, {0.3f, kHandLeft}});

  clips.dead = NewClip(resources, mage, "dead", 1.2f, false);
  // Forward, toward the middle of the screen: a mage falling back would lie over the screen's edge
  // on narrower screens.
  Key(clips.dead, "Body", Channel::LocalEulerAngles, {{0, {0, 0, 0}}, {0.2f, {0, 0, -15}}, {0.8f, {0, 0, -84}}});
  Key(clips.dead, "Body", Channel::LocalPosition, {{0, kBody}, {0.8f, {30, 18, 0}}});
  Key(clips.dead, "Body/HandRight", Channel::LocalPosition, {{0, kHandRight}, {0.8f, {30, 40, 0}}});
  Key(clips.dead, "Body/HandLeft", Channel::LocalPosition, {{0, kHandLeft}, {0.8f, {-30, 40, 0}}});
  // Each drawn part's paint veils it.
  clips.dead->AddEvent(0, [](engine::GameObject& model) {
    for (CreaturePaintableBody* part : model.GetComponentsInChildren<CreaturePaintableBody>())
      part->ChangeMaterialColorByName(kFlashColor, kDeadFlash);
  });

  clips.win = NewClip(resources, mage, "win", 1, true);
  // A jump with the staff held up, all of it inside the picture at the top of the jump.
  Key(clips.win, "Body", Channel::LocalPosition, {{0, kBody}, {0.3f, {0, 18, 0}}, {0.6f, kBody}, {1, kBody}});
  Key(clips.win, "Body/HandRight", Channel::LocalPosition, {{0, {40, 100, 0}}});
  return clips;
}

// The graph: the base layer's idles, defence, actions and death; the conjure layer over it.
AnimatorController* BuildGraph(engine::Resources& resources, const MageStyle& mage, const MageClips& clips) {
  auto* graph =
      resources.CreateAt<AnimatorController>(Path(mage, "controller"), std::string(mage.name) + "_controller");
  CreatureAnimatorController::AddParameters(*graph);
  graph->AddParameter(kFidgetTrigger, engine::AnimatorParameterType::Trigger);
  graph->AddParameter(kFidgetType, engine::AnimatorParameterType::Int);
  const int base = graph->AddLayer("Base");
  AnimatorController::State* idle = graph->AddState(base, CreatureAnimatorController::kIdlesState, clips.idle);
  idle->speedParameter = "ActionSpeedMultiplier";
  // Which way it fidgets is drawn as it comes back to waiting; it fidgets after a while of it.
  auto* fidgetType = idle->AddStateMachineBehaviour<VisualRandomStateBehaviour<SmbRandomIntOnStateEnter>>();
  fidgetType->intName = kFidgetType;
  fidgetType->max = 2;
  auto* fidget = idle->AddStateMachineBehaviour<VisualRandomStateBehaviour<SmbDelaySetTrigger>>();
  fidget->delayTimeRange = {4, 7};
  fidget->triggerName = kFidgetTrigger;
  graph->AddState(base, "Defend", clips.defend);
  graph->AddState(base, "Dead", clips.dead);
  graph->AddState(base, "Win", clips.win);
  const struct {
    const char* state;
    const char* trigger;
    AnimationClip* clip;
  } actions[] = {{"Cast", "Cast", clips.cast},        {"ContinuousCast", "ContinuousCastTrigger", clips.continuousCast},
                 {"Hit", "Hit", clips.hit},           {"Heal", "Heal", clips.heal},
                 {"Dodge", "Dodge", clips.dodge},     {"Swap", "Swap", clips.swap},
                 {"Generate", "Generate", clips.swap}};
  graph->AddTransition(base, "", "Dead", {{Mode::If, "Dead", 0}}, 0.1f);
  graph->AddTransition(base, "Dead", CreatureAnimatorController::kIdlesState, {{Mode::IfNot, "Dead", 0}}, 0.3f);
  graph->AddTransition(base, "", "Win", {{Mode::If, "Win", 0}, {Mode::IfNot, "Dead", 0}}, 0.2f)->userName =
      kTriumphTransition;
  const struct {
    const char* state;
    int type;
    AnimationClip* clip;
  } fidgets[] = {{"Look Around", 0, clips.lookAround}, {"Stretch", 1, clips.stretch}};
  for (const auto& way : fidgets) {
    graph->AddState(base, way.state, way.clip);
    graph->AddTransition(base, CreatureAnimatorController::kIdlesState, way.state,
                         {{Mode::If, kFidgetTrigger, 0},
                          {Mode::Equals, kFidgetType, static_cast<float>(way.type)},
                          {Mode::IfNot, "Dead", 0},
                          {Mode::IfNot, "IsDefending", 0}},
                         0.2f);
    graph->AddTransition(base, way.state, CreatureAnimatorController::kIdlesState, {}, 0.2f)->hasExitTime = true;
  }
  for (const auto& action : actions) {
    graph->AddState(base, action.state, action.clip)->speedParameter = "ActionSpeedMultiplier";
    graph->AddTransition(base, "", action.state, {{Mode::If, action.trigger, 0}, {Mode::IfNot, "Dead", 0}}, 0.08f);
    AnimatorController::Transition* back =
        graph->AddTransition(base, action.state, CreatureAnimatorController::kIdlesState, {}, 0.15f);
    back->hasExitTime = true;
  }
  graph->AddTransition(base, CreatureAnimatorController::kIdlesState, "Defend", {{Mode::If, "IsDefending", 0}}, 0.25f);
  graph->AddTransition(base, "Defend", CreatureAnimatorController::kIdlesState, {{Mode::IfNot, "IsDefending", 0}},
                       0.25f);

  const int conjure = graph->AddLayer(CreatureAnimatorController::kConjureLayer, 0);
  graph->AddState(conjure, "Rest", nullptr);
  graph->AddState(conjure, "Conjuring", clips.conjure);
  graph->AddTransition(conjure, "Rest", "Conjuring", {{Mode::If, "IsConjuring", 0}, {Mode::IfNot, "Dead", 0}}, 0.15f);
  graph->AddTransition(conjure, "Conjuring", "Rest", {{Mode::IfNot, "IsConjuring", 0}}, 0.15f);
  return graph;
}

engine::Material* PartMaterial(engine::Resources& resources, const MageStyle& mage, const char* part, Color color) {
  auto* material = resources.CreateAt<engine::Material>(Path(mage, part), std::string(mage.name) + "_" + part);
  material->SetColor(color);
  material->SetColor(kFlashColor, kNoFlash);
  return material;
}

// A part's shape: a renderer whose transform's scale is its size.
engine::GameObject* Shape(SceneBuilding& scene, engine::GameObject* parent, const char* name, Vector3 at, Vector3 size,
                          engine::Material* material) {
  engine::GameObject* shape = scene.Make(name, parent);
  shape->transform()->SetLocalPosition(at);
  shape->transform()->SetLocalScale(size);
  shape->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return shape;
}

engine::GameObject* Pivot(SceneBuilding& scene, engine::GameObject* parent, const char* name, Vector3 at) {
  engine::GameObject* pivot = scene.Make(name, parent);
  pivot->transform()->SetLocalPosition(at);
  return pivot;
}

// Where each side's mage stands: beside its own board, the player's at the lower left and the
// opponent's at the upper right, in pixels from the middle of the screen.
constexpr Vector3 kStands[] = {{-640, -470, 0}, {640, 230, 0}};
// Their size on the screen.
constexpr float kMageScale = 1.4f;

// While the mage conjures the sword spell, a sword stands in its staff hand; the spell's
// projectile carries it off, and the cast's end clears what is left of it.
void AddSword(engine::GameObject& model, Creature* creature) {
  engine::Resources& resources = engine::World::Current().resources();
  auto* sword = resources.Load<SpellSetting>("Spells/metal_out_sword");
  engine::Prefab* template_ = SwordTemplate();
  if (!sword || !template_) return;
  auto* spawner = model.AddComponent<CreatureSpellVFXSpawner>();
  spawner->SetCreature(creature);
  spawner->localedVFXes.push_back({"HandRight", template_});
  const engine::Ref<Creature> owner(creature);
  spawner->onInstantiate.AddListener(
      [owner](const engine::Ref<engine::Transform>& instance) {
        auto* mover = instance ? instance->GetComponent<SwordMover>() : nullptr;
        if (!mover || !owner) return;
        mover->SetOwner(owner.get());
        mover->SetSwordFollowParent();
      },
      spawner);
  auto* trigger = model.AddComponent<CreatureSpellEventTrigger>();
  trigger->creature = creature;
  trigger->targetSpell = {sword};
  const engine::Ref<CreatureSpellVFXSpawner> hands(spawner);
  trigger->onConjureStart.AddListener([hands] {
    if (hands) hands->SpawnVFX();
  });
  // A sword still in the hand goes at the cast's end; one on its way goes where it lands (the cast
  // may end a frame before its projectile lands).
  trigger->onCastEnded.AddListener([hands] {
    if (!hands) return;
    for (const engine::Ref<engine::GameObject>& held : hands->equipedVFXes) {
      auto* mover = held ? held->GetComponent<SwordMover>() : nullptr;
      if (mover && mover->MyProjectile()) return;
    }
    hands->ClearVFXes();
  });
  // Each of the cast's projectiles takes the sword (shown again after an earlier landing).
  creature->ActionController().SpellProjectileSpawn.Add(
      [hands](CreatureActionController*, engine::Transform* projectile) {
        if (!hands || !projectile) return;
        for (const engine::Ref<engine::GameObject>& held : hands->equipedVFXes) {
          auto* mover = held ? held->GetComponent<SwordMover>() : nullptr;
          if (!mover || !mover->targetTransform) continue;
          for (engine::MeshRenderer* shape :
               mover->targetTransform->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            shape->SetEnabled(true);
          mover->SetProjectileAsParent(projectile);
        }
      },
      spawner);
}

}  // namespace

engine::Material* MakeSkinMaterial(engine::Resources& resources, const char* name, Color robe, Color trim) {
  auto* material = resources.CreateAt<engine::Material>(std::string("Skins/Materials/") + name, name);
  material->SetColor(robe);
  material->SetColor("_HColor", trim);
  material->SetColor("_SColor", Color(robe.r * 0.6f, robe.g * 0.6f, robe.b * 0.6f));
  material->SetColor("_OutlineColor", Color(0.05f, 0.05f, 0.08f));
  material->SetColor(kFlashColor, kNoFlash);
  return material;
}

void RegisterMageContent(engine::Resources& resources) {
  for (const MageStyle& mage : kMages) {
    BuildGraph(resources, mage, BuildClips(resources, mage));
    PartMaterial(resources, mage, "robe", mage.robe);
    PartMaterial(resources, mage, "face", mage.face);
    PartMaterial(resources, mage, "hat", mage.hat);
    PartMaterial(resources, mage, "glow", mage.glow);
    PartMaterial(resources, mage, "hand", mage.face);
    PartMaterial(resources, mage, "staff", Color(0.55f, 0.38f, 0.2f));
    PartMaterial(resources, mage, "boot", Color(0.2f, 0.16f, 0.14f));
  }
}

engine::Vector3 MageStandPosition(const Creature* creature) {
  return kStands[creature && creature->index != 0 ? 1 : 0];
}

namespace {

// A part whose colours can be painted and changed over time: its change goes over the part's
// flash colour, from none, unless told otherwise.
void AddPaint(engine::GameObject& part) {
  auto* displayer = part.AddComponent<GenericColorDisplayer>();
  displayer->materialPropertyName = kFlashColor;
  auto* change = part.AddComponent<ColorTransitionManager>();
  // The part stays shown whatever its paint does.
  change->autoActivate = false;
  change->colorOut = kNoFlash;
  change->colorIn = kNoFlash;
  change->durationIn = kVeilSeconds;
  change->durationOut = 0.3f;
  part.AddComponent<CreaturePaintableBody>();
}

// The name of the robe the mage wears, as the menus show a skin, kept to the skin its manager puts
// on.
class RobeTitle : public engine::Behaviour {
 public:
  engine::Ref<CreatureSkinManager> skins;
  engine::Ref<CreatureSkinInfoSync> info;

  void Update() override {
    if (!skins || !info) return;
    if (CreatureSkin* worn = skins->CurrentSkin(); worn && info->Actor().get() != worn)
      info->SetActor(CreatureSkinInfoSync::ActorType(worn));
  }
};

// Above the mage's hat (clear of the turn points under its feet and of the journal beside the
// opponent), in small grey letters.
constexpr float kRobeTitleAboveFeet = 290;

void AddRobeTitle(SceneBuilding& scene, Creature& creature, engine::GameObject& model) {
  CreatureUi* ui = creature.Ui();
  if (!ui) return;
  // A point over the hat, carried by the model; the name is pinned where the main camera sees it,
  // so that on any screen it stays over the mage.
  engine::GameObject* overHat = scene.Make("Robe Title Point", &model);
  overHat->transform()->SetLocalPosition({0, kRobeTitleAboveFeet / kMageScale, 0});
  engine::GameObject* label = scene.MakeRect("Robe", ui->gameObject(), {0, 0}, {320, 26});
  auto* pin = label->AddComponent<MapPositionToRectTransform>();
  pin->SetWaypoint(overHat->transform());
  pin->limitToScreen = true;
  pin->bleedLeft = pin->bleedRight = 160;
  pin->bleedTop = pin->bleedBottom = 13;
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(Color(0.75f, 0.75f, 0.78f, 1));
  text->SetRaycastTarget(false);
  auto* info = model.AddComponent<CreatureSkinInfoSync>();
  const engine::Ref<engine::Text> shown(text);
  info->title.AddListener(
      [shown](const LocalizedText* title) {
        if (shown) shown->SetText(title ? title->ToString() : std::string());
      },
      text);
  auto* follower = model.AddComponent<RobeTitle>();
  follower->skins = model.GetComponent<CreatureSkinManager>();
  follower->info = info;
}

// Gold sparks over the hat as the mage's blend into its triumph comes to its end (beside the
// model, not a part of its figure).
void AddTriumphSparks(SceneBuilding& scene, engine::GameObject& model) {
  engine::GameObject* point = scene.Make("Triumph Sparks", model.transform()->parent()->gameObject());
  point->transform()->SetLocalPosition(model.transform()->localPosition() + Vector3(0, kRobeTitleAboveFeet, 0));
  engine::ParticleSystem* sparks = AddParticles(*point, {1, 0.85f, 0.35f, 1}, 0.12f, 0.9f);
  sparks->main.loop = false;
  sparks->main.playOnAwake = false;
  sparks->main.duration = 0.2f;
  sparks->main.startSpeed = engine::MinMaxCurve(0.5f * kVisualUnit, 1.2f * kVisualUnit);
  sparks->emission.rateOverTime = 0.0f;
  sparks->emission.bursts = {{0.0f, 24}};
  auto* watch = model.AddComponent<AnimatorTransitionEventTrigger>();
  watch->animator = model.GetComponent<engine::Animator>();
  watch->transitionUserName = kTriumphTransition;
  const engine::Ref<engine::ParticleSystem> shown(sparks);
  watch->onFinish.AddListener(
      [shown] {
        if (shown) shown->Play();
      },
      sparks);
}

// The figure of a mage of that style under the model object: its pivots and shapes, and its
// body's points.
CreatureBodyParts* BuildFigure(SceneBuilding& scene, engine::GameObject* model, const MageStyle& mage) {
  engine::Resources& resources = engine::World::Current().resources();
  auto material = [&](const char* part) { return resources.Load<engine::Material>(Path(mage, part)); };
  engine::GameObject* body = Pivot(scene, model, "Body", kBody);
  // The robe first: it is the renderer the skins dress.
  Shape(scene, body, "Robe", {0, 58, 0}, {78, 116, 1}, material("robe"));
  engine::GameObject* chest = Pivot(scene, body, "Chest", kChest);
  engine::GameObject* glow = Shape(scene, chest, "Glow", {0, 0, 0}, {30, 30, 1}, material("glow"));
  glow->SetActive(false);
  engine::GameObject* head = Pivot(scene, body, "Head", kHead);
  Shape(scene, head, "Face", {0, 8, 0}, {42, 42, 1}, material("face"));
  Shape(scene, head, "Hat", {0, 34, 0}, {60, 14, 1}, material("hat"));
  Shape(scene, head, "Hat Top", {4, 50, 0}, {26, 22, 1}, material("hat"));
  engine::GameObject* headHole = Pivot(scene, head, "Head Hole", {0, 70, 0});
  engine::GameObject* handLeft = Pivot(scene, body, "HandLeft", kHandLeft);
  Shape(scene, handLeft, "Hand", {0, 0, 0}, {18, 18, 1}, material("hand"));
  engine::GameObject* handRight = Pivot(scene, body, "HandRight", kHandRight);
  // Where a conjured sword stands, above the staff hand.
  engine::GameObject* swordPoint = Pivot(scene, handRight, "Sword Point", {6, 34, 0});
  Shape(scene, handRight, "Staff", {4, 20, 0}, {8, 130, 1}, material("staff"));
  Shape(scene, handRight, "Hand", {0, 0, 0}, {18, 18, 1}, material("hand"));
  // The boots stand on the body's pivot, so that they go where the body goes.
  engine::GameObject* footLeft = Shape(scene, body, "FootLeft", {-18, -4, 0}, {28, 12, 1}, material("boot"));
  engine::GameObject* footRight = Shape(scene, body, "FootRight", {20, -4, 0}, {28, 12, 1}, material("boot"));

  auto* parts = model->AddComponent<CreatureBodyParts>();
  parts->root = model->transform();
  parts->head = head->transform();
  parts->headHole = headHole->transform();
  parts->chest = chest->transform();
  parts->belly = body->transform();
  parts->handLeft = handLeft->transform();
  parts->handRight = handRight->transform();
  parts->footLeft = footLeft->transform();
  parts->footRight = footRight->transform();
  parts->standCenter = model->transform();
  parts->swordSpawnPoint = parts->swordProjectilePoint = swordPoint->transform();
  // The Tree of Life's fruit goes into the head.
  parts->fruitSuckPoint = head->transform();
  model->AddComponent<CreatureModel>()->defaultModel = body;
  for (const char* path : kDrawnParts)
    if (engine::Transform* part = model->transform()->Find(path)) AddPaint(*part->gameObject());
  return parts;
}

}  // namespace

engine::GameObject* BuildMageFigure(SceneBuilding& scene, engine::GameObject* parent, const char* name, int side) {
  engine::GameObject* model = scene.Make(name, parent);
  BuildFigure(scene, model, kMages[side == 1 ? 1 : 0]);
  return model;
}

AnimationClip* MageClip(engine::Resources& resources, int side, const char* name) {
  return resources.Load<AnimationClip>(Path(kMages[side == 1 ? 1 : 0], name));
}

engine::GameObject* BuildMageModel(SceneBuilding& scene, Creature* creature) {
  engine::Resources& resources = engine::World::Current().resources();
  const int side = creature->index == 0 ? 0 : 1;
  const MageStyle& mage = kMages[side];
  auto* graph = resources.Load<AnimatorController>(Path(mage, "controller"));
  if (!graph) return nullptr;

  engine::GameObject* model = scene.Make("Model", creature->gameObject());
  model->transform()->SetLocalPosition(kStands[side]);
  // The opponent faces the player: mirrored.
  model->transform()->SetLocalScale({side == 1 ? -kMageScale : kMageScale, kMageScale, 1});
  CreatureBodyParts* parts = BuildFigure(scene, model, mage);
  engine::Transform* glowAt = parts->chest->Find("Glow");
  engine::GameObject* glow = glowAt ? glowAt->gameObject() : nullptr;
  model->AddComponent<CreatureSkinManager>();
  model->AddComponent<CreatureEnergyEmitController>()->chestEnergymitter = glow;
  model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(graph);
  model->AddComponent<CreatureAnimatorController>();
  // The player's mage makes the gestures the player chose.
  if (side == 0) AddGestureCustomizer(*model, *model->GetComponent<engine::Animator>());
  engine::Transform* robe = model->transform()->Find("Body/Robe");
  AddMageRenderParts(*model, *model, robe ? robe->gameObject() : nullptr, creature);
  AddSword(*model, creature);
  AddRobeTitle(scene, *creature, *model);
  AddTriumphSparks(scene, *model);
  return model;
}

}  // namespace wx
