#!/usr/bin/env python3
"""Makes every sound of the game, as OGG Vorbis under assets/Audio/, from the descriptions in cues.py and music.py.

Usage: python3 tools/audio/make_sounds.py [--check] [--listen DIR] [NAME...]
Python synthesizes each sound dry (synth.py, palette.py); Debian's sox adds the room, sets the loudness and
encodes. The files are the same on every run: sox draws its random numbers (the Ogg stream's serial number
and dither) from a fixed seed (-R) and dithers nothing (-D), libvorbis encodes deterministically, and the
synthesis's noise is seeded by each sound's name.
--check   writes nothing: exits 1 when a file differs from what the descriptions make (or is missing), when a
          decoded file clips, starts or ends on a click, or a loop's seam jumps, or when the set passes 2 MB.
--listen  decodes each file to DIR/NAME.wav with its spectrogram DIR/NAME.png and prints its levels, for a
          look and a listen.
NAME...   only these sounds (with --listen or when writing).
"""

import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cues  # noqa: E402,F401  (registers the cues)
import music  # noqa: E402,F401  (registers the loops)
import synth  # noqa: E402
from sounds import CUES, LOOPS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AUDIO = os.path.join(ROOT, "assets", "Audio")
BUDGET_BYTES = 2 * 1024 * 1024
CUE_QUALITY, LOOP_QUALITY = 3, 2  # Vorbis quality: cues are short, the loops long and quiet
DRY_PEAK = 0.25
TAIL_FADE_SECONDS = 0.12  # a cue is cut at its length: faded there, never stopped on a step


def relative_file(sound):
    return os.path.join("Music" if sound.loop else "Cues", sound.name + ".ogg")


def all_sounds():
    return list(CUES.values()) + list(LOOPS.values())


def sox(*arguments):
    """Runs sox; its warnings (a clipped effect above all) are faults of the sound, not notes."""
    done = subprocess.run(["sox", "-R", "-D", "-V2", *arguments], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr.strip():
        raise RuntimeError("sox " + " ".join(arguments) + ": " + done.stderr.strip())


def render(sound, out_file, work):
    dry_file = os.path.join(work, sound.name + ".f32")
    with open(dry_file, "wb") as handle:
        # sox holds samples as whole numbers: the dry mix must stay within full scale, with room for the
        # room's reflections; the final loudness is set after them.
        handle.write(array.array("f", synth.normalized(sound.dry(), DRY_PEAK)).tobytes())
    room = ["reverb", str(sound.reverb), "70", "60", "0", "8", "-4"]
    if sound.loop:
        length = synth.samples(sound.seconds)
        shaping = ["trim", f"{length}s", f"{length}s"]  # the second round: its start holds the first's tails
    else:
        shaping = ["fade", "h", "0", "-0", str(TAIL_FADE_SECONDS)]
    sox("-t", "f32", "-r", str(synth.RATE), "-c", "1", dry_file,
        "--comment", f"Tierlands {sound.name}", "-C", str(LOOP_QUALITY if sound.loop else CUE_QUALITY), out_file,
        *room, *shaping, "gain", "-n", str(sound.level))


def decoded(file, work):
    raw = os.path.join(work, "decoded.f32")
    sox(file, "-t", "f32", "-c", "1", raw)
    values = array.array("f")
    with open(raw, "rb") as handle:
        values.frombytes(handle.read())
    return values


def faults(sound, values):
    """What is wrong with a decoded sound, as texts; none when it is clean."""
    found = []
    if not values:
        return ["decodes to nothing"]
    top = max(abs(value) for value in values)
    if top >= 0.95:
        found.append(f"peaks at {20 * math.log10(top):.1f} dBFS: it would clip")
    if sound.loop:
        steps = max(abs(values[i + 1] - values[i]) for i in range(len(values) - 1))
        seam = abs(values[0] - values[-1])
        if seam > steps:
            found.append(f"its seam jumps by {seam:.3f}, more than any step inside ({steps:.3f})")
    else:
        if abs(values[0]) > 0.01 or max(abs(value) for value in values[-32:]) > 0.01:
            found.append("starts or ends away from silence: it would click")
    return found


def levels(values):
    top = max(abs(value) for value in values)
    rms = math.sqrt(sum(value * value for value in values) / len(values))
    return f"peak {20 * math.log10(top):6.1f} dBFS, rms {20 * math.log10(rms):6.1f} dBFS, " \
           f"{len(values) / synth.RATE:5.2f} s"


def check(work):
    problems = []
    total = 0
    for sound in all_sounds():
        name = relative_file(sound)
        on_disk = os.path.join(AUDIO, name)
        if not os.path.exists(on_disk):
            problems.append(f"missing: assets/Audio/{name}")
            continue
        total += os.path.getsize(on_disk)
        made = os.path.join(work, sound.name + ".ogg")
        render(sound, made, work)
        with open(made, "rb") as new, open(on_disk, "rb") as old:
            if new.read() != old.read():
                problems.append(f"out of date: assets/Audio/{name}")
        problems += [f"assets/Audio/{name} {fault}" for fault in faults(sound, decoded(on_disk, work))]
    if total > BUDGET_BYTES:
        problems.append(f"the sounds take {total} bytes, more than the budget of {BUDGET_BYTES}")
    return problems


def listen(sounds, folder, work):
    os.makedirs(folder, exist_ok=True)
    for sound in sounds:
        file = os.path.join(AUDIO, relative_file(sound))
        wav = os.path.join(folder, sound.name + ".wav")
        sox(file, wav)
        sox(wav, "-n", "spectrogram", "-x", "800", "-y", "257", "-z", "90", "-t", sound.name,
            "-o", os.path.join(folder, sound.name + ".png"))
        values = decoded(file, work)
        print(f"{sound.name:18} {levels(values)}  {'; '.join(faults(sound, values)) or 'clean'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    parser.add_argument("--listen", metavar="DIR", help="decode the files to WAV and spectrograms in DIR")
    parser.add_argument("names", nargs="*", help="only these sounds")
    args = parser.parse_args()
    if not shutil.which("sox"):
        print("make_sounds: sox is missing (Debian: apt-get install sox libsox-fmt-base)", file=sys.stderr)
        return 2
    sounds = [sound for sound in all_sounds() if not args.names or sound.name in args.names]
    unknown = set(args.names) - {sound.name for sound in all_sounds()}
    if unknown:
        print("make_sounds: no sound named " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as work:
        if args.check:
            problems = check(work)
            for problem in problems:
                print(problem, file=sys.stderr)
            return 1 if problems else 0
        if args.listen:
            listen(sounds, args.listen, work)
            return 0
        for sound in sounds:
            out = os.path.join(AUDIO, relative_file(sound))
            os.makedirs(os.path.dirname(out), exist_ok=True)
            render(sound, out, work)
            problems = faults(sound, decoded(out, work))
            if problems:
                print(f"{relative_file(sound)}: " + "; ".join(problems), file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
