/*
 * Turns a data file into a WallSet, checking it as it goes. Faults in the file as a whole make
 * Read fail, while a faulty wall is logged and skipped so that the others survive. Values are
 * gathered in a local set that replaces the caller's at the very end.
 */
#include "game/content/WallSet.h"

#include <utility>

#include "engine/platform/ContentReader.h"

bool WallSet::Read(const engine::ContentReader& file, WallSet& out) {
    if (!file.Loaded()) return false;
    const engine::ContentReader walls = file["Walls"];
    if (!walls.IsArray()) {
        walls.Error("is not a list of walls; the wall set is left out");
        return false;
    }
    // Both failing returns come before the final move, so on false the caller's set is unchanged.
    // The new set's own defaults serve as fallbacks below.
    WallSet set;
    set.Height = file.Float("Height", set.Height, Smallest, Largest);
    set.Color = file.Color("Color", set.Color);
    // A missing spin is normal and passes silently; a malformed one is logged and leaves the rates
    // at zero.
    if (const engine::ContentReader spin = file["Spin"]; spin.Exists()) {
        if (spin.IsArray() && spin.Elements().size() == 3)
            set.Spin = glm::vec3(spin[0].AsFloat(0.0f), spin[1].AsFloat(0.0f), spin[2].AsFloat(0.0f));
        else spin.Error("is not three turn rates; the set does not turn");
    }
    for (const engine::ContentReader& w : walls.Elements()) {
        WallPiece piece;
        const engine::ContentReader at = w["At"];
        // A missing position is not an array either, so it is logged and skipped as well.
        if (!at.IsArray() || at.Elements().size() != 2) {
            at.Error("is not a spot on the board (x, z); the wall is left out");
            continue;
        }
        piece.At = glm::vec2(at[0].AsFloat(0.0f, -Largest, Largest), at[1].AsFloat(0.0f, -Largest, Largest));
        const std::string shape = w.String("Shape", "");
        if (shape == "Box") {
            piece.Kind = WallPiece::Shape::BOX;
            const engine::ContentReader size = w["Size"];
            if (!size.IsArray() || size.Elements().size() != 2) {
                size.Error("is not a length and a thickness; the wall is left out");
                continue;
            }
            piece.Size = glm::vec2(size[0].AsFloat(piece.Size.x, Smallest, Largest),
                                   size[1].AsFloat(piece.Size.y, Smallest, Largest));
            piece.Angle = w.Float("Angle", 0.0f);
        } else if (shape == "Peg") {
            piece.Kind = WallPiece::Shape::PEG;
            piece.Radius = w.Float("Radius", piece.Radius, Smallest, Largest);
        } else {
            w["Shape"].Error("is not a wall shape (Box or Peg); the wall is left out");
            continue;
        }
        // Reached by complete walls alone. An empty list still succeeds, with no walls.
        set.Walls.push_back(piece);
    }
    out = std::move(set);
    return true;
}
