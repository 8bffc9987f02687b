/*
 * Drives the text displayers through a real engine label and checks what the label shows after
 * each write. GenericTextDisplayer compares a new text with the shown one and raises TextChanged
 * only for a difference; the typewriter effect and the change sound sit beside it on the same
 * object and react to its writes. TypeWriterTextDisplayer is instead started directly through
 * TypewriteText. Time moves only through Tick and RunFor, so typing steps and sound intervals are
 * exact to the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/fixture.h"
#include "engine/text_asset.h"
#include "engine/ui/text.h"
#include "framework/numbers/float_behaviour.h"
#include "ui/displayers/application_version_displayer.h"
#include "ui/displayers/text_displayer.h"
#include "ui/displayers/text_displayer_effect_typewriter.h"
#include "ui/displayers/type_writer_text_displayer.h"
#include "ui/sounds/text_changed_sound_effect.h"

namespace wx {
namespace {

// Counts what reaches the renderer, to tell a write from a skipped one.
class CountingTextDisplayer : public GenericTextDisplayer {
 public:
  using TextDisplayer::Display;
  // This override hides the base class's other Display overloads. The using declaration above
  // brings them back, which the calls with numbers, null and assets depend on.
  void Display(const std::string& text) override {
    ++displays;
    GenericTextDisplayer::Display(text);
  }
  int displays = 0;
};

class TextDisplayersTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* Label(const char* name = "label") {
    auto* object = Make(name);
    label = object->AddComponent<engine::Text>();
    return object;
  }
  // The text made by the latest Label call. Another call replaces it, so checks on an earlier
  // object need their own pointer.
  engine::Text* label = nullptr;
};

TEST_F(TextDisplayersTest, AnEqualWriteNeitherDisplaysNorRaises) {
  auto* displayer = Label()->AddComponent<CountingTextDisplayer>();
  int changes = 0;
  displayer->TextChanged.Add([&](TextDisplayer*) { ++changes; });
  displayer->SetText("12");
  displayer->SetText("12");
  EXPECT_EQ(label->text(), "12");
  EXPECT_EQ(displayer->displays, 1);
  EXPECT_EQ(changes, 1);

  // The convenience writes go through the same check.
  displayer->Display(12);
  // The number 12 becomes "12", which is already shown, so the count stays at 1.
  EXPECT_EQ(changes, 1);
  displayer->Display(7);
  EXPECT_EQ(label->text(), "7");
  displayer->Display(2.5f);
  EXPECT_EQ(label->text(), "2.5");
  // Null is written as the empty text, and it counts as a change because "2.5" was shown before.
  displayer->Display(nullptr);
  EXPECT_EQ(label->text(), "");
  auto* asset = world().resources().Create<engine::TextAsset>("note", "from an asset");
  displayer->Display(asset);
  EXPECT_EQ(label->text(), "from an asset");
  auto* number = Make("number")->AddComponent<FloatBehaviour>();
  number->SetValueAsFloat(0.25f);
  displayer->Display(static_cast<NumberBehaviour*>(number));
  EXPECT_EQ(label->text(), "0.25");
  // Six different texts got through: "12", "7", "2.5", the empty one, the asset's and "0.25".
  EXPECT_EQ(changes, 6);
}

TEST_F(TextDisplayersTest, WithoutARendererNothingIsShownAndEveryWriteCounts) {
  auto* displayer = Make("bare")->AddComponent<GenericTextDisplayer>();
  int changes = 0;
  displayer->TextChanged.Add([&](TextDisplayer*) { ++changes; });
  EXPECT_EQ(displayer->Text(), std::nullopt);
  // With nothing to read the current text from, Text() is nullopt and even two equal writes cannot
  // be recognised as such. Both raise the event.
  displayer->SetText("");
  displayer->SetText("");
  EXPECT_EQ(changes, 2);
  // A renderer added later is found by the next use.
  auto* text = displayer->gameObject()->AddComponent<engine::Text>();
  displayer->SetText("late");
  EXPECT_EQ(text->text(), "late");
}

// A text placed in the scene shows what is written when the object has no text of the user
// interface; with both, only the interface's text changes.
TEST_F(TextDisplayersTest, ThreeDTextIsTheFallbackAndTheInterfacesTextComesFirst) {
  engine::GameObject* sign = Make("sign");
  auto* mesh = sign->AddComponent<engine::TextMesh>();
  auto* displayer = sign->AddComponent<GenericTextDisplayer>();
  int changes = 0;
  displayer->TextChanged.Add([&](TextDisplayer*) { ++changes; });
  displayer->SetText("carved");
  EXPECT_EQ(mesh->text(), "carved");
  EXPECT_EQ(displayer->Text(), "carved");
  displayer->SetText("carved");
  // The mesh's text is read back for the comparison, so the equal second write is skipped here as
  // well.
  EXPECT_EQ(changes, 1);

  engine::GameObject* both = Label("both");
  auto* behind = both->AddComponent<engine::TextMesh>();
  behind->SetText("old");
  auto* first = both->AddComponent<GenericTextDisplayer>();
  first->SetText("new");
  EXPECT_EQ(label->text(), "new");
  EXPECT_EQ(behind->text(), "old");
}

TEST_F(TextDisplayersTest, TheTypewriterTypesEveryWrittenTextACharacterAtATime) {
  auto* object = Label();
  auto* displayer = object->AddComponent<GenericTextDisplayer>();
  auto* typewriter = object->AddComponent<TextDisplayerEffectTypewriter>();
  std::vector<std::string> events;
  typewriter->onStarted.AddListener([&] { events.push_back("started"); });
  typewriter->onStopped.AddListener([&] { events.push_back("stopped"); });

  displayer->SetText("abc");
  // The write clears the label at once; the first character comes only after its share of time has
  // passed.
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(typewriter->IsTypewriting());
  // Times count from the write, and the expected steps fit 30 characters a second: 0.035 s gives
  // 1.05 characters, so "a", and 0.07 s gives 2.1, so "ab". At 0.101 s the third is due and typing
  // ends.
  const std::vector<std::pair<float, std::string>> shown = {{0.02f, ""}, {0.035f, "a"}, {0.07f, "ab"}, {0.101f, "abc"}};
  float elapsed = 0;
  for (const auto& [at, text] : shown) {
    // Tick takes a step, not a point in time, so the time already spent is subtracted.
    Tick(at - elapsed);
    elapsed = at;
    EXPECT_EQ(label->text(), text) << at;
  }
  EXPECT_FALSE(typewriter->IsTypewriting());
  EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));

  // The empty text starts and stops in the same call.
  events.clear();
  displayer->SetText("");
  EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(TextDisplayersTest, TheTypewriterStepsByCharacterAndWritesTagsWhole) {
  auto* object = Label();
  auto* displayer = object->AddComponent<GenericTextDisplayer>();
  auto* typewriter = object->AddComponent<TextDisplayerEffectTypewriter>();
  typewriter->charsPerSecond = 10;
  // Each entry in steps is the label after one more character. A multi-byte character is one step,
  // and a tag takes no step of its own: "<b>" arrives with "a" and "</b>" with "b". The "<" in "1
  // < 2" opens no tag and is typed like any other character.
  const struct {
    std::string text;
    std::vector<std::string> steps;
  } cases[] = {
      {"金木水", {"金", "金木", "金木水"}},
      {"<b>ab</b>", {"<b>a", "<b>ab</b>"}},
      {"a<color=#FF8000FF>火</color>", {"a", "a<color=#FF8000FF>火</color>"}},
      {"1 < 2", {"1", "1 ", "1 <", "1 < ", "1 < 2"}},
  };
  for (const auto& c : cases) {
    displayer->SetText(c.text);
    for (const std::string& step : c.steps) {
      // Slightly more than the 0.1 s a character takes at this rate, so rounding cannot leave a
      // step short.
      Tick(0.1001f);
      EXPECT_EQ(label->text(), step) << c.text;
    }
    EXPECT_FALSE(typewriter->IsTypewriting()) << c.text;
  }
}

TEST_F(TextDisplayersTest, ANewTextRestartsTheTypewriterAndDisablingStopsListening) {
  auto* object = Label();
  auto* displayer = object->AddComponent<GenericTextDisplayer>();
  auto* typewriter = object->AddComponent<TextDisplayerEffectTypewriter>();
  int stopped = 0;
  typewriter->onStopped.AddListener([&] { ++stopped; });
  displayer->SetText("water");
  Tick(0.05f);
  EXPECT_EQ(label->text(), "w");
  displayer->SetText("fire");
  EXPECT_EQ(label->text(), "");
  RunFor(0.2f, 1.f / 60);
  EXPECT_EQ(label->text(), "fire");
  // Only "fire" ran to its end. Cutting "water" short for the new text does not count as a stop.
  EXPECT_EQ(stopped, 1);

  displayer->SetText("wood");
  // Disabling in the middle of "wood" ends the typing, and the next write then reaches the label
  // whole.
  typewriter->SetEnabled(false);
  EXPECT_FALSE(typewriter->IsTypewriting());
  displayer->SetText("metal");
  EXPECT_EQ(label->text(), "metal");
}

TEST_F(TextDisplayersTest, TypeWriterTextDisplayerTypesOrCompletesAtOnceWhenInactive) {
  auto* object = Label();
  auto* typewriter = object->AddComponent<TypeWriterTextDisplayer>();
  std::vector<std::string> events;
  typewriter->TypewritingStarted.Add([&](TypeWriterTextDisplayer*) { events.push_back("started"); });
  typewriter->TypewritingCompleted.Add([&](TypeWriterTextDisplayer*) { events.push_back("completed"); });
  typewriter->TypewriteText("earth");
  EXPECT_EQ(label->text(), "");
  // Two ticks make 0.068 s, enough for two characters but not for the third at 0.1 s.
  Tick(0.034f);
  Tick(0.034f);
  EXPECT_EQ(label->text(), "ea");
  typewriter->CompleteTypewriting();
  EXPECT_EQ(label->text(), "earth");
  // Further time must neither type on nor raise the completion a second time.
  Tick(0.2f);
  EXPECT_EQ(label->text(), "earth");
  EXPECT_EQ(events, (std::vector<std::string>{"started", "completed"}));
  // A generic displayer was added for the writes.
  EXPECT_NE(object->GetComponent<GenericTextDisplayer>(), nullptr);

  events.clear();
  // An inactive object cannot type over time, so the whole text appears within the call. Both
  // events are still raised, in the usual order, so listeners waiting for completion are not left
  // hanging.
  object->SetActive(false);
  typewriter->TypewriteText("metal");
  EXPECT_EQ(label->text(), "metal");
  EXPECT_FALSE(typewriter->IsTypewriting());
  EXPECT_EQ(events, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(TextDisplayersTest, TheChangeSoundKeepsItsInterval) {
  auto* clip = world().resources().Create<engine::AudioClip>("tick", 0.1f);
  // The gap is the time between two changes. The first change always plays; the second is silent
  // after 0.2 s and heard after 0.31 s.
  const struct {
    float gap;
    std::size_t plays;
  } cases[] = {{0.2f, 1}, {0.31f, 2}};
  for (const auto& c : cases) {
    auto* object = Label();
    auto* displayer = object->AddComponent<GenericTextDisplayer>();
    auto* sound = object->AddComponent<TextChangedSoundEffect>();
    sound->textChangedSound = clip;
    // Starts the interval from now, so that the 0.31 s tick below is what lets the first change
    // sound.
    sound->lastSoundPlayTime = world().time().time();
    // The output keeps the plays of the earlier case, so only the difference is compared.
    const std::size_t before = engine::AudioOutput::Current().plays().size();
    Tick(0.31f);
    displayer->SetText("a");
    Tick(c.gap);
    displayer->SetText("b");
    EXPECT_EQ(engine::AudioOutput::Current().plays().size() - before, c.plays) << c.gap;
  }
}

TEST_F(TextDisplayersTest, TheChangeSoundIsSilentEarlyAndWithoutAClip) {
  auto* object = Label();
  auto* displayer = object->AddComponent<GenericTextDisplayer>();
  auto* sound = object->AddComponent<TextChangedSoundEffect>();
  sound->textChangedSound = world().resources().Create<engine::AudioClip>("tick", 0.1f);
  // Too soon after the start for a sound, even though none has played yet.
  Tick(0.2f);
  displayer->SetText("early");
  EXPECT_TRUE(engine::AudioOutput::Current().plays().empty());
  sound->textChangedSound = nullptr;
  // Long enough for the interval to be over, which leaves the missing clip as the reason for the
  // silence.
  Tick(0.5f);
  displayer->SetText("no clip");
  EXPECT_TRUE(engine::AudioOutput::Current().plays().empty());
}

TEST_F(TextDisplayersTest, TheVersionDisplayerShowsTheApplicationsVersion) {
  // Set before the components are added: nothing ticks afterwards, so the label is already written
  // by the time of the check.
  world().platform().version = "1.2.3";
  auto* object = Label();
  object->AddComponent<GenericTextDisplayer>();
  object->AddComponent<ApplicationVersionDisplayer>();
  EXPECT_EQ(label->text(), "v 1.2.3");
}

}  // namespace
}  // namespace wx
