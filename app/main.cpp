#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoRound.h"
#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"

namespace {

// The one scene: for now a demo round of stub turns.
void BuildMainScene(engine::Scene& scene) { BuildDemoRound(scene); }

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
    if (!cl.dataDir.empty()) setenv("SOULSHOT_DATA_DIR", cl.dataDir.c_str(), 1);

    if (cl.seed) engine::Random::SetSeed(*cl.seed);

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
    engine.RegisterScene("Main", BuildMainScene);
    // Until the run loop stands, the window shows the still test scene and headless play runs the demo round.
    engine.RegisterScene("Demo", BuildDemoScene);
    if (runner) {
        engine.LoadScene("Demo");
        return runner->Run(engine);
    }
    engine.LoadScene("Main");
    engine::HeadlessDriver driver(engine);
    int frames = cl.frames >= 0 ? cl.frames : 600;
    driver.RunFrames(frames);
    engine::Log::Info("Ran " + std::to_string(frames) + " frames.");
    return 0;
}
