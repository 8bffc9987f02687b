/*
 * Runs a small text type through SavableBytes in both of its storage modes: a file per key inside
 * a folder, and a record inside a JSON save document. SetValue sends a text through ToBytes to the
 * store, and Value brings it back through FromBytes and then keeps the decoded object. The tests
 * therefore make a second object, or clear the cache, when they want to see what was really
 * stored. Log texts and counts are checked too, so wording and number of messages are part of what
 * is pinned here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/savable_bytes.h"

namespace wx {
namespace {

using engine::Files;
using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Text = std::shared_ptr<std::string>;

// A text kept as its bytes, in files with the extension txt. The empty text has no bytes.
class SavableText : public SavableBytes<Text> {
 public:
  using SavableBytes::SavableBytes;

 protected:
  std::string FileExtension() const override { return "txt"; }
  // Both a null pointer and an empty text give nullopt, which tells the base class there is
  // nothing to store, so setting either one removes the stored data instead of leaving an empty
  // file.
  std::optional<std::vector<std::uint8_t>> ToBytes(const Text& value) const override {
    if (!value || value->empty()) return std::nullopt;
    return std::vector<std::uint8_t>(value->begin(), value->end());
  }
  // No bytes decode to null, the counterpart of ToBytes, so an empty text never comes back as a
  // non-null pointer to "".
  Text FromBytes(const std::vector<std::uint8_t>& bytes) const override {
    if (bytes.empty()) return nullptr;
    return std::make_shared<std::string>(bytes.begin(), bytes.end());
  }
  // Compares pointers, not characters: two separately made texts with equal contents count as
  // different values.
  bool IsSameValue(const Text& a, const Text& b) const override { return a == b; }
};

Text MakeText(std::string text) { return std::make_shared<std::string>(std::move(text)); }

class SavableBytesTest : public values_test::ValuesTest {
 protected:
  std::string Read(const std::filesystem::path& path) { return Files::ReadAllText(path).value_or("<none>"); }

  // Initialised while the fixture is constructed, before SetUp runs, so dataFolder() must already
  // work at that point. The folder itself is not created here.
  const std::filesystem::path shots = dataFolder() / "shots";
};

TEST_F(SavableBytesTest, FileModeWritesTheKeyAndExtensionInsideTheFolder) {
  SavableText note("a", nullptr, shots.string());
  EXPECT_FALSE(note.HasBeenSaved());
  note.SetValue(MakeText(std::string(1536, 'x')));
  EXPECT_EQ(Read(shots / "a.txt"), std::string(1536, 'x'));
  note.SetValue(MakeText("second"));
  EXPECT_EQ(Read(shots / "a.txt"), "second");
  // Sizes are in units of 1024 bytes with two decimals: 1536 / 1024 gives 1.50, and the 6 bytes of
  // "second" give 0.0059, shown as 0.01. The directory line appears once because the second write
  // finds the folder there.
  EXPECT_THAT(logs().Texts(LogType::Log),
              ElementsAre("Create directory: " + shots.string(), "Write 1.50 KB to file: " + (shots / "a.txt").string(),
                          "Write 0.01 KB to file: " + (shots / "a.txt").string()));
}

TEST_F(SavableBytesTest, TheDecodedValueIsCachedUntilClearCache) {
  // A temporary object does the writing, so the one declared next starts with an empty cache and
  // its first Value has to decode the file.
  SavableText({"a", nullptr, shots.string()}).SetValue(MakeText("first"));
  SavableText note("a", nullptr, shots.string());
  Text read = note.Value();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, "first");
  ASSERT_TRUE(Files::WriteAllText(shots / "a.txt", "changed on disk").ok());
  // The same pointer comes back although the file has changed underneath, which shows that no
  // second decode took place.
  EXPECT_EQ(note.Value(), read);
  note.ClearCache();
  EXPECT_EQ(*note.Value(), "changed on disk");
}

TEST_F(SavableBytesTest, NothingToStoreOrDeleteRemovesTheFile) {
  SavableText note("a", nullptr, shots.string());
  note.SetValue(MakeText("first"));
  note.SetValue(MakeText(""));  // no bytes
  EXPECT_FALSE(Files::Exists(shots / "a.txt"));
  note.SetValue(MakeText("again"));
  note.Delete();
  EXPECT_FALSE(Files::Exists(shots / "a.txt"));
  EXPECT_FALSE(note.HasBeenSaved());
  EXPECT_EQ(note.Value(), nullptr);
}

TEST_F(SavableBytesTest, KeysThatWouldLeaveTheFolderAreRefused) {
  // The keys cover a parent step, both kinds of slash and a bare "..". Logs are cleared in each
  // round so that a warning from an earlier key cannot satisfy the check for a later one.
  for (const char* key : {"../up", "a/b", "a\\b", ".."}) {
    logs().Clear();
    SavableText note(key, nullptr, shots.string());
    note.SetValue(MakeText("escape"));
    EXPECT_FALSE(note.HasBeenSaved()) << key;
    EXPECT_EQ(note.Value(), nullptr) << key;
    EXPECT_FALSE(logs().Texts(LogType::Warning).empty()) << key;
  }
  EXPECT_FALSE(Files::Exists(dataFolder() / "up.txt"));
  // A refused key must be turned away before the folder is made, not merely before the file is
  // written.
  EXPECT_FALSE(Files::DirectoryExists(shots));
}

TEST_F(SavableBytesTest, ALongFileNameWarnsAndIsWrittenAllTheSame) {
  const std::string key(61, 'k');  // 65 bytes with ".txt"
  SavableText note(key, nullptr, shots.string());
  note.SetValue(MakeText("long"));
  EXPECT_TRUE(logs().Has(LogType::Warning, "File name (" + key +
                                               ".txt) is too long (65 > 64 bytes)! It will cause error in some "
                                               "platforms (e.g. NS)."));
  EXPECT_EQ(Read(shots / (key + ".txt")), "long");
}

TEST_F(SavableBytesTest, AFailedWriteEmptiesTheCache) {
  ASSERT_TRUE(Files::CreateDirectory(shots / "a.txt").ok());  // a folder where the file would go
  SavableText note("a", nullptr, shots.string());
  note.SetValue(MakeText("blocked"));
  // One failed write gives exactly one warning, and the value just set is dropped, so the object
  // does not claim to hold something the disk never received.
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
  EXPECT_FALSE(note.HasBeenSaved());
  EXPECT_TRUE(Files::DirectoryExists(shots / "a.txt"));
  // Without a folder nothing is written where the process runs.
  SavableText loose("loose", nullptr, "");
  loose.SetValue(MakeText("nowhere"));
  EXPECT_FALSE(Files::Exists("loose.txt"));
  EXPECT_EQ(loose.Value(), nullptr);
}

TEST_F(SavableBytesTest, JsonModeKeepsOneBytesRecordInTheDocument) {
  auto document = SaveData::Empty();
  SavableText note("a", nullptr, document);
  note.SetValue(MakeText("hi"));
  auto record = document->GetJsonObject<SavableBytesArray>("a");
  ASSERT_NE(record, nullptr);
  // Both texts are two bytes long but differ in content. The record fetched earlier must stay the
  // same object, so code that holds it sees the new bytes.
  note.SetValue(MakeText("ok"));
  EXPECT_EQ(document->GetJsonObject<SavableBytesArray>("a"), record);  // changed in place
  const std::string text = document->Json();
  // The bytes are stored as decimal numbers: 'o' is 111 and 'k' is 107.
  EXPECT_EQ(*document->JsonStrings().Find("a"), R"({"bytes":[111,107]})");

  auto reread = std::make_shared<SaveData>(text);
  SavableText again("a", nullptr, reread);
  EXPECT_EQ(*again.Value(), "ok");
  again.Delete();
  EXPECT_FALSE(reread->HasJsonObject("a"));
  // With a document in place of a folder path, the whole round trip touches no files.
  EXPECT_FALSE(Files::DirectoryExists(shots));
}

TEST_F(SavableBytesTest, BytesThatAreNotNumbersReadAsNothing) {
  // 300 is above and -1 is below what a std::uint8_t can hold. The whole record is rejected with
  // one warning; the numbers are not cut down to fit.
  auto document = std::make_shared<SaveData>(R"({"jsonStrings":{"keys":["a"],"values":["{\"bytes\":[300,-1]}"]}})");
  SavableText note("a", nullptr, document);
  EXPECT_EQ(note.Value(), nullptr);
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
}

}  // namespace
}  // namespace wx
