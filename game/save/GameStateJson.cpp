/*
 * Converts a GameState to JSON text and back. Write builds an ordered document member by member
 * and cannot refuse a state. Read checks the size, parses, and passes the document to ReadState,
 * which pulls each member through a Reader that knows its own path. The first wrong type or
 * forbidden value throws Refused, and Read turns that into an error text, so no half-read state
 * comes out.
 */
#include "game/save/GameStateJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/pacts/AbilityTag.h"

namespace {

using ojson = nlohmann::ordered_json;

// Gold outside 0 to this limit is pulled to the nearest end, not refused.
constexpr int kMaxGold = 1'000'000;  // gold
// The level bounds are enforced for the run's own pacts, not for those on offer in the shop.
constexpr int kMinPactLevel = 1;
constexpr int kMaxPactLevel = 4;
// Far above any real run (a few kilobytes); a file past it is not read into a document at all.
constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

// A refusal, with the path of the member that caused it.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// In a brace list, pairs that each begin with a string become the members of a JSON object. The
// ordered type keeps them in this sequence.
ojson Pact(const SerializedPact& p) { return ojson{{"PactIdentifier", p.PactIdentifier}, {"Level", p.Level}}; }

ojson Pacts(const std::vector<SerializedPact>& list) {
    ojson a = ojson::array();
    for (const auto& p : list) a.push_back(Pact(p));
    return a;
}

ojson Upgrades(const std::vector<SerializedUpgrade>& list) {
    ojson a = ojson::array();
    for (const auto& u : list) a.push_back(ojson{{"UpgradeIdentifier", u.UpgradeIdentifier}});
    return a;
}

// Member names must match those in ReadShop exactly: a misspelt one would read back as absent and
// silently give the default.
ojson Shop(const ShopState& s) {
    ojson o = ojson::object();
    o["ShopUpgraded"] = s.ShopUpgraded;
    o["EnteredShopThisRound"] = s.EnteredShopThisRound;
    o["CanPurchasePact"] = s.CanPurchasePact;
    o["ShopLocked"] = s.ShopLocked;
    o["ShopFree"] = s.ShopFree;
    // Tags are stored by number, so renumbering AbilityTag changes the meaning of existing files.
    o["Tag1"] = static_cast<int>(s.Tag1);
    o["Tag2"] = static_cast<int>(s.Tag2);
    o["PactAssets1"] = Pacts(s.PactAssets1);
    o["PactAssets2"] = Pacts(s.PactAssets2);
    o["UpgradeAssets"] = Upgrades(s.UpgradeAssets);
    o["CanPurchase1"] = s.CanPurchase1;
    o["CanPurchase2"] = s.CanPurchase2;
    o["CanPurchase3"] = s.CanPurchase3;
    o["CanPurchase4"] = s.CanPurchase4;
    // Nothing reads it back; it stays 0 so an older reader's price override never applies.
    o["OverridePactCost"] = 0;
    return o;
}

// Typed reads of one member. A member that is absent keeps the default; one that is there must have the right type.
class Reader {
public:
    // Keeps a reference to the object, not a copy, so the document must outlive the Reader.
    Reader(const ojson& object, std::string path) : o(object), where(std::move(path)) {
        if (!o.is_object()) throw Refused(where + " is not an object");
    }

    // A null result means the member is absent. A member written as JSON null is found, and then
    // fails the type checks.
    const ojson* Find(const char* key) const {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }
    // Gives names such as "ShopState.Tag1"; the root's path is empty, so its members get no
    // leading dot.
    std::string Path(const char* key) const { return where.empty() ? key : where + "." + key; }

