#!/bin/sh
# This tree's computer player against a build of another commit (default: the
# base of the move-generation work), side by side on one pinned core: the
# getMove figures of `lexora-cli bench --lexicon en_csw12`, one generation per
# bench position cold and warm (bench/GenerationBench.cpp, built against both
# sources), the signature and the peak memory, and the ratios this/base. Each
# program runs RUNS times, the two builds in turn; the median of the runs is
# kept for each figure, and the median of the runs' own ratios (each run times
# the base and then this tree). The machine may be shared: pin to a core that is
# idle (CPU) and read the spread of the runs it prints.
#   bench/compare_base.sh
# Environment: BUILD (this tree's release build, default build/release), BASE
# (commit, default e3ebd19), SCRATCH (where the base is built), CPU (default 2),
# RUNS (default 5), LEXICON (default en_csw12).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build/release}
lexicon=${LEXICON:-en_csw12}
runs=${RUNS:-5}
cpu=${CPU:-2}
base=$("$here/bench/base_build.sh" "${BASE:-e3ebd19}" ${SCRATCH:+"$SCRATCH"})
cmake --build "$build" --target lexora-cli generation_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # side program args...
    side=$1
    shift
    dir=$base
    [ "$side" = this ] && dir=$build
    mkdir -p "$work/home-$side"
    LEXORA_HOME="$work/home-$side" LEXORA_ASSETS="$dir/assets" taskset -c "$cpu" "$dir/bin/$@"
}

for i in $(seq "$runs"); do
    for side in base this; do
        run $side lexora-cli bench --lexicon "$lexicon" >>"$work/bench-$side.txt"
        run $side generation_bench "$lexicon" >>"$work/gen-$side.txt"
    done
done

# The median over the runs of one figure of one side.
figure() { # file key
    awk -v k="$2" '$1 == k { print $2 }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# The ratio this/base of each run, the two sides of a run taken one right after
# the other: on a machine whose speed drifts, their median is steadier than the
# ratio of the two medians. Printed as median (min..max).
paired() { # kind key
    awk -v k="$2" '$1 == k { print $2 }' "$work/$1-base.txt" >"$work/pair-base"
    awk -v k="$2" '$1 == k { print $2 }' "$work/$1-this.txt" | paste "$work/pair-base" - |
        awk '{ print $2 / $1 }' | sort -g |
        awk '{ v[NR] = $1 } END { printf "%.3f (%.3f..%.3f)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
spread() { # file key
    awk -v k="$2" '$1 == k { print $2 }' "$1" | sort -g | awk '{ v[NR] = $1 } END { printf "%s..%s", v[1], v[NR] }'
}
echo "lexicon $lexicon, core $cpu, $runs runs each (median; min..max of the runs in brackets)"
printf '%-22s %12s %12s %8s   %-22s %s\n' figure base this ratio "paired ratio" "[base runs | this runs]"
for pair in bench:getmove_median_ms bench:getmove_p99_ms bench:signature bench:peak_rss_mb \
    gen:warm_median_us gen:warm_total_ms gen:cold_median_us gen:cold_total_ms gen:warm_p99_us gen:cold_p99_us \
    gen:getmove_median_us gen:getmove_total_ms; do
    kind=${pair%%:*}
    key=${pair#*:}
    b=$(figure "$work/$kind-base.txt" "$key")
    t=$(figure "$work/$kind-this.txt" "$key")
    printf '%-22s %12s %12s %8s   %-22s [%s | %s]\n' "$key" "$b" "$t" \
        "$(echo "$t $b" | awk '{ printf "%.3f", $1 / $2 }')" "$(paired "$kind" "$key")" \
        "$(spread "$work/$kind-base.txt" "$key")" "$(spread "$work/$kind-this.txt" "$key")"
done
