#!/usr/bin/env bash
# Kills the game N times with SIGKILL on one data folder, at random moments and right after
# printed wins, and checks after each kill that the save store is whole: the database passes its
# integrity check, the record is complete, ClearCount never goes back and StoredCoin is 50 per
# win. Prints the figures at the end; exits 1 when a check failed.
#   ./scripts/kill-test.sh 500
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
preset=${KILL_TEST_PRESET:-release}
game=${KILL_TEST_GAME:-} # an already built game, instead of building the preset's
if [ -z "$game" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target crowdrig >/dev/null
  game="build/$preset/app/crowdrig"
fi
data=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$data" "$log"' EXIT

printed_wins=0 lost_wins=0 after_win=0 at_random=0 failures=0 last_count=0 runs=0

# One line "ClearCount StoredCoin members" of the stored record, or "none".
read_record() {
  python3 - "$data/save.sqlite" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
check = db.execute("PRAGMA integrity_check").fetchone()[0]
if check != "ok":
    print("damaged", check.replace(" ", "_")); sys.exit()
try:
    row = db.execute("SELECT value FROM records WHERE key = 'SaveData'").fetchone()
except sqlite3.OperationalError:
    row = None
if row is None:
    print("none"); sys.exit()
try:
    record = json.loads(row[0])
except ValueError:
    print("torn"); sys.exit()
print(record.get("ClearCount"), record.get("StoredCoin"), len(record))
PY
}

fail() {
  echo "kill-test: kill $runs: $*" >&2
  failures=$((failures + 1))
}

while [ "$runs" -lt "$kills" ]; do
  runs=$((runs + 1))
  : >"$log"
  stdbuf -oL "$game" --autoplay 100000 --seed "$runs" --data-dir "$data" >"$log" 2>/dev/null &
  pid=$!
  if [ $((RANDOM % 2)) -eq 0 ]; then
    # Right after a printed win: wait for the next one, then kill at once.
    wins_before=$(grep -c "outcome=won" "$log" || true)
    deadline=$((SECONDS + 60))
    while kill -0 "$pid" 2>/dev/null && [ "$(grep -c "outcome=won" "$log" || true)" -le "$wins_before" ] &&
      [ "$SECONDS" -lt "$deadline" ]; do
      sleep 0.01
    done
    after_win=$((after_win + 1))
  else
    # At a random moment in the first few seconds: starting, building, fighting or saving.
    sleep "$((RANDOM % 4)).$((RANDOM % 1000))"
    at_random=$((at_random + 1))
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wins=$(grep -c "outcome=won" "$log" || true)
  printed_wins=$((printed_wins + wins))

  read -r count coins members _ <<<"$(read_record) - - -"
  case "$count" in
  damaged) fail "the database is damaged: $coins"; continue ;;
  torn) fail "the record is not whole JSON"; continue ;;
  none) count=0 coins=0 members=21 ;;
  esac
  [ "$members" -ge 21 ] || fail "the record has $members members, not 21"
  [ "$count" -ge "$last_count" ] || fail "ClearCount went back from $last_count to $count"
  [ "$coins" -eq $((count * 50)) ] || fail "StoredCoin is $coins for $count wins"
  # Wins printed in this run that the store does not hold.
  saved=$((count - last_count))
  [ "$wins" -le "$saved" ] || lost_wins=$((lost_wins + wins - saved))
  last_count=$count
done

echo "kill-test: $runs kills ($after_win right after a win, $at_random at random moments)"
echo "kill-test: $printed_wins wins printed, $last_count stored, $lost_wins lost; $failures failed checks"
[ "$failures" -eq 0 ]
