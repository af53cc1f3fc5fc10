#pragma once

// Registers the objects the Lords bring onto the board, under "Prefabs/EnemyProps/": the Gluttony layer's eating
// effect ("GluttonyEat", a burst of crumbs) and the Lust layer's censor plane ("CensorPlane", a disc over the board
// that shows what lies under it in coarse cells; its material's "_Resolution" is the cells across the view). Their
// looks are read from "Prefabs/EnemyProps" in the content folder; a missing or bad file is logged and leaves plain
// defaults. Safe to call more than once.
class EnemyPropTemplates {
public:
    static constexpr const char* ContentPath = "Prefabs/EnemyProps";
    static constexpr const char* GluttonyEat = "Prefabs/EnemyProps/GluttonyEat";
    static constexpr const char* CensorPlane = "Prefabs/EnemyProps/CensorPlane";

    static void Register();
};
