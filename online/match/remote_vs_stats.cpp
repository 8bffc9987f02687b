/*
 * Counts a finished match into the device's records and handles the invite code's digits.
 * UpdateStatsByGameResult takes the loser from the scene's creatures and the match type from the
 * current lobby, so it has to run while both are still there. It raises the totals of that type
 * and then hands the opponent to SaveGameResult, which keeps a bounded list ordered by matches
 * played. Apart from that, the generator makes a random code, and the switch condition compares
 * the typed code's length with the generator's.
 */
#include "online/match/remote_vs_stats.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/join_lobby.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "online/protocol/names.h"
#include "persistence/values/savable_ranged_int_asset.h"

namespace online {

namespace {

const Lobby* CurrentLobby() {
  OnlineClient* client = OnlineServicesManager::Client();
  return client ? client->CurrentLobby() : nullptr;
}

// The first dead creature of the scene's match; none without a round controller or a result.
wx::Creature* FirstDeadCreature() {
  wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  if (!rounds) return nullptr;
  for (const engine::Ref<wx::Creature>& creature : rounds->CreatureSequence())
    if (creature && creature->Stats() && creature->Stats()->Dead()) return creature.get();
  return nullptr;
}

}  // namespace

wx::SavablesRoot& RemoteVsOpponentsStats::Saver() {
  // Built on first use from the asset's name at that moment, so the name must be set before any
  // statistics are touched.
  if (!saver_) {
    saver_ = std::make_unique<wx::SavablesRoot>(name());
    engine::Log::InfoFormat(this, "Saver is initialized at frame = {0}", engine::Time().frameCount());
  }
  return *saver_;
}

std::shared_ptr<RemoteVsOpponentStatsList> RemoteVsOpponentsStats::AllStats() {
  return Saver().GetChildJsonObject<RemoteVsOpponentStatsList>("all")->ValueNotNull();
}

void RemoteVsOpponentsStats::SaveGameResult(bool win, const wx::RemoteUserInfo& opponentUserInfo) {
  // Records are told apart by id, so opponents without one would all be merged into a single
  // record.
  if (opponentUserInfo.id.empty()) {
    engine::Log::Warning("Cannot SaveGameResult. ID is empty.", this);
    return;
  }
  std::vector<RemoteVsOpponentStats>& list = StatsList();
  auto found = std::find_if(list.begin(), list.end(), [&](const RemoteVsOpponentStats& stats) {
    return stats.userInfo.id == opponentUserInfo.id;
  });
  if (found == list.end()) {
    list.push_back({});
    // push_back may have moved the storage, so the iterator is taken anew.
    found = list.end() - 1;
  }
  // Overwritten at each match, so the record shows the name the opponent used last.
  found->userInfo = opponentUserInfo;
  ++found->matchCount;
  if (win) ++found->wins;
  // Ties keep their order, so a new opponent stays behind the others with one match. The iterator
  // may refer to another record after this.
  std::stable_sort(list.begin(), list.end(), [](const RemoteVsOpponentStats& a, const RemoteVsOpponentStats& b) {
    return a.matchCount > b.matchCount;
  });
  // A negative limit counts as 0, since the cast would turn it into a huge size. With a limit of
  // 100 and 100 records present, a new opponent's single match sorts last and is cut.
  const auto keep = static_cast<std::size_t>(std::max(maxOpponentsCount, 0));
  if (list.size() > keep) list.resize(keep);
}

void RemoteVsOpponentsStats::LogInfo() {
  std::string lines;
  for (const RemoteVsOpponentStats& stats : StatsList())
    lines += "\n" + engine::Format("{0}(User = {1}, Wins = {2}/{3})", "OpponentStats", stats.userInfo.ToString(),
                                   stats.wins, stats.matchCount);
  engine::Log::Info(engine::Format("{0} has {1} oppponents' stats:", name(), StatsList().size()) + lines, this);
}

// One ranged value holds both numbers: its value is the wins, its maximum the matches played.
// Without the asset, both read as 0 and the setters do nothing.
int RemoteVsStats::Stats::Wins() const { return wins ? wins->Value() : 0; }
void RemoteVsStats::Stats::SetWins(int value) const {
  if (wins) wins->SetValue(value);
}
int RemoteVsStats::Stats::MatchCount() const { return wins ? wins->MaxValue() : 0; }
void RemoteVsStats::Stats::SetMatchCount(int value) const {
  if (wins) wins->SetMaxValue(value);
}
std::string RemoteVsStats::Stats::ToString() const {
  const std::size_t opponents = opponentsStats ? opponentsStats->StatsList().size() : 0;
  return engine::Format("{0}(Wins = {1}/{2}, OpponentsStatsCount = {3})", "Stats", Wins(), MatchCount(), opponents);
}

const RemoteVsStats::Stats* RemoteVsStats::GetStatsByMatchType(RemoteMatchType matchType) const {
  return statsByMatchType.Dictionary().Find(matchType);
}

void RemoteVsStats::UpdateStatsByGameResult() {
  wx::Creature* dead = FirstDeadCreature();
  if (!dead) {
    engine::Log::Warning("No dead creature. Match has no result. Cannot UpdateStatsByGameResult", this);
    return;
  }
  // Index 0 is this device's own creature, so a dead creature at any other index means a win.
  const bool win = dead->index != 0;
  const RemoteMatchType type = EosLobbyAttributeUtilities::GetMatchTypeFromLobby(CurrentLobby());
  const Stats* stats = GetStatsByMatchType(type);
  if (!stats) {
    engine::Log::WarningFormat(this, "Cannot find stats for match type: {0}", engine::EnumToString(type));
    return;
  }
  // The match count goes first because it is the upper end of the wins' range: from 3/3, wins of 4
  // would lie above the maximum of 3.
  stats->SetMatchCount(stats->MatchCount() + 1);
  if (win) stats->SetWins(stats->Wins() + 1);
  if (stats->opponentsStats) {
    wx::Creature* opponent = win ? dead : dead->opponent.get();
    if (opponent) stats->opponentsStats->SaveGameResult(win, opponent->RemoteInfo().userInfo);
  }
  engine::Log::InfoFormat(this, "{0} updated: {1}", "RemoteVsStats", stats->ToString());
}

void RemoteInviteCodeGenerator::Generate() {
  inviteCode_.clear();
  // The field itself is corrected, so the condition that compares lengths sees the same number.
  if (digitsCount < 1) digitsCount = 1;
  for (std::uint32_t i = 0; i < digitsCount; ++i)
    inviteCode_ += static_cast<char>('0' + engine::World::Current().random().Range(0, 10));
  if (logInfo) engine::Log::Info("Invite code generated: " + inviteCode_, this);
  onGenerated.Invoke(inviteCode_);
}

bool SwitchConditionRemoteInviteCodeIsValid::HasMetCondition() const {
  // With either reference unset there is nothing to compare, and the condition does not block.
  if (!eosJoinLobby || !inviteCodeGenerator) return true;
  const std::string& code = eosJoinLobby->CustomizedLobbyBucketId();
  // The test for an empty code matters while digitsCount is 0, when the lengths alone would match.
  return !code.empty() && CountCharacters(code) == inviteCodeGenerator->digitsCount;
}

void SwitchConditionRemoteInviteCodeIsValid::Update() {
  const bool met = HasMetCondition();
  // Listeners hear of changes only. hasMetBefore starts as false, so a condition met from the
  // outset is announced at the first update.
  if (met == hasMetBefore) return;
  hasMetBefore = met;
  OnConditionChanged();
}

}  // namespace online
