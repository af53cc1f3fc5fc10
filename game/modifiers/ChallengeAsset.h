#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ContentReader;
}

// The authored record of a challenge, one file a challenge under the content folder's "Challenges". Prerequisites
// name other challenges by their identifier.
struct ChallengeAsset {
    static constexpr const char* Folder = "Challenges";

    std::string ChallengeIdentifier;  // names the challenge class; also how pacts and prerequisites refer to it
    std::string APIString;            // its statistic
    std::vector<std::string> Prerequisites;
    std::string ChallengeName;
    std::string ChallengeDesc;
    bool SteamChallenge = true;  // a stored challenge: notified, written to its statistic, followed by activation

    // One asset from a content file; none when it is not one, each fault logged with the file and the key.
    static std::optional<ChallengeAsset> Read(const engine::ContentReader& root);
    static std::optional<ChallengeAsset> Parse(const std::string& file, std::string_view bytes);
    // Every readable asset under the content folder's "Challenges", in file-name order, read once for the process.
    static const std::vector<ChallengeAsset>& LoadAll();
    // The loaded asset of that identifier; none when there is no such file.
    static const ChallengeAsset* Find(const std::string& identifier);
};
