"""The short cues, one function each: what the player hears when an action lands.

The palette's key is C major, its pentatonic for what goes well (C D E G A), a falling minor third for what
does not. Loudness by kind: the tap is the quietest (-14 dBFS peak), everyday actions -9, rewards -6, the big
moments (victory, a new tier) -4.
"""

import palette
import synth
from score import frequency as note
from sounds import cue, mix, play

# --- Everyday ---


@cue(seconds=0.14, level=-14, reverb=10)
def Tap(rng):
    """A drop on soft wood: the answer to every press."""
    return mix((0, 1.0, palette.thump(1250, 820, 0.07, 0.014)),
               (0, 0.25, palette.burst(0.03, 2600, 1.5, 0.006, rng)))


@cue(seconds=0.5, level=-11, reverb=15)
def Refuse(rng):
    """Two muted notes stepping down a minor third: not now, kindly."""
    return mix((0.0, 1.0, palette.marimba(note("E4"), 0.1, rng)),
               (0.12, 1.0, palette.marimba(note("C#4"), 0.18, rng)),
               (0.0, 0.5, palette.thump(330, 300, 0.3, 0.08)),
               (0.12, 0.5, palette.thump(277, 260, 0.3, 0.1)))


@cue(seconds=0.45, level=-9)
def Notification(rng):
    """A gentle two-tone chime, rising a fourth."""
    return mix((0.0, 0.8, palette.bell(note("A5"), 0.08, rng)),
               (0.11, 1.0, palette.bell(note("D6"), 0.12, rng)))


# --- Gathering ---


@cue(seconds=0.45, level=-7)
def ChopWood(rng):
    """An axe biting a log: a hollow knock and a chip of wood flying."""
    return mix((0, 1.0, palette.thump(240, 120, 0.25, 0.05)),
               (0, 0.7, palette.burst(0.12, 1300, 2.5, 0.025, rng)),
               (0.004, 0.35, palette.burst(0.08, 3200, 1.5, 0.012, rng)),
               (0.09, 0.25, palette.thump(190, 110, 0.2, 0.04)))


@cue(seconds=0.6, level=-7)
def Mine(rng):
    """A pick on stone: a dull hit and a small ringing clink of ore."""
    clink = synth.partials(1480, 0.4, [(1, 1.0, 0.09), (2.32, 0.5, 0.05), (3.71, 0.2, 0.03)])
    clink = synth.low_pass(synth.shaped(clink, synth.envelope(len(clink), 0.001, 0.05)), 6000)
    return mix((0, 1.0, palette.thump(160, 90, 0.2, 0.04)),
               (0, 0.6, palette.burst(0.1, 900, 1.2, 0.02, rng)),
               (0.005, 0.45, clink),
               (0.16, 0.2, palette.burst(0.25, 2500, 1.0, 0.05, rng)))  # grit falling


@cue(seconds=0.6, level=-9)
def Hunt(rng):
    """A bowstring let go and the arrow's soft whistle away."""
    string = synth.low_pass(palette.pluck(note("A2"), 0.15, rng), 1800)
    return mix((0, 1.0, string),
               (0.02, 0.5, palette.whoosh(0.4, 2400, 700, rng)))


@cue(seconds=0.75, level=-9)
def HarvestPlot(rng):
    """Leaves parting, then the crop in hand: two rising wooden notes."""
    return mix((0, 0.35, palette.rustle(0.35, rng)),
               (0.16, 1.0, palette.marimba(note("G5"), 0.1, rng)),
               (0.26, 1.0, palette.marimba(note("C6"), 0.2, rng)))


@cue(seconds=0.6, level=-10)
def Plant(rng):
    """A pat of earth over a seed and a small hopeful note."""
    return mix((0, 1.0, palette.thump(190, 140, 0.15, 0.035)),
               (0, 0.5, palette.burst(0.12, 500, 1.0, 0.03, rng)),
               (0.1, 0.7, palette.bell(note("E5"), 0.08, rng)),
               (0.19, 0.5, palette.bell(note("A5"), 0.1, rng)))


# --- Making ---


@cue(seconds=1.0, level=-7)
def Craft(rng):
    """Two light hammer taps on the work, then the piece rings out, done."""
    def tap():
        ring = synth.partials(880, 0.3, [(1, 1.0, 0.08), (2.76, 0.3, 0.04), (5.4, 0.1, 0.02)])
        return synth.low_pass(synth.shaped(ring, synth.envelope(len(ring), 0.001, 0.04)), 5000)
    return mix((0.0, 0.6, tap()), (0.0, 0.5, palette.thump(200, 120, 0.12, 0.03)),
               (0.14, 0.7, tap()), (0.14, 0.5, palette.thump(200, 120, 0.12, 0.03)),
               (0.32, 1.0, play("bell", "C5+G5 | E6", 240, rng, beats_per_bar=1)))


def enchant(rng, arpeggio, voice, colour):
    """Every enchantment: a rising sparkle in the element's own voice over the element's colour."""
    return mix((0, 1.0, play(voice, arpeggio, 300, rng, beats_per_bar=1)), (0, 1.0, colour))


