#!/usr/bin/env bash
# Instructions of the physics at the battle design point, from callgrind: the simulation step
# (PhysicsWorld::StepPhysics, per step) and the teardown of the whole battle world, with the
# physics' own share of it. Usage: bench/physics/physics_callgrind.sh BENCH_CROWD [MEMBERS...]
# (BENCH_CROWD: a release build's bench/crowd/bench_crowd; members default to 500 1000 2000).
set -euo pipefail
bench=${1:?usage: physics_callgrind.sh BENCH_CROWD [MEMBERS...]}
shift
sizes=${*:-500 1000 2000}
runs=5        # BM_CrowdBattle builds, fights and tears down this many battles
steps=50      # physics steps in its timed 60 frames
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%8s %16s %16s %16s\n' members step_instr teardown_instr teardown_physics
for n in $sizes; do
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*' \
    --toggle-collect='crowdrig::World::~World*' --callgrind-out-file="$out/cg.$n" \
    "$bench" --benchmark_filter="BM_CrowdBattle/members:$n/big_pct:10/stand_ins:0" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$out/cg.$n" 2>/dev/null | awk -v n="$n" \
    -v runs="$runs" -v steps="$steps" '
    function ir(line) { gsub(",", "", line); split(line, f, " "); return f[1] + 0 }
    /PhysicsWorld::StepPhysics\(/ { step = ir($0) }
    /crowdrig::World::~World\(\)/ && !/\x27/ { teardown = ir($0) }
    /PhysicsWorld::Remove(Collider|Body|Joint)\(/ && !/\x27/ { physics += ir($0) }
    /PhysicsWorld::~PhysicsWorld\(\)/ { v = ir($0); if (v > dtor) dtor = v }
    END { printf "%8d %16.0f %16.0f %16.0f\n", n, step / runs / steps, teardown / runs, (physics + dtor) / runs }'
done
