/*
 * Puts the typed transition managers and widgets into a test world and checks what reaches the
 * scene: transforms, colours, alphas, lights, render settings, numbers and materials. Each test
 * builds an object with its parts, moves the progress by SetProgressValue, UpdateWidgetProgress or
 * a timed move, and reads the target back. Progress 0 stands for the out end and 1 for the in end.
 * Managers are made through AddManager, whose callback runs before they wake, so that ends and
 * sibling components are in place by then. Many expected values are exact binary fractions and can
 * be compared with ==.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/float_behaviour.h"
#include "transitions/color_displayer.h"
#include "transitions/environment_transitions.h"
#include "transitions/look_transitions.h"
#include "transitions/tests/transition_recorder.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"

namespace wx {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using testing::AddManager;
using ::testing::ElementsAre;

// 1/16 s is exact in binary, so sixteen frames add up to exactly 1 s and a 1 s move ends on its
// last frame, not one later.
constexpr float kFrame = 0.0625f;

// Shows colours by noting them.
class NotedColorDisplayer : public ColorDisplayer {
 public:
  // Before the first Display there is no last element, and back() on an empty vector is undefined,
  // so clear is answered instead.
  engine::Color GetDisplayingColor() override { return shown.empty() ? engine::Color::clear : shown.back(); }
  // Repeats are kept too, so a test can count the shows as well as read the last colour.
  void Display(engine::Color color) override { shown.push_back(color); }
  std::vector<engine::Color> shown;
};

bool Near(float a, float b) { return std::abs(a - b) < 1e-4f; }
// Compares the components as they are, so q and -q count as different although they pose an object
// alike. The rotation test needs that to tell a whole turn from none.
bool SameRotation(engine::Quaternion a, engine::Quaternion b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
}

class TypedTransitionTest : public engine::testing::EngineTest {
 protected:
  // A hidden panel whose widgets are added by `setup` before it wakes; 1 s in on `ease`.
  template <class Setup>
  WidgetTransitionManager* Panel(EaseType ease, Setup setup) {
    // The callback has run by the time this returns, so `setup` may capture locals by reference
    // and pass pointers to its components back to the test.
    return AddManager<WidgetTransitionManager>(world(), "panel", [&](WidgetTransitionManager& m) {
      m.durationIn = 1;
      m.easeIn = ease;
      setup(*m.gameObject());
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tick(kFrame);
  }
};

TEST_F(TypedTransitionTest, ColourStaysWithinItsEndsWhileScaleFollowsTheOvershoot) {
  NotedColorDisplayer* displayer = nullptr;
  ColorTransitionWidget* color = nullptr;
  WidgetTransitionManager* panel = Panel(EaseType::easeOutBack, [&](engine::GameObject& go) {
    displayer = go.AddComponent<NotedColorDisplayer>();
    color = go.AddComponent<ColorTransitionWidget>();
    go.AddComponent<ScaleTransitionWidget>();
  });
  // A progress set by hand is applied without the ease: easeOutBack at 0.5 is already above 1,
  // while here both widgets show exactly half.
  panel->SetProgressValue(0.5f);
  EXPECT_EQ(displayer->shown.back(), Color(1, 1, 1, 0.5f));
  EXPECT_EQ(panel->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));

  float highestAlpha = 0;
  float highestScale = 0;
  // Back to the out end first, because a move starts from the progress reached and the peaks
  // should cover the whole curve.
  panel->SetProgressValue(0);
  panel->TransitionIn();
  // The peaks are sampled after every tick, since the overshoot lies inside the move and is gone
  // when it ends.
  for (int i = 0; i < 16; ++i) {
    Tick(kFrame);
    highestAlpha = std::max(highestAlpha, displayer->shown.back().a);
    highestScale = std::max(highestScale, panel->transform()->localScale().x);
  }
  EXPECT_EQ(panel->State(), TransitionManager::StateTypes::In);
  EXPECT_EQ(highestAlpha, 1);
  // easeOutBack peaks near 1.1, so 1.05 leaves room for frames that miss the top.
  EXPECT_GT(highestScale, 1.05f);
  EXPECT_EQ(panel->transform()->localScale(), Vector3(1, 1, 1));

  // A colour within 1e-10 (squared) of the current one is no change; another shows at once.
  const size_t shows = displayer->shown.size();
  // The alpha differs by about 1e-6, whose square is 1e-12 and so below the limit.
  color->SetColorIn(Color(1, 1, 1, 1 - 1e-6f));
  EXPECT_EQ(displayer->shown.size(), shows);
  color->SetColorIn(Color::red);
  EXPECT_EQ(displayer->shown.back(), Color::red);
  // The scale's setters only store.
  panel->GetComponent<ScaleTransitionWidget>()->SetScaleIn({2, 2, 2});
  EXPECT_EQ(panel->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(TypedTransitionTest, AColourManagerFindsItsDisplayerOrAddsOne) {
  auto* manager = AddManager<ColorTransitionManager>(world(), "fade", [](ColorTransitionManager& m) {
    m.gameObject()->AddComponent<NotedColorDisplayer>();
    m.easeIn = EaseType::easeOutBack;
  });
  // A progress beyond 1, as easeOutBack gives, must stop at the in colour and not run past it.
  manager->SetProgressValue(1.2f);
  EXPECT_EQ(manager->GetComponent<NotedColorDisplayer>()->shown.back(), Color(1, 1, 1, 1));
  auto* bare = AddManager<ColorTransitionManager>(world(), "bare", [](ColorTransitionManager&) {});
  EXPECT_NE(bare->GetComponent<GenericColorDisplayer>(), nullptr);
  bare->Reset();
  EXPECT_EQ(bare->easeIn, EaseType::linear);
  EXPECT_EQ(bare->easeOut, EaseType::linear);
}

// The angles are blended, not the quaternions: at progress 0.25 the z angle is 360 * 0.75 = 270.
// Blending the end quaternions would start from two equal poses and lose the whole turn.
TEST_F(TypedTransitionTest, TheDefaultRotationTurnsOnceAboutZFrom360To0) {
  auto* manager = AddManager<RotateTransitionManager>(world(), "wheel", [](RotateTransitionManager&) {});
  for (const float p : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
    SCOPED_TRACE(p);
    manager->SetProgressValue(p);
    // 360 and 0 are the same pose but not the same quaternion: the turn is whole.
    EXPECT_TRUE(SameRotation(manager->transform()->localRotation(), engine::Quaternion::Euler(0, 0, 360 * (1 - p))));
  }
  // Half of 360 degrees is 180, whose cosine makes w = -1, while at 0 degrees w is 1. This
  // confirms that SameRotation can tell the two ends apart.
  EXPECT_LT(engine::Quaternion::Euler(0, 0, 360).w, 0);

  // Under a turned parent a rigid body is turned to the world rotation.
  engine::GameObject* parent = Make("parent");
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  manager->transform()->SetParent(parent->transform(), false);
  manager->gameObject()->AddComponent<engine::Rigidbody>();
  // The blended z is 360 * 0.25 = 90 in the parent's space; the parent's own 90 comes on top,
  // which makes 180 in the world.
  manager->SetProgressValue(0.75f);
  EXPECT_TRUE(SameRotation(manager->transform()->rotation(), engine::Quaternion::Euler(0, 0, 180)));
}

TEST_F(TypedTransitionTest, MovesAreInTheParentsSpaceUnlessToldOtherwise) {
  engine::GameObject* parent = Make("parent");
  parent->transform()->SetPosition({100, 0, 0});
  auto* manager = AddManager<MoveTransitionManager>(world(), "slider", [](MoveTransitionManager& m) {
    m.posIn = {10, 20, 0};
    m.posOut = {0, 0, 0};
  });
  manager->transform()->SetParent(parent->transform());
  // Half way is (5, 10, 0) in the parent's space, and the parent at x = 100 makes that 105 in the
  // world.
  manager->SetProgressValue(0.5f);
  EXPECT_EQ(manager->transform()->position(), Vector3(105, 10, 0));
  manager->isLocal = false;
  // With isLocal off the same ends count as world positions, so the parent's 100 no longer shows.
  manager->SetProgressValue(1);
  EXPECT_EQ(manager->transform()->position(), Vector3(10, 20, 0));
  manager->gameObject()->AddComponent<engine::Rigidbody>();
  manager->SetProgressValue(0.5f);
  // The body is asked and not the transform, since with a body on the object it is the body that
  // has to be placed.
  EXPECT_EQ(manager->GetComponent<engine::Rigidbody>()->position(), Vector3(5, 10, 0));

  // The widget's single-axis setters show a change at once.
  auto* widget = Make("part")->AddComponent<MoveTransitionWidget>();
  // An update at 1 comes first: the setter re-applies the last progress, and at 1 the in end shows
  // unmixed.
  widget->UpdateWidgetProgress(1, true);
  widget->SetPosInY(4);
  // Only y was set; x and z still show the default in end of 1.
  EXPECT_EQ(widget->transform()->position(), Vector3(1, 4, 1));
}

TEST_F(TypedTransitionTest, ARectLeavesTowardsItsAlternativeSideAndComesBackFromTheNormalOne) {
  engine::GameObject* go = world().CreateGameObject<engine::RectTransform>("card");
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  auto* widget = go->AddComponent<RectMoveTransitionWidget>();
  widget->anchorPosIn = {0, 0};
  widget->anchorPosOut = {-100, 0};
  widget->alternativeOutEnabled = true;
  widget->alternativeAnchorPosOut = {100, 0};
  struct Step {
    float progress;
    float x;
  };
  // In from the left, out to the right, in again from the left.
  const Step steps[] = {{0, -100}, {0.5f, -50}, {1, 0}, {0.5f, 50}, {0, 100}, {0.5f, -50}};
  // The order of the steps matters, because the widget remembers its side. Reaching 1 switches to
  // the alternative out end, and reaching 0 switches back after that update, so the same 0.5 gives
  // -50, then 50, then -50.
  for (const Step& step : steps) {
    widget->UpdateWidgetProgress(step.progress, true);
    EXPECT_EQ(rect->anchoredPosition().x, step.x) << step.progress;
  }
  // The anchors move too when asked.
  widget->transitAnchorsEnabled = true;
  // The steps left the widget on its normal side, so the anchors go from the default out end 0 to
  // 0.5, and the middle is 0.25.
  widget->anchorMinIn = widget->anchorMaxIn = {0.5f, 0.5f};
  widget->UpdateWidgetProgress(0.5f, true);
  EXPECT_EQ(rect->anchorMin(), Vector2(0.25f, 0.25f));

  auto* size = go->AddComponent<RectSizeTransitionWidget>();
  // The out size keeps its default of zero, so a quarter of (200, 100) is expected.
  size->sizeDeltaIn = {200, 100};
  size->UpdateWidgetProgress(0.25f, true);
  EXPECT_EQ(rect->sizeDelta(), Vector2(50, 25));
}

TEST_F(TypedTransitionTest, CanvasGroupAlphasStayWithinZeroAndOne) {
  auto* manager = AddManager<CanvasGroupAlphaTransitionManager>(
      world(), "group",
      [](CanvasGroupAlphaTransitionManager& m) { m.gameObject()->AddComponent<engine::CanvasGroup>(); });
  auto* group = manager->GetComponent<engine::CanvasGroup>();
  group->SetAlpha(0.8f);  // left over from elsewhere while hidden
  manager->TransitionIn();
  EXPECT_EQ(group->alpha(), 0);  // an in move from Out starts transparent
  // 20 frames of 1/16 s are 1.25 s, enough for the default timing to reach the end.
  Frames(20);
  EXPECT_EQ(group->alpha(), 1);

  auto* widget = manager->gameObject()->AddComponent<CanvasGroupAlphaTransitionWidget>();
  widget->UpdateWidgetProgress(1.5f, true);
  EXPECT_EQ(group->alpha(), 1);
  widget->SetAlphaIn(3);
  EXPECT_EQ(widget->AlphaIn(), 1);
  // An in end of 0.5 must come out as 0.5 although the last progress passed was 1.5. So the
  // progress itself is held at 1, not just the finished alpha: from an out end of 0, 1.5 would
  // give 0.75.
  widget->SetAlphaIn(0.5f);
  EXPECT_EQ(group->alpha(), 0.5f);  // shown at once
}

TEST_F(TypedTransitionTest, AGradientsEndsAreRewrittenByTheColourSetters) {
  engine::GameObject* go = Make("glow");
  auto* displayer = go->AddComponent<NotedColorDisplayer>();
  auto* widget = go->AddComponent<ColorGradientTransitionWidget>();
  widget->SetColorOut(Color(0, 0, 1, 0));
  widget->SetColorIn(Color(1, 0, 0, 1));
  widget->SetColorIn(Color(0, 1, 0, 1));  // replaces the key at time 1
  // A third key would mean that the setter adds instead of replacing, and red would then still be
  // in the gradient.
  EXPECT_EQ(widget->gradient.colorKeys().size(), 2u);
  widget->UpdateWidgetProgress(0.5f, true);
  // Halfway between (0, 0, 1, 0) and (0, 1, 0, 1), green, blue and alpha are each 0.5 and no red
  // is left.
  EXPECT_EQ(displayer->shown.back(), Color(0, 0.5f, 0.5f, 0.5f));
}

TEST_F(TypedTransitionTest, ALightIsOnExactlyWhileItShines) {
  auto* manager = AddManager<LightTransitionManager>(
      world(), "lamp", [](LightTransitionManager& m) { m.gameObject()->AddComponent<engine::Light>(); });
  auto* light = manager->GetComponent<engine::Light>();
  EXPECT_FALSE(light->enabled());  // hidden at wake: intensity 0
  manager->TransitionIn(true);
  // 0.01 is among the cases to show that even a faint light counts as on.
  for (const float p : {0.f, 0.01f, 1.f}) {
    manager->SetProgressValue(p);
    EXPECT_EQ(light->intensity(), p);
    EXPECT_EQ(light->enabled(), p > 0) << p;
  }
  // The light is on from progress 1. With the switch off, intensity 0 leaves it on.
  manager->autoEnableLight = false;
  manager->SetProgressValue(0);
  EXPECT_TRUE(light->enabled());

  auto* widget = manager->gameObject()->AddComponent<LightTransitionWidget>();
  // At progress 1 the in intensity is the one shown, so the setter's effect can be read from the
  // light.
  widget->UpdateWidgetProgress(1, true);
  widget->SetInIntensity(-2);  // stored as 0, shown at once
  EXPECT_EQ(widget->InIntensity(), 0);
  EXPECT_EQ(light->intensity(), 0);
  // The light goes off although the manager's autoEnableLight is false, so the widget does not go
  // by the manager's field.
  EXPECT_FALSE(light->enabled());
  auto* dark = Make("no lamp")->AddComponent<LightTransitionWidget>();
  dark->UpdateWidgetProgress(1, true);  // nothing to light
}

TEST_F(TypedTransitionTest, TheScenesLightingFollowsTheProgress) {
  engine::RenderSettings& settings = engine::RenderSettings::Of(world());
  engine::GameObject* go = Make("dusk");
  auto* colors = go->AddComponent<EnvLightingColorsTransitionWidget>();
  // Only the sky colours are set. The ground colour keeps its defaults, which blend to (0, 0, 0,
  // 0) below.
  colors->outColors.skyColor = Color(0, 0, 1, 1);
  colors->inColors.skyColor = Color(1, 0, 0, 1);
  colors->UpdateWidgetProgress(1.5f, true);  // clamped
  EXPECT_EQ(settings.ambientSkyColor, Color(1, 0, 0, 1));
  colors->UpdateWidgetProgress(0.5f, true);
  EXPECT_EQ(settings.ambientSkyColor, Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(settings.ambientGroundColor, Color(0, 0, 0, 0));
  auto* intensity = go->AddComponent<EnvLightingIntensityTransitionWidget>();
  intensity->UpdateWidgetProgress(0.25f, true);
  EXPECT_EQ(settings.ambientIntensity, 0.25f);
  auto* reflection = go->AddComponent<EnvReflectionIntensityTransitionWidget>();
  reflection->UpdateWidgetProgress(0.75f, true);
  EXPECT_EQ(settings.reflectionIntensity, 0.75f);

  // The skybox: a copy of the scene's is installed once, and moves between the two materials;
  // a missing one counts as grey, exposure 1, rotation 0.
  auto* skyboxWidget = go->AddComponent<EnvSkyboxMaterialTransitionWidget>();
  skyboxWidget->UpdateWidgetProgress(0.5f, true);  // no skybox: nothing
  EXPECT_FALSE(settings.skybox);
  auto* sky = world().resources().Create<engine::Material>("sky");
  settings.skybox = sky;
  auto* night = world().resources().Create<engine::Material>("night");
  night->SetColor("_Tint", Color(0, 0, 0.5f, 1));
  night->SetFloat("_Exposure", 0.5f);
  night->SetFloat("_Rotation", 180);
  skyboxWidget->inSkybox = night;
  skyboxWidget->UpdateWidgetProgress(0.5f, true);
  engine::Material* dynamic = settings.skybox.get();
  // If the scene's own material were still installed, the checks below would say nothing about a
  // copy, so the test stops here.
  ASSERT_NE(dynamic, sky);
  EXPECT_EQ(dynamic->name(), "dynamic_skybox");
  // The out material is missing and counts as (0.5, 0.5, 0.5, 0.5). Halfway to (0, 0, 0.5, 1) that
  // gives (0.25, 0.25, 0.5, 0.75); exposure goes halfway from 1 to 0.5, and rotation halfway from
  // 0 to 180.
  EXPECT_EQ(dynamic->GetColor("_Tint"), Color(0.25f, 0.25f, 0.5f, 0.75f));
  EXPECT_EQ(dynamic->GetFloat("_Exposure"), 0.75f);
  EXPECT_EQ(dynamic->GetFloat("_Rotation"), 90);
  skyboxWidget->UpdateWidgetProgress(1, true);
  EXPECT_EQ(settings.skybox.get(), dynamic);
  // Two updates ran with a skybox in place, at 0.5 and at 1; the one made without a skybox adds
  // nothing.
  EXPECT_EQ(settings.environmentUpdates, 2);
}

TEST_F(TypedTransitionTest, NumbersAndMaterialsFollowTheProgress) {
  engine::GameObject* go = Make("panel");
  auto* widget = go->AddComponent<FloatTransitionWidget>();
  std::vector<float> values;
  // Listening starts before the ends are set, so the single value found below also shows that the
  // setters announce nothing by themselves.
  widget->onValueUpdate.AddListener([&values](float v) { values.push_back(v); });
  auto* number = go->AddComponent<FloatBehaviour>();
  number->SetMaxValueAsFloat(10);
  number->SetValue(4.f);
  widget->SetInValue(number);
  widget->SetOutValue(static_cast<NumberBehaviour*>(nullptr));  // ignored
  widget->UpdateWidgetProgress(0.5f, true);
  // Halfway from the default out value 0 to the number's 4.
  EXPECT_THAT(values, ElementsAre(2));

  auto* shared = world().resources().Create<engine::Material>("dissolve");
  go->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
  auto* cutoff = go->AddComponent<MaterialFloatTransitionWidget>();
  cutoff->UpdateWidgetProgress(0.25f, true);
  // The renderer's own material has to take the widgets' writes, while the shared one, which other
  // renderers could use, stays at 0.
  engine::Material* own = go->GetComponent<engine::Renderer>()->material();
  EXPECT_EQ(own->GetFloat("_Cutoff"), 0.25f);
  EXPECT_EQ(shared->GetFloat("_Cutoff"), 0);
  auto* offset = go->AddComponent<MaterialVector2TransitionWidget>();
  offset->operation = MaterialVector2TransitionWidget::OperationTypes::SetTextureOffset;
  offset->UpdateWidgetProgress(0.5f, true);
  // `own` was fetched before this widget ran, so the offset must land on that same material and
  // not on a further copy.
  EXPECT_EQ(own->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.5f));
}

}  // namespace
}  // namespace wx
