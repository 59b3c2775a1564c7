#!/bin/sh
# Seeded games cut with --turns K and resumed, each against the same game played
# without a break: the turns printed before the cut and after the resume must be
# the uninterrupted game's, line for line, to its ranks. Seats, strengths,
# lexicons and cut points vary with the game's number.
# Usage: seeded-resumes.sh CLI WORK GAMES JOBS; prints "resumes equal: E of GAMES".
cli=$1 work=$2 games=$3 jobs=$4

one_game() {
    i=$1
    set -- bot:0,bot:4 bot:2,bot:3,bot:1 bot:4,bot:4 bot:1,bot:3,bot:2,bot:0 bot:3,bot:2,bot:4,bot:1,bot:0
    shift $((i % 5))
    seats=$1
    set -- us_owl2 fr_ods6 en_csw12
    shift $((i % 3))
    lexicon=$1
    seed=$((i * 7919 + 11)) turns=$((1 + i % 15)) dir=$work/game-$i
    "$cli" play --home "$dir/whole" --seed $seed --seats $seats --lexicon $lexicon >"$dir.whole" 2>&1 || {
        echo "game $i: the whole game failed"; return; }
    "$cli" play --home "$dir/cut" --seed $seed --seats $seats --lexicon $lexicon --turns $turns >"$dir.cut" 2>&1 &&
        "$cli" play --home "$dir/cut" --resume >"$dir.resumed" 2>&1 || {
        echo "game $i: the cut or the resume failed"; return; }
    if ! sed -n 3p "$dir.resumed" | grep -qx "resumed $turns turns"; then
        echo "game $i: the resume does not say it replayed $turns turns"; return
    fi
    tail -n +4 "$dir.resumed" | cat "$dir.cut" - >"$dir.joined"
    if cmp -s "$dir.joined" "$dir.whole"; then echo "game $i: equal"; else echo "game $i: differs (seed $seed, cut after $turns)"; fi
}

if [ "$5" = "--one" ]; then one_game "$6"; exit 0; fi
rm -rf "$work" && mkdir -p "$work" || exit 1
seq 1 "$games" | xargs -P "$jobs" -I{} sh "$0" "$cli" "$work" "$games" "$jobs" --one {} >"$work/verdicts"
sort -t' ' -k2n "$work/verdicts" | grep -v ': equal$'
equal=$(grep -c ': equal$' "$work/verdicts")
echo "resumes equal: $equal of $games"
[ "$equal" -eq "$games" ]
