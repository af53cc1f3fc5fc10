#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"

// What every member of a family (pacts, enemies, domains...) must do, whichever member it is: be made from its
// identifier, answer to that identifier again, have its authored asset, and take back every bus listener it adds.
// A family's bench fills the hooks it has and leaves the others unset; an unset hook skips its check.
//
//   FamilyConformance<Domain> family;
//   family.Register = [&](Domain& d) { d.RegisterDomain(owner); };
//   family.Unregister = [](Domain& d) { d.UnregisterDomain(); };
//   family.Listeners = BusListenerCounts;
//   ExpectFamilyConforms(family);
//
// Test fakes are registered under names that begin with "Fake", so a bench can leave them out of the checks that
// only real members pass (their content asset): see RealMembers.
template <class Base>
struct FamilyConformance {
    using Registry = engine::ClassRegistry<Base>;

    // The members to check: every registered name unless the bench narrows it.
    std::vector<std::string> Names = Registry::RegisteredNames();
    // True when the member's content asset exists (and reads); the name is the member's identifier.
    std::function<bool(const std::string& name)> HasContent;
    // Sets a fresh member up as the game does, then takes it down again.
    std::function<void(Base& member)> Register;
    std::function<void(Base& member)> Unregister;
    // Live listeners per bus event, so a leak names the event it was left on.
    std::function<std::map<std::string, std::size_t>()> Listeners;
};

inline constexpr const char* FakeMemberPrefix = "Fake";

// The registered names of a family without the test fakes.
template <class Base>
std::vector<std::string> RealMembers() {
    std::vector<std::string> out;
    for (const std::string& name : engine::ClassRegistry<Base>::RegisteredNames())
        if (name.rfind(FakeMemberPrefix, 0) != 0) out.push_back(name);
    return out;
}

template <class Base>
void ExpectFamilyConforms(const FamilyConformance<Base>& family) {
    using Registry = engine::ClassRegistry<Base>;
    for (const std::string& name : family.Names) {
        SCOPED_TRACE("member " + name);
        // Read before the member is made: a member may subscribe in its constructor.
        std::map<std::string, std::size_t> before;
        if (family.Listeners) before = family.Listeners();

        auto member = Registry::Create(name);
        ASSERT_NE(member, nullptr) << name << " is registered but makes nothing";
        EXPECT_EQ(Registry::NameOf(*member), name) << "the class answers to another identifier";
        if (family.HasContent) {
            EXPECT_TRUE(family.HasContent(name)) << "no content asset for " << name;
        }

        if (family.Register) family.Register(*member);
        if (family.Unregister) family.Unregister(*member);
        // Counted while the member still lives: the bus drops the listeners of a destroyed object by itself, which
        // would hide a leak from a member that outlives its unregistration (a saved or copied one).
        if (family.Listeners) {
            std::map<std::string, std::size_t> after = family.Listeners();
            for (const auto& [event, count] : after) {
                std::size_t was = before.count(event) ? before.at(event) : 0;
                EXPECT_LE(count, was) << name << " left " << (count - was) << " listener(s) on " << event;
            }
        }
    }
}
