/*
 * Runs each modifier family through one shared conformance check. A test fills a FamilyConformance
 * with callbacks that register a member, take it back, let a frame pass and count the bus
 * listeners, then hands it to ExpectFamilyConforms. Sigils, artifacts, upgrades and debuffs also
 * supply their names and a lookup for a matching asset, which domains leave out. Upgrades have no
 * register or unregister step here; their test checks models and fixed totals instead.
 */
#include "engine/core/Templates.h"
#include "game/content/UpgradeModels.h"
#include "game/modifiers/Artifact.h"
#include "game/modifiers/ArtifactAsset.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/Debuff.h"
#include "game/modifiers/DebuffAsset.h"
#include "game/modifiers/Domain.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilAsset.h"
#include "tests/FamilyConformance.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/core/PieceFixture.h"

// What every domain, sigil and artifact does, run over every member the binary holds (the fakes of the modifier
// tests included), set up and taken down as the run does it.
class ModifierFamiliesTest : public PieceFixture {};

TEST_F(ModifierFamiliesTest, EveryDomainTakesBackWhatItSetUp) {
    FamilyConformance<Domain> family;
    // The player stands in as owner, as for the debuffs below; the callback captures the fixture
    // because the player belongs to it.
    family.Register = [this](Domain& d) { d.RegisterDomain(player); };
    family.Unregister = [](Domain& d) { d.UnregisterDomain(); };
    // Lets one frame pass, for whatever a member puts off until the next frame.
    family.Settle = [this] { driver_->RunFrames(1); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}

TEST_F(ModifierFamiliesTest, EverySigilTakesBackWhatItSetUp) {
    // One piece serves all the sigils, so what a sigil leaves on it would still be there when the
    // next one registers.
    Piece* piece = MakePiece(player, glm::vec2(0.0f));
    FamilyConformance<Sigil> family;
    family.Names = RealMembers<Sigil>();
    // The asset's identifier has to equal the member's name exactly, including case. A sigil whose
    // name no asset carries gives false.
    family.HasContent = [](const std::string& name) {
        for (const SigilAsset& asset : SigilAsset::LoadAll())
            if (asset.SigilIdentifier == name) return true;
        return false;
    };
    family.Register = [piece](Sigil& s) { s.RegisterSigil(*piece); };
    family.Unregister = [](Sigil& s) { s.UnregisterSigil(); };
    family.Settle = [this] { driver_->RunFrames(1); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}

TEST_F(ModifierFamiliesTest, EveryArtifactTakesBackWhatItSetUp) {
    FamilyConformance<Artifact> family;
    family.Names = RealMembers<Artifact>();
    family.HasContent = [](const std::string& name) {
        for (const ArtifactAsset& asset : ArtifactAsset::LoadAll())
            if (asset.ArtifactIdentifier == name) return true;
        return false;
    };
    // Artifacts take neither an owner nor a piece, so activation and deactivation play the part
    // that registering and unregistering have in the other families.
    family.Register = [](Artifact& a) { a.Activate(); };
    family.Unregister = [](Artifact& a) { a.Deactivate(); };
    family.Settle = [this] { driver_->RunFrames(1); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
}

TEST_F(ModifierFamiliesTest, EveryUpgradeHasItsAssetAndItsModel) {
    FamilyConformance<Upgrade> family;
    family.Names = RealMembers<Upgrade>();
    family.HasContent = [](const std::string& name) {
        for (const UpgradeAsset& asset : UpgradeAsset::LoadAll())
            if (asset.UpgradeIdentifier == name) return true;
        return false;
    };
    ExpectFamilyConforms(family);
    // The totals are fixed on purpose: a new upgrade has to raise both this number and the asset
    // count below it, so a class without an asset, or an asset without a class, shows up.
    EXPECT_EQ(family.Names.size(), 27u);
    EXPECT_EQ(UpgradeAsset::LoadAll().size(), 27u);
    EXPECT_EQ(RealMembers<Artifact>().size(), 9u);
    // Has to run before the loops, which ask the template store for the model path of every
    // upgrade and artifact asset.
    UpgradeModels::RegisterTemplates();
    for (const UpgradeAsset& asset : UpgradeAsset::LoadAll())
        EXPECT_TRUE(engine::Templates::Has(asset.ModelPath())) << asset.UpgradeIdentifier << " has no model";
    for (const ArtifactAsset& asset : ArtifactAsset::LoadAll())
        EXPECT_TRUE(engine::Templates::Has(asset.ModelPath())) << asset.ArtifactIdentifier << " has no model";
}

TEST_F(ModifierFamiliesTest, EveryDebuffHasItsAssetAndTakesBackWhatItSetUp) {
    FamilyConformance<Debuff> family;
    family.Names = RealMembers<Debuff>();
    family.HasContent = [](const std::string& name) {
        for (const DebuffAsset& asset : DebuffAsset::LoadAll())
            if (asset.DebuffIdentifier == name) return true;
        return false;
    };
    family.Register = [this](Debuff& d) { d.RegisterDebuff(player); };
    family.Unregister = [](Debuff& d) { d.UnregisterDebuff(); };
    family.Settle = [this] { driver_->RunFrames(1); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
    // A debuff that drops out of the registry would just not be checked above; the fixed total
    // makes its absence visible.
    EXPECT_EQ(family.Names.size(), 6u);
}
