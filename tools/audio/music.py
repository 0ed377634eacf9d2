"""The loops, one a place: quiet beds that can play for an hour. Each is a whole number of bars whose last notes
ring into its first, so it loops without a seam. Chords are written from the bass up.
"""

from sounds import loop, mix, play


@loop(tempo=72, bars=8, level=-9, reverb=45)
def Menu(rng):
    """Warm and unhurried: a pad under a few bell notes."""
    tempo = 72
    chords = ("C3+G3+B3+E4 | A2+E3+G3+C4 | F2+C3+E3+A3 | G2+D3+B3+E4 |"
              "C3+G3+B3+E4 | A2+E3+G3+C4 | F2+C3+E3+A3 | G2+D3+A3+D4 |")
    bells = ("E5 - - - D5 - C5 - | . . . . . . . . | A4 - - - C5 - D5 - | . . . . . . . . |"
             "E5 - - - G5 - - - | A5 - - - G5 - - - | F5 - E5 - C5 - - - | . . . . D5 - - - |")
    bass = "C2 | A1 | F1 | G1 | C2 | A1 | F1 | G1"
    return mix((0, 0.5, play("pad", chords, tempo, rng)),
               (0, 0.55, play("bell", bells, tempo, rng)),
               (0, 0.35, play("bass", bass, tempo, rng)))


@loop(tempo=92, bars=12, level=-9, reverb=35)
def World(rng):
    """Out on the map: a plucked walk through G major with a whistled tune now and then."""
    tempo = 92
    progression = ["G", "E", "C", "D"] * 3
    arpeggios = {"G": "G3 D4 G4 B4 D5 B4 G4 D4", "E": "E3 B3 E4 G4 B4 G4 E4 B3",
                 "C": "C3 G3 C4 E4 G4 E4 C4 G3", "D": "D3 A3 D4 F#4 A4 F#4 D4 A3"}
    pads = {"G": "G3+B3+D4", "E": "E3+G3+B3", "C": "C3+E3+G3", "D": "D3+F#3+A3"}
    roots = {"G": "G2", "E": "E2", "C": "C2", "D": "D2"}
    strings = " | ".join(arpeggios[chord] for chord in progression)
    bed = " | ".join(pads[chord] for chord in progression)
    bass = " | ".join(f"{roots[chord]} - - . {roots[chord]} . . ." for chord in progression)
    tune = (". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
            "D5 - B4 - G4 - A4 - | B4 - - - - - . . | C5 - B4 - A4 - G4 - | A4 - - - - - . . |"
            "D5 - E5 - D5 - B4 - | G4 - - - E4 - - - | E4 - G4 - A4 - C5 - | B4 - - - A4 - - - |")
    return mix((0, 0.45, play("pluck", strings, tempo, rng)),
               (0, 0.3, play("pad", bed, tempo, rng)),
               (0, 0.4, play("bass", bass, tempo, rng)),
               (0, 0.35, play("flute", tune, tempo, rng)))


@loop(tempo=104, bars=12, level=-9, reverb=30)
def City(rng):
    """Inside the walls: a busy, friendly marimba in F over a bouncing bass."""
    tempo = 104
    progression = ["F", "D", "Bb", "C"] * 3
    figures = {"F": "F4 A4 C5 A4 F5 C5 A4 C5", "D": "D4 F4 A4 F4 D5 A4 F4 A4",
               "Bb": "Bb3 D4 F4 D4 Bb4 F4 D4 F4", "C": "C4 E4 G4 E4 C5 G4 E4 G4"}
    roots = {"F": ("F2", "C3"), "D": ("D2", "A2"), "Bb": ("Bb1", "F2"), "C": ("C2", "G2")}
    marimba = " | ".join(figures[chord] for chord in progression)
    bass = " | ".join(f"{roots[chord][0]} . {roots[chord][1]} ." for chord in progression)
    bells = (". . . . | . . . . | . . . . | . . . . |"
             "C6 - - - | A5 - - - | Bb5 - - - | G5 - - - |"
             "A5 - C6 - | D6 - - - | F5 - - - | E5 - G5 - |")
    return mix((0, 0.5, play("marimba", marimba, tempo, rng)),
               (0, 0.45, play("bass", bass, tempo, rng)),
               (0, 0.3, play("bell", bells, tempo, rng)))


@loop(tempo=60, bars=8, level=-10, reverb=60)
def Dungeon(rng):
    """Below ground: a low drone, a slow minor walk and a far-off horn; tense, never loud."""
    tempo = 60
    drone = "D2+A2 - - - | - - - - | - - - - | - - - - | D2+A2 - - - | - - - - | - - - - | - - - - |"
    chords = "D3+F3+A3 | Bb2+D3+F3 | G2+Bb2+D3 | A2+C#3+E3 | D3+F3+A3 | Bb2+D3+F3 | G2+Bb2+D3 | A2+C#3+E3"
    horn = (". . . . | . . . . | D3 - - - | E3 - F3 - | . . . . | . . . . | A3 - G3 - | E3 - - - |")
    glints = (". . A5 . | . . . . | . F5 . . | . . . . | . . D6 . | . . . . | . Bb5 . . | . . C#6 . |")
    return mix((0, 0.4, play("pad", drone, tempo, rng)),
               (0, 0.4, play("pad", chords, tempo, rng)),
               (0, 0.45, play("horn", horn, tempo, rng)),
               (0, 0.16, play("glass", glints, tempo, rng)))
