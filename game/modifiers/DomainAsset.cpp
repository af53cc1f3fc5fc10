#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "game/modifiers/Domain.h"

const std::vector<std::pair<std::string, DomainAsset>>& DomainAsset::LoadAll() {
    static const std::vector<std::pair<std::string, DomainAsset>> assets = [] {
        std::vector<std::pair<std::string, DomainAsset>> out;
        const std::vector<std::filesystem::path> files = engine::Content::JsonFiles(Folder);
        if (files.empty()) engine::Log::Warning(std::string("No domains under ") + Folder);
        for (const auto& file : files) {
            const engine::ContentReader j = engine::ContentReader::OpenFile(file);
            if (!j.Loaded()) continue;
            DomainAsset a;
            a.DomainIdentifier = j.String("DomainIdentifier", "");
            a.DisplayName = j.String("DisplayName", "");
            a.DomainDescription = j.String("DomainDescription", "");
            a.Unlockable = j.Bool("Unlockable", false);
            a.APIString = j.String("APIString", "");
            a.UnlockText = j.String("UnlockText", "");
            out.emplace_back(file.stem().string(), std::move(a));
        }
        return out;
    }();
    return assets;
}

const DomainAsset* DomainAsset::Find(const std::string& name) {
    for (const auto& [file, asset] : LoadAll())
        if (file == name) return &asset;
    return nullptr;
}
