/*
 * Checks that a displayer fills numbered parameters into a format and writes the result to a label
 * at each change. The tests build an object with both components, set parameters and read the
 * label back; the cases cover absent and null parameters, formats that fail and the limit on the
 * list's length.
 */
#include "localization/format_text_displayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "engine/text_asset.h"
#include "engine/ui/text.h"

namespace wx {
namespace {

class FormatTextDisplayerTest : public engine::testing::EngineTest {
 protected:
  FormatTextDisplayer* Displayer(const char* format) {
    auto* object = Make("label");
    // Inactive while it is put together, so the enabling step finds the label and the format in
    // place.
    object->SetActive(false);
    label = object->AddComponent<engine::Text>();
    auto* displayer = object->AddComponent<FormatTextDisplayer>();
    displayer->textFormat = LocalizedText(format);
    object->SetActive(true);
    return displayer;
  }
  // Null until a test has built its object.
  engine::Text* label = nullptr;
};

TEST_F(FormatTextDisplayerTest, FillsTheFormatWithTheParameters) {
  auto* displayer = Displayer("{0}/{1}");
  // Parameters not yet set format as empty, leaving just the slash.
  EXPECT_EQ(label->text(), "/");
  displayer->SetIntParamAt0(3);
  displayer->SetFloatParamAt1(10.5f);
  EXPECT_EQ(label->text(), "3/10.5");
  // The values survive disabling and enabling.
  displayer->SetEnabled(false);
  displayer->SetEnabled(true);
  EXPECT_EQ(label->text(), "3/10.5");
  displayer->SetEngineObjectParamAt1(world().resources().Create<engine::TextAsset>("note"));
  // An object is shown as its name with its type in brackets, and null as empty text.
  EXPECT_EQ(label->text(), "3/note (TextAsset)");
  displayer->SetEngineObjectParamAt1(nullptr);
  EXPECT_EQ(label->text(), "3/");
}

TEST_F(FormatTextDisplayerTest, AFormatErrorWarnsAndKeepsTheShownText) {
  // The list starts with six parameters, 0 to 5, so {6} is one too far.
  auto* displayer = Displayer("{6}");
  std::vector<std::string> errors;
  for (const std::string& warning : logs().Texts(engine::LogType::Warning))
    if (warning.starts_with("Text format error: ")) errors.push_back(warning);
  // Once when enabled by the language step, once by the enable itself.
  ASSERT_EQ(errors.size(), 2u);
  // Builds the expected error from the same format and six empty arguments, so the formatter's
  // wording is not repeated here.
  EXPECT_EQ(errors[0], "Text format error: " + engine::TryFormat("{6}", "", "", "", "", "", "").error());
  EXPECT_EQ(label->text(), "");
  // Grows the list to seven entries, which makes the same format valid.
  displayer->SetParamAt6("seven");
  EXPECT_EQ(label->text(), "seven");
}

TEST_F(FormatTextDisplayerTest, SetParamAtGrowsTheListUpToTheCap) {
  auto* displayer = Displayer("{7}{9}");
  ASSERT_EQ(displayer->TextParams().size(), 6u);
  displayer->SetParamAt("x", 9);
  EXPECT_EQ(displayer->TextParams().size(), 10u);
  EXPECT_EQ(label->text(), "x");  // the absent entries format as empty
  // The format {7}{9} already failed with the first six parameters, so the warnings from enabling
  // are dropped before counting.
  logs().Clear();
  // A negative index is ignored silently: the one warning expected below belongs to index 64.
  displayer->SetParamAt("y", -1);
  EXPECT_EQ(displayer->TextParams().size(), 10u);
  displayer->SetParamAt("far", FormatTextDisplayer::kMaxParams);
  EXPECT_EQ(displayer->TextParams().size(), 10u);
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"Text parameter index 64 is beyond the limit of 64 parameters."});
  // The limit counts entries, so 63 is the last valid index and fills the list to 64.
  displayer->SetParamAt("last", FormatTextDisplayer::kMaxParams - 1);
  EXPECT_EQ(displayer->TextParams().size(), 64u);
}

TEST_F(FormatTextDisplayerTest, TheScenesDefaultsAreTheParameters) {
  auto* object = Make("label");
  object->SetActive(false);
  label = object->AddComponent<engine::Text>();
  auto* displayer = object->AddComponent<FormatTextDisplayer>();
  displayer->textFormat = LocalizedText("[{0}|{1}]");
  // Two defaults replace the usual six empty entries, so the list has two. The null one keeps its
  // place and formats as empty.
  displayer->defaultTextParams = {world().resources().Create<engine::TextAsset>("fire"), nullptr};
  object->SetActive(true);
  EXPECT_EQ(displayer->TextParams().size(), 2u);
  EXPECT_EQ(label->text(), "[fire (TextAsset)|]");
}

}  // namespace
}  // namespace wx
