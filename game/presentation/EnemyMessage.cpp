#include "game/presentation/EnemyMessage.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace {

std::string ContentPath(const std::string& resourcePath) { return engine::Content::Find(resourcePath, {".json"}); }

}  // namespace

Conversation Conversation::Load(const std::string& resourcePath) {
    Conversation out;
    std::string path = ContentPath(resourcePath);
    std::ifstream file(path);
    if (path.empty() || !file) {
        engine::Log::Error("Conversation not found: " + resourcePath);
        return out;
    }
    try {
        nlohmann::json root = nlohmann::json::parse(file);
        out.Name = root.value("Name", std::string());
        out.Fullscreen = root.value("Fullscreen", false);
        std::string profile = root.value("SoundProfile", std::string("NONE"));
        if (!ParseGameLevel(profile, out.SoundProfile)) {
            engine::Log::Warning("Conversation " + resourcePath + ": unknown sound profile " + profile);
            out.SoundProfile = GameLevel::NONE;
        }
        for (const auto& line : root.at("Messages")) {
            EnemyMessage m;
            m.Message = line.at("Message").get<std::string>();
            m.ClickToContinue = line.value("ClickToContinue", true);
            m.ExpireTime = line.value("ExpireTime", 7.0f);
            m.Sprite = line.value("Sprite", std::string());
            out.Messages.push_back(std::move(m));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Conversation " + resourcePath + " could not be read: " + e.what());
        out.Messages.clear();
    }
    return out;
}