    void Bool(const char* key, bool& out) const {
        if (const ojson* v = Find(key)) {
            if (!v->is_boolean()) throw Refused(Path(key) + " is not true or false");
            out = v->get<bool>();
        }
    }
    // Accepts whole numbers that fit Int. A number written as 1.0 is a floating-point value to the
    // library and is refused.
    template <class Int>
    void Integer(const char* key, Int& out) const {
        if (const ojson* v = Find(key)) {
            if (!v->is_number_integer()) throw Refused(Path(key) + " is not a whole number");
            // Large unsigned values are compared as unsigned, because 18446744073709551615 read as
            // a signed 64-bit number would turn into -1 and pass. For an int, 3000000000 is above
            // 2147483647 and is refused.
            if (v->is_number_unsigned()) {
                const auto n = v->get<std::uint64_t>();
                if (n > std::uint64_t(std::numeric_limits<Int>::max())) throw Refused(Path(key) + " is out of range");
                out = Int(n);
                return;
            }
            const auto n = v->get<std::int64_t>();
            if (n < std::int64_t(std::numeric_limits<Int>::min()) || n > std::int64_t(std::numeric_limits<Int>::max()))
                throw Refused(Path(key) + " is out of range");
            out = Int(n);
        }
    }
    void Float(const char* key, float& out) const {
        if (const ojson* v = Find(key)) {
            if (!v->is_number()) throw Refused(Path(key) + " is not a number");
            const double d = v->get<double>();
            // Tested after narrowing: 1e300 is a finite double but becomes infinite as a float.
            if (!std::isfinite(float(d))) throw Refused(Path(key) + " is out of range");
            out = float(d);
        }
    }
    void String(const char* key, std::string& out) const {
        if (const ojson* v = Find(key)) {
            if (!v->is_string()) throw Refused(Path(key) + " is not a string");
            out = v->get<std::string>();
        }
    }
    // Each element of the array through `one`, with its own path.
    template <class T, class One>
    void List(const char* key, std::vector<T>& out, One one) const {
        // An absent list leaves the output untouched, while a present but empty one clears it.
        const ojson* v = Find(key);
        if (!v) return;
        if (!v->is_array()) throw Refused(Path(key) + " is not a list");
        out.clear();
        // The Reader's constructor refuses an element that is not an object, naming it by index,
        // for example "Pacts[2]".
        for (std::size_t i = 0; i < v->size(); ++i)
            out.push_back(one(Reader((*v)[i], Path(key) + "[" + std::to_string(i) + "]")));
    }
    // An absent object reads as an empty one, so its members all keep their defaults.
    Reader Nested(const char* key) const {
        // Static because the returned Reader holds a reference to it after this function ends.
        static const ojson empty = ojson::object();
        const ojson* v = Find(key);
        return Reader(v ? *v : empty, Path(key));
    }

private:
    const ojson& o;
    std::string where;
};

// The range check also covers a record whose Level is absent, using the default level. With
// levelMatters false, any level that fits the integer type is accepted.
SerializedPact ReadPact(const Reader& r, bool levelMatters) {
    SerializedPact p;
    r.String("PactIdentifier", p.PactIdentifier);
    r.Integer("Level", p.Level);
    if (levelMatters && (p.Level < kMinPactLevel || p.Level > kMaxPactLevel))
        throw Refused(r.Path("Level") + " is " + std::to_string(p.Level) + ", not 1 to 4");
    return p;
}

// A whole number that names no tag is kept as it is: the shop rolls new tags for it rather than lose the run.
AbilityTag ReadTag(const Reader& r, const char* key) {
    // An absent tag becomes 0, since ReadShop assigns this result over the record's own default.
    int tag = 0;
    r.Integer(key, tag);
    return static_cast<AbilityTag>(tag);
}

ShopState ReadShop(const Reader& r) {
    ShopState s;
    r.Bool("ShopUpgraded", s.ShopUpgraded);
    r.Bool("EnteredShopThisRound", s.EnteredShopThisRound);
    r.Bool("CanPurchasePact", s.CanPurchasePact);
    r.Bool("ShopLocked", s.ShopLocked);
    r.Bool("ShopFree", s.ShopFree);
    s.Tag1 = ReadTag(r, "Tag1");
    s.Tag2 = ReadTag(r, "Tag2");
    r.List("PactAssets1", s.PactAssets1, [](const Reader& e) { return ReadPact(e, false); });
    r.List("PactAssets2", s.PactAssets2, [](const Reader& e) { return ReadPact(e, false); });
    r.List("UpgradeAssets", s.UpgradeAssets, [](const Reader& e) {
        SerializedUpgrade u;
        e.String("UpgradeIdentifier", u.UpgradeIdentifier);
        return u;
    });
    r.Bool("CanPurchase1", s.CanPurchase1);
    r.Bool("CanPurchase2", s.CanPurchase2);
    r.Bool("CanPurchase3", s.CanPurchase3);
    r.Bool("CanPurchase4", s.CanPurchase4);
    float unused = 0.0f;  // checked for its type only
    r.Float("OverridePactCost", unused);
    return s;
}

// Call it after the matching Integer read; it tests the value already stored and uses the key only
// for the message.
void NonNegative(const Reader& r, const char* key, int value) {
    if (value < 0) throw Refused(r.Path(key) + " is negative");
}

// Reads into a local state that is returned only if no check throws. Unknown members are ignored,
// and absent ones generally keep the record's defaults.
GameState ReadState(const ojson& root, const std::vector<std::string>& knownGamemodes) {
    const Reader r(root, "");
    GameState s;
    r.List("Pacts", s.Pacts, [](const Reader& e) { return ReadPact(e, true); });
    r.List("Artifacts", s.Artifacts, [](const Reader& e) {
        SerializedArtifact a;
        e.String("ArtifactIdentifier", a.ArtifactIdentifier);
        return a;
    });
    // A domain's bytes are numbers, not objects: read them apart from the generic list.
    if (const ojson* domains = r.Find("Domains")) {
        if (!domains->is_array()) throw Refused("Domains is not a list");
        for (std::size_t i = 0; i < domains->size(); ++i) {
            const std::string path = "Domains[" + std::to_string(i) + "]";
            // Constructing the Reader is itself the check that the entry is an object.
            const Reader e((*domains)[i], path);
            SerializedDomain d;
            e.String("DomainIdentifier", d.DomainIdentifier);
            if (const ojson* data = e.Find("DomainData")) {
                if (!data->is_array()) throw Refused(path + ".DomainData is not a list of bytes");
                d.DomainData.reserve(data->size());
                for (const ojson& b : *data) {
                    // The type test must come first, as the comparisons assume a whole number.
                    // Values from 2^63 up turn negative in the signed read, so they are refused as
                    // well.
                    if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255)
                        throw Refused(path + ".DomainData holds something that is not a byte");
                    d.DomainData.push_back(std::uint8_t(b.get<std::int64_t>()));
                }
            }
            s.Domains.push_back(std::move(d));
        }
    }
    // Passing through Nested means a file without a shop gives a default one, not an error.
    s.ShopState = ReadShop(r.Nested("ShopState"));
    r.Nested("Gamemode").String("GamemodeIdentifier", s.Gamemode.GamemodeIdentifier);
    // The default identifier is tested too, so leaving out the gamemode is no way around this
    // check.
    if (std::find(knownGamemodes.begin(), knownGamemodes.end(), s.Gamemode.GamemodeIdentifier) == knownGamemodes.end())
        throw Refused("Gamemode \"" + s.Gamemode.GamemodeIdentifier + "\" is no known gamemode");
    r.Integer("Gold", s.Gold);
    // 2000000 becomes 1000000 and -5 becomes 0, so odd gold does not cost the player the run; the
    // indexes below are refused instead.
    s.Gold = std::clamp(s.Gold, 0, kMaxGold);
    r.Integer("GoldSpent", s.GoldSpent);
    r.Bool("UnlimitedSpins", s.UnlimitedSpins);
    r.Integer("RouletteTriesLeft", s.RouletteTriesLeft);
    r.Integer("AggregatedIndex", s.AggregatedIndex);
    r.Integer("AggregatedPhasedIndex", s.AggregatedPhasedIndex);
    r.Integer("LevelIndex", s.LevelIndex);
    r.Integer("EnemyIndex", s.EnemyIndex);
    // These run after the four reads; an absent index is tested with its default of 0 and passes.
    NonNegative(r, "AggregatedIndex", s.AggregatedIndex);
    NonNegative(r, "AggregatedPhasedIndex", s.AggregatedPhasedIndex);
    NonNegative(r, "LevelIndex", s.LevelIndex);
    NonNegative(r, "EnemyIndex", s.EnemyIndex);
    r.Bool("EndlessMode", s.EndlessMode);
    r.Integer("EndlessScore", s.EndlessScore);
    r.Bool("DidivCondition", s.DidivCondition);
    r.Integer("TopScore", s.TopScore);
    return s;
}

}  // namespace

