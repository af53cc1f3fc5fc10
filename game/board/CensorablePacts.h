#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

// What the censorship aura needs of the pacts in play: the registered ones, and taking one out of play for a while
// (its object and level kept) and putting it back at the end of the list. The holder of the pacts publishes itself
// as Instance; with none, there is nothing to censor.
class CensorablePacts {
public:
    static inline CensorablePacts* Instance = nullptr;

    virtual ~CensorablePacts() = default;
    virtual std::vector<engine::Object*> RegisteredPacts() const = 0;
    virtual std::string PactName(const engine::Object& pact) const = 0;
    virtual void Unregister(engine::Object& pact) = 0;
    // Back into play for the player.
    virtual void Register(engine::Object& pact) = 0;
};
