#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Creates objects of a family (pacts, domains, challenges...) from their identifier, which names their class.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    // False, and an error in the log, when the name is taken: the first class keeps it, so a second member
    // copied under the same identifier cannot silently replace the real one.
    template <class T>
    static bool Register(const std::string& name) {
        if (!Register(name, [] { return std::unique_ptr<Base>(std::make_unique<T>()); })) return false;
        Names()[std::type_index(typeid(T))] = name;
        return true;
    }
    static bool Register(const std::string& name, Factory factory) {
        if (!Factories().emplace(name, std::move(factory)).second) {
            Log::Error("Duplicate class identifier refused: " + name + " is already registered");
            return false;
        }
        return true;
    }
    static bool Has(const std::string& name) { return Factories().count(name) > 0; }

    // None, and an error in the log, for an identifier no class answers to.
    static std::unique_ptr<Base> Create(const std::string& name) {
        auto it = Factories().find(name);
        if (it == Factories().end()) {
            Log::Error("Unknown class identifier: " + name);
            return nullptr;
        }
        return it->second();
    }
    // A new object of the same class as an existing one.
    static std::unique_ptr<Base> CreateLike(const Base& existing) {
        std::string name = NameOf(existing);
        if (name.empty()) {
            Log::Error("Class not registered: " + std::string(typeid(existing).name()));
            return nullptr;
        }
        return Create(name);
    }
    static std::string NameOf(const Base& object) {
        auto it = Names().find(std::type_index(typeid(object)));
        return it == Names().end() ? std::string() : it->second;
    }
    static std::vector<std::string> RegisteredNames() {
        std::vector<std::string> out;
        for (auto& [name, f] : Factories()) out.push_back(name);
        return out;
    }

private:
    static std::map<std::string, Factory>& Factories() {
        static std::map<std::string, Factory> factories;
        return factories;
    }
    static std::map<std::type_index, std::string>& Names() {
        static std::map<std::type_index, std::string> names;
        return names;
    }
};

}  // namespace engine

// Registers a family member under its own class name, once, at static initialisation: the identifier is never
// typed twice. Put it in the member's .cpp at namespace scope: SOULSHOT_REGISTER(Pact, BonfirePact);
#define SOULSHOT_REGISTER(Family, Class)                                                                  \
    namespace {                                                                                           \
    [[maybe_unused]] const bool Class##Registered = ::engine::ClassRegistry<Family>::Register<Class>(#Class); \
    }
