/*
 * Carries out the commands of the texts tool: RunTextsTool passes the arguments after the command
 * to a handler, whose return value is the exit status. Tables come from a file through Read or
 * from the game's content, registered in a fresh world, through GameTexts, and they leave through
 * Write. The handlers check their arguments before they touch a file. Results and written paths go
 * to out; problems, and the count of missing texts, go to err.
 */
#include "tools/texts/texts_tool.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "debug/tools/trophy_files.h"
#include "engine/enum_names.h"
#include "engine/world.h"
#include "game/game_content.h"
#include "game/medal_content.h"
#include "localization/localization_settings.h"
#include "localization/localization_text_table.h"

namespace wx {

namespace {

using Language = LocalizationLanguageTypes;

// The match is exact, so texts.CSV is not accepted.
bool IsTablePath(const std::string& path) { return path.ends_with(".csv") || path.ends_with(".json"); }

// The game's texts, from a world holding the game's content.
LocalizationTextTable GameTexts(engine::World& world) {
  // Instance() below takes no world, so this one is made current while the content is registered
  // and the settings are read. The scope ends with the function: a caller that goes on working in
  // the world opens its own.
  engine::WorldScope scope(world);
  RegisterGameContent(world);
  return LocalizationTextTable::FromResources(world.resources(), "",
                                              LocalizationSettings::Instance()->AvailableLanguageTypes());
}

// Returns the status for bad arguments, so a handler can end with this call.
int Usage(std::FILE* err, const std::string& problem) {
  std::fprintf(err, "wuxing-texts: %s\n%s", problem.c_str(), kTextsToolUsage);
  return 2;
}

int Write(const LocalizationTextTable& table, const std::string& path, std::FILE* out, std::FILE* err) {
  // On success this holds the name under which the previous file was kept, or an empty text when
  // none was set aside.
  auto kept = table.WriteFile(path);
  if (!kept) {
    std::fprintf(err, "wuxing-texts: cannot write %s: %s\n", path.c_str(), kept.error().c_str());
    return 1;
  }
  if (!kept->empty()) std::fprintf(out, "kept the previous %s as %s\n", path.c_str(), kept->c_str());
  std::fprintf(out, "wrote %zu texts in %zu languages to %s\n", table.rows.size(), table.languages.size(),
               path.c_str());
  return 0;
}

// An empty result means the reason is already printed; the caller only has to return 1.
std::optional<LocalizationTextTable> Read(const std::string& path, std::FILE* err) {
  auto table = LocalizationTextTable::ReadFile(path);
  if (!table) {
    std::fprintf(err, "wuxing-texts: cannot read %s: %s\n", path.c_str(), table.error().c_str());
    return std::nullopt;
  }
  // Moved out, because returning *table by itself would copy the rows.
  return std::move(*table);
}

int Export(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.size() != 1 || !IsTablePath(args[0])) return Usage(err, "export takes one .csv or .json file");
  engine::World world;
  return Write(GameTexts(world), args[0], out, err);
}

int Import(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.size() != 2 || !IsTablePath(args[0]) || !IsTablePath(args[1]))
    return Usage(err, "import takes a table to read and a table to write, each .csv or .json");
  // Read before the world is built, so a damaged table ends the command early, with nothing
  // written.
  auto table = Read(args[0], err);
  if (!table) return 1;
  engine::World world;
  // Called for the content it registers; the table it returns is dropped.
  GameTexts(world);
  // GameTexts closed its own scope on return, so the world is made current again for ApplyTo.
  engine::WorldScope scope(world);
  // The game's own assets take the texts only to check the keys; the table file is the result.
  for (const std::string& key : table->ApplyTo(world.resources()))
    std::fprintf(err, "wuxing-texts: %s is not a text of the game\n", key.c_str());
  // Unknown keys do not stop the write: the status is that of the write alone.
  return Write(*table, args[1], out, err);
}

int Missing(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::optional<std::string> file;
  Language language = Language::English;
  // The file and the option may come in either order. A repeated --language replaces the one
  // before, while a second file is refused.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--language") {
      // Without this check the ++i below would read past the last argument.
      if (i + 1 >= args.size()) return Usage(err, "--language needs a language name");
      const auto named = engine::EnumFromName<Language>(args[++i]);
      // The index has already moved on, so the message quotes the name and not the option.
      if (!named) return Usage(err, "no language is named " + args[i]);
      language = *named;
    } else if (!file && IsTablePath(args[i])) {
      file = args[i];
    } else {
      return Usage(err, "missing takes one .csv or .json file at most");
    }
  }
  std::optional<LocalizationTextTable> table;
  engine::World world;
  if (file)
    table = Read(*file, err);
  else
    table = GameTexts(world);
  // Only a file that could not be read leaves the table empty, and Read has told why.
  if (!table) return 1;
  const std::vector<std::string> keys = table->MissingTranslations(language);
  // The keys go to out and the summary to err, so the list can be redirected on its own.
  for (const std::string& key : keys) std::fprintf(out, "%s\n", key.c_str());
  std::fprintf(err, "%zu of %zu texts have no %s text\n", keys.size(), table->rows.size(),
               std::string(engine::EnumName(language)).c_str());
  // Missing texts are a finding, not a failure.
  return 0;
}