namespace GameStateJson {

// Emits the members in the order they are assigned here. A member added to GameState needs a line
// both here and in ReadState, or it is lost between sessions.
std::string Write(const GameState& s) {
    ojson o = ojson::object();
    o["Pacts"] = Pacts(s.Pacts);
    ojson artifacts = ojson::array();
    for (const auto& a : s.Artifacts) artifacts.push_back(ojson{{"ArtifactIdentifier", a.ArtifactIdentifier}});
    o["Artifacts"] = std::move(artifacts);
    ojson domains = ojson::array();
    for (const auto& d : s.Domains) {
        ojson bytes = ojson::array();
        // Bytes go out as plain numbers, so 200 is written as 200, which is the form the byte
        // check in ReadState expects.
        for (std::uint8_t b : d.DomainData) bytes.push_back(int(b));
        domains.push_back(ojson{{"DomainIdentifier", d.DomainIdentifier}, {"DomainData", std::move(bytes)}});
    }
    o["Domains"] = std::move(domains);
    o["ShopState"] = Shop(s.ShopState);
    o["Gamemode"] = ojson{{"GamemodeIdentifier", s.Gamemode.GamemodeIdentifier}};
    o["Gold"] = s.Gold;
    o["GoldSpent"] = s.GoldSpent;
    o["UnlimitedSpins"] = s.UnlimitedSpins;
    o["RouletteTriesLeft"] = s.RouletteTriesLeft;
    o["AggregatedIndex"] = s.AggregatedIndex;
    o["AggregatedPhasedIndex"] = s.AggregatedPhasedIndex;
    o["LevelIndex"] = s.LevelIndex;
    o["EnemyIndex"] = s.EnemyIndex;
    o["EndlessMode"] = s.EndlessMode;
    o["EndlessScore"] = s.EndlessScore;
    o["DidivCondition"] = s.DidivCondition;
    o["TopScore"] = s.TopScore;
    // Identifiers come from authored assets; a broken byte in one must not stop the save.
    return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reports failure through the result's error text for the exceptions caught below; the state is
// assigned only after ReadState has returned normally.
ReadResult Read(std::span<const std::uint8_t> bytes, const std::vector<std::string>& knownGamemodes) {
    ReadResult result;
    // Comes before the parse, so an oversized file costs no document. The limit is 8388608 bytes,
    // and a file of exactly that size still passes.
    if (bytes.size() > kMaxBytes) {
        result.error = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    try {
        // Throws a library exception on malformed text, which the first handler catches.
        const ojson root = ojson::parse(bytes.begin(), bytes.end());
        result.state = ReadState(root, knownGamemodes);
    } catch (const ojson::exception& e) {
        result.error = std::string("it is not JSON text (") + e.what() + ")";
    } catch (const Refused& e) {
        // The message already holds the member's path, so it is passed on unchanged.
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        result.error = "it is too large to read";
    }
    return result;
}

}  // namespace GameStateJson
