#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the program was asked to do.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;  // a built-in player plays a whole run
    int leaveAfter = -1;    // with autoplay: leave the run once this many encounters are won and saved; -1: never
    bool scriptedHand = false;  // a scripted hand clicks, taps and drags through the game in the window
    bool devKeys = false;  // the developer keys; off in normal play
    // Pacts held from the start of every fresh run (identifier, level 0..4); a development aid.
    std::vector<std::pair<std::string, int>> devPacts;
    // An enemy template (by its name under Prefabs/Enemies/) that opens every fresh run; a development aid.
    std::string devEnemy;
    int frames = -1;  // -1: run until quit
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshot;
    std::string scene;  // the scene to open instead of the default one
    std::string error;  // set when the arguments could not be understood

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
