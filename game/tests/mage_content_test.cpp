// The mages of the duel scene: their models beside their boards, moved by their clips from the
// match's events, the skins they wear, and a saved match's skins put on again when it resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/saves/game_mode_save_data.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "game/spell_looks_content.h"
#include "media/render/object_render_parts_info.h"
#include "media/render/runtime_shared_materials.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_paintable_body.h"
#include "presentation/creature_skin_manager.h"
#include "presentation/creature_ui.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/spell_projectile.h"
#include "presentation/turn_action_points.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace {

// Each test here loads the duel scene, pushes it with damage, a cast, a skin or an animator call,
// steps simulated time and then reads transforms, materials and animator states back. Creatures
// are found by their place in the round controller's sequence: 0 is the player on the left, 1 the
// opponent on the right. The helpers read the match that is running, so OpenDuel has to come
// first, and pointers taken from a match must be fetched again once a saved one is loaded.
class MageContentTest : public engine::testing::EngineTest {
 protected:
  // Both steps come before OpenDuel, so the duel scene loads with its content registered and the
  // mode already chosen.
  MageContentTest() {
    RegisterGameContent(world());
    GameContext::SetGameMode(GameMode::AiVs);
  }
  // A failed ASSERT ends only this helper, not the test that called it. The second and a half is
  // simulated time for the scene to start in before a test looks at it.
  void OpenDuel() {
    ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
    RunFor(1.5f);
  }
  // Asks for the sequence anew at every call and hands out a borrowed pointer, so after a load the
  // same index gives the new match's creature.
  static Creature* CreatureAt(int index) {
    return GameController::RoundController()->CreatureSequence()[static_cast<size_t>(index)].get();
  }
  static engine::Animator* AnimatorOf(Creature* creature) {
    return creature->gameObject()->GetComponentInChildren<engine::Animator>();
  }
  // The belly stands for the whole body in these tests: its height shows idling and jumping, its
  // angle about z shows the fall.
  static engine::Transform* Body(Creature* creature) { return creature->BodyParts()->GetBodyPartByName("belly"); }
};

