/*
 * Checks the managers for domains, sigils, artifacts and upgrades directly, without playing a run.
 * The fixture puts all four on one object, and the tests hand them small assets whose identifiers
 * name the fake classes registered here. From there they follow each modifier through its life:
 * made from an asset, tied to its piece or slot, then saved, copied, reset or destroyed. What
 * destroying means differs: domains and upgrades leave their lists, while artifacts stay in their
 * slots, inactive.
 */
#include "engine/core/ClassRegistry.h"
#include "game/core/GameManager.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/DomainManager.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilManager.h"
#include "game/modifiers/SigilSlot.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeManager.h"
#include "tests/game/core/PieceFixture.h"

namespace {

// A domain that keeps a count across the saved run.
struct FakeCountingDomain : Domain {
    std::int32_t count = 0;
    NetPacket SaveDomain() override {
        NetPacket p;
        p.Write(count);
        return p;
    }
    void LoadDomain(NetPacket& packet) override { count = packet.ReadInt(); }
};
SOULSHOT_REGISTER(Domain, FakeCountingDomain);
// A domain that a gamemode lists as its challenge.
struct FakeChallengeDomain : FakeCountingDomain {};
// Registered under its own name so that the manager can make it apart from its base; what sets it
// apart as a challenge is the flag on the asset, not the class.
SOULSHOT_REGISTER(Domain, FakeChallengeDomain);

struct FakeSigil : Sigil {};
SOULSHOT_REGISTER(Sigil, FakeSigil);

// The manager puts a fruit in its slot by the word in its identifier, so the fake carries the word.
struct FakeFruitOfKnowledge : Artifact {};
SOULSHOT_REGISTER(Artifact, FakeFruitOfKnowledge);
struct FakeRarityArtifact : Artifact {};
SOULSHOT_REGISTER(Artifact, FakeRarityArtifact);

}  // namespace

class ModifierServicesTest : public PieceFixture {
protected:
    // The base fixture is set up first because the object for the managers is created in its
    // scene.
    void SetUp() override {
        PieceFixture::SetUp();
        auto* go = scene().CreateObject("Modifiers");
        domains = go->AddComponent<DomainManager>();
        sigils = go->AddComponent<SigilManager>();
        artifacts = go->AddComponent<ArtifactManager>();
        upgrades = go->AddComponent<UpgradeManager>();
    }
    DomainManager* domains = nullptr;
    SigilManager* sigils = nullptr;
    ArtifactManager* artifacts = nullptr;
    UpgradeManager* upgrades = nullptr;
};

TEST_F(ModifierServicesTest, DomainsAreMadeByIdentifierAndKeepTheirStateThroughAPacket) {
    DomainAsset plain, challenge, unknown;
    plain.DomainIdentifier = "FakeCountingDomain";
    challenge.DomainIdentifier = "FakeChallengeDomain";
    challenge.ChallengeDomain = true;
    unknown.DomainIdentifier = "NoSuchDomain";
    auto* a = static_cast<FakeCountingDomain*>(domains->AddDomain(plain));
    auto* b = domains->AddDomain(challenge);
    ASSERT_TRUE(a && b);
    // An identifier without a registered class gives null and adds nothing, so the list stays at
    // the two domains made before.
    EXPECT_EQ(domains->AddDomain(unknown), nullptr);
    EXPECT_EQ(domains->RegisteredDomains.size(), 2u);

    a->count = 42;
    // The second packet is built from the bytes of the first, so the count has to survive as plain
    // bytes, as it would in a save, and reading starts at the beginning.
    NetPacket saved(a->SaveDomain().ByteArray());
    FakeCountingDomain restored;
    restored.LoadDomain(saved);
    EXPECT_EQ(restored.count, 42);
    // A domain that does not override SaveDomain writes nothing, not even a count of zero.
    NetPacket empty = Domain().SaveDomain();
    EXPECT_EQ(empty.Length(), 0);

    domains->DestroyChallengeDomains();
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    // The challenge domain goes by the flag on its asset, and the plain one stays as the same
    // object with its state. From here on b must not be used.
    EXPECT_EQ(domains->RegisteredDomains[0], a);
    domains->DestroyAllDomains();
    EXPECT_TRUE(domains->RegisteredDomains.empty());
}

