#!/bin/sh
# Run inside a private user and mount namespace (unshare -Urm): a 1 MB file system
# of its own at DIR, so the test can fill it without touching the machine's disks.
# Prints what each step gave, for saved.cmake to judge. Exits 77 when no file
# system can be mounted here.
cli=$1 fixture=$2 dir=$3
mkdir -p "$dir" || exit 1
mount -t tmpfs -o size=1m lexora-full "$dir" 2>/dev/null || exit 77

# The store open while the disk fills: the save that follows must say it failed.
"$fixture" "$dir" fill
echo "fill: status $?"
# The full disk at start-up (the space the store's log took is taken too): the
# saved game is still shown, a new save refused.
head -c 1048576 /dev/zero >"$dir/more-filler" 2>/dev/null
"$cli" saved --home "$dir" 2>&1
echo "saved: status $?"
"$fixture" "$dir" sound
echo "save: status $?"
