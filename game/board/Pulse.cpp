/*
 * Spreads from piece to piece in waves. A wave takes the pieces within the radius that no wave has
 * reached yet, draws an arc to them, awards points and starts a further wave from where each
 * stands. The waves share pulsedPieces, which ends the chain once no new piece is in range, and
 * ArcsLeft, which counts waves under way rather than arcs drawn.
 */
#include "game/board/Pulse.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/board/GameBoard.h"
#include "game/core/PieceSide.h"
#include "game/core/PointManager.h"
#include "game/presentation/Arc.h"

void Pulse::Init(const glm::vec3& pos, float radius, float pointMultiplier) {
    StartRoutine(BeginPulse(pos, radius, pointMultiplier, 0.0f));
}

bool Pulse::Reached(const Piece* piece) const {
    return std::any_of(pulsedPieces.begin(), pulsedPieces.end(),
                       [&](const engine::Handle<Piece>& p) { return p.Get() == piece; });
}

engine::Routine Pulse::BeginPulse(glm::vec3 pos, float radius, float pointMultiplier, float delay) {
    // Counted before the wait, so a wave still waiting out its delay counts as under way.
    ArcsLeft += 1;
    co_await engine::WaitForSeconds(delay);
    if (auto* board = GameBoard::Instance.Get()) {
        // The list may grow while the hops below start (a reached piece never leaves it here): walk a copy.
        const std::vector<engine::Handle<Piece>> pieces = board->PiecesOnBoard;
        for (const auto& handle : pieces) {
            Piece* piece = handle.Get();
            if (!piece || Reached(piece)) continue;
            const glm::vec3 d = piece->transform().Position() - pos;
            // Squares are compared, which needs no root: with radius 2, an offset of (1, 0, 1)
            // gives 2 against 4 and is reached. A piece exactly at the radius counts.
            if (d.x * d.x + d.y * d.y + d.z * d.z > radius * radius) continue;
            const glm::vec3 at = piece->transform().Position();
            DrawArc(pos, at);
            // Noted before the next wave starts, so that wave cannot take the piece it starts
            // from.
            pulsedPieces.emplace_back(piece);
            // The hop keeps this position even if the piece moves during the delay, and its radius
            // and multiplier do not fade.
            StartRoutine(BeginPulse(at, radius, pointMultiplier, HopDelay));
            if (auto* points = PointManager::Instance.Get()) {
                if (IsOpusPiece(piece)) points->AddAlbedo(pointMultiplier * OpusAlbedo, at, false);
                else points->AddSouls(pointMultiplier * PieceSouls, at);
            }
        }
    }
    ArcsLeft -= 1;
}

void Pulse::DrawArc(const glm::vec3& from, const glm::vec3& to) {
    engine::GameObject* go = engine::Templates::Instantiate(arcTemplate);
    if (!go) return;
    // The arc fades and removes itself.
    if (auto* arc = go->GetComponent<Arc>()) arc->CreateArc(from, to);
}
