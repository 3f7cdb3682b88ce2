#!/usr/bin/env bash
# Builds the fuzz targets (clang 14, libFuzzer, address and undefined-behaviour sanitizers; the
# "fuzz" preset, apart from the normal build) and runs each for N seconds, at most
# FUZZ_JOBS (6) at a time. Corpora start from the shipped data files and grow under
# build/fuzz/corpus; a finding is kept as build/fuzz/runs/<target>-crash-... with its log.
#   ./scripts/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-6}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=build/fuzz/fuzz
corpus=build/fuzz/corpus
runs=build/fuzz/runs
mkdir -p "$runs"

# seed TARGET SELECTOR FILE...: each file as a seed, after a first byte that picks what the
# target replaces with the input (empty SELECTOR: the input is the file itself).
seed() {
  local target=$1 selector=$2
  shift 2
  mkdir -p "$corpus/$target"
  for file in "$@"; do
    local name
    name="$corpus/$target/seed-${selector:-x}-$(basename "$file")"
    if [ -n "$selector" ]; then
      { printf "\\x$(printf %02x "$selector")"; cat "$file"; } >"$name"
    else
      cp "$file" "$name"
    fi
  done
}
seed fuzz_save_record "" fuzz/seeds/save_record/*.json
i=0
for asset in GeneralSetting LevelSetting LevelSettingCreative BiomeSetting CharacterSetting \
  CharacterSettingCreative CountrySetting SkinSetting IncrementalsSetting; do
  seed fuzz_settings "$i" "assets/settings/$asset.json"
  i=$((i + 1))
done
seed fuzz_battle_contents 0 assets/levels/contents/Battle*.json
seed fuzz_battle_contents 1 assets/levels/contents/ContentSets.json
seed fuzz_stage_files 0 assets/levels/stages/Stage[0-9T]*.json assets/levels/stages/StageCreative.json
seed fuzz_stage_files 1 assets/levels/stages/StageList.json
seed fuzz_part_sets "" assets/parts/PartSets.json
seed fuzz_localization 0 assets/localization/French.json
seed fuzz_localization 1 assets/localization/Languages.json

targets="fuzz_save_record fuzz_settings fuzz_battle_contents fuzz_stage_files fuzz_part_sets fuzz_localization"
echo "fuzz: $targets, $seconds s each, $jobs at a time"
printf '%s\n' $targets | xargs -P "$jobs" -I{} sh -c \
  "'$bin/{}' -max_total_time=$seconds -print_final_stats=1 -max_len=65536 -close_fd_mask=1 \
     -artifact_prefix='$runs/{}-' '$corpus/{}' >'$runs/{}.log' 2>&1 || true"

status=0
for target in $targets; do
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$target.log" | grep -o '[0-9]*$' || echo "?")
  findings=$(find "$runs" -maxdepth 1 -name "$target-crash-*" -o -maxdepth 1 -name "$target-leak-*" \
    -o -maxdepth 1 -name "$target-timeout-*" -o -maxdepth 1 -name "$target-oom-*" | wc -l)
  echo "fuzz: $target: $executions executions, $findings findings (log $runs/$target.log)"
  [ "$findings" -eq 0 ] || status=1
done
exit $status
