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

constexpr std::uintmax_t MaxSaveBytes = 8 * 1024 * 1024;  // bytes; a real saved run is a few kilobytes

bool Multiplayer() { return GameManager::Instance && GameManager::Instance->MultiplayerMode; }

std::filesystem::path SaveFile() { return engine::DataFolder::Path() / GameResources::SaveFileName; }

// The damaged file goes out of the way, so the next save starts clean and the old bytes can still be looked at.
void SetAside(const std::filesystem::path& file, const std::string& why) {
    std::string failure;
    const std::filesystem::path aside = engine::Files::SetAside(file, failure);
    if (!aside.empty())
        engine::Log::Error("The saved run " + file.string() + " cannot be continued: " + why + ". It is kept as " +
                           aside.string() + "; there is no saved run.");
    else
        engine::Log::Error("The saved run " + file.string() + " cannot be continued: " + why +
                           "; it cannot be moved aside (" + failure + "), and the next save replaces it.");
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
    // A save killed halfway leaves its temporary file; the file itself is always whole.
    engine::Files::RemoveStaleTemporaries(file);
    engine::FileRead bytes = engine::Files::TryRead(file, MaxSaveBytes);
    if (bytes.fault == engine::ReadFault::MISSING) return false;
    if (bytes.fault == engine::ReadFault::TOO_LARGE) {
        SetAside(file, bytes.reason);
        return false;
    }
    if (!bytes) {
        // Not ours to move: it may read once the player fixes a permission.
        engine::Log::Error("The saved run " + file.string() + " cannot be read (" + bytes.reason +
                           "); there is no saved run.");
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data.data());
    GameStateJson::ReadResult read = GameStateJson::Read(std::span(data, bytes.data.size()), KnownGamemodes());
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
