/*
 * Drives a scene and its components through whole frames and checks the exact order of the calls
 * they receive, then handles, lookups, parenting, kept world poses, templates, the class registry
 * and the copying of live objects. The recording components append strings such as "a:update" to
 * the shared g_calls, and a test compares that list with the sequence it wants. SceneTest empties
 * the list before a test starts; inside a test it must be cleared wherever earlier calls should
 * not count. A change that has to fall in the middle of a phase is handed to Switcher as a
 * function, so the order in which objects are created decides what has already run when it fires.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Logs all eight lifecycle calls, so a missing, extra or misplaced one makes the comparison with
// g_calls fail. The id tells several recorders in one list apart.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ":awake"); }
    void OnEnable() override { g_calls.push_back(id + ":enable"); }
    void Start() override { g_calls.push_back(id + ":start"); }
    void Update() override { g_calls.push_back(id + ":update"); }
    void FixedUpdate() override { g_calls.push_back(id + ":fixed"); }
    void LateUpdate() override { g_calls.push_back(id + ":late"); }
    void OnDisable() override { g_calls.push_back(id + ":disable"); }
    void OnDestroy() override { g_calls.push_back(id + ":destroy"); }
};

// Overrides nothing and so never writes to g_calls; it serves as a bare type to look up, point at
// or destroy.
struct Marker : Component {};

// Updates until told to rest, and can be woken from outside.
struct Rester : Component {
    std::string id;
    bool rest = false;
    explicit Rester(std::string i) : id(std::move(i)) {}
    void Update() override {
        g_calls.push_back(id + ":update");
        // The log line comes first, so the update in which the component goes to rest is still
        // recorded.
        if (rest) SetUpdateResting(true);
    }
    void Wake() {
        // The flag has to drop as well as the resting state: left true, the next Update would send
        // the component straight back to rest.
        rest = false;
        SetUpdateResting(false);
    }
};

// Runs a given action in its Update, between the recorders before and after it.
struct Switcher : Component {
    std::function<void()> action;
    void Update() override {
        g_calls.push_back("switch");
        // Calling an empty std::function throws, and the tests leave the action unset or set it to
        // nullptr for frames in which nothing should change.
        if (action) action();
    }
};

}  // namespace

class SceneTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        g_calls.clear();
    }
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    GameObject* go = scene().CreateObject("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, with no frame in between; Start waits for the
    // first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    g_calls.clear();
    driver_->RunFrames(1);  // one 0.02 s frame: one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "r:late"}));
    g_calls.clear();
    // OnDisable comes from this call itself, and the frame run while the object is inactive adds
    // nothing to the list. Waking it gives OnEnable but no second Awake or Start, and destroying
    // an enabled object disables it first.
    go->SetActive(false);
    driver_->RunFrames(1);
    go->SetActive(true);
    scene().Destroy(go);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:disable", "r:enable", "r:disable", "r:destroy"}));
}

// The update phases walk only the active components that have work in them; what wakes, sleeps or is added in the
// middle of a phase is called or skipped just as a walk over every component in order would.
TEST_F(SceneTest, ComponentsThatWakeOrSleepDuringAPhaseAreCalledInTheirOrder) {
    GameObject* a = scene().CreateObject("a");
    a->AddComponent<Recorder>("a");
    GameObject* s = scene().CreateObject("s");
    auto* switcher = s->AddComponent<Switcher>();
    GameObject* b = scene().CreateObject("b");
    b->AddComponent<Recorder>("b");
    GameObject* c = scene().CreateObject("c");
    c->AddComponent<Recorder>("c");
    s->AddComponent<Marker>();  // no update of its own: it leaves the phases on its first call
    driver_->RunFrames(1);
    // Keeps only the Update calls and the switch: SetActive also logs enable and disable, and each
    // frame logs fixed and late calls, which would clutter the order under test.
    auto updates = [] {
        std::vector<std::string> out;
        for (const std::string& call : g_calls)
            if (call.find(":update") != std::string::npos || call == "switch") out.push_back(call);
        return out;
    };
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> want;
    };
    // The cases build on each other, so their order matters. The first leaves a and b asleep; the
    // second wakes b while its place is still ahead, so b runs in that same pass; the third wakes
    // a after its place went by, so a is missing until the fourth. There s puts itself to sleep
    // but its running Update has already logged "switch".
    const Case cases[] = {
        {"one before and one after go to sleep", [&] { a->SetActive(false); b->SetActive(false); },
         {"a:update", "switch", "c:update"}},
        {"one after wakes", [&] { b->SetActive(true); }, {"switch", "b:update", "c:update"}},
        {"one before wakes", [&] { a->SetActive(true); }, {"switch", "b:update", "c:update"}},
        {"itself goes to sleep", [&] { s->SetActive(false); }, {"a:update", "switch", "b:update", "c:update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        switcher->action = k.action;
        g_calls.clear();
        driver_->RunFrames(1);
        EXPECT_EQ(updates(), k.want);
    }
    g_calls.clear();
    driver_->RunFrames(1);
    // The last case left s inactive, so "switch" is gone while the other three keep their order.
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:update", "b:update", "c:update"}));
    // Added in the middle of a phase: started and updated from the next frame on, after the older ones.
    s->SetActive(true);
    // The action empties itself so that the second frame does not create another d.
    switcher->action = [&] { scene().CreateObject("d")->AddComponent<Recorder>("d"); switcher->action = nullptr; };
    g_calls.clear();
    driver_->RunFrames(2);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:update", "switch", "b:update", "c:update", "a:update", "switch",
                                                   "b:update", "c:update", "d:update"}));
}

// A component that rests is left out of Update until woken, and comes back in its place: woken during the phase, it
// is called in that pass when its place is still ahead, as it would have been had it never rested.
TEST_F(SceneTest, ARestingComponentComesBackInItsPlace) {
    auto* a = scene().CreateObject("a")->AddComponent<Rester>("a");
    auto* switcher = scene().CreateObject("s")->AddComponent<Switcher>();
    auto* b = scene().CreateObject("b")->AddComponent<Rester>("b");
    driver_->RunFrames(1);
    // Setting the flag does not rest them yet; each calls SetUpdateResting from its own next
    // Update.
    a->rest = b->rest = true;
    g_calls.clear();
    driver_->RunFrames(2);  // each rests after its update of the first frame
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:update", "switch", "b:update", "switch"}));
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> want;
    };
    // These cases also run on from one another. After the first, b stays awake; in the second a is
    // woken too late for that pass, so the list looks the same; the third changes nothing and
    // shows a back in its place ahead of the switch.
    const Case cases[] = {
        {"woken before its place comes", [&] { b->Wake(); }, {"switch", "b:update"}},
        {"woken after its place went by", [&] { a->Wake(); }, {"switch", "b:update"}},
        {"still awake", nullptr, {"a:update", "switch", "b:update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        switcher->action = k.action;
        g_calls.clear();
        driver_->RunFrames(1);
        // No filter is needed here, since Rester and Switcher log nothing but their updates.
        EXPECT_EQ(g_calls, k.want);
    }
    // Disabled and enabled again, a resting component keeps resting.
    switcher->action = nullptr;
    a->rest = true;
    // In this frame a updates one last time and goes to rest; that call is cleared away below.
    driver_->RunFrames(1);
    // Resting and being enabled are separate states. If enabling ended the rest, "a:update" would
    // come first in the list.
    a->SetEnabled(false);
    a->SetEnabled(true);
    g_calls.clear();
    driver_->RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"switch", "b:update"}));
}

TEST_F(SceneTest, InactiveObjectAwakensOnFirstActivationAndDisabledComponentWaitsForStart) {
    GameObject* go = scene().CreateObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Adding a component to an inactive object does not call Awake; that waits until the object is
    // first activated.
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(false);
    go->SetActive(true);
    driver_->RunFrames(1);
    // Awake depends on the object alone, so even a disabled component gets it. OnEnable and Start
    // also need the component enabled, and the frame just run has not used them up.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake"}));
    g_calls.clear();
    r->SetEnabled(true);
    driver_->RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
}

TEST_F(SceneTest, HandlesReadAsNoneOnceDestroyedAndChildrenGoWithTheirParent) {
    GameObject* parent = scene().CreateObject("parent");
    GameObject* child = scene().CreateObject("child", &parent->transform());
    auto* marker = child->AddComponent<Marker>();
    Handle<GameObject> hp(parent), hc(child);
    Handle<Marker> hm(marker);
    // A handle to a derived type converts to one of its base, and the converted handle must turn
    // to none together with the original.
    Handle<Component> asBase = hm;
    EXPECT_TRUE(hp && hc && hm && asBase);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), marker);
    EXPECT_EQ(child->GetComponentInParent<Marker>(), marker);
    scene().Destroy(parent);
    // No frame has run since Destroy, so handles to the parent, the child and the child's
    // component must all read as none before anything is freed.
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hm);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), nullptr);
    driver_->RunFrames(1);  // freed here; the handles still read as none
    EXPECT_FALSE(hc);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyedComponentLeavesItsObjectAndDelayedDestroyWaitsScaledTime) {
    GameObject* go = scene().CreateObject("a");
    auto* m = go->AddComponent<Marker>();
    scene().Destroy(m);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    Handle<GameObject> h(go);
    scene().Destroy(go, 0.1f);
    // A frame lasts 0.02 s, so four frames make 0.08 s, short of the 0.1 s delay, and two more
    // make 0.12 s, past it. The fifth frame is not checked, as its sum lies right on the limit,
    // where rounding could decide.
    driver_->RunFrames(4);
    EXPECT_TRUE(h);
    driver_->RunFrames(2);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, LookupIncludesInactiveChildrenOnlyWhenAsked) {
    GameObject* root = scene().CreateObject("root");
    GameObject* child = scene().CreateObject("child", &root->transform());
    child->AddComponent<Marker>();
    child->SetActive(false);
    // The marker itself is enabled; it is hidden only because its object is inactive. The root is
    // active, so being below an active object is not enough.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Marker>().size(), 0u);
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(true).size(), 1u);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetLocalScale({2, 2, 2});
    b->transform().SetPosition({5, 0, 0});
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().Position().x, 5.0f, 1e-5f);
    // The parent stands at x = 1 with scale 2, so world x = 5 becomes (5 - 1) / 2 = 2 in local
    // terms. The world scale stays 1 because the local scale becomes 0.5.
    EXPECT_NEAR(b->transform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b->transform().LossyScale().x, 1.0f, 1e-5f);
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().Position().x, 5.0f, 1e-5f);
    // A cycle is refused.
    a->transform().SetParent(&b->transform());
    // The object a now hangs under b, so this call would close a loop; it must leave b a root.
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(b->transform().Parent(), nullptr);
}

namespace {

// Wakes its own object again from inside its first OnDisable, as a teardown's callback may.
struct Reviver : Component {
    bool revived = false;
    void Update() override { g_calls.push_back("reviver:update"); }
    void OnDisable() override {
        // The SetActive(false) below can lead back into OnDisable. The flag is set before that
        // call, so the nested one returns here instead of recursing.
        if (revived) return;
        revived = true;
        // Switching off first makes the SetActive(true) a real change even when the object is
        // still active, as it is when only the component is destroyed.
        gameObject()->SetActive(false);
        gameObject()->SetActive(true);
    }
};

}  // namespace

TEST_F(SceneTest, AComponentWokenDuringItsTeardownOrUnderAnInactiveParentIsNotUpdated) {
    struct Case {
        const char* name;
        bool wholeObject;  // destroy the object, or the component alone
    };
    for (const Case& k : {Case{"object", true}, Case{"component", false}}) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        auto* killer = scene().CreateObject("killer")->AddComponent<Switcher>();
        GameObject* victim = scene().CreateObject("victim");
        auto* reviver = victim->AddComponent<Reviver>();
        driver_->RunFrames(1);
        // Through handles: the second frame finds them gone.
        Handle<GameObject> victimHandle(victim);
        Handle<Reviver> reviverHandle(reviver);
        // The killer was created before the victim, so its action runs while the reviver's place
        // in the same pass is still ahead. A revival that put the component back among the updates
        // would show as "reviver:update" in this frame or the next.
        killer->action = [&] {
            if (k.wholeObject) scene().Destroy(victimHandle.Get());
            else scene().Destroy(reviverHandle.Get());
        };
        g_calls.clear();
        driver_->RunFrames(2);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"switch", "switch"}));
        // The action refers to locals of this pass of the loop, so the killer must be gone before
        // the next case runs its frames; it would also add switches of its own to that list.
        scene().Destroy(killer->gameObject());
        driver_->RunFrames(1);
    }

    // Moved under an inactive parent, it keeps its place in the updates but is not called until it comes out.
    GameObject* off = scene().CreateObject("off");
    off->SetActive(false);
    GameObject* moved = scene().CreateObject("moved");
    moved->AddComponent<Rester>("moved");
    driver_->RunFrames(1);
    g_calls.clear();
    moved->transform().SetParent(&off->transform());
    driver_->RunFrames(1);
    moved->transform().SetParent(nullptr);
    driver_->RunFrames(1);
    // Two frames ran but only one update is wanted: none under the inactive parent, one after
    // moving out.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"moved:update"}));
}

// The world pose and the active-in-hierarchy flag are kept, not walked for: every change that moves them must
// reach the whole subtree, however deep, and a reparent must take up the new parent's state.
TEST_F(SceneTest, CachedWorldPosesAndActiveFlagsFollowEveryChangeAbove) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b", &a->transform());
    GameObject* c = scene().CreateObject("c", &b->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(c->transform().Position(), glm::vec3(0, 0, 1));  // read once, so that it is cached
    a->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(c->transform().Position(), glm::vec3(1, 0, 1));
    b->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // A quarter turn about y carries the local offset (0, 0, 1) to (1, 0, 0). With a at x = 1, c
    // lands at x = 2.
    EXPECT_NEAR(c->transform().Position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(c->transform().Forward().x, 1.0f, 1e-6f);
    a->transform().SetLocalScale({3, 3, 3});
    EXPECT_EQ(c->transform().LossyScale(), glm::vec3(3.0f));
    // The scale of a stretches the offset of 1 to 3, so x = 1 + 3 = 4.
    EXPECT_NEAR(c->transform().Position().x, 4.0f, 1e-5f);
    GameObject* d = scene().CreateObject("d");
    d->transform().SetPosition({0, 5, 0});
    // With false the local values stay and the world pose changes: b takes up the height of d, and
    // the scale of 3 stays behind with a.
    b->transform().SetParent(&d->transform(), false);
    EXPECT_NEAR(c->transform().Position().y, 5.0f, 1e-6f);
    EXPECT_EQ(c->transform().LossyScale(), glm::vec3(1.0f));

    EXPECT_TRUE(c->ActiveInHierarchy());
    d->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    b->transform().SetParent(&a->transform());  // out from under the inactive object
    EXPECT_TRUE(c->ActiveInHierarchy());
    c->SetActive(false);
    b->transform().SetParent(&d->transform());
    d->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(c->ActiveInHierarchy());  // its own flag still holds it
    // The children of d become inactive within this call. They are freed only when a frame runs,
    // so b can still be read below.
    scene().Destroy(d);
    EXPECT_FALSE(b->ActiveInHierarchy());
}

namespace {
struct DerivedMarker : Marker {};
}  // namespace

// Lookups by type keep a list per type: components added after the first lookup join it in order, derived types
// count, destroyed ones leave at once.
TEST_F(SceneTest, LookupByTypeSeesLaterComponentsInOrderAndDropsTheDestroyed) {
    auto* first = scene().CreateObject("first")->AddComponent<Marker>();
    // This lookup has to come before the other objects are made, since it tests that later
    // components join a list already in use.
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(), std::vector<Marker*>{first});
    auto* second = scene().CreateObject("second")->AddComponent<DerivedMarker>();
    scene().CreateObject("other")->AddComponent<Recorder>();
    auto* third = scene().CreateObject("third")->AddComponent<Marker>();
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(), (std::vector<Marker*>{first, second, third}));
    EXPECT_EQ(scene().FindObjectsOfType<DerivedMarker>(), std::vector<DerivedMarker*>{second});
    scene().Destroy(first->gameObject());
    // Checked before a frame runs, and again after one, so that the freeing does not disturb the
    // order of those left.
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), second);
    driver_->RunFrames(1);
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(), (std::vector<Marker*>{second, third}));
}

TEST_F(SceneTest, TemplatesInstantiateAndExposeTheirFieldsWithoutInstantiating) {
    struct EnemyFields {
        int phases;
    };
    Templates::Register(
        "Prefabs/Test/Thing",
        [](Transform* parent) {
            GameObject* go = Scene::Current()->CreateObject("Thing", parent);
            go->AddComponent<Marker>();
            return go;
        },
        EnemyFields{3});
    ASSERT_NE(Templates::Fields<EnemyFields>("Prefabs/Test/Thing"), nullptr);
    EXPECT_EQ(Templates::Fields<EnemyFields>("Prefabs/Test/Thing")->phases, 3);
    // The fields were read twice above, yet no object exists: the factory runs only on
    // Instantiate.
    EXPECT_EQ(scene().ObjectCount(), 0u);
    GameObject* go = Templates::Instantiate("Prefabs/Test/Thing");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(Templates::Instantiate("Prefabs/Test/Missing"), nullptr);
    EXPECT_EQ(Templates::LoadAll("Prefabs/Test"), (std::vector<std::string>{"Prefabs/Test/Thing"}));
    // The registration is not tied to the scene, so it is taken out again by hand.
    Templates::Unregister("Prefabs/Test/Thing");
}

namespace {
// The virtual destructor makes the family polymorphic, which the dynamic_cast checks below need,
// and lets objects be deleted through the base pointer.
struct Family {
    virtual ~Family() = default;
};
struct MemberA : Family {};
struct RegistryTestMember : Family {};
struct RegistryTestImpostor : Family {};
}  // namespace

SOULSHOT_REGISTER(Family, RegistryTestMember);

TEST(ClassRegistryTest, CreatesByNameAndLikeAnExistingObject) {
    ClassRegistry<Family>::Register<MemberA>("MemberA");
    auto a = ClassRegistry<Family>::Create("MemberA");
    ASSERT_TRUE(a);
    // The static type here is Family, so CreateLike has to go by the object's actual type to
    // arrive at a MemberA.
    EXPECT_NE(dynamic_cast<MemberA*>(ClassRegistry<Family>::CreateLike(*a).get()), nullptr);
    EXPECT_EQ(ClassRegistry<Family>::Create("Nope"), nullptr);
}

TEST(ClassRegistryTest, TheMacroRegistersUnderTheClassNameAndADuplicateIsRefusedWithALogLine) {
    ASSERT_TRUE(ClassRegistry<Family>::Has("RegistryTestMember"));
    std::vector<std::string> errors;
    int id = Log::AddCallback([&](LogLevel level, const std::string& message, const std::string&) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    EXPECT_FALSE(ClassRegistry<Family>::Register<RegistryTestImpostor>("RegistryTestMember"));
    // The callback holds a reference to the local errors, so it must be removed before the test
    // returns.
    Log::RemoveCallback(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RegistryTestMember"), std::string::npos);
    // The refused call must not have replaced the first entry: the name still makes a
    // RegistryTestMember.
    auto made = ClassRegistry<Family>::Create("RegistryTestMember");
    EXPECT_NE(dynamic_cast<RegistryTestMember*>(made.get()), nullptr);
    EXPECT_EQ(ClassRegistry<Family>::NameOf(RegistryTestImpostor{}), "");
}

TEST_F(SceneTest, ReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    int builds = 0;
    engine_->RegisterScene("Main", [&](Scene& s) {
        ++builds;
        s.CreateObject("fresh")->AddComponent<Recorder>("n");
    });
    GameObject* old = scene().CreateObject("old");
    old->AddComponent<Recorder>("o");
    Handle<GameObject> h(old);
    engine_->LoadScene("Main");  // no frame running: at once
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(h);
    EXPECT_NE(scene().Find("fresh"), nullptr);
    EXPECT_EQ(Scene::Current(), &scene());
}

namespace {
// Copyable, with a reference inside its hierarchy and one outside it; it notes what it saw when it woke.
struct Linked : Component {
    Handle<GameObject> inside, outside;
    int value = 0;
    bool sawPartWhenAwake = false;
    // Copies the handles as they stand, so inside still points at the original's part until
    // RemapReferences runs. The flag sawPartWhenAwake is not copied, so true on a copy can only
    // come from its own Awake.
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Linked>();
        copy->inside = inside;
        copy->outside = outside;
        copy->value = value;
        return copy;
    }
    void RemapReferences(const CloneMap& copies) override { inside = copies.Remap(inside); }
    // True only if the handle has been remapped and the part already hangs under this object,
    // which fixes the order: build the hierarchy, remap, then wake.
    void Awake() override { sawPartWhenAwake = inside && inside->transform().Parent() == &transform(); }
};
struct NotCopyable : Component {};
}  // namespace

TEST_F(CoreFixture, InstantiatingALiveObjectCopiesItsHierarchyAndPointsInsideReferencesAtTheCopies) {
    GameObject* elsewhere = scene().CreateObject("Elsewhere");
    GameObject* root = scene().CreateObject("Root");
    GameObject* part = scene().CreateObject("Part", &root->transform());
    part->layer = 3;
    part->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    part->SetActive(false);
    auto* linked = root->AddComponent<Linked>();
    // Set after AddComponent, so the original's own Awake found no part and its flag stayed false.
    linked->inside = part;
    linked->outside = elsewhere;
    linked->value = 7;
    root->AddComponent<NotCopyable>();

    GameObject* copy = scene().Instantiate(*root);
    ASSERT_NE(copy, root);
    auto* copied = copy->GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    EXPECT_TRUE(copied->sawPartWhenAwake) << "it woke with its parts already there";
    ASSERT_TRUE(copied->inside);
    // Without the remap this would be the original part.
    EXPECT_NE(copied->inside.Get(), part);
    EXPECT_EQ(copied->inside->transform().Parent(), &copy->transform());
    EXPECT_EQ(copied->inside->layer, 3);
    EXPECT_EQ(copied->inside->transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(copied->inside->ActiveSelf());
    EXPECT_EQ(copied->outside.Get(), elsewhere) << "a reference outside the copy stays";
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr) << "left out, with a warning";
}
