#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/content/RunContent.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/Domain.h"

// The campaign's bosses are dealt to its boss encounters in a random order. Each boss encounter keeps its first goal
// and gets it once for every phase of the boss dealt to it.
class LostSoulDomain : public Domain {
public:
    static constexpr const char* EnemyFolder = "Prefabs/Enemies/";

    // The boss slots (encounters numbered from 0 over all levels in order) and the template dealt to each.
    std::vector<std::int32_t> enemyIndexes;
    std::vector<std::string> bosses;  // template paths

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &LostSoulDomain::GameStarted);
    }

    NetPacket SaveDomain() override {
        NetPacket packet;
        std::vector<std::string> names;
        for (const std::string& path : bosses) names.push_back(ObjectName(path));
        packet.Write(enemyIndexes);
        packet.Write(names);
        return packet;
    }

    void LoadDomain(NetPacket& packet) override {
        const std::vector<std::int32_t> slots = packet.ReadInts();
        const std::vector<std::string> names = packet.ReadStrings();
        if (slots.size() != names.size()) throw NetPacketError("the boss slots and the boss names differ in number");
        std::vector<std::int32_t> keptSlots;
        std::vector<std::string> keptBosses;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // A name only ever picks an enemy template from its own folder; anything else drops its slot, and the
            // slot with it, so the two lists still pair off.
            const bool plainName = !names[i].empty() && names[i].find_first_of("/\\") == std::string::npos &&
                                   names[i] != "." && names[i] != "..";
            if (!plainName || !RunContent::TemplateEnemy(EnemyFolder + names[i])) {
                engine::Log::Warning("The saved boss order names no enemy template \"" + names[i] + "\" for encounter " +
                                     std::to_string(std::int64_t(slots[i]) + 1) + "; that encounter keeps its own boss.");
                continue;
            }
            keptSlots.push_back(slots[i]);
            keptBosses.push_back(EnemyFolder + names[i]);
        }
        enemyIndexes = std::move(keptSlots);
        bosses = std::move(keptBosses);
        // A continued run gets its levels only after this; its GameStarted orders those.
        if (GameManager* run = GameManager::Instance.Get()) SetBossOrder(run->Levels());
    }

    // Deals the bosses to their slots on these levels.
    void SetBossOrder(std::vector<Level>& levels) const {
        // How many goals each boss had in its own slot.
        std::map<std::string, std::size_t> goalCounts;
        for (const Level& level : levels)
            for (const EnemyEncounter& encounter : level.Encounters) {
                if (!IsBoss(encounter)) continue;
                const std::string name = ObjectName(encounter.Enemy);
                if (!goalCounts.emplace(name, encounter.ScoreToAttain.size()).second)
                    engine::Log::Warning("The campaign names the boss " + name +
                                         " in more than one encounter; the first one's goal count is the one dealt.");
            }
        std::int32_t i = 0;
        for (Level& level : levels)
            for (EnemyEncounter& encounter : level.Encounters) {
                const auto at = std::find(enemyIndexes.begin(), enemyIndexes.end(), i++);
                if (at == enemyIndexes.end()) continue;
                const std::string& boss = bosses[std::size_t(at - enemyIndexes.begin())];
                encounter.Enemy = boss;
                const auto count = goalCounts.find(ObjectName(boss));
                if (count == goalCounts.end() || encounter.ScoreToAttain.empty()) continue;
                encounter.ScoreToAttain = std::vector<std::int64_t>(count->second, encounter.ScoreToAttain.front());
            }
    }

private:
    static std::string ObjectName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

    static bool IsBoss(const EnemyEncounter& encounter) {
        const Enemy* enemy = RunContent::TemplateEnemy(encounter.Enemy);
        return enemy && enemy->Type == EnemyType::BOSS;
    }

    void GameStarted(bool load) {
        GameManager* run = GameManager::Instance.Get();
        if (!run) return;
        if (!load) {
            enemyIndexes.clear();
            bosses.clear();
            std::int32_t i = 0;
            for (const Level& level : run->Levels())
                for (const EnemyEncounter& encounter : level.Encounters) {
                    if (IsBoss(encounter)) {
                        engine::Log::Info(ObjectName(encounter.Enemy));
                        enemyIndexes.push_back(i);
                        bosses.push_back(encounter.Enemy);
                    }
                    ++i;
                }
            // Each boss draws its key once; equal keys keep their order.
            std::vector<std::pair<float, std::string>> keyed;
            for (std::string& boss : bosses) keyed.emplace_back(engine::Random::Instance().Value(), std::move(boss));
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t k = 0; k < keyed.size(); ++k) bosses[k] = std::move(keyed[k].second);
        }
        SetBossOrder(run->Levels());
    }
};

SOULSHOT_REGISTER(Domain, LostSoulDomain);
