/*
 * Holds the game's looping tunes as data: each song function fills a Song with tempo, one chord
 * entry per bar, echo and reverb settings, the instruments and the parts that play them. Small
 * helpers build bar lists and drum parts, and Songs() gathers the results. Chords, arpeggio and
 * bass parts name only chord tones, so editing the chord list reharmonises them, while melodies
 * are fixed notes and must be changed by hand to match. Patterns are plain strings that nothing
 * here checks, so a miscounted bar compiles and only fails later as a std::runtime_error.
 */
#include "tools/soundgen/Songs.h"

#include <string>

namespace soundgen {

namespace {

using Bars = std::vector<std::string>;

// Fills a list with copies of one bar; zero gives an empty list. The count must not be negative,
// since the cast would turn it into a huge size and the vector would throw std::length_error.
Bars Repeat(const std::string& bar, int count) {
    return Bars(static_cast<std::size_t>(count), bar);
}

// Appends b after a and returns the result. Taking a by value leaves the caller's list untouched
// and lets a temporary from Repeat be moved in rather than copied.
Bars Join(Bars a, const Bars& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sets only what a drum uses from its Instrument: gain, pan and reverb. The echo send keeps its
// default of 0, so drums made here stay out of the echo. The pitch matters only for toms, and
// other drums can leave it at 45.
Part DrumPart(Drum drum, Bars bars, double gain, double pan = 0.0, double reverb = 0.0, int pitch = 45) {
    Part part{.kind = PartKind::Drums, .drum = drum, .bars = std::move(bars), .pitch = pitch};
    part.instrument.gain = gain;
    part.instrument.pan = pan;
    part.instrument.reverbSend = reverb;
    return part;
}

// F major, unhurried: a warm pad, a plucked arpeggio echoing across the speakers and a soft sine melody.
Song Title() {
    Song song{.name = "music_title", .bpm = 88, .bars = 8};
    // The last bar changes chord halfway, at step 8. The melody there plays G5 for 6 steps and F5
    // for 2, then reaches E5 on step 8, so the suspended F resolves just as Csus4 becomes C. Move
    // one and the other has to move too.
    song.chords = {"F", "Am", "Bb", "F", "Dm", "Gm7", "Bb", "Csus4 C"};
    // Three quarters of a beat is three steps, about 0.51 s at 88 bpm. The arpeggio plays on even
    // steps, so the first echo of each note lands on an odd step, between the notes.
    song.delayBeats = 0.75;
    song.delayFeedback = 0.35;
    song.reverbRoom = 0.85;

    // Designated initialisers must follow the order in which Instrument declares its fields, and
    // any field left out keeps its default. With a gate of 1.0 each chord is held for its full
    // length, so its release fades under the next chord instead of leaving a gap.
    const Instrument pad{.wave = Wave::Saw,
                         .unison = 3,
                         .detuneCents = 14,
                         .env = {0.4, 0.5, 0.8, 0.8},
                         .gate = 1.0,
                         .cutoffHz = 1100,
                         .gain = 0.09,
                         .reverbSend = 0.6};
    // No wave is given, so this is the default triangle. The sustain level of 0 makes each note
    // die away even while held, which gives the plucked sound.
    const Instrument pluck{.env = {0.003, 0.3, 0.0, 0.25},
                           .gate = 0.5,
                           .cutoffHz = 4000,
                           .gain = 0.3,
                           .pan = 0.3,
                           .delaySend = 0.35,
                           .reverbSend = 0.3};
    const Instrument bass{.env = {0.01, 0.3, 0.7, 0.15}, .cutoffHz = 500, .gain = 0.4};
    const Instrument lead{.wave = Wave::Sine,
                          .env = {0.01, 0.4, 0.6, 0.3},
                          .cutoffHz = 8000,
                          .gain = 0.26,
                          .pan = -0.1,
                          .vibratoCents = 10,
                          .vibratoHz = 5,
                          .delaySend = 0.3,
                          .reverbSend = 0.4};

    // Digits 3 and 4 run past a triad's three tones, so over F they are the lowest and middle
    // tones an octave up; over Gm7, digit 3 is still the fourth chord tone. The shaker's gain
    // looks high beside the kick's 0.35 because its pattern holds nothing but soft ghost hits.
    song.parts = {
        {.kind = PartKind::Chords, .instrument = pad, .bars = {"x---------------"}, .pitch = 62},
        {.kind = PartKind::Arpeggio, .instrument = pluck, .bars = {"0-1-2-3-4-3-2-1-"}, .pitch = 67},
        {.kind = PartKind::Bass, .instrument = bass, .bars = {"R-------R---5---"}, .pitch = 36},
        {.kind = PartKind::Melody,
         .instrument = lead,
         .bars = {"C5:4 A4:2 C5:2 F5:6 E5:2", "E5:4 C5:2 E5:2 A5:6 G5:2", "F5:3 D5:1 F5:2 Bb5:2 A5:4 G5:4",
                  "A5:6 F5:2 C5:8", "D5:4 F5:2 A5:2 D6:6 C6:2", "Bb5:4 A5:2 G5:2 F5:4 D5:4",
                  "D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:4", "G5:6 F5:2 E5:6 r:2"}},
        DrumPart(Drum::Kick, {"x.........x....."}, 0.35),
        DrumPart(Drum::Shaker, {"..o...o...o...o.", "..o...o...o.o.o."}, 1.5, 0.4, 0.2),
    };
    return song;
}

// G major at a run: octave-bouncing bass, off-beat chord stabs, a pulse-wave lead and a backbeat. The
// second half adds a bright arpeggio so the loop builds before it comes round again.
Song Level() {
    Song song{.name = "music_level", .bpm = 140, .bars = 16};
    // One entry per bar, 16 in all; the final entry splits its bar so that D leads back to the
    // opening G. The melody's last bar moves to F#5, a tone of D, on the same step 8.
    song.chords = {"G", "D", "Em", "C", "G", "D", "C", "D", "Em", "C", "G", "D", "C", "D", "Em", "C D"};
    song.delayBeats = 0.75;
    song.delayFeedback = 0.25;
    song.reverbRoom = 0.6;

    const Instrument bass{.wave = Wave::Saw,
                          .env = {0.003, 0.15, 0.6, 0.05},
                          .gate = 0.8,
                          .cutoffHz = 700,
                          .cutoffEnvHz = 1800,
                          .filterDecay = 0.08,
                          .gain = 0.3};
    const Instrument stab{.wave = Wave::Square,
                          .pulseWidth = 0.3,
                          .unison = 2,
                          .detuneCents = 10,
                          .env = {0.003, 0.12, 0.35, 0.06},
                          .gate = 0.7,
                          .cutoffHz = 2200,
                          .cutoffEnvHz = 2000,
                          .filterDecay = 0.05,
                          .gain = 0.12,
                          .pan = -0.3,
                          .reverbSend = 0.25};
    const Instrument sparkle{.env = {0.002, 0.12, 0.0, 0.1},
                             .gate = 0.5,
                             .cutoffHz = 6000,
                             .gain = 0.22,
                             .pan = 0.35,
                             .delaySend = 0.3,
                             .reverbSend = 0.2};
    const Instrument lead{.wave = Wave::Square,
                          .pulseWidth = 0.25,
                          .env = {0.005, 0.1, 0.7, 0.08},
                          .gate = 0.85,
                          .cutoffHz = 4500,
                          .cutoffEnvHz = 2000,
                          .gain = 0.2,
                          .pan = 0.05,
                          .vibratoCents = 15,
                          .vibratoHz = 5.5,
                          .vibratoDelay = 0.2,
                          .delaySend = 0.2,
                          .reverbSend = 0.25};

    // Part lengths set how often a figure returns. The bass and kick lists have 2 bars, so their
    // variation comes every second bar. The snare list has 8, putting its fill in bars 8 and 16,
    // and the open hat list has 4, so it sounds in bars 4, 8, 12 and 16. The arpeggio needs all 16
    // bars written out, 8 silent and 8 playing, because a shorter list would repeat and bring it
    // in early.
    song.parts = {
        {.kind = PartKind::Bass,
         .instrument = bass,
         .bars = {"R-O-R-O-R-O-R-O-", "R-O-R-O-5-O-3-O-"},
         .pitch = 36},
        {.kind = PartKind::Chords, .instrument = stab, .bars = {"..x-..x-..x-..x-"}, .pitch = 64},
        {.kind = PartKind::Arpeggio,
         .instrument = sparkle,
         .bars = Join(Repeat("................", 8), Repeat("0-2-1-2-3-2-1-2-", 8)),
         .pitch = 76},
        {.kind = PartKind::Melody,
         .instrument = lead,
         .bars = {"G5:2 B5:2 D6:3 B5:1 C6:2 B5:2 A5:2 G5:2", "A5:2 F#5:2 D5:4 r:2 D5:1 E5:1 F#5:2 A5:2",
                  "G5:2 E5:2 B5:4 A5:2 G5:2 F#5:2 E5:2", "E5:2 G5:2 C6:4 B5:4 A5:4",
                  "G5:2 B5:2 D6:3 B5:1 G6:4 F#6:2 E6:2", "D6:4 A5:2 F#5:2 A5:4 D6:4",
                  "E6:2 D6:2 C6:2 B5:2 C6:2 E6:2 G5:4", "A5:6 B5:2 A5:2 G5:2 F#5:4",
                  "E5:3 F#5:1 G5:2 B5:2 E6:4 D6:2 B5:2", "C6:3 B5:1 A5:2 G5:2 E5:4 G5:4",
                  "D5:2 G5:2 B5:2 D6:2 B5:4 G5:4", "A5:3 G5:1 F#5:2 E5:2 D5:4 F#5:2 A5:2",
                  "G5:2 E6:2 r:2 E6:2 D6:2 C6:2 B5:2 C6:2", "D6:2 A5:2 r:2 A5:2 B5:2 C6:2 D6:4",
                  "E6:4 B5:2 G5:2 B5:4 E6:4", "C6:2 B5:2 A5:2 G5:2 F#5:2 G5:2 A5:4"}},
        DrumPart(Drum::Kick, {"x.......x.......", "x.......x.x....."}, 0.55),
        DrumPart(Drum::Snare, Join(Repeat("....x.......x...", 7), {"....x.......x.xx"}), 0.55, 0.0, 0.3),
        DrumPart(Drum::ClosedHat, {"x.o.x.o.x.o.x.o."}, 0.6, 0.3),
        DrumPart(Drum::OpenHat, Join(Repeat("................", 3), {"..............x."}), 0.25, 0.3),
    };
    return song;
}

// D harmonic minor, fast and driving: a galloping bass, heavy stabs, a saw lead with the raised seventh
// for menace, four-on-the-floor drums and tom fills.
Song Boss() {
    Song song{.name = "music_boss", .bpm = 168, .bars = 16};
    // In the split bar 15 the melody moves from G, Bb and D to E, G and Bb at step 8, following
    // the change from Gm to Edim. The C# in the melody over the A and A7 bars is the raised
    // seventh.
    song.chords = {"Dm", "Dm", "Bb", "A", "Dm", "Gm", "Bb",      "A7",
                   "Gm", "Dm", "Eb", "A", "Gm", "Bb", "Gm Edim", "A7"};
    // Half a beat is two steps, about 0.18 s at 168 bpm. The arpeggio plays on every step, so its
    // echoes fall on top of later notes and thicken the run rather than filling gaps.
    song.delayBeats = 0.5;
    song.delayFeedback = 0.25;
    song.reverbRoom = 0.7;
    song.reverbDamp = 0.5;

    const Instrument bass{.wave = Wave::Saw,
                          .unison = 2,
                          .detuneCents = 8,
                          .env = {0.002, 0.1, 0.5, 0.04},
                          .gate = 0.7,
                          .cutoffHz = 600,
                          .cutoffEnvHz = 2500,
                          .filterDecay = 0.06,
                          .gain = 0.36};
    const Instrument stab{.wave = Wave::Saw,
                          .unison = 3,
                          .detuneCents = 16,
                          .env = {0.005, 0.2, 0.5, 0.1},
                          .gate = 0.8,
                          .cutoffHz = 1800,
                          .cutoffEnvHz = 2500,
                          .filterDecay = 0.08,
                          .gain = 0.1,
                          .pan = -0.25,
                          .reverbSend = 0.35};
    const Instrument arp{.wave = Wave::Square,
                         .env = {0.002, 0.08, 0.0, 0.05},
                         .gate = 0.5,
                         .cutoffHz = 3000,
                         .gain = 0.12,
                         .pan = 0.4,
                         .delaySend = 0.2};
    const Instrument lead{.wave = Wave::Saw,
                          .unison = 2,
                          .detuneCents = 10,
                          .env = {0.005, 0.15, 0.7, 0.1},
                          .cutoffHz = 3200,
                          .cutoffEnvHz = 1500,
                          .gain = 0.3,
                          .vibratoCents = 18,
                          .vibratoHz = 6,
                          .delaySend = 0.25,
                          .reverbSend = 0.3};

    // The stabs start on steps 0, 6, 12 and 14 against a kick on 0, 4, 8 and 12, so the two meet
    // only on 0 and 12. A Part has one pitch and one pan, so the tom fill takes two parts: one
    // hits steps 8, 10, 12 and 14, the other 9, 11, 13 and 15. Together they make an unbroken run
    // over the second half of bars 8 and 16, alternating between pitch 45 on the left and 40 on
    // the right. Shift either string and the run gets holes and doubled hits.
    song.parts = {
        {.kind = PartKind::Bass, .instrument = bass, .bars = {"R.RRR.RRR.RRO.R."}, .pitch = 36},
        {.kind = PartKind::Chords, .instrument = stab, .bars = {"x--...x--...x-x-"}, .pitch = 62},
        {.kind = PartKind::Arpeggio,
         .instrument = arp,
         .bars = Join(Repeat("................", 8), Repeat("0123012301230123", 8)),
         .pitch = 74},
        {.kind = PartKind::Melody,
         .instrument = lead,
         .bars = {"D5:2 r:2 D5:2 F5:2 A5:4 G5:2 F5:2", "E5:2 F5:2 D5:4 C#5:4 A4:4",
                  "Bb4:2 r:2 Bb4:2 D5:2 F5:4 E5:2 D5:2", "C#5:4 E5:4 A5:6 G5:2",
                  "F5:2 r:2 F5:2 A5:2 D6:4 C#6:2 D6:2", "Bb5:3 A5:1 G5:2 Bb5:2 D6:4 Bb5:4",
                  "A5:2 Bb5:2 A5:2 G5:2 F5:4 D5:4", "E5:4 C#5:4 E5:2 G5:2 A5:4", "Bb5:6 A5:2 G5:4 D5:4",
                  "F5:6 E5:2 D5:4 A4:4", "G5:4 Eb5:2 G5:2 Bb5:6 G5:2", "A5:4 C#5:2 E5:2 A5:4 C#6:4",
                  "D6:2 r:2 D6:2 Bb5:2 G5:4 Bb5:2 A5:2", "F5:2 r:2 F5:2 Bb5:2 D6:4 C6:2 Bb5:2",
                  "G5:2 Bb5:2 D6:4 E5:2 G5:2 Bb5:4", "A5:4 C#6:2 E6:2 G5:4 C#5:4"}},
        DrumPart(Drum::Kick, {"x...x...x...x..."}, 0.5),
        DrumPart(Drum::Snare, Join(Repeat("....x.......x...", 7), {"....x.......xoxx"}), 0.45, 0.0, 0.3),
        DrumPart(Drum::ClosedHat, {"xoxoxoxoxoxoxoxo"}, 0.45, 0.3),
        DrumPart(Drum::Tom, Join(Repeat("................", 7), {"........x.x.x.x."}), 0.35, -0.2, 0.2, 45),
        DrumPart(Drum::Tom, Join(Repeat("................", 7), {".........x.x.x.x"}), 0.35, 0.2, 0.2, 40),
    };
    return song;
}

// The beat-block song: a bright, even groove in C at 96 bpm. Eight bars of four beats (20 s), so a
// block that changes every bar changes on the downbeat, every loop.
Song Beat() {
    // The length follows from both numbers: 8 bars of 4 beats is 32 beats, and 32 * 60 / 96 = 20
    // s, or 2.5 s a bar. Changing the tempo changes how long each bar lasts, so anything timed to
    // the bars must change with it.
    Song song{.name = "music_beat", .bpm = 96, .bars = 8};
    song.chords = {"C", "Am", "F", "G", "C", "Am", "Dm7", "G7"};
    song.delayBeats = 0.5;
    song.delayFeedback = 0.2;
    song.reverbRoom = 0.6;

    const Instrument bass{.env = {0.005, 0.2, 0.6, 0.08}, .gate = 0.6, .cutoffHz = 700, .gain = 0.4};
    const Instrument keys{.wave = Wave::Square,
                          .pulseWidth = 0.3,
                          .env = {0.003, 0.15, 0.3, 0.1},
                          .gate = 0.5,
                          .cutoffHz = 2500,
                          .gain = 0.12,
                          .pan = -0.2,
                          .reverbSend = 0.3};
    const Instrument lead{.wave = Wave::Triangle,
                          .env = {0.005, 0.2, 0.6, 0.15},
                          .cutoffHz = 6000,
                          .gain = 0.3,
                          .vibratoCents = 8,
                          .vibratoHz = 5,
                          .delaySend = 0.25,
                          .reverbSend = 0.25};
    // The keys play on steps 2, 6, 10 and 14, midway between the beats, while the closed hat marks
    // every even step. In every second bar the kick adds a hit on step 12, together with the
    // snare.
    song.parts = {
        {.kind = PartKind::Bass, .instrument = bass, .bars = {"R...R.R.R...R.O."}, .pitch = 36},
        {.kind = PartKind::Chords, .instrument = keys, .bars = {"..x...x...x...x."}, .pitch = 64},
        {.kind = PartKind::Melody,
         .instrument = lead,
         .bars = {"E5:4 G5:4 C6:4 G5:4", "A5:6 G5:2 E5:8", "F5:4 A5:4 C6:4 A5:4", "G5:6 F5:2 D5:8",
                  "E5:4 G5:4 C6:4 E6:4", "D6:4 C6:4 A5:8", "F5:4 A5:4 D6:4 C6:4", "B5:4 G5:4 D5:8"}},
        DrumPart(Drum::Kick, {"x.......x.......", "x.......x...x..."}, 0.5),
        DrumPart(Drum::Snare, {"....x.......x..."}, 0.4, 0.0, 0.2),
        DrumPart(Drum::ClosedHat, {"x.x.x.x.x.x.x.x."}, 0.35, 0.25),
    };
    return song;
}

}  // namespace

// Builds all the songs afresh on each call and returns them by value, so a caller may change its
// copies freely. A new song has to be added to this list to be included.
std::vector<Song> Songs() {
    return {Title(), Level(), Boss(), Beat()};
}

}  // namespace soundgen
