#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The small records the saved run is made of: what it keeps of a pact, an artifact, a domain, the gamemode and an
// upgrade. Each names its asset by identifier.

struct SerializedPact {
    std::string PactIdentifier;
    int Level = 0;  // the pact's level, 1 to 4; 0 in the shop's rows
};

struct SerializedArtifact {
    std::string ArtifactIdentifier;
};

struct SerializedDomain {
    std::string DomainIdentifier;
    std::vector<std::uint8_t> DomainData;  // the packet the domain's SaveDomain wrote
};

struct SerializedGamemode {
    std::string GamemodeIdentifier;
};

struct SerializedUpgrade {
    std::string UpgradeIdentifier;
};
