"""The text the sounds are written in: pitches by name and a grid of steps.

A score is bars separated by "|"; each bar is divided into equal steps, one a word:
  C5        a note (letter, optional # or b, octave; A4 = 440 Hz)
  C4+E4+G4  a chord, its notes struck together
  -         the note before goes on through this step
  .         a rest
So at 120 beats a minute and four steps a bar of one beat each, "C5 - E5 ." is a C of two beats, an E of one,
then a beat of silence. A note is (start beat, pitch in Hz, length in beats).
"""

import re

NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(name):
    match = NOTE.match(name)
    if not match:
        raise ValueError(f"not a note name: {name!r}")
    letter, accidental, octave = match.groups()
    semitone = SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) - 4)
    return 440.0 * 2 ** (semitone / 12)


def notes(text, beats_per_bar=4):
    """The notes of a score, in order: (start beat, frequency, length in beats)."""
    found = []
    bars = [bar.split() for bar in text.split("|") if bar.strip()]
    position = 0.0
    sounding = []  # indexes into found of the notes a "-" lengthens
    for bar in bars:
        step = beats_per_bar / len(bar)
        for word in bar:
            if word == "-":
                for index in sounding:
                    start, pitch, length = found[index]
                    found[index] = (start, pitch, length + step)
            elif word == ".":
                sounding = []
            else:
                sounding = []
                for name in word.split("+"):
                    sounding.append(len(found))
                    found.append((position, frequency(name), step))
            position += step
    return found


def length_in_beats(text, beats_per_bar=4):
    return beats_per_bar * len([bar for bar in text.split("|") if bar.strip()])
