#!/usr/bin/env python3
"""Checks the sounds of tests/e2e/audio_route.txt in a 16-bit stereo WAV file.

Times are the route's, in ms after entering the world. The first footstep (the step
at 1000) marks where the route starts in the file; every other moment is placed from it.
"""
import array
import sys
import wave

STEPS = [1000, 1500, 2000, 2500] + [4000 + 500 * k for k in range(14)] + \
        [12500, 13000, 13500, 14000, 15000]
FOUNTAIN_BETWEEN_STEPS = [(6120, 6420), (7120, 7420), (8120, 8420)]
QUIET = (11600, 12400)  # the fountain has faded out; the next step is at 12500
DOOR_CREAK = (14150, 14450)  # the creak outlasts the doorway's footstep
WINDOW_MS = 10
LOUD = 300.0    # RMS of a sound plainly heard
SILENT = 30.0   # RMS of nothing


def envelope(path):
    with wave.open(path, 'rb') as w:
        if w.getnchannels() != 2 or w.getsampwidth() != 2:
            sys.exit('not 16-bit stereo')
        rate = w.getframerate()
        samples = array.array('h', w.readframes(w.getnframes()))
    if sys.byteorder != 'little':
        samples.byteswap()
    per = rate * WINDOW_MS // 1000 * 2
    env = []
    for start in range(0, len(samples) - per + 1, per):
        chunk = samples[start:start + per]
        env.append((sum(s * s for s in chunk) / per) ** 0.5)
    return env


def span(env, t0, a, b):
    first = max(0, (t0 + a) // WINDOW_MS)
    return env[first:max(first + 1, (t0 + b) // WINDOW_MS)]


def main():
    env = envelope(sys.argv[1])
    onset = next((i for i, v in enumerate(env) if v > LOUD), None)
    if onset is None:
        sys.exit('the file is silent')
    t0 = onset * WINDOW_MS - STEPS[0]
    problems = []
    for step in STEPS:
        if max(span(env, t0, step - 150, step + 250)) < LOUD:
            problems.append(f'no footstep around {step} ms')
    for a, b in FOUNTAIN_BETWEEN_STEPS:
        if min(span(env, t0, a, b)) < SILENT:
            problems.append(f'the fountain is not heard between {a} and {b} ms')
    if max(span(env, t0, *QUIET)) > SILENT:
        problems.append(f'not silent between {QUIET[0]} and {QUIET[1]} ms')
    if min(span(env, t0, *DOOR_CREAK)) < LOUD:
        problems.append(f'no door creak between {DOOR_CREAK[0]} and {DOOR_CREAK[1]} ms')
    for line in problems:
        print(line)
    print(f'route starts {t0} ms into the file; {len(env) * WINDOW_MS} ms long')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
