#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoRound.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
    if (!cl.headless) engine::Log::Warning("The window is not built yet; running headless.");

    if (cl.seed) engine::Random::SetSeed(*cl.seed);

    engine::Engine engine;
    // Web replies are delivered on the main thread, once a frame, where the routines waiting on them run.
    engine.AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
    engine.RegisterScene("Main", BuildMainScene);
    engine.LoadScene("Main");
    engine::HeadlessDriver driver(engine);
    int frames = cl.frames >= 0 ? cl.frames : 600;
    driver.RunFrames(frames);
    engine::Log::Info("Ran " + std::to_string(frames) + " frames.");
    return 0;
}
