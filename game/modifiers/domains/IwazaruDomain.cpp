#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/LustEnemy.h"
#include "game/modifiers/Domain.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/PointsScreen.h"
#include "game/progression/UrnScreen.h"

// Every round the player censors one of their pacts for that round; a pact censored a third time is gone for the
// rest of the run, and each one so lost adds a Rubedo at the first player turn of every round after.
class IwazaruDomain : public Domain {
public:
    static constexpr const char* SelectionMessage = "CHOOSE A PACT TO CENSOR";
    static constexpr int CensorsToLose = 3;  // censorings of one pact, after which it is not given back

    // Censor counts by pact identifier, in the order the pacts were first counted; between rounds only 1 and 2.
    std::vector<std::pair<std::string, std::int32_t>> pactCensors;
    engine::Handle<Pact> censoredPact;
    std::int32_t rubedoGain = 0;

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::RoundStarted, this, &IwazaruDomain::RoundStarted);
        Listen(EventManager::RoundEnded, this, &IwazaruDomain::RoundEnded);
        Listen(EventManager::TurnStarted, this, &IwazaruDomain::TurnStarted);
    }

    NetPacket SaveDomain() override {
        NetPacket packet;
        std::vector<std::string> identifiers;
        std::vector<std::int32_t> counts;
        for (const auto& [identifier, count] : pactCensors) {
            identifiers.push_back(identifier);
            counts.push_back(count);
        }
        packet.Write(identifiers);
        packet.Write(counts);
        packet.Write(rubedoGain);
        return packet;
    }

    void LoadDomain(NetPacket& packet) override {
        const std::vector<std::string> identifiers = packet.ReadStrings();
        const std::vector<std::int32_t> counts = packet.ReadInts();
        const std::int32_t gain = packet.ReadInt();
        // Only what this class writes is taken: counts that pair off with the names, of a pact not yet lost, each
        // pact once, and a gain that never went down.
        if (identifiers.size() != counts.size())
            throw NetPacketError("the censored pacts and their counts differ in number");
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] < 1 || counts[i] >= CensorsToLose)
                throw NetPacketError("a censor count of " + std::to_string(counts[i]) + " for " + identifiers[i]);
            if (std::count(identifiers.begin(), identifiers.end(), identifiers[i]) > 1)
                throw NetPacketError("the pact " + identifiers[i] + " is counted twice");
        }
        if (gain < 0) throw NetPacketError("a Rubedo gain of " + std::to_string(gain));
        for (std::size_t i = 0; i < identifiers.size(); ++i) Count(identifiers[i]) = counts[i];
        rubedoGain = gain;
    }

private:
    bool censoring = false;  // a selection of this domain is open

    std::int32_t& Count(const std::string& identifier) {
        for (auto& [id, count] : pactCensors)
            if (id == identifier) return count;
        return pactCensors.emplace_back(identifier, 0).second;
    }

    void RoundStarted(RoundStartedArgs&) {
        GameManager* run = GameManager::Instance.Get();
        // The Lord of Lust censors by his own rule.
        if (run && dynamic_cast<LustEnemy*>(run->CurrentEnemy())) return;
        if (!run) {
            engine::Log::Error("No run manager in the scene; Iwazaru cannot have a pact censored.");
            return;
        }
        // A round can end while its choice is still open; that choice stands for the next round.
        if (censoring) return;
        run->StartRoutine(RemovePact(engine::Handle<IwazaruDomain>(this)));
    }

    // Runs on the run manager, so it ends with the run's routines; the domain may be gone by the time it resumes.
    static engine::Routine RemovePact(engine::Handle<IwazaruDomain> self) {
        PactManager* pacts = PactManager::Instance.Get();
        if (!pacts || pacts->RegisteredPacts.empty()) co_return;
        const engine::Handle<UrnScreen> urn(GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr);
        if (!urn) {
            engine::Log::Error("No urn menu in the scene; Iwazaru cannot have a pact censored.");
            co_return;
        }
        // The selection cannot be closed by the player: with nothing it would show, it is not opened.
        if (!UrnScreen::AnySelectable(UrnScreen::AllRarities(), false)) co_return;
        self->censoring = true;
        co_await urn->PactSelection(UrnScreen::AllRarities(), false, SelectionMessage);
        if (self) self->censoring = false;
        if (!urn) co_return;
        const engine::Handle<Pact> picked(urn->SelectedPact ? urn->SelectedPact->ReferencePact.Get() : nullptr);
        urn->ResetPactSelection();
        urn->DisableScreen();
        if (!self || !self->IsRegistered() || !picked || !picked->IsRegistered() || !picked->AssetReference) co_return;
        picked->UnregisterPact();
        self->censoredPact = picked;
        ++self->Count(picked->AssetReference->PactIdentifier);
        RefreshHud();
    }

    void RoundEnded(RoundEndedArgs&) {
        Pact* pact = censoredPact.Get();
        censoredPact = nullptr;
        // A pact the run ended in the meantime is gone already.
        if (!pact || !pact->AssetReference) return;
        const std::string identifier = pact->AssetReference->PactIdentifier;
        if (Count(identifier) < CensorsToLose) {
            pact->RegisterPact(Player::Instance.Get());
        } else {
            std::erase_if(pactCensors, [&identifier](const auto& entry) { return entry.first == identifier; });
            ++rubedoGain;
        }
        RefreshHud();
    }

    void TurnStarted(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != static_cast<Owner*>(Player::Instance.Get())) return;
        if (args.TurnCount != 1 || rubedoGain <= 0) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddRubedo(float(rubedoGain), std::nullopt, true);
    }

    static void RefreshHud() {
        if (PointsScreen* hud = GameUI::Instance ? GameUI::Instance->PointsScreen.Get() : nullptr) hud->RefreshPacts();
    }
};

SOULSHOT_REGISTER(Domain, IwazaruDomain);