TEST_F(MageContentTest, EachMageStandsBesideItsBoardAndMovesThroughItsClips) {
  OpenDuel();
  Creature* player = CreatureAt(0);
  Creature* opponent = CreatureAt(1);
  ASSERT_NE(player->BodyParts(), nullptr);
  EXPECT_LT(player->BodyParts()->chest->position().x, 0) << "the player's on the left";
  EXPECT_GT(opponent->BodyParts()->chest->position().x, 0);
  // The opponent stands on the right, so a staff hand with a smaller x than the chest points at
  // the player.
  EXPECT_LT(opponent->BodyParts()->handRight->position().x, opponent->BodyParts()->chest->position().x)
      << "the opponent faces the player";
  EXPECT_EQ(player->BodyParts()->gameObject()->name(), "Model") << "the stage keeps the mage's own points";
  EXPECT_EQ(player->transform()->rotation(), engine::Quaternion::identity) << "and leaves the mage facing the screen";

  // Idle (or waiting in guard): the body keeps moving.
  const float before = Body(player)->localPosition().y;
  // The height compared is local to the belly's parent, so shifting the whole mage would not pass
  // for idling.
  RunFor(0.5f);
  EXPECT_NE(Body(player)->localPosition().y, before);

  // A death: the mage falls forward, toward the middle, and lies.
  player->ApplyDamage(1000);
  RunFor(1.5f);
  EXPECT_TRUE(AnimatorOf(player)->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  // Euler angles read from 0 to 360, so a lean of -84 degrees comes back as 276. A negative turn
  // about z is clockwise, which tips a mage on the left to the right, toward the middle.
  EXPECT_NEAR(Body(player)->localEulerAngles().z, 360 - 84, 1);
  EXPECT_TRUE(AnimatorOf(opponent)->GetCurrentAnimatorStateInfo(0).IsName("Win"));
}

// Where each part of the model is drawn from: its renderers' world positions, by name.
std::vector<std::pair<std::string, engine::Vector3>> PartPositions(Creature* creature) {
  std::vector<std::pair<std::string, engine::Vector3>> parts;
  // Passing true takes in inactive objects too, so a part switched off between two calls keeps its
  // place and the lists can be compared index by index. Positions are copied, which makes the
  // result a snapshot.
  for (engine::Renderer* renderer :
       creature->BodyParts()->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    parts.emplace_back(renderer->gameObject()->name(), renderer->transform()->position());
  return parts;
}

// A mage holds together: the fallen one lies down whole, its boots with it and every part veiled
// in grey; the winner's jump takes its boots along.
TEST_F(MageContentTest, TheWholeMageFallsAndJumpsAndTheFallenOneIsGrey) {
  OpenDuel();
  Creature* player = CreatureAt(0);
  Creature* opponent = CreatureAt(1);
  // Taken before the damage, since the positions are only comparable with those of a mage still on
  // its feet.
  const auto standing = PartPositions(player);
  player->ApplyDamage(1000);
  RunFor(1.5f);
  ASSERT_TRUE(AnimatorOf(player)->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  // Lying, no part stands where it stood.
  const auto lying = PartPositions(player);
  // Guards the loop below, which uses one index for both lists.
  ASSERT_EQ(lying.size(), standing.size());
  for (size_t i = 0; i < lying.size(); ++i) {
    SCOPED_TRACE(lying[i].first);
    EXPECT_GT(engine::Vector3::Distance(lying[i].second, standing[i].second), 10) << "it fell with the body";
  }
  for (engine::Renderer* renderer : player->BodyParts()->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
    SCOPED_TRACE(renderer->gameObject()->name());
    EXPECT_NE(renderer->GetComponent<CreaturePaintableBody>(), nullptr) << "painted";
    const engine::Material* material = renderer->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->HasColor("_FlashColor"));
    const engine::Color veil = material->GetColor("_FlashColor");
    EXPECT_GE(veil.a, 0.6f) << "veiled";
    // Grey means the three channels nearly agree: (0.50, 0.50, 0.55) spreads by 0.05 and passes,
    // (0.4, 0.5, 0.6) spreads by 0.2 and fails. The alpha is checked apart, because a grey with
    // little alpha would hardly show.
    EXPECT_LT(std::max({veil.r, veil.g, veil.b}) - std::min({veil.r, veil.g, veil.b}), 0.1f) << "in grey";
  }

  // The winner jumps, and its boots go up and down with it.
  ASSERT_TRUE(AnimatorOf(opponent)->GetCurrentAnimatorStateInfo(0).IsName("Win"));
  engine::Transform* boot = nullptr;
  for (engine::Renderer* renderer : opponent->BodyParts()->gameObject()->GetComponentsInChildren<engine::Renderer>())
    if (renderer->gameObject()->name() == "FootLeft") boot = renderer->transform();
  ASSERT_NE(boot, nullptr);
  // The extremes start far outside the stage, so the first frame replaces both.
  float lowest = 1e9f, highest = -1e9f, apart = 0;
  // The height of body over boot at the start, against which each frame is measured. With the body
  // at 100 and the boot at 40 it is 60; a jump to 150 and 90 keeps it at 60, so apart stays 0,
  // while a boot left at 40 would make apart 50.
  const float below = Body(opponent)->position().y - boot->position().y;
  for (int frame = 0; frame < 60; ++frame) {
    world().Tick(1.0f / 60);
    lowest = std::min(lowest, boot->position().y);
    highest = std::max(highest, boot->position().y);
    apart = std::max(apart, std::abs(Body(opponent)->position().y - boot->position().y - below));
  }
  EXPECT_GT(highest - lowest, 20) << "the boots jump";
  EXPECT_LT(apart, 0.5f) << "with the body";
}

// The icons of a creature's turn points stand under its mage, one a point in its kind's colour,
// and a spent point's icon shrinks away.
TEST_F(MageContentTest, EachMageShowsItsTurnPointsAsIconsUnderItsFeet) {
  OpenDuel();
  Creature* player = CreatureAt(0);
  // Waits for the player's turn points for at most 600 steps of 0.05, thirty simulated seconds, so
  // a match that never grants them fails at the assertion below instead of hanging.
  for (int frame = 0; frame < 600 && player->TurnBasedBehaviour()->TurnsLeft() == 0; ++frame) world().Tick(0.05f);
  CreatureTurnBasedBehaviour* turns = player->TurnBasedBehaviour();
  // More than one point is needed, so that an icon is still left in the row after one is spent.
  ASSERT_GT(turns->TurnsLeft(), 1);
  auto* row = player->Ui()->gameObject()->GetComponentInChildren<TurnActionPointsController>();
  ASSERT_NE(row, nullptr);
  // Counts afresh at each call, taking only direct children of the row that carry the icon
  // component and are switched on themselves.
  auto icons = [row] {
    std::vector<TurnActionPoint*> shown;
    for (engine::Transform* child : row->transform()->children())
      if (auto* icon = child->GetComponent<TurnActionPoint>(); icon && child->gameObject()->activeSelf())
        shown.push_back(icon);
    return shown;
  };
  ASSERT_EQ(static_cast<int>(icons().size()), turns->TurnsLeft());
  const engine::Color gold = icons().front()->GetComponent<engine::Image>()->color();
  EXPECT_GT(gold.r, gold.b) << "the round's own points in gold";
  // Under the mage's feet.
  // Under the mage's feet: the canvas counts in pixels from the middle of the screen, as the model does.
  const engine::Vector3 feet = player->BodyParts()->footLeft->position();
  engine::Transform* canvas = player->Ui()->transform()->parent();
  // Brings the row's world position into the canvas's own pixels, where it can be set against the
  // feet. With feet at y = -200 the row has to lie between -260 and -200.
  const engine::Vector3 at = canvas->InverseTransformPoint(row->transform()->position());
  EXPECT_NEAR(at.x, feet.x, 60);
  EXPECT_LT(at.y, feet.y);
  EXPECT_GT(at.y, feet.y - 60);

  const int before = turns->TurnsLeft();
  // A Ref rather than a plain pointer, because it turns false once the icon is destroyed, and that
  // is what the end of the test asks.
  const engine::Ref<TurnActionPoint> last = icons().back();
  turns->RemoveTurnsByPriority(1);
  // The row's list drops the point at once, while the icon's object lives on to shrink. Hence the
  // list is checked straight away and the object only after time has run.
  EXPECT_EQ(static_cast<int>(row->actionPoints.size()), before - 1);
  RunFor(0.1f);
  ASSERT_TRUE(last) << "it shrinks first";
  EXPECT_LT(last->transform()->localScale().x, 1);
  RunFor(0.5f);
  EXPECT_FALSE(last) << "and goes";
  EXPECT_EQ(static_cast<int>(icons().size()), before - 1);
}

// The sword spell: a sword stands in the caster's staff hand while it conjures, rides on the
// projectile to the target, shatters there, and nothing of it is left after the cast.
TEST_F(MageContentTest, TheSwordSpellPutsASwordInTheHandThatFliesOnItsProjectileAndShatters) {
  OpenDuel();
  Creature* player = CreatureAt(0);
  // Health of 1000 on both sides leaves room for the hit, so that the cast can be followed to its
  // end.
  for (Creature* creature : {player, CreatureAt(1)}) {
    creature->Stats()->hpTotal = 1000;
    creature->Stats()->SetHpCurrent(1000);
  }
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/metal_out_sword"), 0);
  RunFor(0.3f);
  auto* mover = player->BodyParts()->gameObject()->GetComponentInChildren<SwordMover>();
  ASSERT_NE(mover, nullptr) << "conjured";
  EXPECT_EQ(mover->Owner(), player);
  EXPECT_EQ(mover->transform()->parent(), player->BodyParts()->handRight.get());
  // The mover and the blade are separate: the mover is a child of the hand, while the blade it
  // points to is later found below the projectile.
  engine::Transform* blade = mover->targetTransform.get();
  EXPECT_LT(engine::Vector3::Distance(blade->position(), player->BodyParts()->swordProjectilePoint->position()), 1)
      << "in the hand";
  // Follows the blade's lifetime: it must still be true at the landing and false after the cast.
  const engine::Ref<engine::Transform> held(blade);

  SpellProjectile* flying = nullptr;
  // Looks up through the blade's parents each frame until a projectile is among them, for at most
  // 300 frames or five seconds.
  for (int frame = 0; frame < 300 && !flying; ++frame) {
    world().Tick(1.0f / 60);
    flying = blade->GetComponentInParent<SpellProjectile>();
  }
  ASSERT_NE(flying, nullptr) << "it rides on the projectile";
  const engine::Ref<SpellProjectile> projectile(flying);
  const engine::Vector3 start = blade->position();
  bool landed = false;
  flying->onArrival.AddListener([&](bool) { landed = true; });
  for (int frame = 0; frame < 300 && !landed; ++frame) world().Tick(1.0f / 60);
  ASSERT_TRUE(landed);
  ASSERT_TRUE(held);
  EXPECT_GT(engine::Vector3::Distance(blade->position(), start), 300) << "across to the opponent";
  // Shattering hides the meshes but keeps the blade's object, since the particle system below it
  // has to go on playing.
  for (engine::MeshRenderer* shape : blade->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
    EXPECT_FALSE(shape->enabled()) << "shattered";
  EXPECT_TRUE(blade->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
  for (int frame = 0; frame < 600 && !player->ActionController().AllComplete(); ++frame) world().Tick(1.0f / 60);
  RunFor(1);
  EXPECT_FALSE(held) << "gone with its projectile";
  EXPECT_EQ(player->BodyParts()->gameObject()->GetComponentInChildren<SwordMover>(true), nullptr);
}

TEST_F(MageContentTest, SkinsDressTheRobeAndASavedMatchResumesWithThem) {
  OpenDuel();
  CreatureSkinManager* skins = CreatureAt(1)->SkinManager();
  ASSERT_NE(skins, nullptr);
  // The material before any change of skin, kept as a pointer: skins 1 to 3 must give another one,
  // and skin 0 must give back this very one.
  engine::Material* own = skins->SkinRenderer()->sharedMaterial();
  for (int id : {1, 2, 3}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(skins->SetSkinById(id));
    EXPECT_NE(skins->SkinRenderer()->sharedMaterial(), own);
  }
  ASSERT_TRUE(skins->SetSkinById(0));
  EXPECT_EQ(skins->SkinRenderer()->sharedMaterial(), own) << "the plain robe is the mage's own";
  ASSERT_TRUE(skins->SetSkinById(2));
  // The colour is copied by value, because the mage of the resumed match is compared by colour and
  // not by material pointer.
  const engine::Color jade = skins->SkinRenderer()->sharedMaterial()->color();
  // Under the mage, the name of the robe it wears.
  RunFor(0.1f);
  engine::Text* robe = nullptr;
  for (engine::Text* text : CreatureAt(1)->Ui()->gameObject()->GetComponentsInChildren<engine::Text>())
    if (text->gameObject()->name() == "Robe") robe = text;
  ASSERT_NE(robe, nullptr);
  EXPECT_EQ(robe->text(), skins->CurrentSkin()->title.ToString());
  // Without this, a title that came out empty would match an empty label and pass.
  EXPECT_FALSE(robe->text().empty());

  GameModeSaveData point;
  point.gameMode = GameMode::AiVs;
  // The match part of the save has to be created before Save can fill it from the running match.
  point.matchSaveData.emplace();
  point.matchSaveData->Save();
  ASSERT_EQ(point.matchSaveData->creatureSaveDatas.size(), 2u);
  EXPECT_EQ(point.matchSaveData->creatureSaveDatas[1].skinId, 2);
  point.LoadGame();
  RunFor(0.25f);
  // Fetched again after the load. The old pointer serves only for the comparison below and must
  // not be followed any more.
  CreatureSkinManager* resumed = CreatureAt(1)->SkinManager();
  ASSERT_NE(resumed, skins);
  ASSERT_NE(resumed->CurrentSkin(), nullptr);
  EXPECT_EQ(resumed->CurrentSkin()->id, 2);
  EXPECT_EQ(resumed->SkinRenderer()->sharedMaterial()->color(), jade);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST_F(MageContentTest, EachMageWearsItsOwnCopiesWithTheRobeFirstAndBlinksWhenHit) {
  OpenDuel();
  Creature* player = CreatureAt(0);
  engine::GameObject* model = player->BodyParts()->gameObject();
  auto* parts = model->GetComponentInChildren<ObjectRenderPartsInfo>();
  ASSERT_NE(parts, nullptr);
  ASSERT_FALSE(parts->Parts().empty());
  // The order of the parts matters here: the first one is taken as the robe further down.
  EXPECT_EQ(parts->Parts()[0].MainRenderer()->name(), "Robe");
  for (const auto& part : parts->Parts()) {
    const std::string name = part.defaultMaterials.front()->name();
    EXPECT_TRUE(name.ends_with("_copy")) << name;
  }
  auto* robe = parts->Parts()[0].MainRenderer();
  auto* flasher = model->GetComponent<RenderersFlasher>();
  ASSERT_NE(flasher, nullptr);

  // Hidden at once, shown after three hundredths, hidden a tenth later; shown for good at the end.
  player->ApplyDamage(1);
  EXPECT_FALSE(robe->enabled());
  // Steps of a hundredth are finer than the shortest phase of the blink. Hidden from 0, shown from
  // 0.03 and hidden again from 0.13, the robe is looked at after 0.06 and then after 0.14.
  RunFor(0.06f, 0.01f);
  EXPECT_TRUE(robe->enabled());
  RunFor(0.08f, 0.01f);
  EXPECT_FALSE(robe->enabled());
  RunFor(kHitFlashSeconds, 0.01f);
  EXPECT_TRUE(robe->enabled());
  // A further look later on shows that the blinking has stopped, not merely that the last check
  // fell in a visible phase.
  RunFor(0.3f, 0.01f);
  EXPECT_TRUE(robe->enabled());
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST_F(MageContentTest, TheRobesNameStaysOverTheMagesHatOnEveryScreenShape) {
  OpenDuel();
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1920, 1080}, Shape{1280, 1024}, Shape{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    world().screen().width = shape.width;
    world().screen().height = shape.height;
    // Gives the camera and the canvas time to follow the new screen size before positions are
    // read.
    RunFor(0.1f);
    for (int side : {0, 1}) {
      SCOPED_TRACE(side);
      engine::Transform* model = CreatureAt(side)->BodyParts()->transform();
      const engine::Vector3 hat = model->Find("Robe Title Point")->position();
      // The hat's point is in the world and the label on the canvas, so the point is projected to
      // screen pixels, where the label's rectangle can be asked whether it holds it.
      const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(hat);
      const auto* label = static_cast<const engine::RectTransform*>(CreatureAt(side)->Ui()->transform()->Find("Robe"));
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->ContainsScreenPoint({seen.x, seen.y})) << seen.x << ", " << seen.y;
    }
  }
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

// The screen shapes the camera takes without bars (from 16:10 to 2:1) and one it fits between bars.
struct ScreenShape {
  int width, height;
};
// Width over height comes to 1.6, 1.78, 2 and 1.25. The last is narrower than 16:10, so it is the
// one shown between bars.
constexpr ScreenShape kScreenShapes[] = {{1920, 1200}, {1920, 1080}, {2560, 1280}, {1280, 1024}};

// A fallen mage lies whole inside the picture on every screen shape the camera takes without bars
// (from 16:10 to 2:1) and on one it fits between bars.
TEST_F(MageContentTest, AFallenMageLiesWholeInsideThePictureOnEveryScreenShape) {
  OpenDuel();
  for (int side : {0, 1}) CreatureAt(side)->ApplyDamage(1000);
  RunFor(1.5f);
  for (const ScreenShape shape : kScreenShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    world().screen().width = shape.width;
    world().screen().height = shape.height;
    RunFor(0.1f);
    const engine::Camera* camera = engine::Camera::main();
    for (int side : {0, 1}) {
      SCOPED_TRACE(side);
      ASSERT_TRUE(AnimatorOf(CreatureAt(side))->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
      for (engine::Renderer* part :
           CreatureAt(side)->BodyParts()->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        SCOPED_TRACE(part->gameObject()->name());
        const engine::Bounds bounds = part->bounds();
        // The least and greatest corners of the box carry its left and right ends. Only x is
        // tested, from 0 at the left edge of the viewport to 1 at the right.
        for (const engine::Vector3 corner : {bounds.min(), bounds.max()}) {
          const engine::Vector3 seen = camera->WorldToViewportPoint(corner);
          EXPECT_GT(seen.x, 0);
          EXPECT_LT(seen.x, 1);
        }
      }
    }
  }
}

// The mage at the top of the picture keeps its staff inside it when it raises it: in triumph, at
// the top of its jump, and when it stretches.
TEST_F(MageContentTest, AMageRaisingItsStaffKeepsItInsideThePictureOnEveryScreenShape) {
  OpenDuel();
  engine::Animator* animator = AnimatorOf(CreatureAt(1));
  struct Pose {
    const char* state;
    float at;
  };
  for (const Pose pose : {Pose{"Win", 0.3f}, Pose{"Stretch", 0.7f}}) {
    SCOPED_TRACE(pose.state);
    for (const ScreenShape shape : kScreenShapes) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
      world().screen().width = shape.width;
      world().screen().height = shape.height;
      // Restarts the state from its beginning for each shape, so the time in the pose counts from
      // zero and every shape sees the same moment of the clip.
      animator->Play(pose.state, 0, 0);
      RunFor(pose.at, 1.f / 60);
      // Makes sure the clip has not already given way to another state, in which the staff might
      // be lowered.
      ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(pose.state));
      const engine::Camera* camera = engine::Camera::main();
      for (engine::Renderer* part :
           CreatureAt(1)->BodyParts()->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        SCOPED_TRACE(part->gameObject()->name());
        // The greatest corner holds the part's highest point, and 1 is the top edge of the
        // viewport.
        EXPECT_LT(camera->WorldToViewportPoint(part->bounds().max()).y, 1) << part->bounds().max().y;
      }
    }
  }
}

TEST_F(MageContentTest, AWaitingMageFidgetsNowAndThenAndTheWinnersTriumphEndsInSparks) {
  OpenDuel();
  engine::Animator* animator = CreatureAt(0)->BodyParts()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  bool fidgeted = false;
  // Looks after every tenth of a second rather than once at the end, because a fidget may begin
  // and finish within the eight seconds.
  for (float t = 0; t < 8 && !fidgeted; t += 0.1f) {
    Tick(0.1f);
    const engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    fidgeted = now.IsName("Look Around") || now.IsName("Stretch");
  }
  EXPECT_TRUE(fidgeted) << "within eight seconds of waiting";

  engine::Animator* winner = CreatureAt(1)->BodyParts()->GetComponent<engine::Animator>();
  auto* sparks = CreatureAt(1)->transform()->Find("Triumph Sparks")->GetComponent<engine::ParticleSystem>();
  // No sparks may be out beforehand, so those counted later come from the triumph.
  EXPECT_EQ(sparks->particleCount(), 0);
  // Sets the animator's flag directly, so the triumph is tried without a death or the end of a
  // match.
  winner->SetBool("Win", true);
  RunFor(0.4f, 1.f / 60);
  EXPECT_TRUE(winner->GetCurrentAnimatorStateInfo(0).IsName("Win"));
  EXPECT_GT(sparks->particleCount(), 0);
}

}  // namespace
}  // namespace wx
