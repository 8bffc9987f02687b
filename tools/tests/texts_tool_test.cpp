/*
 * Runs the texts tool in process through RunTextsTool, with temporary files in place of stdout and
 * stderr, and checks the status, the printed text and the files left in the fixture's data folder.
 * Tests that need a table or a trophy file of known content write it first, run the tool on it and
 * read the result back. Commands are given as the argument list without the program's name.
 */
#include "tools/texts/texts_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::Files;
using ::testing::HasSubstr;

class TextsToolTest : public engine::testing::EngineTest {
 protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // The tool's status and what it printed.
  Run Tool(std::vector<std::string> arguments) {
    // The tool prints to FILE streams, so each run gets two temporary ones. Printed closes them,
    // and closing removes them from disk.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunTextsTool(arguments, out, err);
    return {status, Printed(out), Printed(err)};
  }
  std::string Path(const char* name) { return (dataFolder() / name).string(); }
  std::string Read(const std::string& path) { return Files::ReadAllText(path).value_or("<none>"); }
  // A failed ASSERT returns from this helper only: the test is marked as failed but runs on.
  void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(Files::WriteAllText(path, text)); }

 private:
  static std::string Printed(std::FILE* file) {
    std::string text;
    // The tool leaves the position at the end of what it wrote. C also requires a positioning call
    // between writing to a stream and reading from it.
    std::rewind(file);
    // The character is kept as an int so that EOF stays distinct from a byte of value 255.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    std::fclose(file);
    return text;
  }
};

TEST_F(TextsToolTest, TheGamesTablesRoundTripThroughCsvAndJsonByteForByte) {
  ASSERT_EQ(Tool({"export", Path("texts.csv")}).status, 0);
  const std::string csv = Read(Path("texts.csv"));
  EXPECT_THAT(csv, ::testing::StartsWith("key,comment,English,Chinese,ChsTraditional\n"));
  // The empty field between the first two commas is the comment.
  EXPECT_THAT(csv, HasSubstr("\nTexts/Menu/title,,Wuxing Duel,五行对决,五行對決\n"));
  // A text with a comma or a line end is quoted.
  EXPECT_THAT(csv, HasSubstr("\"Bring your opponent's hit points to zero. In your round,"));

  // The table goes from CSV to JSON, back to CSV and to JSON again. Each format is compared with
  // its own earlier output, so a loss in either direction shows.
  ASSERT_EQ(Tool({"import", Path("texts.csv"), Path("texts.json")}).status, 0);
  ASSERT_EQ(Tool({"import", Path("texts.json"), Path("again.csv")}).status, 0);
  EXPECT_EQ(Read(Path("again.csv")), csv);
  ASSERT_EQ(Tool({"import", Path("again.csv"), Path("again.json")}).status, 0);
  EXPECT_EQ(Read(Path("again.json")), Read(Path("texts.json")));
  // Exports straight over the file that came through CSV, which has to give the same bytes.
  ASSERT_EQ(Tool({"export", Path("texts.json")}).status, 0);
  EXPECT_EQ(Read(Path("texts.json")), Read(Path("again.json")));
  // The export changed nothing in texts.json, and a table written over with the same content
  // leaves no backup.
  EXPECT_FALSE(Files::Exists(Path("texts.json.bak")));
}

TEST_F(TextsToolTest, ATableWrittenOverKeepsItsPreviousFileBeside) {
  const std::string first = "key,comment,English\nTexts/Menu/quit,,Quit\n";
  const std::string second = "key,comment,English\nTexts/Menu/quit,,Leave\n";
  Write(Path("mine.csv"), first);
  Write(Path("table.csv"), "key,comment,English\nTexts/Menu/quit,,Exit\n");
  // The Exit version is in the way, so it moves to .bak before the Quit version takes its place.
  ASSERT_EQ(Tool({"import", Path("mine.csv"), Path("table.csv")}).status, 0);
  EXPECT_EQ(Read(Path("table.csv")), first);
  EXPECT_EQ(Read(Path("table.csv.bak")), "key,comment,English\nTexts/Menu/quit,,Exit\n");
  Write(Path("mine.csv"), second);
  // With .bak already taken, the version being replaced goes to .bak.1, and the tool prints that
  // name.
  const Run run = Tool({"import", Path("mine.csv"), Path("table.csv")});
  EXPECT_THAT(run.out, HasSubstr("table.csv.bak.1"));
  EXPECT_EQ(Read(Path("table.csv")), second);
  EXPECT_EQ(Read(Path("table.csv.bak.1")), first);
}

