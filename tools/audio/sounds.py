"""How a sound is described: a length, a loudness, a room, and layers of notes and noises mixed together.

A cue is a function of a seeded random source returning its dry mix; the decorator records its length, its
peak level in dBFS after the room (so cues of one kind sit at one loudness) and how much room it gets. A loop
is the same with a tempo and a whole number of bars, rendered so its end runs into its start.
"""

import random
import zlib

import palette
import score
import synth

LEAD_IN_SECONDS = 0.005
CUES = {}
LOOPS = {}


class Sound:
    def __init__(self, name, make, seconds, level, reverb, loop):
        self.name, self.make, self.seconds, self.level, self.reverb, self.loop = name, make, seconds, level, reverb, loop

    def dry(self):
        """The dry mix, exactly self.seconds long (a loop: two rounds, each with the tails of the one before)."""
        rng = random.Random(zlib.crc32(self.name.encode()))
        sound = self.make(rng)
        wanted = synth.samples(self.seconds)
        if self.loop:
            # The notes of a round that ring past its end sound again at the start of the next: two rounds
            # with the first's tails added in front; the encoder keeps the second, whose end runs into its start.
            one = sound[:wanted] + [0.0] * max(0, wanted - len(sound))
            tails = sound[wanted:]
            rounds = one + one
            for i, value in enumerate(tails[:wanted]):
                rounds[wanted + i] += value
                rounds[i] += value  # the first round starts as any other, for the room's tail to be steady
            return rounds
        # A few milliseconds of silence first: the encoder's first block starts clean. What rings past the
        # cue's length is cut there; the encoder fades the end, so it never stops on a step.
        sound = synth.silence(LEAD_IN_SECONDS) + sound
        return sound[:wanted] + [0.0] * (wanted - len(sound))


def cue(seconds, level, reverb=20):
    def register(make):
        CUES[make.__name__] = Sound(make.__name__, make, seconds, level, reverb, loop=False)
        return make
    return register


def loop(tempo, bars, level, reverb=40, beats_per_bar=4):
    seconds = bars * beats_per_bar * 60 / tempo

    def register(make):
        LOOPS[make.__name__] = Sound(make.__name__, make, seconds, level, reverb, loop=True)
        return make
    return register


def mix(*layers):
    """Layers are (start seconds, gain, samples)."""
    out = []
    for at, gain, sound in layers:
        synth.mix_into(out, sound, at, gain)
    return out


def play(voice, text, tempo, rng, beats_per_bar=4, velocity=1.0):
    """A score (see score.py) played by a voice of the palette at tempo beats a minute."""
    beat = 60 / tempo
    out = []
    for start, pitch, length in score.notes(text, beats_per_bar):
        synth.mix_into(out, palette.VOICES[voice](pitch, length * beat, rng), start * beat, velocity)
    return out
