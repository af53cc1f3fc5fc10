// GameResources' saved-run file: where it lives, how it is written, read and deleted. The record and its text form
// are in game/save.
#include <filesystem>
#include <system_error>

#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/GamemodeAsset.h"
#include "game/save/GameState.h"
#include "game/save/GameStateJson.h"

namespace {

// The run in memory belongs to the engine that read it.
[[maybe_unused]] const bool kForgetsRun = engine::EngineReset::Add([] { GameResources::CurrentGameState.reset(); });

bool Multiplayer() { return GameManager::Instance && GameManager::Instance->MultiplayerMode; }

std::filesystem::path SaveFile() { return engine::DataFolder::Path() / GameResources::SaveFileName; }

// The damaged file goes out of the way, so the next save starts clean and the old bytes can still be looked at.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    engine::Log::Error("The saved run " + file.string() + " cannot be continued: " + why + ". It is kept as " +
                       aside.string() + "; there is no saved run.");
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) engine::Log::Error("Cannot move " + file.string() + " aside: " + ec.message());
}

std::vector<std::string> KnownGamemodes() {
    std::vector<std::string> ids;
    for (const GamemodeAsset& mode : GamemodeAsset::LoadAll()) ids.push_back(mode.GamemodeIdentifier);
    return ids;
}

}  // namespace

void GameResources::SaveCurrentGameState() {
    if (Multiplayer()) return;
    auto state = std::make_shared<GameState>();
    state->Save();
    const std::string text = GameStateJson::Write(*state);
    const std::filesystem::path file = SaveFile();
    if (!engine::Files::Replace(file, text))
        engine::Log::Error("The run could not be saved to " + file.string() + "; the last save stays.");
    CurrentGameState = std::move(state);
    engine::Files::Replace(engine::DataFolder::Path() / TestStateFileName, text);
}

bool GameResources::LoadPreviousGameState() {
    CurrentGameState.reset();
    const std::filesystem::path file = SaveFile();
    if (!engine::Files::Exists(file)) return false;
    auto bytes = engine::Files::ReadBytes(file);
    if (!bytes) {
        engine::Log::Error("The saved run " + file.string() + " cannot be read; there is no saved run.");
        return false;
    }
    GameStateJson::ReadResult read = GameStateJson::Read(*bytes, KnownGamemodes());
    if (!read.state) {
        SetAside(file, read.error);
        return false;
    }
    CurrentGameState = std::make_shared<GameState>(std::move(*read.state));
    return true;
}

void GameResources::ClearPreviousGameState() {
    if (Multiplayer()) return;
    // Also forgotten when the file is already gone (a save that could not be written): a run that has ended must
    // not stay continuable from memory.
    CurrentGameState.reset();
    const std::filesystem::path file = SaveFile();
    if (engine::Files::Exists(file) && !engine::Files::Delete(file))
        engine::Log::Error("The saved run " + file.string() + " could not be deleted.");
}
