/*
 * Reads the run pickers' lists from an opened content file, passing each name array through one
 * helper that keeps the file's order and drops empty names.
 */
#include "game/content/ModeLists.h"

namespace {

std::vector<std::string> Names(const engine::ContentReader& list) {
    std::vector<std::string> out;
    for (const engine::ContentReader& entry : list.Elements()) {
        std::string name = entry.AsString("");
        if (!name.empty()) out.push_back(std::move(name));
    }
    return out;
}

}  // namespace

ModeLists ModeLists::Read(const engine::ContentReader& file) {
    ModeLists lists;
    lists.CampaignGamemodes = Names(file["CampaignGamemodes"]);
    lists.PlayableDomains = Names(file["PlayableDomains"]);
    // The fallback is the member's own initial value, so the default name is written in one place.
    lists.DailyRunGamemode = file.String("DailyRunGamemode", lists.DailyRunGamemode);
    lists.DailyRunDomains = Names(file["DailyRunDomains"]);
    return lists;
}