TEST_F(ModifierServicesTest, SigilsFollowTheirPieceAndLeaveWithItsElimination) {
    Piece* p = MakePiece(enemy, glm::vec2(0.2f, 0));
    Piece* q = MakePiece(enemy, glm::vec2(-0.2f, 0));
    int unregistered = 0;
    EventManager::SigilUnregistered.Subscribe(engine::ListenerKey(&unregistered),
                                              [&unregistered](SigilUnregisteredArgs&) { ++unregistered; });
    SigilAsset fake;
    fake.SigilIdentifier = "FakeSigil";
    Sigil* s1 = sigils->AddSigil(fake);
    Sigil* s2 = sigils->AddSigil(fake);
    // Making a sigil does not tie it to a piece; this call does. Two sigils of one asset on
    // different pieces show that the lookup goes by piece and not by kind.
    s1->RegisterSigil(*p);
    s2->RegisterSigil(*q);
    EXPECT_EQ(sigils->GetPieceSigils(*p), (std::vector<Sigil*>{s1}));

    Piece* copy = p->Duplicate();
    ASSERT_NE(copy, nullptr);
    auto copied = sigils->GetPieceSigils(*copy);
    ASSERT_EQ(copied.size(), 1u);
    // The copy gets a sigil of its own, of the same class. Sharing s1 would tie the copy's sigil
    // to the fate of the original piece.
    EXPECT_NE(copied[0], s1);
    EXPECT_NE(dynamic_cast<FakeSigil*>(copied[0]), nullptr);
    EXPECT_EQ(copy->Parameters->ConstrainedQuadrant, BoardQuadrant::ANY);
    EXPECT_EQ(copy->Parameters->Owner.Get(), enemy);

    p->Destroy(PieceEliminationMethod::VOID, PieceEliminationFX::VOID);
    // Exactly one event: the sigils on q and on the copy have to stay registered when p goes.
    EXPECT_EQ(unregistered, 1);
    EXPECT_FALSE(s1->IsRegistered);
    EXPECT_TRUE(sigils->GetPieceSigils(*q).size() == 1);

    for (int i = 0; i < 2; ++i) {
        auto* slot = scene().CreateObject("Slot")->AddComponent<SigilSlot>();
        // Both flags start as true, so finding them false afterwards proves that the refresh
        // cleared them.
        slot->selected = slot->lockedIn = true;
        sigils->sigilSlots.emplace_back(slot);
    }
    sigils->RefreshAllSigils();
    for (auto& slot : sigils->sigilSlots) EXPECT_FALSE(slot->selected || slot->lockedIn);
}

TEST_F(ModifierServicesTest, ArtifactsFillTheirSlotsAndUpgradesReset) {
    // The artifacts keep a pointer to their asset, as the comparison with &rarity shows. Static
    // storage keeps both assets alive past the end of the test body, while the fixture is still
    // being taken down.
    static const ArtifactAsset rarity{"FakeRarityArtifact", ArtifactType::RARITY};
    static const ArtifactAsset fruit{"FakeFruitOfKnowledge", ArtifactType::FRUIT};
    EXPECT_TRUE(artifacts->AddArtifact(rarity));
    // False does not mean refused here: the fruit is found in the second place below, and it is
    // active.
    EXPECT_FALSE(artifacts->AddArtifact(fruit));
    auto held = artifacts->GetArtifacts();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->AssetReference, &rarity);
    EXPECT_TRUE(held[1]->IsActive);
    artifacts->DestroyAllArtifacts();
    held = artifacts->GetArtifacts();
    ASSERT_EQ(held.size(), 2u) << "deactivated and reset, not taken out of their slots";
    EXPECT_FALSE(held[0]->IsActive);
    EXPECT_EQ(held[0]->AssetReference, &rarity);

    // Moved away from its default first, so that 0.875 afterwards can only come from Reset.
    upgrades->CommonChance = 0.5f;
    upgrades->Reset();
    EXPECT_FLOAT_EQ(upgrades->CommonChance, 0.875f);
    EXPECT_FLOAT_EQ(upgrades->RareChance, 0.975f);
    // Ownership passes to the manager with the unique_ptr, so the list going empty below also ends
    // its hold on both upgrades.
    upgrades->AddUpgrade(std::make_unique<Upgrade>());
    upgrades->AddUpgrade(std::make_unique<Upgrade>());
    upgrades->DestroyAllUpgrades();
    EXPECT_TRUE(upgrades->RegisteredUpgrades.empty());
}
