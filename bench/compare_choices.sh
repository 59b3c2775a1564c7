#!/bin/sh
# Whether this tree's computer player chooses exactly the moves of another
# commit's (default: the base of the move-generation work): every strength on
# every bench position, and every turn of whole seeded games between each pair
# of strengths, on each lexicon given. Both builds read their own assets and
# keep their own lexicon copies.
#   bench/compare_choices.sh [LEXICON...]   (default: en_csw12)
# Environment: BUILD (this tree's release build, default build/release), BASE
# (commit), SCRATCH (where the base is built), CPU (the core to pin to).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build/release}
base=$("$here/bench/base_build.sh" "${BASE:-e3ebd19}" ${SCRATCH:+"$SCRATCH"})
cmake --build "$build" --target choice_trace >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ $# -gt 0 ] || set -- en_csw12
status=0
for lexicon in "$@"; do
    for side in base this; do
        dir=$base
        [ $side = this ] && dir=$build
        mkdir -p "$work/home-$side"
        LEXORA_HOME="$work/home-$side" LEXORA_ASSETS="$dir/assets" taskset -c "${CPU:-2}" \
            "$dir/bin/choice_trace" "$lexicon" >"$work/$side-$lexicon.txt"
    done
    lines=$(wc -l <"$work/this-$lexicon.txt")
    if cmp -s "$work/base-$lexicon.txt" "$work/this-$lexicon.txt"; then
        echo "$lexicon: same choices on all $lines lines"
    else
        echo "$lexicon: the choices differ:"
        diff "$work/base-$lexicon.txt" "$work/this-$lexicon.txt" | head -n 20
        status=1
    fi
done
exit $status
