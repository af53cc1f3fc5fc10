#pragma once
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTuning.h"

// One frame of a raw Bullet world as the engine steps it: the same substeps, and the least a game must do with a
// raw world too, seeing who touches whom, so the raw side is not flattered by skipping it.
inline void StepRawBulletWorld(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher, float dt) {
    const int n = engine::PhysicsTuning::kSubsteps;
    for (int i = 0; i < n; ++i) {
        world.stepSimulation(dt / float(n), 0, dt / float(n));
        int touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
        benchmark::DoNotOptimize(touching);
    }
}
