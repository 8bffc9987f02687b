// How a creature looks: its body points and the modifier that shrinks them, its skins (by id, the
// saved choice put on at start, who may wear a locked one) and the paint of its renderers.
#include <gtest/gtest.h>

#include <string>

#include "duel/game_context.h"
#include "duel/player_mage_behaviour.h"
#include "duel/tests/setup_test.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/creature_body_part_modifier.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_paintable_body.h"
#include "presentation/creature_skin_info_sync.h"
#include "presentation/creature_skin_manager.h"
#include "progression/choice_by_game_mode_saver.h"
#include "progression/lockable_object.h"
#include "progression/medal.h"
#include "transitions/color_displayer.h"
#include "transitions/look_transitions.h"

namespace wx {
namespace {

// Skins 0 and 1 free, skin 2 locked by a medal not earned; each creature with a model that wears
// them on its robe.
class CreatureLookTest : public duel_test::SetupTest {
 protected:
  // Fills the skin list that the lookups by id go through. Each material is named after its skin's
  // id, so a test can read from the renderer which skin is on.
  CreatureLookTest() {
    resources->lockableSkinList = world().resources().Create<LockableObjectList>("skins");
    for (int id = 0; id < 3; ++id) {
      auto* skin = world().resources().Create<CreatureSkin>("skin " + std::to_string(id));
      skin->id = id;
      skin->material = world().resources().Create<engine::Material>("robe " + std::to_string(id));
      auto* lockable = world().resources().Create<LockableObject>("lockable " + std::to_string(id));
      lockable->lockedObject = skin;
      if (id == 2) lockable->lockMedal = world().resources().Create<Medal>("medal");
      resources->lockableSkinList->lockableObjects.emplace_back(lockable);
    }
    saver = world().resources().Create<ChoiceByGameModeSaver>("skin choices");
    saver->max = 255;
  }
  // The model is built inactive and switched on last, so that the skin manager wakes with its
  // renderer and its saver already in place.
  CreatureSkinManager* GiveModel(Creature* creature, bool withSaver) {
    engine::GameObject* model = Make(creature->name() + " model", creature->gameObject());
    model->SetActive(false);
    Make("robe", model)->AddComponent<engine::Renderer>();
    auto* skins = model->AddComponent<CreatureSkinManager>();
    if (withSaver) skins->choiceSaver = saver;
    model->SetActive(true);
    return skins;
  }
  // -1 stands for no skin, since 0 is the id of a real one.
  static int Worn(const CreatureSkinManager* skins) { return skins->CurrentSkin() ? skins->CurrentSkin()->id : -1; }

  // Member initializers run before the constructor's body, which needs these resources to hang the
  // skin list on.
  GameResources* resources = MakeGameResources();
  ChoiceByGameModeSaver* saver;
};

TEST_F(CreatureLookTest, SkinsByIdAndOnlyTheLocalPlayerIsKeptFromLockedOnes) {
  CreatureSkinManager* skins = GiveModel(enemy, false);
  // False means that nothing was changed, for several reasons: the id for no skin, the skin
  // already worn, and an id not in the list. A caller cannot take it as a sign that the skin is
  // missing.
  EXPECT_FALSE(skins->SetSkinById(CreatureSkinManager::kNoSkinId));
  EXPECT_TRUE(skins->SetSkinById(1));
  EXPECT_EQ(skins->SkinRenderer()->sharedMaterial()->name(), "robe 1");
  EXPECT_FALSE(skins->SetSkinById(1)) << "the skin already worn";
  EXPECT_FALSE(skins->SetSkinById(7));
  EXPECT_TRUE(skins->SetSkinById(2)) << "the opponent may wear a locked skin";

  // The local player's creature may not.
  engine::DestroyImmediate(Turns(player)->gameObject());
  Make("local", player->gameObject())->AddComponent<PlayerMageBehaviour>();
  CreatureSkinManager* own = GiveModel(player, false);
  ASSERT_EQ(player->Behaviour()->Type(), CreatureBehaviourType::LocalPlayer);
  EXPECT_FALSE(own->SetSkinById(2));
  EXPECT_EQ(Worn(own), -1);
}

TEST_F(CreatureLookTest, TheSavedChoiceIsPutOnAtStartAndLocksTheSkin) {
  GameContext::SetGameMode(GameMode::Encounter);
  // Choices are kept by game mode and by the creature's index, so the mode set above has to be the
  // one saved under.
  saver->SetChoiceForGameMode(1, GameMode::Encounter, enemy->index);
  CreatureSkinManager* skins = GiveModel(enemy, true);
  // The saved skin goes on at the manager's start, which needs a frame after the model has been
  // activated.
  Tick();
  EXPECT_EQ(Worn(skins), 1);
  EXPECT_TRUE(skins->skinIsLocked);
  EXPECT_FALSE(skins->SetSkinById(0)) << "the saved choice wins over later set-ups";

  // A choice that cannot be worn is deleted; one already worn counts as put on.
  saver->SetChoiceForGameMode(9, GameMode::Encounter, player->index);
  CreatureSkinManager* unknown = GiveModel(player, true);
  Tick();
  EXPECT_FALSE(unknown->skinIsLocked);
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::Encounter, player->index), 0);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Failed to SetSkinById (9). Delete saved choice."));

