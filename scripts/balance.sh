#!/usr/bin/env bash
# Plays the balance runs with the player program, in parallel, each with a fresh data folder, and
# prints the outcomes per strategy, steering and stage.
#
#   scripts/balance.sh [-j JOBS] [-b BUILD_DIR] [-s "SEEDS"] [-l LEVELS] [-o KEEP_DIR] [-r]
#
# The runs: best/none (2 levels, each seed), best/sweep, best/track and lone/track (LEVELS levels,
# the first seed). Uses the optimised build (build/release) unless told otherwise; -o keeps each
# run's output and data folder there, and -r prints the table of the runs kept there again.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=6
build=build/release
seeds="1 2 3"
levels=20
keep=
report_only=
while getopts "j:b:s:l:o:rh" option; do
  case "$option" in
    j) jobs="$OPTARG" ;;
    b) build="$OPTARG" ;;
    s) seeds="$OPTARG" ;;
    l) levels="$OPTARG" ;;
    o) keep="$OPTARG" ;;
    r) report_only=1 ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
game="$build/app/crowdrig"
if [ -z "$report_only" ] && [ ! -x "$game" ]; then
  echo "balance: no game at $game (build it first: cmake --build --preset release)" >&2
  exit 2
fi

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/crowdrig-balance.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

if [ -n "$report_only" ] && [ -z "$keep" ]; then
  echo "balance: -r needs the folder of kept runs (-o)" >&2
  exit 2
fi

# One line per run: name, strategy, steering, levels, seed.
first_seed=${seeds%% *}
[ -n "$report_only" ] || {
  for seed in $seeds; do echo "best-none-$seed best none 2 $seed"; done
  echo "best-sweep-$first_seed best sweep $levels $first_seed"
  echo "best-track-$first_seed best track $levels $first_seed"
  echo "lone-track-$first_seed lone track $levels $first_seed"
} >"$work/runs"

run_one() {
  local name=$1 strategy=$2 steer=$3 count=$4 seed=$5
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name"
  "$game" --headless --autoplay "$count" --strategy "$strategy" --steer "$steer" --seed "$seed" \
    --assets "$assets" --data-dir "$work/$name" >"$work/$name.out" 2>"$work/$name.err" || true
}
if [ -z "$report_only" ]; then
  # A copy of the game, so that a rebuild during the runs does not mix two builds.
  cp "$game" "$work/crowdrig"
  game="$work/crowdrig"
  export -f run_one
  assets="$PWD/assets" # the copy would look for them beside itself
  export game work assets
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/runs"
fi
while read -r name strategy steer _ seed; do
  sed -n "s/^level=/run=$name strategy=$strategy steer=$steer seed=$seed level=/p" "$work/$name.out"
done <"$work/runs" >"$work/lines"

# Stage names from the stage lists: level 1 is the tutorial, level n the normal stage n - 1
# (wrapping round the list).
stages=$(python3 -c '
import json, sys
lists = json.load(open("assets/levels/stages/StageList.json"))
print(" ".join([lists["tutorialStages"][0]] + lists["stages"]))')

awk -v stages="$stages" '
function median(list,   n, i, j, t, a) {
  n = split(list, a, " ")
  for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
  if (n == 0) return "-"
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
  for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] }
  config = f["strategy"] "/" f["steer"]
  level = f["level"] + 0
  n = split(stages, names, " ")
  stage = level == 1 ? names[1] : names[2 + (level - 1) % (n - 1)]
  key = config SUBSEP stage
  plays[key]++; total[config]++
  if (f["outcome"] == "won") { won[key]++; wins[config]++; secs[config] = secs[config] " " f["seconds"]; stagesecs[key] = stagesecs[key] " " f["seconds"] }
  if (level >= 3) { late[config]++; if (f["outcome"] != "won") lateLost[config]++ }
  configs[config] = 1; seen[stage] = 1
}
END {
  nconf = 0
  for (c in configs) order[++nconf] = c
  for (i = 2; i <= nconf; i++) { t = order[i]; for (j = i - 1; j >= 1 && order[j] > t; j--) order[j + 1] = order[j]; order[j + 1] = t }
  printf "%-16s", "stage"
  for (i = 1; i <= nconf; i++) printf " %20s", order[i]
  printf "\n"
  n = split(stages, names, " ")
  for (s = 1; s <= n; s++) {
    if (!(names[s] in seen)) continue
    printf "%-16s", names[s]
    for (i = 1; i <= nconf; i++) {
      key = order[i] SUBSEP names[s]
      cell = plays[key] ? sprintf("%d/%d won, %ss", won[key] + 0, plays[key], median(stagesecs[key])) : "-"
      printf " %20s", cell
    }
    printf "\n"
  }
  printf "%-16s", "all"
  for (i = 1; i <= nconf; i++) printf " %20s", sprintf("%d/%d won, %ss", wins[order[i]] + 0, total[order[i]], median(secs[order[i]]))
  printf "\n%-16s", "lost, level >= 3"
  for (i = 1; i <= nconf; i++) printf " %20s", late[order[i]] ? sprintf("%d/%d", lateLost[order[i]] + 0, late[order[i]]) : "-"
  printf "\n"
}' "$work/lines"
echo "(cells: levels won / played, median game seconds of the won ones)"
grep -h "outcome=stuck" "$work"/*.out || true
while read -r name _; do
  if ! grep -q "^level=" "$work/$name.out"; then
    echo "balance: run $name played no level: $(head -n 1 "$work/$name.err")" >&2
  fi
done <"$work/runs"
