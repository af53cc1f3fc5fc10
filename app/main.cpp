#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardDemoScene.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/DialogueDemo.h"
#include "app/PlayerDemo.h"
#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/services/Application.h"
#include "engine/services/DataFolder.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "game/core/GameManager.h"
#include "game/debug/DebuffDebugKey.h"
#include "game/debug/GeneratorDebugKey.h"
#include "game/modifiers/SigilManager.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/pacts/PactManager.h"

namespace {

uint64_t ClockSeed() { return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()); }

// The one scene: the run, opening on the main menu.
void BuildMainScene(engine::Scene& scene) { BuildRunScene(scene); }

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "soulshot: %s\n%s", cl.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("soulshot %s\n", SOULSHOT_VERSION);
        return 0;
    }
    if (!cl.dataDir.empty()) {
        setenv("SOULSHOT_DATA_DIR", cl.dataDir.c_str(), 1);
        if (std::string problem = engine::DataFolder::Problem(cl.dataDir); !problem.empty())
            engine::Log::Warning("--data-dir " + cl.dataDir + " " + problem +
                                 "; settings and saved runs will not be kept.");
    }

    // Every launch deals new boards unless a seed is given; the log says which, so a run can be played again.
    const uint64_t seed = cl.seed ? *cl.seed : ClockSeed();
    engine::Random::SetSeed(seed);
    engine::Log::Info("Seed " + std::to_string(seed) + " (play it again with --seed " + std::to_string(seed) + ")");
    GeneratorDebugKey::Enabled = cl.devKeys;
    DebuffDebugKey::Enabled = cl.devKeys;
    SigilManager::UseDebugSigils = cl.devKeys;
    UpgradeManager::UseDebugUpgrades = cl.devKeys;
    PactManager::DevPacts = cl.devPacts;
    GameManager::DevEnemy = cl.devEnemy;

    std::unique_ptr<engine::DesktopRunner> runner;
    if (!cl.headless) {
        // The window opens before the first scene is built, so the scene sees the real screen size.
        engine::DesktopOptions options;
        options.frames = cl.frames;
        options.screenshotPath = cl.screenshot;
        runner = engine::DesktopRunner::Open(options);
        if (!runner) engine::Log::Warning("No window could be opened; running headless.");
    } else if (!cl.screenshot.empty()) {
        engine::Log::Warning("--screenshot needs the window; ignored with --headless.");
    }

    engine::Engine engine;
    // Web replies are delivered on the main thread, once a frame, where the routines waiting on them run.
    engine.AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
    engine.RegisterScene("Main", cl.scriptedHand ? BuildScriptedHandScene : BuildMainScene);
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("Board", BuildBoardDemoScene);
    engine.RegisterScene("Dialogue", BuildDialogueDemo);
    engine.RegisterScene("Player", BuildPlayerDemo);
    if (!cl.scene.empty() && !engine.HasScene(cl.scene)) {
        std::string names;
        for (const std::string& name : engine.SceneNames()) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "soulshot: unknown scene \"%s\"; the scenes are %s\n", cl.scene.c_str(), names.c_str());
        return 2;
    }
    SetAutoplayLeaveAfter(cl.leaveAfter);
    if (cl.autoplay) engine.RegisterScene("Autoplay", BuildAutoplayScene);
    if (runner) {
        // The built-in player plays in the window too; its run's end closes it.
        engine.LoadScene(cl.autoplay ? "Autoplay" : cl.scene.empty() ? "Main" : cl.scene);
        const int windowResult = runner->Run(engine);
        return windowResult != 0 ? windowResult : engine::Application::ExitCode();
    }
    engine::HeadlessDriver driver(engine);
    if (cl.autoplay) {
        engine.LoadScene("Autoplay");
        // A whole run, frame by frame, until the built-in player reports its end (or the frame budget runs out).
        const int budget = cl.frames >= 0 ? cl.frames : 1'000'000;
        int frames = 0;
        while (frames < budget && !engine::Application::QuitRequested()) {
            driver.RunFrames(1);
            ++frames;
        }
        if (!engine::Application::QuitRequested()) {
            engine::Log::Error("Autoplay: the run did not end within " + std::to_string(budget) + " frames.");
            return 1;
        }
        return engine::Application::ExitCode();
    }
    engine.LoadScene(cl.scene.empty() ? "Main" : cl.scene);
    int frames = cl.frames >= 0 ? cl.frames : 600;
    driver.RunFrames(frames);
    engine::Log::Info("Ran " + std::to_string(frames) + " frames.");
    return 0;
}
