"""The synthesizer's building blocks: each returns a list of float samples at RATE, or changes one in place.

Everything is deterministic: noise comes from a random.Random seeded by the caller, so a sound is the same on
every run and every machine.
"""

import math

RATE = 32000  # samples a second: the palette is soft, nothing of it lives above 16 kHz
TAU = 2 * math.pi


def samples(seconds):
    return max(0, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(target, sound, at_seconds=0.0, gain=1.0):
    """Adds sound into target from at_seconds on, growing target when sound runs past its end."""
    start = samples(at_seconds)
    end = start + len(sound)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, value in enumerate(sound):
        target[start + i] += value * gain


def envelope(count, attack, release, decay=0.0):
    """A linear attack over attack seconds, an exponential decay (decay seconds to fall by 1/e, 0 for none) and
    a linear release over the last release seconds: a sound shaped by it starts and ends at zero, so it never
    clicks."""
    attack_n = max(1, samples(attack))
    release_n = max(1, samples(release))
    factor = math.exp(-1 / (decay * RATE)) if decay > 0 else 1.0
    out = []
    level = 1.0
    for i in range(count):
        value = level
        if i < attack_n:
            value *= i / attack_n
        remaining = count - i
        if remaining < release_n:
            value *= remaining / release_n
        out.append(value)
        level *= factor
    return out


def shaped(sound, shape):
    return [a * b for a, b in zip(sound, shape)]


def sine(frequency, seconds, phase=0.0):
    step = TAU * frequency / RATE
    return [math.sin(phase + step * i) for i in range(samples(seconds))]


def glide(start_frequency, end_frequency, seconds, curve=1.0):
    """A sine whose pitch slides from start to end (exponentially in pitch; curve > 1 slides faster first)."""
    count = samples(seconds)
    out = []
    phase = 0.0
    ratio = end_frequency / start_frequency
    for i in range(count):
        t = (i / count) ** (1 / curve) if count else 0
        frequency = start_frequency * ratio ** t
        phase += TAU * frequency / RATE
        out.append(math.sin(phase))
    return out


def partials(frequency, seconds, overtones, vibrato=0.0, vibrato_rate=5.0):
    """Additive tone: overtones are (ratio to the fundamental, amplitude, decay seconds) and each fades on its
    own, so upper partials can die quickly and leave a soft core. vibrato is a pitch wobble as a fraction."""
    count = samples(seconds)
    out = [0.0] * count
    for ratio, amplitude, decay in overtones:
        if frequency * ratio >= RATE / 2 * 0.9:
            continue  # above what the rate can hold: it would fold back as a harsh alias
        factor = math.exp(-1 / (decay * RATE))
        level = amplitude
        step = TAU * frequency * ratio / RATE
        phase = 0.0
        for i in range(count):
            if vibrato:
                phase += step * (1 + vibrato * math.sin(TAU * vibrato_rate * i / RATE))
            else:
                phase += step
            out[i] += level * math.sin(phase)
            level *= factor
    return out


def triangle(frequency, seconds, detune=0.0):
    """A triangle wave (odd harmonics falling as 1/n^2: mellow), optionally detuned by a fraction."""
    frequency *= 1 + detune
    period = RATE / frequency
    out = []
    for i in range(samples(seconds)):
        x = (i / period) % 1.0
        out.append(4 * x - 1 if x < 0.5 else 3 - 4 * x)
    return out


def pluck(frequency, seconds, rng, brightness=0.5, sustain=0.996):
    """A plucked string (Karplus-Strong): a burst of noise ringing in a delay line tuned to frequency. A lower
    brightness softens the attack; sustain near 1 rings longer."""
    period = max(2, int(round(RATE / frequency)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # A softened burst: a few passes of averaging take the hiss out of the attack.
    passes = int(round((1 - brightness) * 6))
    for _ in range(passes):
        line = [(line[i] + line[i - 1]) / 2 for i in range(period)]
    mean = sum(line) / period
    line = [value - mean for value in line]
    out = []
    index = 0
    previous = line[-1]
    for _ in range(samples(seconds)):
        value = line[index]
        line[index] = sustain * 0.5 * (value + previous)
        previous = value
        out.append(value)
        index = (index + 1) % period
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(samples(seconds))]


def low_pass(sound, cutoff):
    """One-pole low-pass at cutoff Hz (a float, or a list giving the cutoff at each sample)."""
    out = []
    state = 0.0
    sweep = isinstance(cutoff, list)
    coefficient = 1 - math.exp(-TAU * (cutoff if not sweep else cutoff[0]) / RATE)
    for i, value in enumerate(sound):
        if sweep:
            coefficient = 1 - math.exp(-TAU * cutoff[min(i, len(cutoff) - 1)] / RATE)
        state += coefficient * (value - state)
        out.append(state)
    return out


def high_pass(sound, cutoff):
    low = low_pass(sound, cutoff)
    return [a - b for a, b in zip(sound, low)]


def band_pass(sound, centre, q=2.0):
    """A state-variable band-pass around centre Hz (a float, or a list for a sweep); higher q is narrower."""
    out = []
    low = band = 0.0
    damping = 1 / q
    sweep = isinstance(centre, list)
    for i, value in enumerate(sound):
        frequency = centre[min(i, len(centre) - 1)] if sweep else centre
        f = 2 * math.sin(math.pi * min(frequency, RATE / 6) / RATE)
        low += f * band
        high = value - low - damping * band
        band += f * high
        out.append(band)
    return out


def line(start, end, count):
    """count values from start to end, exponentially (for frequencies)."""
    if count <= 1:
        return [start] * count
    ratio = end / start
    return [start * ratio ** (i / (count - 1)) for i in range(count)]


def peak(sound):
    return max((abs(value) for value in sound), default=0.0)


def normalized(sound, level=1.0):
    top = peak(sound)
    return [value * level / top for value in sound] if top > 0 else sound
