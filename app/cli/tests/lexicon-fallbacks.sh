#!/bin/sh
# Run inside a private user and mount namespace (unshare -Urm): file systems of
# its own, one too small for the lexicon's copy, one filled up, one made
# read-only, so the test can fail the disk without touching the machine's.
# Prints what each step gave, for lexicon-fallbacks.cmake to judge. Exits 77 when
# no file system can be mounted here.
cli=$1 dir=$2
mkdir -p "$dir/small" "$dir/filled" "$dir/locked" || exit 1
mount -t tmpfs -o size=1m lexora-small "$dir/small" 2>/dev/null || exit 77
mount -t tmpfs -o size=1m lexora-filled "$dir/filled" || exit 1
mount -t tmpfs -o size=16m lexora-locked "$dir/locked" || exit 1
game="--seats bot:1,bot:3 --lexicon us_owl2 --seed 5"

step() {
    name=$1
    shift
    "$cli" "$@" >"$dir/$name.out" 2>"$dir/$name.err"
    echo "$name: status $?"
    sed "s/^/$name out: /" "$dir/$name.out" | grep -E "out: (seats|resumed|rank 1 )"
    sed "s/^/$name err: /" "$dir/$name.err"
}

# No room for the copy (3 MB on 1 MB): the shipped file is read in place and the
# game is played and saved to its end.
step small play --home "$dir/small" $game
ls "$dir/small" | sed 's/^/small has: /'

# No room for anything: the game stops at the first save, as on a store that
# cannot be written.
mkdir -p "$dir/filled/home"
head -c 2000000 /dev/zero >"$dir/filled/filler" 2>/dev/null
step filled play --home "$dir/filled/home" $game

# A read-only home that holds a whole copy: it is used as it is (no line about
# the lexicon), the saved game resumes, and the first save that fails stops it.
step locked-first play --home "$dir/locked" $game --turns 3
mount -o remount,ro "$dir/locked" || exit 1
step locked-whole play --home "$dir/locked" --resume
# The same home with the copy damaged behind the game's back: the shipped file.
mount -o remount,rw "$dir/locked" || exit 1
head -c 4096 /dev/zero | dd of="$dir/locked/us_owl2.trie" bs=4096 seek=10 conv=notrunc 2>/dev/null
mount -o remount,ro "$dir/locked" || exit 1
step locked-damaged play --home "$dir/locked" --resume
exit 0
