#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

struct DomainAsset;
struct GamemodeAsset;
namespace engine {
class Label;
}

// The campaign picker: a gamemode and a starting domain, each stepped through with its own arrows, the locked
// ones struck through.
class CampaignMode : public engine::Component {
public:
    static constexpr const char* LockedPrefix = "<b>LOCKED:</b> ";

    std::vector<const GamemodeAsset*> gamemodes;
    engine::Handle<engine::Label> gamemodeNameText, gamemodeDescText, domainNameText, domainDescText;
    int domainIndex = 0;
    int gamemodeIndex = 0;
    std::vector<const DomainAsset*> domains;  // DomainManager's playable domains when shown

    // Each time it is shown it starts again on the first gamemode and the first domain.
    void OnEnable() override;
    void NextGamemode();
    void PreviousGamemode();
    void NextDomain();
    void PreviousDomain();
    // Starts the run, unless the domain or the gamemode is locked.
    void Descend();

    static bool DomainPlayable(const DomainAsset& domain);
    static bool GamemodeLocked(const GamemodeAsset& gamemode);  // shown struck through
    static float Stat(const std::string& name);

private:
    void ShowGamemode();
    void ShowDomain();
};
