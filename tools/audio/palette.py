"""The game's one palette: the voices that play notes and the few noises, shared by every cue and every loop so
the whole set sounds like one game. All are soft: quick attacks are a few milliseconds long (never a step),
upper partials die early, noise is always filtered.

A voice is voice(frequency, seconds, rng) -> samples: a note held for seconds, followed by its own ring-out.
"""

import synth

# --- Voices ---


def bell(frequency, seconds, rng):
    """A soft mallet on a metal bar: a round fundamental, a faint octave and a quick shimmer."""
    ring = seconds + 0.9
    tone = synth.partials(frequency, ring, [(1, 1.0, 0.55), (2.0, 0.22, 0.22), (3.01, 0.07, 0.1), (4.17, 0.03, 0.05)])
    return synth.shaped(tone, synth.envelope(len(tone), 0.003, 0.08))


def marimba(frequency, seconds, rng):
    """A wooden bar: short, warm, its overtone two octaves up gone in a blink."""
    ring = min(seconds, 0.3) + 0.45
    tone = synth.partials(frequency, ring, [(1, 1.0, 0.28), (3.93, 0.12, 0.04), (10.0, 0.02, 0.01)])
    return synth.shaped(tone, synth.envelope(len(tone), 0.002, 0.06))


def glass(frequency, seconds, rng):
    """Two bells a hair apart in pitch: the slow beating glitters, for frost."""
    ring = seconds + 1.0
    overtones = [(1, 1.0, 0.7), (2.0, 0.3, 0.3), (3.0, 0.12, 0.15), (5.04, 0.05, 0.07)]
    left = synth.partials(frequency, ring, overtones)
    right = synth.partials(frequency * 1.004, ring, overtones)
    tone = [(a + b) / 2 for a, b in zip(left, right)]
    return synth.shaped(tone, synth.envelope(len(tone), 0.004, 0.1))


def pluck(frequency, seconds, rng):
    """A nylon string, softened by a low-pass."""
    ring = seconds + 0.6
    tone = synth.pluck(frequency, ring, rng, brightness=0.35, sustain=0.995)
    tone = synth.low_pass(tone, 3200)
    return synth.shaped(tone, synth.envelope(len(tone), 0.002, 0.12))


def pad(frequency, seconds, rng):
    """Three detuned triangles under a low-pass, swelling in and out: the bed of the loops."""
    length = seconds + 0.8
    tone = [0.0] * synth.samples(length)
    for detune in (-0.003, 0.0, 0.0035):
        for i, value in enumerate(synth.triangle(frequency, length, detune)):
            tone[i] += value / 3
    tone = synth.low_pass(synth.low_pass(tone, 1100), 1400)
    return synth.shaped(tone, synth.envelope(len(tone), min(0.35, seconds / 2), 0.8))


def flute(frequency, seconds, rng):
    """A breathy whistle: a sine with a touch of octave, a gentle vibrato and a little air."""
    length = seconds + 0.12
    tone = synth.partials(frequency, length, [(1, 1.0, 9), (2.0, 0.12, 9), (3.0, 0.03, 9)], vibrato=0.004)
    air = synth.low_pass(synth.band_pass(synth.noise(length, rng), frequency * 2, q=3.0), 4000)
    tone = [a + 0.06 * b for a, b in zip(tone, air)]
    return synth.shaped(tone, synth.envelope(len(tone), min(0.05, seconds / 3), 0.12))


def bass(frequency, seconds, rng):
    """A round low note, plucked: fundamental and a soft octave."""
    ring = seconds + 0.3
    tone = synth.partials(frequency, ring, [(1, 1.0, 0.9), (2.0, 0.3, 0.3), (3.0, 0.08, 0.12)])
    return synth.shaped(tone, synth.envelope(len(tone), 0.008, 0.25))


def horn(frequency, seconds, rng):
    """A distant low horn: a dark triangle slowly opening, for the dungeon."""
    length = seconds + 0.5
    raw = synth.triangle(frequency, length)
    count = len(raw)
    cutoff = [300 + 900 * min(1.0, i / (0.4 * synth.RATE)) for i in range(count)]
    tone = synth.low_pass(synth.low_pass(raw, cutoff), 1200)
    return synth.shaped(tone, synth.envelope(count, min(0.2, seconds / 2), 0.5))


VOICES = {"bell": bell, "marimba": marimba, "glass": glass, "pluck": pluck, "pad": pad, "flute": flute,
          "bass": bass, "horn": horn}

# --- Noises ---


def thump(start, end, seconds, decay):
    """A knock: a sine falling from start to end Hz, dying over decay seconds."""
    tone = synth.glide(start, end, seconds, curve=3.0)
    return synth.shaped(tone, synth.envelope(len(tone), 0.002, 0.03, decay=decay))


def burst(seconds, centre, q, decay, rng, attack=0.002):
    """Filtered noise that dies quickly: a chip of wood, a footstep, a scrape."""
    sound = synth.low_pass(synth.band_pass(synth.noise(seconds, rng), centre, q), 7000)
    return synth.normalized(synth.shaped(sound, synth.envelope(len(sound), attack, 0.03, decay=decay)))


def whoosh(seconds, start, end, rng, q=1.5):
    """Air moving: noise through a band-pass sweeping from start to end Hz, swelling then fading."""
    count = synth.samples(seconds)
    sound = synth.low_pass(synth.band_pass(synth.noise(seconds, rng), synth.line(start, end, count), q), 5000)
    shape = [min(1.0, 3 * i / count) * (1 - i / count) ** 1.5 for i in range(count)]
    return synth.normalized(synth.shaped(sound, shape))


def rustle(seconds, rng):
    """Leaves: high, soft noise whose loudness flutters."""
    count = synth.samples(seconds)
    sound = synth.low_pass(synth.low_pass(synth.high_pass(synth.noise(seconds, rng), 1800), 6000), 6000)
    flutter = synth.low_pass([rng.uniform(0.2, 1.0) for _ in range(count)], 25)
    shape = synth.envelope(count, 0.04, seconds * 0.6)
    return synth.normalized([a * b * c for a, b, c in zip(sound, flutter, shape)])


def crackle(seconds, rng, density=40):
    """Embers: sparse soft pops (each a few milliseconds of filtered noise, never a bare step)."""
    sound = synth.silence(seconds)
    for _ in range(int(density * seconds)):
        at = rng.uniform(0, seconds - 0.02)
        pop = burst(0.012, rng.uniform(1500, 3500), 1.2, 0.003, rng, attack=0.001)
        synth.mix_into(sound, pop, at, rng.uniform(0.2, 0.6))
    return sound


def coin(frequency, rng):
    """A small coin landing: bright inharmonic partials, gone in a fifth of a second."""
    tone = synth.partials(frequency, 0.35, [(1, 1.0, 0.12), (1.47, 0.6, 0.08), (2.09, 0.35, 0.05), (2.83, 0.2, 0.03)])
    return synth.low_pass(synth.shaped(tone, synth.envelope(len(tone), 0.001, 0.05)), 7000)
