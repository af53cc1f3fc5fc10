// What every pact class must do, run over every class the registry holds: made by its identifier from its own
// asset, named when registered, leaving the bus as it found it when unregistered (also the second time), the
// level rule, and a description that renders at every level with nothing left of its placeholders.
#include <map>
#include <string>
#include <vector>

#include "game/pacts/UpgradeableParameter.h"
#include "tests/FamilyConformance.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/pacts/PactBench.h"

namespace {

// The events whose listener count differs between two snapshots.
std::string Differences(const std::map<std::string, std::size_t>& before, const std::map<std::string, std::size_t>& after) {
    // Walks the names in before, so after must hold the same ones: at() throws on a missing name,
    // and a name found only in after is not reported. An empty result means no change.
    std::string out;
    for (const auto& [name, count] : before)
        if (after.at(name) != count)
            out += name + " " + std::to_string(count) + " -> " + std::to_string(after.at(name)) + "; ";
    return out;
}

}  // namespace

class PactConformance : public PactBench {};

TEST_F(PactConformance, EveryPactClassIsAFamilyMember) {
    FamilyConformance<Pact> family;
    family.Names = RealMembers<Pact>();
    family.HasContent = [](const std::string& name) { return ContentAsset(name) != nullptr; };
    family.Register = [this](Pact& pact) { pact.RegisterPact(player); };
    family.Unregister = [](Pact& pact) { pact.UnregisterPact(); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}

TEST_F(PactConformance, EveryRegisteredPactClassKeepsTheCommonShape) {
    const std::vector<std::string> names = RealMembers<Pact>();
    // A floor, so that an almost empty registry cannot pass by leaving the loop nothing to check.
    ASSERT_GE(names.size(), 12u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const PactAsset* asset = ContentAsset(name);
        ASSERT_NE(asset, nullptr) << "every pact class comes with its asset, Pacts/" << name << ".json";
        EXPECT_NE(manager->FindAvailablePact(name), nullptr) << "a pact with a class and an asset can be offered";

        std::unique_ptr<Pact> pact = engine::ClassRegistry<Pact>::Create(name);
        ASSERT_NE(pact, nullptr);
        EXPECT_EQ(engine::ClassRegistry<Pact>::NameOf(*pact), name);
        // This pact does not go through the manager's AddPact, so the test sets the asset
        // reference itself.
        pact->AssetReference = asset;

        // Parameters: keys "1" then "2", each named in the description.
        const auto& parameters = pact->Parameters();
        ASSERT_LE(parameters.size(), 2u);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            EXPECT_EQ(parameters[i]->Key, std::to_string(i + 1));
            EXPECT_NE(asset->PactDescription.find("{" + parameters[i]->Key + "}"), std::string::npos)
                << "the description shows parameter " << parameters[i]->Key;
        }
        // A pact without parameters has nothing to raise, and a legendary one has a single level
        // whatever its parameters; the rest reach four.
        const bool oneLevel = parameters.empty() || asset->Rarity == Rarity::LEGENDARY;
        EXPECT_EQ(pact->MaxLevel(), oneLevel ? 1 : 4);

        // Taken after the pact is built and before it registers, and used for both rounds, so a
        // listener left behind in round one still shows in round two.
        const auto baseline = BusListenerCounts();
        for (int round = 0; round < 2; ++round) {
            pact->RegisterPact(player);
            EXPECT_FALSE(pact->PactName.empty());
            EXPECT_EQ(pact->PactName, asset->DisplayName) << "the asset shows the name the pact gives itself";
            EXPECT_TRUE(pact->IsRegistered());
            EXPECT_EQ(pact->PactOwner.Get(), static_cast<Owner*>(player));
            // Runs between register and unregister, so a listener added by Tick has to be gone
            // afterwards as well.
            pact->Tick();
            pact->UnregisterPact();
            EXPECT_FALSE(pact->IsRegistered());
            EXPECT_EQ(Differences(baseline, BusListenerCounts()), "") << "after register and unregister " << round + 1;
        }

        // Four upgrades from level 1 go to 2, 3, 4 and then stay at 4, as the check after the loop
        // expects. This holds for one-level pacts as well: Upgrade is not held back by MaxLevel,
        // so a legendary pact must render at the higher levels too.
        for (int level = 1; level <= 4; ++level) {
            for (bool prospective : {false, true}) {
                const std::string text = pact->GetFormattedDescription(prospective);
                EXPECT_EQ(text.find("{1}"), std::string::npos) << "level " << level;
                EXPECT_EQ(text.find("{2}"), std::string::npos) << "level " << level;
                EXPECT_EQ(text.find("{["), std::string::npos) << "level " << level;
            }
            pact->Upgrade();
        }
        EXPECT_EQ(pact->Level(), 4);
    }
}

TEST_F(PactConformance, EveryContentAssetReadsAndNamesItsDisplayNameOnce) {
    std::map<std::string, std::string> names;
    for (const PactAsset& asset : PactAsset::LoadAll()) {
        SCOPED_TRACE(asset.PactIdentifier);
        EXPECT_FALSE(asset.DisplayName.empty());
        EXPECT_GE(asset.Tags.size(), 1u);
        EXPECT_LE(asset.Tags.size(), 2u);
        // emplace leaves an existing entry alone on a duplicate, so the message finds the first
        // pact that took the name.
        EXPECT_TRUE(names.emplace(asset.DisplayName, asset.PactIdentifier).second)
            << asset.DisplayName << " is also the name of " << names[asset.DisplayName];
        // The other half of the rule in the asset file test: there a challenge implies an
        // unlockable pact, here an unlockable pact must name its challenge.
        if (asset.Unlockable) EXPECT_FALSE(asset.RequiredChallenge.empty());
    }
}
