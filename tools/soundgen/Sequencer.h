#pragma once

// A tiny step sequencer for the game's looping music. A song is a tempo, a chord per bar and a few parts;
// the parts are written as short text patterns, one string per bar of sixteen sixteenth-note steps:
//
//   melody    note tokens "E5:4 D5:2 r:2 ~:4 ...": a note name and its length in steps (1 when left
//             out); "r" is a rest and "~" holds the previous note longer, across bar lines too.
//   chords    'x' plays the bar's chord, 'X' plays it accented, '-' holds, '.' is silent.
//   arpeggio  a digit picks a chord tone, counting up from the lowest and on into higher octaves.
//   bass      'R' root, '3' third, '5' fifth, '7' seventh, 'O' root an octave up; '-' and '.' as above.
//   drums     'x' a hit, 'X' an accent, 'o' a soft ghost hit, '.' nothing.
//
// When a part lists fewer bars than the song, its bars repeat. A mistake in a pattern (a bar that is not
// sixteen steps long, an unknown note or chord) throws std::runtime_error naming the song, part and bar.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

inline constexpr int kStepsPerBar = 16;

struct Instrument {
    Wave wave = Wave::Triangle;
    double pulseWidth = 0.5;
    /// Voices per note, spread in pitch and across the stereo field; more is thicker and wider.
    int unison = 1;
    /// Total pitch spread of the unison voices, in cents; past about 20 it sounds out of tune.
    double detuneCents = 0.0;
    Adsr env;
    /// Part of each note's length it is held before release, 0..1; lower is more staccato.
    double gate = 0.9;
    /// Lowpass cutoff the note settles to; lower is warmer and duller.
    double cutoffHz = 6000.0;
    /// Extra cutoff at the start of each note, fading over filterDecay seconds: a brighter, plucked attack.
    double cutoffEnvHz = 0.0;
    double filterDecay = 0.15;
    /// Filter resonance; 0.7 is flat, higher adds a vocal peak.
    double resonance = 0.7;
    double gain = 0.3;
    /// -1 left .. 1 right.
    double pan = 0.0;
    double vibratoCents = 0.0;
    double vibratoHz = 5.0;
    /// Seconds into a note before the vibrato fades in, so short notes stay steady.
    double vibratoDelay = 0.25;
    /// Share of the part sent to the echo and to the reverb, 0..1.
    double delaySend = 0.0;
    double reverbSend = 0.0;
};

enum class PartKind { Melody, Chords, Arpeggio, Bass, Drums };
enum class Drum { Kick, Snare, ClosedHat, OpenHat, Tom, Shaker };

struct Part {
    PartKind kind = PartKind::Melody;
    /// Sound of a pitched part; for drums only gain, pan and the sends are used.
    Instrument instrument;
    Drum drum = Drum::Kick;
    /// One string per bar, in the notation above.
    std::vector<std::string> bars;
    /// Chords and arpeggios: tones are voiced nearest this MIDI note. Bass: roots sit from it up an
    /// octave. Toms: their pitch. Melody: ignored.
    int pitch = 60;
};

struct Song {
    std::string name;
    double bpm = 120.0;
    int bars = 8;
    /// One chord per bar, e.g. "Am", "F#m7", "Bb", "Csus4", "Edim", "Gmaj7"; "C G" splits a bar in two.
    std::vector<std::string> chords;
    std::vector<Part> parts;
    /// Echo time in beats and how much of each echo comes back; more feedback means longer trails.
    double delayBeats = 0.75;
    double delayFeedback = 0.3;
    /// Reverb tail: room 0..1 (bigger rings longer), damping 0..1 (more is darker).
    double reverbRoom = 0.75;
    double reverbDamp = 0.4;
    double reverbLevel = 1.0;
};

/// Frames in one pass of the song (bars at its tempo, rounded to a whole sample).
std::size_t LoopFrames(const Song& song);

/// Renders exactly one pass of the loop as interleaved stereo, in its steady state: notes still sounding
/// at the loop point, echoes and reverb tails carry over into its start, so played end to start it has no
/// seam. Unnormalised.
std::vector<float> RenderLoop(const Song& song);

}  // namespace soundgen
