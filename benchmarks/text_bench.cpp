// Texts from data (translations, typed names) through the right-to-left shaper, the formatter and
// the XML reader: the time must grow with the length of the text, whatever tags or placeholders it
// holds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/format.h"
#include "engine/text/right_to_left.h"
#include "framework/xml/xml_parser.h"

namespace {

// Shapes `count` copies of `piece` as one text.
void ShapeRepeated(benchmark::State& state, const char* piece) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += piece;
  engine::RightToLeftShaper shaper;
  std::string out;
  for (auto _ : state) {
    shaper.Shape(text, {}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}

// Opening tags without their closing ones and closing tags of another name: no pair is found.
void BM_ShapeTextOfUnmatchedTags(benchmark::State& state) { ShapeRepeated(state, "<a>\u0628</b>"); }
BENCHMARK(BM_ShapeTextOfUnmatchedTags)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

void BM_ShapeArabicLines(benchmark::State& state) {
  ShapeRepeated(state, "<b>\u0644\u0627 \u0628\u0627\u0628</b> 12\n");
}
BENCHMARK(BM_ShapeArabicLines)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// Wide alignments ask for far more than the limit: the call ends at the limit.
void BM_FormatPastTheLimit(benchmark::State& state) {
  std::string pattern;
  for (int i = 0; i < 17; ++i) pattern += "{0,999999}";
  for (auto _ : state) benchmark::DoNotOptimize(engine::TryFormat(pattern, "a").ok());
}
BENCHMARK(BM_FormatPastTheLimit);

// Runs of text parted by comments merge into one text node: the time must grow with the number
// of runs, not with its square.
void BM_ParseXmlOfManyTextRuns(benchmark::State& state) {
  std::string xml = "<r>";
  for (int i = 0; i < state.range(0); ++i) xml += "some text<!---->";
  xml += "</r>";
  for (auto _ : state) {
    wx::XMLParser parser;
    benchmark::DoNotOptimize(parser.Parse(xml).get());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseXmlOfManyTextRuns)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

}  // namespace
