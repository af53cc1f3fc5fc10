#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/pacts/AbilityAsset.h"

namespace engine {
class ContentReader;
}

// The authored record of a pact, one file a pact under the content folder's "Pacts" ("Pacts/BonfirePact.json").
struct PactAsset : AbilityAsset {
    static constexpr const char* Folder = "Pacts";

    // Names the pact class that plays the asset; two pacts are the same pact when these are equal; the saved run
    // stores it.
    std::string PactIdentifier;
    // "{1}" and "{2}" stand for the parameters' four level values; at most one "{[4]...}" block holds the level-4
    // extra; the keywords of the description table are coloured.
    std::string PactDescription;
    std::string PactImage;  // picture resource path; nothing reads it
    bool IsSource = false;  // counts for the owned source tags, and a RITUAL source brings the ritual aura
    bool Unlockable = false;
    // With Unlockable, the identifier of the challenge whose completion unlocks the pact; empty for none.
    std::string RequiredChallenge;

    // One asset from a content file; none when it is not one, each fault logged with the file and the key.
    static std::optional<PactAsset> Read(const engine::ContentReader& root);
    // The same from a file's bytes; `file` names it in the log.
    static std::optional<PactAsset> Parse(const std::string& file, std::string_view bytes);

    // Every readable asset under the content folder's "Pacts", in file-name order, read once for the process. A
    // file that cannot be read, or repeats an identifier already read, is logged with its path and skipped.
    static const std::vector<PactAsset>& LoadAll();
    // Every readable asset under that folder, read now.
    static std::vector<PactAsset> LoadFolder(const std::string& folder);
};
