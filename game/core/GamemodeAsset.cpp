#include "game/core/GamemodeAsset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

const std::vector<GamemodeAsset>& GamemodeAsset::LoadAll() {
    static const std::vector<GamemodeAsset> assets = [] {
        std::vector<GamemodeAsset> out;
        const std::filesystem::path folder = std::filesystem::path(engine::Content::Root()) / Folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            engine::Log::Warning("No gamemodes under " + folder.string());
            return out;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            try {
                std::ifstream in(file);
                const nlohmann::json j = nlohmann::json::parse(in);
                GamemodeAsset a;
                a.GamemodeName = j.value("GamemodeName", "");
                a.GamemodeDescription = j.value("GamemodeDescription", "");
                a.GamemodeIdentifier = j.at("GamemodeIdentifier").get<std::string>();
                a.APIString = j.value("APIString", "");
                a.GamemodeImage = j.value("GamemodeImage", "");
                a.Unlockable = j.value("Unlockable", false);
                out.push_back(std::move(a));
            } catch (const std::exception& e) {
                engine::Log::Error("Gamemode " + file.string() + " could not be read: " + e.what());
            }
        }
        return out;
    }();
    return assets;
}

const GamemodeAsset* GamemodeAsset::Find(const std::string& identifier) {
    for (const auto& a : LoadAll())
        if (a.GamemodeIdentifier == identifier) return &a;
    return nullptr;
}
