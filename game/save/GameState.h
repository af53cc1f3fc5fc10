#pragma once
#include <memory>

// The saved run: a snapshot of the run between encounters, kept in one file. Only what start-up and the run loop
// call is here; the record's fields, its file and how it rebuilds the run come with the saved run itself. Until
// then no saved run is ever read, and saving and deleting keep nothing.
class GameState {
public:
    // The state last read or written; none when there is no saved run.
    static inline std::shared_ptr<GameState> CurrentGameState;

    // Reads the saved run into CurrentGameState; true when a state was read.
    static bool LoadPreviousGameState();
    static void SaveCurrentGameState();
    // Deletes the saved run; CurrentGameState is none afterwards.
    static void ClearPreviousGameState();

    // Rebuilds the run from this record.
    void Load();
};
