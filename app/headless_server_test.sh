#!/bin/bash
# tabbychess --headless --server URL against the Node test peer: it connects, asks for
# the status, logs in as a new guest and keeps running until stopped. The user's
# folders are temporary ones.
set -u
binary="$1"
peer_dir="$2"
work="$(mktemp -d)"
trap 'kill "$peer_pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkfifo "$work/peer-in"
node "$peer_dir/peer.js" < "$work/peer-in" > "$work/peer.log" 2>&1 &
peer_pid=$!
exec 3> "$work/peer-in"  # the peer lives while this is open
for _ in $(seq 100); do grep -q '"ready":true' "$work/peer.log" && break; sleep 0.1; done
port="$(sed -n 's/.*"ready":true,"port":\([0-9]*\).*/\1/p' "$work/peer.log" | head -1)"
[ -n "$port" ] || { echo "peer did not start"; cat "$work/peer.log"; exit 1; }

"$binary" --headless --server "ws://127.0.0.1:$port" > "$work/app.log" 2>&1 &
app_pid=$!
for _ in $(seq 150); do grep -q 'Login Success' "$work/app.log" && break; sleep 0.1; done
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || { echo "the app ended by itself"; cat "$work/app.log"; exit 1; }
kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
cat "$work/app.log"
grep -q '"event":"login".*"platform":"GUEST".*"ok":true' "$work/peer.log" || { echo "no guest login at the peer"; cat "$work/peer.log"; exit 1; }
[ -f "$XDG_DATA_HOME/tabbychess/settings.sqlite3" ] || { echo "no key-value store in the data folder"; exit 1; }
exit $rc
