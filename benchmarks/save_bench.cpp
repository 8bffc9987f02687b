// Saving the save file: the whole document written as JSON and stored through the local file
// engine (an atomic write: temporary file, flush to disk, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/save_system.h"

namespace bench {

struct Record {
  int level = 0;
  float progress = 0;
  std::string title;
};
ENGINE_JSON_FIELDS(Record, level, progress, title);

}  // namespace bench

namespace {

// A started game on a fresh data folder, its document holding 1,000 entries: 400 ints, 300
// floats, 200 texts and 100 JSON objects.
class SavedGame {
 public:
  SavedGame() : scope_(world_) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wuxing-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::Files::SetPersistentDataPath(folder_);
    auto& resources = world_.resources();
    resources.CreateAt<wx::SaveFile>("Save/save", "save");
    auto* hybrid = resources.CreateAt<wx::HybridSaveEngine>("Save/hybrid_save_engine", "hybrid");
    hybrid->engineSettings.push_back(
        {resources.Create<wx::LocalFileSaveEngine>("local"), {world_.platform().platform}, true});
    wx::InstallSaveSystem(world_);
    world_.scenes().Register("Initialization", [] {});
    (void)world_.scenes().LoadScene("Initialization");
    auto data = file()->RootData();
    for (int i = 0; i < 400; ++i) data->SetInt("int_" + std::to_string(i), i * 7919);
    for (int i = 0; i < 300; ++i) data->SetFloat("float_" + std::to_string(i), static_cast<float>(i) / 3.f);
    for (int i = 0; i < 200; ++i) data->SetString("string_" + std::to_string(i), "medal progress " + std::to_string(i));
    for (int i = 0; i < 100; ++i) {
      auto record = std::make_shared<bench::Record>();
      record->level = i;
      record->progress = static_cast<float>(i) / 100.f;
      record->title = "level " + std::to_string(i);
      data->SetJsonObject("object_" + std::to_string(i), record);
    }
  }
  ~SavedGame() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  wx::SaveFile* file() { return wx::SaveFile::Instance(); }

 private:
  engine::World world_;
  engine::WorldScope scope_;
  std::filesystem::path folder_;
};

void BM_SaveThousandEntriesThroughTheLocalEngine(benchmark::State& state) {
  SavedGame game;
  bool ok = true;
  game.file()->SaveCompleted.Add([&ok](wx::SaveFile*, bool success, const std::string&) { ok = ok && success; });
  for (auto _ : state) game.file()->Save();
  if (!ok) state.SkipWithError("a save failed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(game.file()->LastJson().size()));
}
BENCHMARK(BM_SaveThousandEntriesThroughTheLocalEngine)->Unit(benchmark::kMicrosecond);

// The same document's text alone, without storing it: the part of a save that is not the disk.
void BM_WriteThousandEntriesDocument(benchmark::State& state) {
  SavedGame game;
  auto data = game.file()->RootData();
  for (auto _ : state) benchmark::DoNotOptimize(data->Json());
}
BENCHMARK(BM_WriteThousandEntriesDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