  engine::GameObject* dressed = Make("dressed", enemy->gameObject());
  dressed->SetActive(false);
  Make("robe", dressed)->AddComponent<engine::Renderer>();
  auto* worn = dressed->AddComponent<CreatureSkinManager>();
  worn->choiceSaver = saver;
  // Put on before the model wakes. Setting skin 1 again at the start reports false, as for a skin
  // already worn; this must not pass for a failure, or the valid choice would be deleted. It is
  // still 1 below.
  worn->SetCurrentSkin(resources->GetCreatureSkinById(1, false));
  dressed->SetActive(true);
  Tick();
  EXPECT_TRUE(worn->skinIsLocked);
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::Encounter, enemy->index), 1);

  // Outside the modes that load it, nothing is put on.
  GameContext::SetGameMode(GameMode::AiVs);
  CreatureSkinManager* versus = GiveModel(enemy, true);
  Tick();
  EXPECT_EQ(Worn(versus), -1);
  EXPECT_FALSE(versus->skinIsLocked);
}

TEST_F(CreatureLookTest, ASkinIsShownByIdOrTheDefaultOne) {
  auto* sync = Make("skin info")->AddComponent<CreatureSkinInfoSync>();
  // The mark tells a listener that was not called from one called without a text.
  std::string title = "?";
  sync->title.AddListener([&](const LocalizedText* text) { title = text ? "shown" : "none"; });
  EXPECT_EQ(sync->Actor()->id, 0);
  // The id comes as a float and loses its fraction: 2.9 is skin 2, the locked one.
  sync->SetActorById(2.9f);
  EXPECT_FALSE(sync->Actor()->id != 0) << "a locked skin is not shown: the default stands";
  // 1.7 gives 1. Rounding would give the locked skin 2, and with it the default skin 0.
  sync->SetActorById(1.7f);
  EXPECT_EQ(sync->Actor()->id, 1);
  EXPECT_EQ(title, "shown");
}

TEST_F(CreatureLookTest, AModifierShrinksEachNamedPointOnceAndBringsItBack) {
  engine::GameObject* model = Make("model", enemy->gameObject());
  auto* parts = model->AddComponent<CreatureBodyParts>();
  parts->head = Make("head", model)->transform();
  parts->chest = Make("chest", model)->transform();
  parts->head->SetLocalScale({2, 2, 2});
  engine::GameObject* holder = Make("modifier", model);
  holder->SetActive(false);
  auto* modifier = holder->AddComponent<CreatureBodyPartModifier>();
  // Four names for two points: a repeated name counts once, and upper and lower case do not
  // matter. The holder is inactive until the names are set, because they are looked up after it
  // wakes.
  modifier->targetBodyPartNames = {"head", "head", "Chest", "chest"};
  holder->SetActive(true);
  Tick();
  ASSERT_EQ(modifier->targetBodyParts.size(), 2u);
  modifier->Collapse(true);
  EXPECT_EQ(parts->head->localScale().x, 0);
  modifier->Collapse(false);
  // Coming back means a scale of 1, not the 2 the head had before it was collapsed.
  EXPECT_EQ(parts->head->localScale().x, 1);
  EXPECT_EQ(parts->chest->localScale().y, 1);
  EXPECT_EQ(parts->GetBodyPartByName("Chest"), parts->chest.get());
  // The model has no such point assigned, so the answer is the transform of the body parts
  // themselves and not null.
  EXPECT_EQ(parts->GetBodyPartByName("headHole"), parts->transform());
}

TEST_F(CreatureLookTest, PaintStartsFromThePropertysOwnColourAndRecoveryPutsTheStartBack) {
  engine::GameObject* robe = Make("robe", enemy->gameObject());
  robe->SetActive(false);
  auto* renderer = robe->AddComponent<engine::Renderer>();
  auto* origin = world().resources().Create<engine::Material>("origin");
  origin->SetColor(engine::Color(0.2f, 0.3f, 0.4f));
  // Deliberately different from the main colour, so that the start colour of a highlight change
  // shows which property it was read from.
  origin->SetColor("_HColor", engine::Color(0, 1, 0));
  renderer->SetSharedMaterial(origin);
  auto* displayer = robe->AddComponent<GenericColorDisplayer>();
  // The tint goes into the shared material itself and not into a copy, so a colour change stays in
  // `origin` until it is put back.
  displayer->tintSharedMaterial = true;
  auto* transition = robe->AddComponent<ColorTransitionManager>();
  transition->autoActivate = false;  // the robe stays shown when its colour goes back
  transition->outWhenAwake = false;
  auto* body = robe->AddComponent<CreaturePaintableBody>();
  robe->SetActive(true);
  Tick();

  body->ChangeHighLightColor(engine::Color(1, 0, 0));
  EXPECT_EQ(transition->colorOut, engine::Color(0, 1, 0)) << "from the highlight, not the main colour";
  EXPECT_EQ(transition->colorIn, engine::Color(1, 0, 0));

  // Swaps the renderer's material and then paints another colour property, so that Recover has
  // more than one change to undo.
  body->PaintMaterial(world().resources().Create<engine::Material>("other"));
  body->PaintShadowColor(engine::Color(0, 0, 1));
  // Overwrites the main colour behind the body's back. Recover must write back the colour noted at
  // the start, 0.2, 0.3, 0.4, besides putting the first material on again.
  origin->SetColor(engine::Color(1, 1, 1));
  body->Recover();
  EXPECT_EQ(renderer->sharedMaterial(), origin);
  EXPECT_EQ(origin->color(), engine::Color(0.2f, 0.3f, 0.4f));
}

}  // namespace
}  // namespace wx