TEST_F(TextsToolTest, TheMissingReportListsEachKeyWithoutAnEnglishText) {
  // There are two ways to lack a text: a has an empty English one and c has no English entry at
  // all. Both are reported, while b lacks only Chinese.
  Write(Path("partial.json"), R"({"languages":["English","Chinese"],"texts":[)"
                              R"({"key":"a","comment":"","texts":{"English":"","Chinese":"甲"}},)"
                              R"({"key":"b","comment":"","texts":{"English":"B","Chinese":""}},)"
                              R"({"key":"c","comment":"","texts":{"Chinese":"丙"}}]})");
  Run run = Tool({"missing", Path("partial.json")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a\nc\n");
  EXPECT_EQ(run.err, "2 of 3 texts have no English text\n");
  EXPECT_EQ(Tool({"missing", Path("partial.json"), "--language", "Chinese"}).out, "b\n");
  // Without a file the game's own texts are checked. Their total is matched by a pattern, so
  // adding texts does not break the test.
  run = Tool({"missing"});
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, ::testing::MatchesRegex("0 of [0-9]+ texts have no English text\n"));
}

TEST_F(TextsToolTest, DamagedTablesAndUnknownKeysAreReportedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // Nesting far past any table, where a recursive reader runs out of stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The extension picks the reader, and each row holds a fragment of the message it must give.
  // Records count from 1 with the header included, so the first text row of short.csv is record 2,
  // and its "a," splits into 2 fields. The byte E9 opens a three-byte sequence in UTF-8, so it is
  // invalid before a line end or a quote.
  const Case cases[] = {
      {"open.csv", "key,comment,English\na,,\"never closed\n", "a quoted field does not end"},
      {"short.csv", "key,comment,English\na,\n", "record 2 has 2 fields instead of 3"},
      {"header.csv", "name,English\n", "the header does not start with key,comment"},
      {"klingon.csv", "key,comment,Klingon\n", "unknown language: Klingon"},
      // A spreadsheet saved as Latin-1: the line is told, counted in the file (a quoted text
      // runs over two lines before it).
      {"latin1.csv", "key,comment,English\na,,\"two\nlines\"\nb,,Caf\xE9\n", "line 4 is not UTF-8 text"},
      {"latin1.json", "{\"languages\":[\"English\"],\"texts\":[{\"key\":\"Caf\xE9\"}]}", "not JSON text"},
      {"broken.json", "{\"languages\":[", "not JSON text"},
      {"deep.json", "{\"languages\":[" + deep + "],\"texts\":[]}", "nesting is deeper than 256"},
      {"deeptext.json", "{\"languages\":[],\"texts\":[" + deep + "]}", "nesting is deeper than 256"},
      {"array.json", "{\"languages\":[[1]],\"texts\":[]}", "unknown language: a JSON array"},
  };
  for (const Case& c : cases) {
    Write(Path(c.name), c.text);
    const Run run = Tool({"import", Path(c.name), Path("out.json")});
    // The arguments are well formed and only the content is bad, hence 1 and not 2.
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_THAT(run.err, HasSubstr(c.problem)) << c.name;
    // All rows aim at the same output file, so it must still be absent after each of them.
    EXPECT_FALSE(Files::Exists(Path("out.json"))) << c.name;
  }
  Write(Path("stray.csv"), "key,comment,English\nTexts/Nowhere,,x\n");
  // A key the game does not know is told on stderr but does not fail the import.
  const Run stray = Tool({"import", Path("stray.csv"), Path("out.csv")});
  EXPECT_EQ(stray.status, 0);
  EXPECT_THAT(stray.err, HasSubstr("Texts/Nowhere is not a text of the game"));
  // Both are refused by the argument checks, one for its extension and one for its command, hence
  // 2.
  EXPECT_EQ(Tool({"export", Path("texts.txt")}).status, 2);
  EXPECT_EQ(Tool({"translate"}).status, 2);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

TEST_F(TextsToolTest, TrophyFilesCarryTheMedalsTextsInEachLanguage) {
  const std::string folder = Path("trophies");
  const Run first = Tool({"trophies", folder});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string english = Read(folder + "/TROP_English.SFM");
  const std::string chinese = Read(folder + "/TROP_Chinese.SFM");
  EXPECT_THAT(english, HasSubstr("<title-name>Wuxing Duel</title-name>"));
  EXPECT_THAT(chinese, HasSubstr("<title-name>五行对决</title-name>"));
  EXPECT_THAT(english, HasSubstr("<trophy id=\"000\">\n<name>"));
  // New files start with empty name tags, so one that is left would be a trophy that was not
  // filled.
  EXPECT_EQ(english.find("<name></name>"), std::string::npos) << "every trophy has its medal's name";
  // What the medals do not replace in a file that is there stays.
  Write(folder + "/TROP_English.SFM", "<keep/><title-name>x</title-name><trophy id=\"001\"><name>y</name>");
  // The file now there is made by hand and incomplete: no XML header, one trophy, its element left
  // open. The run still has to succeed and replace the texts between the tags.
  ASSERT_EQ(Tool({"trophies", folder}).status, 0);
  const std::string kept = Read(folder + "/TROP_English.SFM");
  EXPECT_THAT(kept, HasSubstr("<keep/><title-name>Wuxing Duel</title-name>"));
  EXPECT_EQ(kept.find("<name>y</name>"), std::string::npos);
}

}  // namespace
}  // namespace wx
