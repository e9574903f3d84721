#!/usr/bin/env bash
# FTP transfers on a loopback server (pyftpdlib), quodex-cli ftp beside curl in the same run:
# a download of a file of MIB MiB (1024 unless given) and an upload of it, binary, each the
# best of RUNS runs (3 unless QUODEX_BENCH_RUNS says), with the peak memory of the process.
#   bench/run_ftp_bench.sh [MIB]
# QUODEX_BUILD names another build folder (default build/, made by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${QUODEX_BENCH_RUNS:-3}"

# shellcheck source=bench/bench_common.sh
source "$ROOT/bench/bench_common.sh"
bench_prepare

mib="${1:-1024}"
served="$DATA/ftp-served"
local_dir="$DATA/ftp-local"
mkdir -p "$served" "$local_dir"
src="$served/big-$mib.bin"
if [ ! -f "$src" ]; then
    head -c "${mib}M" /dev/urandom >"$src.part"
    mv "$src.part" "$src"
fi
cp "$src" "$local_dir/up.bin"

/usr/bin/python3 "$ROOT/tests/support/ftp_server.py" --home "$served" --log /dev/null \
    >"$DATA/ftp-port" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$DATA/ftp-port" ] && break; sleep 0.1; done
port=$(awk '{print $2}' "$DATA/ftp-port")
url="ftp://user:secret@127.0.0.1:$port"

echo "== $mib MiB, loopback pyftpdlib server, active mode, page cache warm"
cat "$src" "$local_dir/up.bin" >/dev/null
measure "quodex-cli ftp get" "$CLI" ftp get "$url/big-$mib.bin" "$local_dir/got-quodex.bin"
ours="$LAST"
measure "curl (download)" curl -s -S -P - -o "$local_dir/got-curl.bin" "$url/big-$mib.bin"
ratio "$ours" "$LAST"
cmp "$src" "$local_dir/got-quodex.bin"

measure "quodex-cli ftp put" "$CLI" ftp put "$local_dir/up.bin" "$url/up-quodex.bin"
ours="$LAST"
measure "curl (upload)" curl -s -S -P - -T "$local_dir/up.bin" "$url/up-curl.bin"
ratio "$ours" "$LAST"
cmp "$src" "$served/up-quodex.bin"
rm -f "$local_dir"/got-*.bin "$served"/up-*.bin