// A trophy language file of a trophy set of `count` trophies, with empty names and details.
std::string TrophyFileSkeleton(size_t count) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<trophyconf version=\"1.1\">\n"
      "<title-name></title-name>\n<title-detail></title-detail>\n";
  // Ids start at zero and are padded to three digits: the thirteenth trophy gets 012.
  for (size_t i = 0; i < count; ++i)
    text +=
        engine::Format("<trophy id=\"{0:000}\">\n<name></name>\n<detail></detail>\n</trophy>\n", static_cast<int>(i));
  return text + "</trophyconf>\n";
}

// Trophy files in FOLDER, one a language, from the game's medals (trophy i is the i-th medal):
// a file that is there already keeps what the medals do not replace.
int Trophies(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  // 4 << 20 is 4,194,304 bytes, or 4 MiB.
  constexpr std::uintmax_t kMaxTrophyFileBytes = 4 << 20;
  if (args.size() != 1) return Usage(err, "trophies takes one folder");
  const std::filesystem::path folder = args[0];
  std::error_code error;
  // A folder that is already there is no error, and with the error code a failure is reported
  // instead of thrown.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(err, "wuxing-texts: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  engine::World world;
  // Declared after the world, so it is destroyed first, while the world still exists.
  engine::WorldScope scope(world);
  RegisterGameContent(world);
  auto* exporter = world.resources().Create<PS4TrophyLanguageSmfFileExporter>("trophies");
  exporter->setName = world.resources().Load<LocalizationTextAsset>("Texts/Menu/title");
  for (Medal* medal : GameMedals()) exporter->medals.emplace_back(medal);
  // paths[i] belongs to the i-th entry of trophySfmFileByLanguages. The exporter's results are
  // written by that index, so both lists must grow together.
  std::vector<std::filesystem::path> paths;
  for (Language language : LocalizationSettings::Instance()->AvailableLanguageTypes()) {
    const std::filesystem::path path = folder / ("TROP_" + std::string(engine::EnumName(language)) + ".SFM");
    // The starting text for a language without a file; an existing file's content replaces it
    // below.
    std::string text = TrophyFileSkeleton(exporter->medals.size());
    if (std::filesystem::exists(path, error)) {
      // Checked before reading, because the whole file is taken into memory.
      const std::uintmax_t size = std::filesystem::file_size(path, error);
      if (error || size > kMaxTrophyFileBytes) {
        std::fprintf(err, "wuxing-texts: %s is not a trophy file of at most %ju bytes\n", path.c_str(),
                     kMaxTrophyFileBytes);
        return 1;
      }
      // Binary here and when writing, so the line ends of a kept file stay as they are.
      std::ifstream in(path, std::ios::binary);
      std::ostringstream read;
      read << in.rdbuf();
      text = read.str();
    }
    exporter->trophySfmFileByLanguages.push_back(
        {language, world.resources().Create<engine::TextAsset>(path.string(), text)});
    paths.push_back(path);
  }
  // By now each existing file has been read, so one that is too large has ended the command before
  // any file is written over.
  const std::vector<std::string> files = exporter->UpdateTrophyFromLocalizationTextsAsset();
  for (size_t i = 0; i < files.size(); ++i) {
    std::ofstream file(paths[i], std::ios::binary | std::ios::trunc);
    file << files[i];
    // A failed open shows here too, since writing to an unopened stream sets its failure state.
    // Files written before this one stay.
    if (!file) {
      std::fprintf(err, "wuxing-texts: cannot write %s\n", paths[i].c_str());
      return 1;
    }
    std::fprintf(out, "wrote %zu trophies to %s\n", exporter->medals.size(), paths[i].c_str());
  }
  return 0;
}

}  // namespace

int RunTextsTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  // Also guards arguments[0] and begin() + 1 below.
  if (arguments.empty()) return Usage(err, "a command is needed");
  const std::string& command = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "export") return Export(rest, out, err);
  if (command == "import") return Import(rest, out, err);
  if (command == "missing") return Missing(rest, out, err);
  if (command == "trophies") return Trophies(rest, out, err);
  // Help that was asked for goes to out with status 0, unlike Usage, which prints to err and
  // returns 2.
  if (command == "--help" || command == "help") {
    std::fputs(kTextsToolUsage, out);
    return 0;
  }
  return Usage(err, "no command is named " + command);
}

}  // namespace wx
