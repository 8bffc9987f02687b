#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "media/audio/audio_clip_setting_player.h"
#include "rules/board/elements_consumed_sound_player.h"
#include "rules/board/spell_element_button_sound.h"
#include "rules/tests/played_board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ElementType;

//   row 1:  7 Earth  8 Metal  9 Earth 10 Water 11 Wood  12 Fire  13 Earth
//   row 0:  0 Fire   1 Water  2 Water  3 Fire   4 Fire   5 Fire   6 Wood
const std::vector<ElementType> kLayout{Fire,  Water, Water, Fire,  Fire, Fire, Wood,
                                       Earth, Metal, Earth, Water, Wood, Fire, Earth};

// Every tile voiced, with a deselection note and a refusal; water and fire have selection notes
// (water from pitch 1.2 in steps of 0.1); the board sounds its swaps and its water operations.
class BoardSoundsTest : public PlayedBoardTest {
 protected:
  BoardSoundsTest() {
    Note(Water, "water note", 1.2f, 0.1f);
    Note(Fire, "fire note", 0.9f, 0.05f);
    board->Spawner()->template_ = world().resources().Create<engine::Prefab>("Voiced tile", [this](GameObject& root) {
      BuildSizedTile(root);
      root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
      auto* sound = root.AddComponent<SpellElementButtonSound>();
      sound->button = root.GetComponent<SpellElementButton>();
      sound->inactiveSound = AudioClipSetting(deselect, 1, 1);
      sound->notWorkingSubmitSound = AudioClipSetting(refuse, 1, 1);
    });
    GameObject* speaker = Make("Board sounds", board->gameObject());
    speaker->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    speaker->AddComponent<AudioClipSettingPlayer>()->playOnAwake = false;
    consumedSounds = speaker->AddComponent<ElementsConsumedSoundPlayer>();
    consumedSounds->swapSound = AudioClipSetting(Clip("swap"), 1, 1);
    consumedSounds->usedSoundDict.SetKeyValue(Water, AudioClipSetting(Clip("water used"), 1, 1));
    Build();
    Arrange(kLayout);
    heardFrom_ = Plays().size();
  }

  engine::AudioClip* Clip(const char* name) { return world().resources().Create<engine::AudioClip>(name, 1.f); }
  void Note(ElementType element, const char* clip, float pitch, float step) {
    ElementInfo* info = ElementInfo::GetByElementType(element);
    info->activeSound = AudioClipSetting(Clip(clip), 0.8f, pitch);
    info->activeSoundDeltaPitch = step;
  }
  static const std::vector<engine::AudioPlay>& Plays() { return engine::AudioOutput::Current().plays(); }
  // What sounded since the last call: "clip" or, off the base pitch of 1, "clip@pitch".
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    for (; heardFrom_ < Plays().size(); ++heardFrom_) {
      const engine::AudioPlay& play = Plays()[heardFrom_];
      const std::string clip = play.clip ? play.clip->name() : "?";
      heard.push_back(play.pitch == 1 ? clip : engine::Format("{0}@{1:0.00}", clip, play.pitch));
    }
    return heard;
  }

  engine::AudioClip* deselect = Clip("deselect");
  engine::AudioClip* refuse = Clip("refuse");
  ElementsConsumedSoundPlayer* consumedSounds = nullptr;

 private:
  std::size_t heardFrom_ = 0;
};

TEST_F(BoardSoundsTest, EachLikeTileJoiningTheSelectionPlaysOneStepHigher) {
  for (int slot : {1, 2, 10}) {
    board->AddActiveButtonAt(slot);
    Tick();
  }
  EXPECT_THAT(Heard(), ElementsAre("water note@1.20", "water note@1.30", "water note@1.40"));

  // Only the tiles of the new tile's element count.
  board->ClearActiveButtons();
  Tick();
  Heard();
  board->AddActiveButtonAt(0);
  Tick();
  board->AddActiveButtonAt(1);
  EXPECT_THAT(Heard(), ElementsAre("fire note@0.90", "water note@1.20"));
  EXPECT_EQ(Plays().back().volume, 0.8f);

  // Within one frame all tiles together play one selection note.
  Tick();
  board->ClearActiveButtons();
  Tick();
  Heard();
  Select({3, 4, 5});
  EXPECT_THAT(Heard(), ElementsAre("fire note@0.90"));
}

