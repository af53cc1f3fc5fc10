/*
 * Runs the shared conformance check on a small family built here, with one well-behaved member and
 * others that each carry one fault, and expects each fault to be reported in its own words.
 * Members subscribe to and leave one event, and the check learns of leftovers from that event's
 * listener count. The event is global to the tests, so a test that leaves a listener on it has to
 * clear it again.
 */
#include "tests/FamilyConformance.h"

#include <gtest/gtest-spi.h>

#include "engine/core/Event.h"

namespace {

// A family of its own, so the bench's own faults are shown on members no game registry holds.
struct BenchMember {
    virtual ~BenchMember() = default;
    virtual void Up() {}
    virtual void Down() {}
};
engine::Event<int> BenchBus;

std::map<std::string, std::size_t> BenchListeners() { return {{"BenchBus", BenchBus.ListenerCount()}}; }

struct FakeTidyMember : BenchMember {
    // The subscription is identified by the object and the method together, so Down must pass the
    // same pair to remove it.
    void Up() override { BenchBus.Subscribe(this, &FakeTidyMember::Heard); }
    void Down() override { BenchBus.Unsubscribe(this, &FakeTidyMember::Heard); }
    void Heard(int) {}
};
SOULSHOT_REGISTER(BenchMember, FakeTidyMember);

// Forgets to unsubscribe.
struct FakeLeakyMember : BenchMember {
    void Up() override { BenchBus.Subscribe(this, &FakeLeakyMember::Heard); }
    void Heard(int) {}
};
SOULSHOT_REGISTER(BenchMember, FakeLeakyMember);

struct FakeMislabelledMember : BenchMember {};
// Answers to its own name, but is also made under a second one.
SOULSHOT_REGISTER(BenchMember, FakeMislabelledMember);
// The call runs while this constant is initialised, which puts the name in the registry before the
// tests look it up.
const bool kSecondName = engine::ClassRegistry<BenchMember>::Register(
    "FakeSecondName", [] { return std::unique_ptr<BenchMember>(std::make_unique<FakeMislabelledMember>()); });

FamilyConformance<BenchMember> Bench(std::vector<std::string> names) {
    FamilyConformance<BenchMember> family;
    family.Names = std::move(names);
    family.Register = [](BenchMember& m) { m.Up(); };
    family.Unregister = [](BenchMember& m) { m.Down(); };
    family.Listeners = BenchListeners;
    return family;
}

}  // namespace

TEST(FamilyConformanceTest, ATidyMemberPasses) {
    ExpectFamilyConforms(Bench({"FakeTidyMember", "FakeMislabelledMember"}));
    EXPECT_EQ(BenchBus.ListenerCount(), 0u);
}

TEST(FamilyConformanceTest, ALeftListenerIsNamedWithItsEvent) {
    // The macro wants exactly one non-fatal failure containing this text. The inherited Down does
    // nothing, so one listener remains.
    EXPECT_NONFATAL_FAILURE(ExpectFamilyConforms(Bench({"FakeLeakyMember"})), "left 1 listener(s) on BenchBus");
    BenchBus.Clear();
}

TEST(FamilyConformanceTest, AMemberMadeUnderAnotherNameOrWithoutItsAssetFails) {
    EXPECT_NONFATAL_FAILURE(ExpectFamilyConforms(Bench({"FakeSecondName"})), "answers to another identifier");
    auto family = Bench({"FakeTidyMember"});
    family.HasContent = [](const std::string&) { return false; };
    EXPECT_NONFATAL_FAILURE(ExpectFamilyConforms(family), "no content asset for FakeTidyMember");
}

TEST(FamilyConformanceTest, AnUnknownNameFailsAndRealMembersLeaveTheFakesOut) {
    // A statement inside this macro cannot use the test's local variables, so the family is built
    // in place.
    EXPECT_FATAL_FAILURE(ExpectFamilyConforms(Bench({"NoSuchMember"})), "makes nothing");
    EXPECT_TRUE(RealMembers<BenchMember>().empty());
}