@cue(seconds=1.3, level=-7)
def EnchantFire(rng):
    """Embers catching: a warm rising run over a soft crackle and a breath of flame."""
    return enchant(rng, "D5 | F#5 | A5 | D6 - -", "bell",
                   mix((0, 0.25, palette.crackle(1.0, rng)), (0.05, 0.35, palette.whoosh(0.9, 300, 1400, rng))))


@cue(seconds=1.5, level=-7)
def EnchantIce(rng):
    """Frost forming: glassy notes falling then rising, glittering."""
    return enchant(rng, "E6 | B5 | G#5 | B5 | E6 - -", "glass",
                   mix((0, 0.15, palette.whoosh(1.0, 6000, 3000, rng, q=3.0))))


@cue(seconds=1.2, level=-7)
def EnchantLightning(rng):
    """A spark: a quick falling zap and a bright run."""
    zap = synth.glide(2200, 260, 0.16, curve=2.0)
    zap = synth.low_pass(synth.shaped(zap, synth.envelope(len(zap), 0.003, 0.04)), 5000)
    buzz = [a * (0.6 + 0.4 * b) for a, b in zip(palette.burst(0.5, 1800, 4.0, 0.12, rng), synth.sine(55, 0.5))]
    return enchant(rng, ". | C6 | G5 | C6 | G6 -", "bell", mix((0, 0.5, zap), (0.05, 0.18, buzz)))


@cue(seconds=1.4, level=-7)
def EnchantEarth(rng):
    """Roots stirring: a low hum swelling under a wooden run."""
    hum = synth.partials(note("G2"), 1.2, [(1, 1.0, 9), (2, 0.4, 9), (3, 0.1, 9)])
    hum = synth.shaped(hum, synth.envelope(len(hum), 0.3, 0.6))
    return enchant(rng, "G4 | C5 | D5 | G5 - -", "marimba", mix((0, 0.5, hum)))


# --- Rewards ---


@cue(seconds=0.8, level=-8)
def Sale(rng):
    """A few coins dropping into a purse."""
    layers = []
    at = 0.0
    for frequency in (2350, 2790, 2500, 3100):
        layers.append((at, rng.uniform(0.6, 1.0), palette.coin(frequency * rng.uniform(0.98, 1.02), rng)))
        at += rng.uniform(0.05, 0.09)
    layers.append((0, 0.25, palette.burst(0.3, 4000, 0.8, 0.06, rng)))  # the purse
    return mix(*layers)


@cue(seconds=1.8, level=-4, reverb=30)
def LevelUp(rng):
    """A new tier or achievement level: a bright run up the chord, held over a soft pad."""
    return mix((0, 1.0, play("bell", "C5 | E5 | G5 | C6 - - -", 360, rng, beats_per_bar=1)),
               (0.5, 0.35, play("pad", "C4+E4+G4", 60, rng, beats_per_bar=1)))


@cue(seconds=1.8, level=-5, reverb=30)
def QuestDone(rng):
    """A quest ticked off: a small fanfare on strings and bells, landing on the fifth."""
    run = "G4 C5 E5 G5 - - - ."
    return mix((0, 1.0, play("pluck", run, 420, rng, beats_per_bar=8)),
               (0, 0.6, play("bell", run, 420, rng, beats_per_bar=8)))


@cue(seconds=1.0, level=-8)
def CompanionBack(rng):
    """A companion home again: a friendly whistle, up a fourth, and two footsteps."""
    return mix((0.0, 1.0, play("flute", "G5 C6 - -", 320, rng)),
               (0.55, 0.4, palette.burst(0.08, 700, 1.0, 0.02, rng)),
               (0.72, 0.3, palette.burst(0.08, 650, 1.0, 0.02, rng)))


# --- Dungeons ---


@cue(seconds=1.8, level=-6, reverb=45)
def DungeonStart(rng):
    """The gate closes behind: a deep soft boom, then a low horn calls a fifth up."""
    return mix((0, 1.0, palette.thump(90, 45, 0.9, 0.25)),
               (0, 0.4, palette.burst(0.4, 200, 0.8, 0.1, rng)),
               (0.25, 0.7, play("horn", "D3 A3 - -", 150, rng)))


@cue(seconds=2.4, level=-4, reverb=35)
def Victory(rng):
    """Won: a quick climb and the full chord, held."""
    return mix((0, 1.0, play("bell", "C5 E5 G5 C6 - - - -", 400, rng, beats_per_bar=8)),
               (0, 0.8, play("pluck", "C5 E5 G5 C6 - - - -", 400, rng, beats_per_bar=8)),
               (0.45, 0.5, play("pad", "C4+E4+G4+C5 - ", 80, rng, beats_per_bar=2)),
               (0.45, 0.4, play("bass", "C3", 60, rng, beats_per_bar=1)))


@cue(seconds=2.4, level=-7, reverb=35)
def Defeat(rng):
    """Lost, gently: three slow notes falling in minor over a dim pad."""
    return mix((0, 1.0, play("pluck", "G4 Eb4 C4 - ", 140, rng)),
               (0.1, 0.45, play("pad", "C3+Eb3+G3", 45, rng, beats_per_bar=1)))