TEST_F(BoardSoundsTest, ClearingASelectionInOneFramePlaysOneDeselectionNote) {
  for (int slot : {1, 2, 10, 0}) {
    board->AddActiveButtonAt(slot);
    Tick();
  }
  Heard();
  board->ClearActiveButtons();
  EXPECT_THAT(Heard(), ElementsAre("deselect"));
}

TEST_F(BoardSoundsTest, AConsumedSelectionSoundsItsOperationAndItsTilesFallSilent) {
  Select({0, 1});
  Tick();
  Heard();
  board->ConsumeActiveButtons();  // fire with water: a swap
  EXPECT_THAT(Heard(), ElementsAre("swap"));

  Tick();
  board->AddActiveButtonAt(2);
  board->AddActiveButtonAt(0);  // the two water tiles, after the swap
  Tick();
  Heard();
  board->ConsumeActiveButtons();
  EXPECT_THAT(Heard(), ElementsAre("water used"));

  // Fire has no sound of its own; a lone tile is no operation, and its tile says goodbye.
  RunFor(2);
  Select({3, 4});
  Tick();
  Heard();
  board->ConsumeActiveButtons();
  EXPECT_THAT(Heard(), IsEmpty());
  RunFor(2);
  Select({6});
  Tick();
  Heard();
  board->ConsumeActiveButtons();
  EXPECT_THAT(Heard(), ElementsAre("deselect"));
}

TEST_F(BoardSoundsTest, PressingATileWhileTheCreatureMayNotActIsRefused) {
  PressAt(At(3));  // the opponent's round: the player has no turns
  ReleaseAt(At(3));
  EXPECT_THAT(Heard(), ElementsAre("refuse"));

  StartRound();
  PressAt(At(3));
  ReleaseAt(At(3));
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(BoardSoundsTest, TheSharedPlayTimesBelongToOneWorldAndStartAgainWithEverySceneLoad) {
  RunFor(5);
  board->AddActiveButtonAt(1);
  const float played = SpellElementButtonSound::LastActiveSoundPlayTime();
  EXPECT_GT(played, 5);

  {
    // The next match of the same run, in a world of its own whose clock starts again: its first
    // selection is heard at once.
    engine::World next;
    engine::WorldScope scope(next);
    EXPECT_EQ(SpellElementButtonSound::LastActiveSoundPlayTime(), -1);
    EXPECT_EQ(SpellElementButtonSound::LastInactiveSoundPlayTime(), -1);
    auto* info = next.resources().CreateAt<ElementInfo>("Elements/water", "water");
    info->activeSound = AudioClipSetting(next.resources().Create<engine::AudioClip>("next water", 1.f), 1, 1);
    engine::GameObject* tile = next.CreateGameObject<engine::RectTransform>("Tile");
    tile->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* button = tile->AddComponent<SpellElementButton>();
    button->elementType = Water;
    next.Tick(1.f / 60);
    tile->AddComponent<SpellElementButtonSound>()->PlayActiveSound(button, 0);
    ASSERT_EQ(engine::AudioOutput::Current().plays().size(), 1u);
    EXPECT_EQ(engine::AudioOutput::Current().plays()[0].clip->name(), "next water");
  }
  EXPECT_EQ(SpellElementButtonSound::LastActiveSoundPlayTime(), played);

  world().scenes().Register("Duel", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Duel").ok());
  EXPECT_EQ(SpellElementButtonSound::LastActiveSoundPlayTime(), -1);
  EXPECT_EQ(SpellElementButtonSound::LastInactiveSoundPlayTime(), -1);
}

}  // namespace
}  // namespace wx::board_test
