#!/usr/bin/env python3
"""The messages a recording (kelvane --record) holds from compressed streams, as the game
server sent them before compression, one after another: the decompression benchmark's
corpus.   extract_traffic.py RECORDING OUT"""
import struct
import sys

data = open(sys.argv[1], 'rb').read()
if data[:8] != b'KVRECORD':
    sys.exit('not a recording')
pos, out, count = 10, bytearray(), 0
while pos + 9 <= len(data):
    kind, _time, length = struct.unpack_from('<BII', data, pos)
    payload = data[pos + 9:pos + 9 + length]
    pos += 9 + length
    if kind == 2 and len(payload) >= 2 and payload[1] & 1:
        out += payload[2:]
        count += 1
open(sys.argv[2], 'wb').write(out)
print(f'{count} messages, {len(out)} bytes')
