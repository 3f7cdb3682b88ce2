#!/bin/sh
# Where the battle benchmark's counted frames take heap blocks: a debugger stops on every block
# the allocation counter counts and the call sites are listed by how many blocks each took, most
# first. Function names are enough, so a release build serves.
#   bench/allocation_sites.sh PATH/TO/crowdrig [MEMBERS] [FRAMES] [DEPTH]
set -eu
exe=${1:?"usage: $0 PATH/TO/crowdrig [MEMBERS] [FRAMES] [DEPTH]"}
members=${2:-1000}
frames=${3:-30}
depth=${4:-5} # callers shown per site
command -v gdb >/dev/null || { echo "$0: gdb is not installed" >&2; exit 2; }

script=$(mktemp)
trap 'rm -f "$script"' EXIT
# The run reads the counter just before its counted frames and just after them.
cat > "$script" <<END
set pagination off
set confirm off
break crowdrig::AllocationCount
run
delete
break '(anonymous namespace)::CountAllocation'
commands
silent
bt $((depth + 8))
continue
end
break crowdrig::AllocationCount
commands
quit
end
continue
END
gdb -q -batch -x "$script" --args "$exe" --bench-battle "$members" --frames "$frames" 2>/dev/null | awk -v depth="$depth" '
    # One backtrace per block: drop the counter, the allocator and the C++ and Bullet wrappers.
    function flush() { if (site != "") { count[site]++; total++ } site = ""; shown = 0 }
    /^#0 / { flush(); next }
    /^#[0-9]+ / {
        line = $0
        sub(/^#[0-9]+ +(0x[0-9a-f]+ in )?/, "", line)
        gsub(/\(anonymous namespace\)/, "{anonymous}", line) # keep it; drop the arguments
        sub(/\(.*/, "", line)
        gsub(/{anonymous}/, "(anonymous namespace)", line)
        if (line ~ /^(malloc|calloc|realloc|memalign|aligned_alloc|posix_memalign|operator new|btAligned|\?\?)/) next
        if (shown < depth) { site = site (shown ? " <- " : "") line; shown++ }
        next
    }
    END {
        flush()
        for (s in count) printf "%6d  %s\n", count[s], s | "sort -rn"
        close("sort -rn")
        printf "%6d  blocks in %d frames\n", total, '"$frames"'
    }'
