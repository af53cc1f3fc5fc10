#pragma once
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/EventArgs.h"

class Piece;
class Owner;

// The statuses a piece can hold, each as a count of charges.
enum class PieceStatus : int { VISCOUS = 0, FROZEN = 1, FEVERISH = 2, ETHEREAL = 3, ORDAINED = 4, MELANCHOLY = 5, SANGUINE = 6 };
// Where an Opus may be placed.
enum class BoardQuadrant : int { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, ANY = 4 };
enum class PieceState : int { STATIONARY = 0, MOVING = 1 };

// A piece's rule data: owner, statuses, resistance and ignition. Built by the piece's creator before Piece::Init;
// it follows turn ends on the bus for as long as it lives, and it is an engine object so that the bus drops that
// subscription once the parameters are gone.
class PieceParameters : public engine::Object {
public:
    explicit PieceParameters(Piece* p);
    ~PieceParameters() override;

    BoardQuadrant ConstrainedQuadrant = BoardQuadrant::TOP;
    engine::Handle<::Owner> Owner;
    ::PieceState PieceState = ::PieceState::STATIONARY;
    bool DiesOffBoard = false;
    bool Opus = false;
    bool IsIgnited = false;
    bool IsSummoned = false;
    float SummonTime = 0.0f;  // real seconds since the program started, when a summon placed the piece
    float Resistance = 1.0f;  // deceleration at every physics step, units/s²
    std::vector<float> ResistanceMultipliers;
    std::vector<float> ResistanceAddends;  // units/s²
    std::map<PieceStatus, int> StatusInstances;
    engine::Handle<Piece> p;
    float baseInternalResistance = 1.0f;  // units/s²
    IgniteArgs igniteArgs;
    float burnTimer = 0.0f;   // seconds since the last burn
    float flareTimer = 0.0f;  // seconds since the last flare

    static constexpr float ViscousMultiplier = 1.5f;
    static constexpr float FeverishSpeedGain = 1.25f;  // units/s added along the current direction
    static constexpr int IgniteSoulGain = 5;           // Souls per burn
    static constexpr float FlareRangeScale = 0.1f;     // spread range to units
    // What every caller ignites with: seconds between burns, seconds between flares, spread range (tenths of a unit).
    static constexpr float DefaultBurnTime = 0.5f;
    static constexpr float DefaultFlareTime = 1.5f;
    static constexpr float DefaultSpreadRange = 2.5f;

    void RecalculateResistance();
    void AddStatusInstance(PieceStatus status, int charges);
    int Charges(PieceStatus status) const;
    bool IsOrdained() const { return Charges(PieceStatus::ORDAINED) > 0; }
    bool IsViscous() const { return Charges(PieceStatus::VISCOUS) > 0; }
    bool IsFeverish() const { return Charges(PieceStatus::FEVERISH) > 0; }

    void Ignite(float burnTime, float flareTime, float spreadRange);
    void Tick();
    void Destroy();
    void TurnEnded(TurnArgs& args);

    void Freeze();
    void Ethereal();

private:
    void Burn();
    void Flare();
};
