#!/usr/bin/env bash
# Records town_traffic.bin again: a headless client spends two minutes in the demo town
# on the stand-in server (town_route.txt: walks, the chest and backpack opened, a few
# words said, townsfolk walking and talking around) with --record, and the messages that
# came compressed are taken out of the recording.
#   bench/net/corpus/record_town_traffic.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
data_tool=$build/bin/kelvane-data
server_bin=$build/bin/kelvane-server
source "$here/../../../tests/e2e/e2e_lib.sh"
e2e_begin town-traffic
e2e_generate
e2e_start_server
e2e_auto_login
"$build/bin/kelvane" --home "$work/install" --headless --input-script "$here/town_route.txt" \
  --record "$work/town.kvrec" --run-for 125 >"$work/client.out" 2>&1
python3 "$here/extract_traffic.py" "$work/town.kvrec" "$here/town_traffic.bin"
