#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/save/NetPacket.h"

class Owner;

// The authored record of a domain: its identifier names the class that plays it.
struct DomainAsset {
    static constexpr const char* Folder = "Abilities/Domains";

    std::string DomainIdentifier;   // empty: an entry that stands for no domain
    std::string DisplayName{};
    std::string DomainDescription{};
    bool Unlockable = false;        // refused by the campaign picker while its statistic is 0
    std::string APIString{};        // the statistic that unlocks it
    std::string UnlockText{};       // what the picker shows while it is locked

    // Every domain asset under the content folder's "Abilities/Domains", by file name (the asset's name), read
    // once. Files that cannot be read are logged and skipped.
    static const std::vector<std::pair<std::string, DomainAsset>>& LoadAll();
    // The asset of that file name, or none.
    static const DomainAsset* Find(const std::string& name);
};

// A run modifier that lasts the whole run. A domain class registers itself by its identifier.
class Domain : public engine::Object {
public:
    const DomainAsset* AssetReference = nullptr;
    engine::Handle<::Owner> Owner;
    bool IsRegistered = false;

    virtual void RegisterDomain(::Owner* owner);
    virtual void UnregisterDomain();

    // The domain's state for the saved run; the base has none.
    virtual NetPacket SaveDomain() { return NetPacket(); }
    // Restores what SaveDomain wrote, reading in the same order; the base reads nothing.
    virtual void LoadDomain(NetPacket& packet) {}
};
