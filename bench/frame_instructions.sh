#!/bin/sh
# Instructions per steady frame of the battle benchmark's scene, counted by callgrind as the
# difference of two runs that differ only in their number of frames, so building and warming the
# scene cancel out. Use a release build.
#   bench/frame_instructions.sh PATH/TO/crowdrig [MEMBERS] [FRAMES_A] [FRAMES_B]
set -eu
exe=${1:?"usage: $0 PATH/TO/crowdrig [MEMBERS] [FRAMES_A] [FRAMES_B]"}
members=${2:-1000}
a=${3:-10}
b=${4:-40}
if [ "$b" -le "$a" ]; then
    echo "$0: FRAMES_B ($b) must be more than FRAMES_A ($a)" >&2
    exit 2
fi
command -v valgrind >/dev/null || { echo "$0: valgrind is not installed" >&2; exit 2; }

# Prints the instructions of one run: valgrind's "Collected" line on standard error.
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" --bench-battle "$members" --frames "$1" \
        2>&1 >/dev/null | sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}
first=$(count "$a")
second=$(count "$b")
if [ -z "$first" ] || [ -z "$second" ]; then
    echo "$0: callgrind gave no count (does '$exe --bench-battle $members' run?)" >&2
    exit 1
fi
echo "members=$members frames=$a..$b instructions_per_frame=$(( (second - first) / (b - a) ))"
