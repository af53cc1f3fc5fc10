/*
 * Checks how Event keeps and calls its listeners: order, identity, changes made during a raise,
 * nesting, exceptions and targets that die. Listeners append to a shared vector as they run, and
 * comparing that vector with an expected sequence shows who was called and when. Entries are
 * identified by target and method or by an explicit ListenerKey, so a callable can be removed
 * without keeping the callable itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::ListenerKey;

namespace {

struct Record {
    int value = 0;
};

// A scene-like listener: an engine::Object that writes its name into a shared log.
struct Listener : engine::Object {
    // The log is held by reference, so it has to outlive the listener.
    Listener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void OnRaised(Record& r) { log.push_back(name); }
    void Other(Record& r) { log.push_back(name + "'"); }
    // Marks the object as destroyed while its memory stays valid, which lets a test tell logical
    // destruction from a freed target.
    void Destroy() { MarkDestroyed(); }
    std::string name;
    std::vector<std::string>& log;
};

// Not an engine::Object: its lifetime is its own business.
struct Plain {
    int calls = 0;
    void OnRaised(Record&) { ++calls; }
};

}  // namespace

TEST(Event, ListenersRunInSubscriptionOrderAndShareTheRecord) {
    Event<Record&> event;
    Record r;
    std::vector<int> seen;
    event.Subscribe(ListenerKey(&seen, 1), [&](Record& rec) { seen.push_back(1); rec.value = 5; });
    // Sees the 5 written by the first listener, then writes the 0 that the raiser finds
    // afterwards. Out of order, `seen` would not read 1, 5, 3.
    event.Subscribe(ListenerKey(&seen, 2), [&](Record& rec) { seen.push_back(rec.value); rec.value = 0; });
    event.Subscribe(ListenerKey(&seen, 3), [&](Record& rec) { seen.push_back(3); });
    event.Raise(r);
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 3}));
    EXPECT_EQ(r.value, 0) << "the raiser reads back the last value written";
}

TEST(Event, IdentityIsTargetAndOperationNotTheBinding) {
    std::vector<std::string> log;
    Listener a("a", log), b("b", log);
    Event<Record&> event;
    Record r;
    event.Subscribe(&a, &Listener::OnRaised);
    event.Subscribe(&b, &Listener::OnRaised);
    event.Subscribe(&a, &Listener::Other);
    // Subscribing twice is not merged: `a` is called once per entry, each at its own place in the
    // order.
    event.Subscribe(&a, &Listener::OnRaised);  // a second entry of the same listener
    event.Raise(r);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a'", "a"}));

    // A fresh binding removes every entry of (a, OnRaised) and nothing else.
    event.Unsubscribe(&a, &Listener::OnRaised);
    EXPECT_FALSE(event.IsSubscribed(&a, &Listener::OnRaised));
    EXPECT_TRUE(event.IsSubscribed(&a, &Listener::Other));
    // Absent listeners are no error.
    event.Unsubscribe(&a, &Listener::OnRaised);
    Plain p;
    event.Unsubscribe(&p, &Plain::OnRaised);
    // Neither `p` nor this key was ever subscribed, and removing them must leave the other entries
    // alone.
    event.Unsubscribe(ListenerKey(&p, 7));
    log.clear();
    event.Raise(r);
    // Both OnRaised entries of `a` are gone, while b and a' keep their relative order.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a'"}));

    // Explicit keys: same address, different tags are different listeners.
    int hits = 0;
    event.Subscribe(ListenerKey(&hits, 1), [&](Record&) { hits += 1; });
    event.Subscribe(ListenerKey(&hits, 2), [&](Record&) { hits += 10; });
    event.Unsubscribe(ListenerKey(&hits, 1));
    event.Raise(r);
    // Had the tag been ignored, removing key 1 would have taken both and left 0; had nothing been
    // removed, the sum would be 11.
    EXPECT_EQ(hits, 10);
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> log;
    const ListenerKey self(&log, 1), late(&log, 2), other(&log, 3);
    // Removes itself and a later listener and adds a new one, all while the raise is under way.
    // `other` is still called this time and `late` is not; on the next raise it is the other way
    // round.
    event.Subscribe(self, [&] {
        log.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(other);
        event.Subscribe(late, [&] { log.push_back("late"); });
    });
    event.Subscribe(other, [&] { log.push_back("other"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));

    // Clearing from inside a listener: this raise still runs to its end, the next one calls nobody.
    log.clear();
    // Runs after `late`, which is still subscribed from the part above, hence two entries in the
    // log.
    event.Subscribe(ListenerKey(&log, 4), [&] {
        log.push_back("clear");
        event.Clear();
    });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "clear"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
    log.clear();
    event.Raise();
    EXPECT_TRUE(log.empty());
}

// The inner raise runs inside the first outer listener, so its entry lands between the two outer
// ones rather than after both.
TEST(Event, ANestedRaiseCompletesBeforeTheOuterGoesOn) {
    Event<int> outer, inner;
    std::vector<std::string> log;
    outer.Subscribe(ListenerKey(&log, 1), [&](int v) {
        log.push_back("outer1");
        inner.Raise(v);
    });
    outer.Subscribe(ListenerKey(&log, 2), [&](int) { log.push_back("outer2"); });
    inner.Subscribe(ListenerKey(&log, 3), [&](int v) { log.push_back("inner" + std::to_string(v)); });
    outer.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner7", "outer2"}));
}

TEST(Event, AThrowingListenerStopsTheRaiseAndReachesTheRaiser) {
    Event<Record&> event;
    std::vector<int> seen;
    event.Subscribe(ListenerKey(&seen, 1), [&](Record&) { seen.push_back(1); });
    event.Subscribe(ListenerKey(&seen, 2), [&](Record&) { throw std::runtime_error("listener failed"); });
    event.Subscribe(ListenerKey(&seen, 3), [&](Record&) { seen.push_back(3); });
    Record r;
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                event.Raise(r);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "listener failed");
                throw;
            }
        },
        std::runtime_error);
    // The third listener is never reached, because the exception leaves the raise at the second.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(event.ListenerCount(), 3u) << "a throw leaves the list as it was";
}

TEST(Event, ADestroyedTargetIsSkippedAndDropped) {
    std::vector<std::string> log;
    auto a = std::make_unique<Listener>("a", log);
    auto b = std::make_unique<Listener>("b", log);
    auto c = std::make_unique<Listener>("c", log);
    Event<Record&> event;
    Record r;
    // Destroys c logically during the raise, before c's turn comes.
    event.Subscribe(ListenerKey(&log, 9), [&](Record&) { c->Destroy(); });
    event.Subscribe(a.get(), &Listener::OnRaised);
    event.Subscribe(b.get(), &Listener::OnRaised);
    event.Subscribe(c.get(), &Listener::OnRaised);
    // An owned callable goes with its owner too.
    event.Subscribe(*c, ListenerKey(c.get(), 1), [&](Record&) { log.push_back("c-lambda"); });

    // Destroyed (memory freed) before the raise: under the sanitizers a call would be a use after free.
    b.reset();
    event.Raise(r);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Of five entries, the one for `b` and the two owned by `c` are dropped; the destroying lambda
    // and `a` remain.
    EXPECT_EQ(event.ListenerCount(), 2u);

    // Subscribing a destroyed object does nothing.
    event.Subscribe(c.get(), &Listener::Other);
    EXPECT_FALSE(event.IsSubscribed(c.get(), &Listener::Other));
}

// A target that is not an engine::Object gets no lifetime tracking, so it must be unsubscribed
// before it dies. Two raises before that and one after give two calls.
TEST(Event, PlainTargetsAreCalledUntilUnsubscribed) {
    Plain p;
    Event<Record&> event;
    Record r;
    event.Subscribe(&p, &Plain::OnRaised);
    event.Raise(r);
    event.Raise(r);
    event.Unsubscribe(&p, &Plain::OnRaised);
    event.Raise(r);
    EXPECT_EQ(p.calls, 2);
}
