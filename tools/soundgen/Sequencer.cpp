/*
 * Renders a text-based song description into one seamless stereo loop of float samples. RenderLoop
 * expands the chord names to one chord per sixteenth step, turns each part's bar strings into
 * timed note events, and synthesises those into three shared buses. The song is laid down twice in
 * a row, echo and reverb run over both passes, and only the second is returned, so sounds ringing
 * past the loop's end are heard over its start. Malformed song text ends the render with a
 * std::runtime_error that names the song and, where they apply, the part and bar.
 */
#include "tools/soundgen/Sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Step counts from the start of the song, not the bar, and length is in steps. Drum events leave
// midi at 0, since a drum's pitch comes from its part.
struct NoteEvent {
    int step = 0;
    int length = 1;
    double midi = 60.0;
    float velocity = 1.0f;
};

// Intervals are semitones above the root and may pass an octave, as the 14 in "add9" does. Each
// known quality has at least three, which lets the bass patterns index the third and fifth
// directly.
struct Chord {
    int root = 0;  // pitch class
    std::vector<int> intervals;
};

// The largest size_t value cannot be a real part index, so it marks errors that concern the song
// as a whole.
constexpr std::size_t kNoPart = static_cast<std::size_t>(-1);

// Takes zero-based indices and prints them from one: part 2, bar 0 reads "part 3, bar 1". A
// negative bar is left out of the message.
[[noreturn]] void Fail(const Song& song, std::size_t part, int bar, const std::string& what) {
    std::ostringstream message;
    message << "song '" << song.name << "'";
    if (part != kNoPart) message << ", part " << part + 1;
    if (bar >= 0) message << ", bar " << bar + 1;
    message << ": " << what;
    throw std::runtime_error(message.str());
}

// "C", "F#", "Bb" at the start of `text`, as semitones above its octave's C (so Cb is -1 and B# is 12);
// `used` says how many characters it took. -100 when there is none.
int ParsePitch(const std::string& text, std::size_t& used) {
    static constexpr std::array<int, 7> kNatural = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return -100;
    int pitch = kNatural[static_cast<std::size_t>(text[0] - 'A')];
    used = 1;
    // Only a lower-case 'b' is a flat, and at most one accidental is taken: "Bbm7" uses two
    // characters and leaves "m7" for the caller.
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitch += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    return pitch;
}

// "C#5" to a MIDI note (C4 = 60), or -1.
int ParseNote(const std::string& text) {
    std::size_t used = 0;
    const int pitch = ParsePitch(text, used);
    // Exactly one octave digit must remain, so "C10" and "C4x" both fail. The pitch is compared
    // with -100 rather than tested for being negative, because Cb is a valid -1.
    if (pitch == -100 || text.size() != used + 1 || text[used] < '0' || text[used] > '8') return -1;
    // "C#5" gives 12 * 6 + 1 = 73, and "Cb4" gives 12 * 5 - 1 = 59, one below C4.
    return 12 * (text[used] - '0' + 1) + pitch;
}

// Splits off the root and needs the rest to match a known quality exactly: "F#m7" becomes root 6
// with {0, 3, 7, 10}. On an unknown quality it returns false with the root already overwritten.
bool ParseChord(const std::string& text, Chord& chord) {
    std::size_t used = 0;
    const int pitch = ParsePitch(text, used);
    if (pitch == -100) return false;
    // Folds the out-of-octave spellings into 0..11: Cb goes from -1 to 11, B# from 12 to 0.
    chord.root = (pitch + 12) % 12;
    const std::string quality = text.substr(used);
    static const std::vector<std::pair<std::string, std::vector<int>>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},       {"sus4", {0, 5, 7}},  {"sus2", {0, 2, 7}},
        {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}};
    for (const auto& [name, intervals] : kQualities) {
        if (name == quality) {
            chord.intervals = intervals;
            return true;
        }
    }
    return false;
}

// The chord under every step of the song.
std::vector<Chord> ChordPerStep(const Song& song) {
    // Unlike part patterns, the chord list does not repeat; it must cover the song bar for bar.
    if (static_cast<int>(song.chords.size()) != song.bars)
        Fail(song, kNoPart, -1, "needs one chord entry per bar");
    std::vector<Chord> steps;
    for (int bar = 0; bar < song.bars; ++bar) {
        std::istringstream words(song.chords[static_cast<std::size_t>(bar)]);
        std::vector<Chord> chords;
        for (std::string word; words >> word;) {
            Chord chord;
            if (!ParseChord(word, chord)) Fail(song, kNoPart, bar, "unknown chord " + word);
            chords.push_back(chord);
        }
        // The empty test must come first, as it keeps the modulo from dividing by zero. One, two,
        // four, eight or sixteen chords divide the bar evenly.
        if (chords.empty() || kStepsPerBar % chords.size() != 0)
            Fail(song, kNoPart, bar, "a bar's chords must split its sixteen steps evenly");
        // Integer division gives each chord an equal run of steps: with four chords, step 7 picks
        // 7 * 4 / 16 = 1, the second.
        for (int s = 0; s < kStepsPerBar; ++s)
            steps.push_back(chords[static_cast<std::size_t>(s) * chords.size() / kStepsPerBar]);
    }
    return steps;
}

// The chord's tones, each in the octave nearest `center`, lowest first: nearby chords then share or
// step between tones instead of jumping, which is what makes a progression sound smooth.
std::vector<int> Voice(const Chord& chord, int center) {
    std::vector<int> tones;
    for (int interval : chord.intervals) {
        const int pc = (chord.root + interval) % 12;
        // Finds the one note of this pitch class between center - 6 and center + 5. The double
        // modulo keeps the offset non-negative, as C++ remainders take the dividend's sign. Around
        // 60, G (7) gives 54 + 1 = 55, so a C major chord is voiced 55, 60, 64.
        int note = center - 6 + ((pc - (center - 6)) % 12 + 12) % 12;
        tones.push_back(note);
    }
    std::sort(tones.begin(), tones.end());
    // Unique removes only neighbouring repeats, so it depends on the sort before it.
    tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
    return tones;
}

// Fetches a bar's sixteen symbols for the chord, arpeggio, bass and drum readers. A part with
// fewer bars than the song starts over, so a two-bar pattern fills eight bars by playing four
// times.
std::string BarPattern(const Song& song, std::size_t partIndex, int bar) {
    const Part& part = song.parts[partIndex];
    if (part.bars.empty()) Fail(song, partIndex, -1, "has no bars");
    const std::string& pattern = part.bars[static_cast<std::size_t>(bar) % part.bars.size()];
    if (static_cast<int>(pattern.size()) != kStepsPerBar)
        Fail(song, partIndex, bar, "pattern is " + std::to_string(pattern.size()) + " steps, not 16");
    return pattern;
}

// Melody tokens, bar by bar, each bar checked to fill exactly sixteen steps.
std::vector<NoteEvent> MelodyEvents(const Song& song, std::size_t partIndex) {
    const Part& part = song.parts[partIndex];
    std::vector<NoteEvent> events;
    // Kept across bar lines, so a '~' opening a bar can hold the previous bar's last note. It is
    // true only after a note has been stored, which guarantees that events.back() exists when a
    // hold is read.
    bool lastIsNote = false;
    int step = 0;
    for (int bar = 0; bar < song.bars; ++bar) {
        if (part.bars.empty()) Fail(song, partIndex, -1, "has no bars");
        std::istringstream words(part.bars[static_cast<std::size_t>(bar) % part.bars.size()]);
        int barSteps = 0;
        for (std::string word; words >> word;) {
            const std::size_t colon = word.find(':');
            // With no colon, the npos count takes the whole word as the name and the length stays
            // at one step.
            const std::string name = word.substr(0, colon);
            int length = 1;
            if (colon != std::string::npos) {
                try {
                    length = std::stoi(word.substr(colon + 1));
                } catch (const std::exception&) {
                    // stoi throws on missing digits and on overflow; zero sends both to the same
                    // error as a length that is not positive.
                    length = 0;
                }
            }
            if (length <= 0) Fail(song, partIndex, bar, "bad length in " + word);
            if (name == "~") {
                if (!lastIsNote) Fail(song, partIndex, bar, "'~' with no note to hold");
                // A hold lengthens the existing event instead of adding one, so the note is not
                // struck again: "C4:12" then "~:4" is a single note of 16 steps.
                events.back().length += length;
            } else if (name == "r") {
                lastIsNote = false;
            } else {
                const int midi = ParseNote(name);
                if (midi < 0) Fail(song, partIndex, bar, "unknown note " + name);
                events.push_back({step + barSteps, length, static_cast<double>(midi), 1.0f});
                lastIsNote = true;
            }
            barSteps += length;
        }
        // Because a bar must be filled exactly, a note cannot spill over the bar line on its own
        // length; it needs a '~' in the next bar.
        if (barSteps != kStepsPerBar)
            Fail(song, partIndex, bar, "notes fill " + std::to_string(barSteps) + " steps, not 16");
        step += barSteps;
    }
    return events;
}

// Chord, arpeggio and bass patterns: one symbol per step, '-' extending the note before it.
std::vector<NoteEvent> PatternEvents(const Song& song, std::size_t partIndex,
                                     const std::vector<Chord>& chords) {
    const Part& part = song.parts[partIndex];
    std::vector<NoteEvent> events;
    std::size_t sounding = 0;  // events started by the most recent symbol
    for (int bar = 0; bar < song.bars; ++bar) {
        const std::string pattern = BarPattern(song, partIndex, bar);
        for (int s = 0; s < kStepsPerBar; ++s) {
            const int step = bar * kStepsPerBar + s;
            const char c = pattern[static_cast<std::size_t>(s)];
            const Chord& chord = chords[static_cast<std::size_t>(step)];
            if (c == '-') {
                // A chord stores one event per tone, so the last `sounding` events all grow
                // together. After a '.' the count is zero and a '-' only prolongs the silence. The
                // count also survives bar lines, so a note can be held into the next bar.
                for (std::size_t i = events.size() - sounding; i < events.size(); ++i) ++events[i].length;
                continue;
            }
            sounding = 0;
            if (c == '.') continue;
            std::vector<int> notes;
            float velocity = 0.85f;
            if (part.kind == PartKind::Chords && (c == 'x' || c == 'X')) {
                notes = Voice(chord, part.pitch);
                if (c == 'X') velocity = 1.0f;
            } else if (part.kind == PartKind::Arpeggio && c >= '0' && c <= '9') {
                const std::vector<int> tones = Voice(chord, part.pitch);
                const std::size_t index = static_cast<std::size_t>(c - '0');
                // Digits beyond the chord's tones climb by octaves: with three tones, '4' picks
                // index 1 and adds 12, the middle tone an octave higher.
                notes.push_back(tones[index % tones.size()] + 12 * static_cast<int>(index / tones.size()));
            } else if (part.kind == PartKind::Bass && std::string("R357O").find(c) != std::string::npos) {
                // Places the root in the octave that starts at the part's pitch: from 36, a G (7)
                // becomes 36 + 7 = 43. It depends only on the chord, so it does not follow the
                // previous bass note.
                const int root = part.pitch + ((chord.root - part.pitch) % 12 + 12) % 12;
                const auto& iv = chord.intervals;
                const int offset = c == 'R'   ? 0
                                   : c == '3' ? iv[1]
                                   : c == '5' ? iv[2]
                                   : c == '7' ? (iv.size() > 3 ? iv[3] : 10)
                                              : 12;
                notes.push_back(root + offset);
            } else {
                Fail(song, partIndex, bar, std::string("unexpected '") + c + "' in pattern");
            }
            for (int note : notes) events.push_back({step, 1, static_cast<double>(note), velocity});
            sounding = notes.size();
        }
    }
    return events;
}

// Each hit is its own event and there is no '-' here, because a drum rings for a time set by its
// kind rather than by the pattern. The velocity of -1 marks a symbol that is not known.
std::vector<NoteEvent> DrumEvents(const Song& song, std::size_t partIndex) {
    std::vector<NoteEvent> events;
    for (int bar = 0; bar < song.bars; ++bar) {
        const std::string pattern = BarPattern(song, partIndex, bar);
        for (int s = 0; s < kStepsPerBar; ++s) {
            const char c = pattern[static_cast<std::size_t>(s)];
            if (c == '.') continue;
            const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'o' ? 0.4f : -1.0f;
            if (velocity < 0)
                Fail(song, partIndex, bar, std::string("unexpected '") + c + "' in drum pattern");
            events.push_back({bar * kStepsPerBar + s, 1, 0.0, velocity});
        }
    }
    return events;
}

// Stereo buses the parts mix into: the dry signal and the sends to the echo and the reverb.
struct Buses {
    // Left and right samples alternate, hence two floats per frame, and all three buses start
    // silent.
    explicit Buses(std::size_t frames) : dry(frames * 2), delay(frames * 2), reverb(frames * 2) {}
    std::vector<float> dry, delay, reverb;

    void Add(std::size_t frame, float left, float right, const Instrument& inst) {
        // Notes near the end of the second pass ring beyond the buffer and are dropped here.
        // Nothing is lost from the loop, since the first pass's copy of that tail already sounds
        // at the start of the second.
        if (frame * 2 + 1 >= dry.size()) return;
        dry[frame * 2] += left;
        dry[frame * 2 + 1] += right;
        delay[frame * 2] += left * static_cast<float>(inst.delaySend);
        delay[frame * 2 + 1] += right * static_cast<float>(inst.delaySend);
        reverb[frame * 2] += left * static_cast<float>(inst.reverbSend);
        reverb[frame * 2 + 1] += right * static_cast<float>(inst.reverbSend);
    }
};

// Equal-power pan: a sound keeps its loudness as it moves across.
std::pair<float, float> PanGains(double pan) {
    // Maps -1..1 onto a quarter circle, where the squares of cosine and sine sum to one. Centre
    // gives about 0.707 on both sides; full left gives 1 and 0.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// Adds one pitched note to the buses, building each unison voice separately with its own
// oscillator, filter, detune and pan.
void RenderNote(Buses& buses, std::size_t start, const NoteEvent& note, double stepSeconds,
                const Instrument& inst) {
    // The gate scales how long the key is down, and the release rings on after that. At 120 bpm a
    // step lasts 0.125 s, so four steps with a gate of 0.5 hold for 0.25 s.
    const double held = note.length * stepSeconds * inst.gate;
    const std::size_t length = Frames(held + inst.env.release);
    const int voices = std::max(inst.unison, 1);
    // Slightly detuned voices add up in power rather than amplitude, so the square root keeps
    // loudness steady: four voices play at half level each.
    const float level = inst.gain * note.velocity / std::sqrt(static_cast<float>(voices));
    for (int v = 0; v < voices; ++v) {
        // Three voices get -1, 0 and 1. A lone voice takes the centre, which also avoids dividing
        // by zero.
        const double spread = voices > 1 ? 2.0 * v / (voices - 1) - 1.0 : 0.0;  // -1..1
        // The outer voices sit half the detune either side of the note, so detuneCents is the full
        // width between them.
        const double detune = 0.5 * inst.detuneCents * spread;
        const auto [left, right] = PanGains(inst.pan + 0.6 * spread);
        // Fixed but different start phases per voice, so unison voices do not cancel on the attack.
        Oscillator osc(inst.wave, inst.pulseWidth, 0.37 * v,
                       static_cast<std::uint32_t>(note.midi * 131 + v + 1));
        Filter filter;
        for (std::size_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The cutoff glides slowly, so recomputing it every eighth sample spares most of the
            // exponentials. Index 0 is included, so the filter is set before its first sample.
            if (i % 8 == 0)
                filter.Set(inst.cutoffHz + inst.cutoffEnvHz * std::exp(-t / inst.filterDecay),
                           inst.resonance);
            double cents = detune;
            if (inst.vibratoCents > 0) {
                // Vibrato stays at zero until its delay has passed, then reaches full depth over
                // 0.15 s.
                const double fadeIn = std::clamp((t - inst.vibratoDelay) / 0.15, 0.0, 1.0);
                cents += inst.vibratoCents * fadeIn * std::sin(2.0 * kPi * inst.vibratoHz * t);
            }
            // A hundred cents make a semitone, so detune and vibrato are added to the note number
            // before it is turned into a frequency.
            const float s = filter.Low(osc.Next(NoteHz(note.midi + cents / 100.0))) *
                            EnvelopeAt(inst.env, t, held) * level;
            buses.Add(start + i, s * left, s * right, inst);
        }
    }
}

// One drum hit, mono. `seed` varies the noise from hit to hit but not from pass to pass.
Mono DrumHit(Drum drum, float velocity, int pitch, std::uint32_t seed) {
    Random rng(seed);
    Filter high;
    Oscillator tone(Wave::Sine);
    // How long each drum rings, in Drum order.
    constexpr double kSeconds[] = {0.35, 0.25, 0.07, 0.35, 0.4, 0.09};
    // The enum value is used as the index, so a new or reordered Drum must be matched in the table
    // above.
    const double seconds = kSeconds[static_cast<int>(drum)];
    high.Set(drum == Drum::Snare    ? 1200.0
             : drum == Drum::Shaker ? 5000.0
             : drum == Drum::Kick   ? 1500.0
                                    : 7000.0);
    Oscillator body(Wave::Triangle);
    Mono hit(Frames(seconds));
    for (std::size_t i = 0; i < hit.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double noise = rng.NextSigned();
        double v = 0.0;
        switch (drum) {
            case Drum::Kick:
                // The pitch drops from 158 Hz towards 48 Hz within a few hundredths of a second,
                // and a much shorter noise burst supplies the click of the beater.
                v = tone.Next(48.0 + 110.0 * std::exp(-t / 0.03)) * std::exp(-t / 0.16) +
                    0.25 * high.High(static_cast<float>(noise)) * std::exp(-t / 0.004);
                break;
            case Drum::Snare:
                // A short falling tone, from 225 Hz towards 185 Hz, gives the body, while the
                // louder filtered noise outlasts it as the rattle.
                v = 0.5 * body.Next(185.0 + 40.0 * std::exp(-t / 0.01)) * std::exp(-t / 0.05) +
                    0.7 * high.High(static_cast<float>(noise)) * std::exp(-t / 0.08);
                break;
            case Drum::ClosedHat:
                v = 0.5 * high.High(static_cast<float>(noise)) * std::exp(-t / 0.015);
                break;
            case Drum::OpenHat:
                v = 0.4 * high.High(static_cast<float>(noise)) * std::exp(-t / 0.1);
                break;
            case Drum::Tom:
                // Starts 40 percent above the part's pitch and settles onto it, as a struck skin
                // does.
                v = tone.Next(NoteHz(pitch) * (1.0 + 0.4 * std::exp(-t / 0.04))) * std::exp(-t / 0.15);
                break;
            case Drum::Shaker:
                // The 12 ms rise softens the attack, which sets this apart from the hats'
                // immediate start.
                v = 0.4 * high.High(static_cast<float>(noise)) * std::min(t / 0.012, 1.0) *
                    std::exp(-t / 0.025);
                break;
        }
        // A short ramp in and a linear landing on zero: no click at either end of the hit.
        const double edges = std::min(t / 0.0005, 1.0) * (1.0 - t / seconds);
        hit[i] = static_cast<float>(v * edges * velocity);
    }
    return hit;
}

// Ping-pong echo with a darkening feedback path, so repeats bounce between the speakers and soften.
void ApplyDelay(const std::vector<float>& in, std::vector<float>& out, std::size_t delayFrames,
                double feedback) {
    // The delay lines span the whole input, so they need no wrap-around index. Echoes are added to
    // `out`, which keeps whatever it already holds.
    const std::size_t frames = in.size() / 2;
    std::vector<float> lineLeft(frames), lineRight(frames);
    Filter darkLeft, darkRight;
    darkLeft.Set(3500.0);
    darkRight.Set(3500.0);
    const auto fb = static_cast<float>(feedback);
    for (std::size_t i = 0; i < frames; ++i) {
        const float echoLeft = i >= delayFrames ? lineLeft[i - delayFrames] : 0.0f;
        const float echoRight = i >= delayFrames ? lineRight[i - delayFrames] : 0.0f;
        // Input enters only the left line, and each line feeds the other. With delay D, a sound
        // repeats on the left at D, on the right at 2D scaled by fb, and on the left at 3D scaled
        // by fb squared, passing a low-pass each time it crosses.
        lineLeft[i] = 0.5f * (in[i * 2] + in[i * 2 + 1]) + fb * darkRight.Low(echoRight);
        lineRight[i] = fb * darkLeft.Low(echoLeft);
        out[i * 2] += echoLeft;
        out[i * 2 + 1] += echoRight;
    }
}

// A small Schroeder reverb (parallel damped combs into series allpasses), tuned slightly differently per
// side for width.
class Reverb {
  public:
    Reverb(double room, double damp, int spread) : damp_(static_cast<float>(damp)) {
        // The clamp holds feedback within 0.7..0.98; staying below one is what makes the tail die
        // away.
        feedback_ = static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0));
        // The unequal lengths keep the combs' repeats from falling together, which would ring as a
        // pitch.
        for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
            combs_.push_back({std::vector<float>(length + spread)});
        for (int length : {556, 441, 341, 225}) allpasses_.push_back({std::vector<float>(length + spread)});
    }

    // Advances every delay line by one sample, so it must be called once per frame, in order, on
    // an object that serves one side only.
    float Process(float in) {
        float out = 0.0f;
        for (Comb& c : combs_) {
            const float y = c.buffer[c.at];
            // A one-pole low-pass inside the feedback loop: at a damp of 0.25, three quarters of
            // the new value mixes with a quarter of the old. High frequencies therefore fade
            // faster than low ones on each trip round.
            c.store = y * (1.0f - damp_) + c.store * damp_;
            c.buffer[c.at] = in + c.store * feedback_;
            c.at = (c.at + 1) % c.buffer.size();
            out += y;
        }
        for (Allpass& a : allpasses_) {
            const float y = a.buffer[a.at];
            // Each slot is read before it is overwritten, so y is the value stored one full buffer
            // length ago. These stages thicken the echoes without adding further long repeats.
            a.buffer[a.at] = out + y * 0.5f;
            a.at = (a.at + 1) % a.buffer.size();
            out = y - out;
        }
        return out;
    }

  private:
    struct Comb {
        std::vector<float> buffer;
        float store = 0.0f;
        std::size_t at = 0;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t at = 0;
    };
    float feedback_;
    float damp_;
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

void ApplyReverb(const std::vector<float>& in, std::vector<float>& out, const Song& song) {
    // The right side's delay lines are 23 samples longer, so the same mono input produces
    // different tails on each side.
    Reverb left(song.reverbRoom, song.reverbDamp, 0), right(song.reverbRoom, song.reverbDamp, 23);
    // The eight combs are summed without averaging, so their output needs a small scale to sit
    // under the dry signal.
    const auto level = static_cast<float>(0.03 * song.reverbLevel);
    for (std::size_t i = 0; i < in.size() / 2; ++i) {
        const float mono = 0.5f * (in[i * 2] + in[i * 2 + 1]);
        out[i * 2] += left.Process(mono) * level;
        out[i * 2 + 1] += right.Process(mono) * level;
    }
}

}  // namespace

std::size_t LoopFrames(const Song& song) {
    // Eight bars at 120 bpm are 128 steps of 0.125 s, which makes 16 seconds.
    return Frames(song.bars * kStepsPerBar * 15.0 / song.bpm);  // a sixteenth is a quarter of a beat
}

std::vector<float> RenderLoop(const Song& song) {
    // Runs whatever kinds of part the song has, so the chord list must be valid even for a song of
    // drums alone.
    const std::vector<Chord> chords = ChordPerStep(song);
    const std::size_t loop = LoopFrames(song);
    const double stepSeconds = 15.0 / song.bpm;
    const double stepFrames = stepSeconds * kSampleRate;
    // Two passes; the second hears the first one's ringing notes and tails, as a listener would once the
    // music has looped.
    Buses buses(loop * 2);
    for (std::size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        const std::vector<NoteEvent> events = part.kind == PartKind::Melody  ? MelodyEvents(song, p)
                                              : part.kind == PartKind::Drums ? DrumEvents(song, p)
                                                                             : PatternEvents(song, p, chords);
        // Used for drums only; RenderNote works out its own gains because each unison voice has a
        // different pan.
        const auto [left, right] = PanGains(part.instrument.pan);
        for (std::size_t pass = 0; pass < 2; ++pass) {
            for (const NoteEvent& note : events) {
                // The position is rounded from the step number each time instead of being summed
                // step by step, so rounding errors cannot build up over the song.
                const std::size_t start =
                    pass * loop + static_cast<std::size_t>(std::lround(note.step * stepFrames));
                if (part.kind != PartKind::Drums) {
                    RenderNote(buses, start, note, stepSeconds, part.instrument);
                    continue;
                }
                // Built from part and step but not the pass, so a hit sounds the same in both
                // passes while two parts on the same step get different noise.
                const auto seed =
                    static_cast<std::uint32_t>(p * 7919 + static_cast<std::size_t>(note.step) * 31 + 1);
                const Mono hit = DrumHit(part.drum, note.velocity, part.pitch, seed);
                const auto gain = static_cast<float>(part.instrument.gain);
                for (std::size_t i = 0; i < hit.size(); ++i)
                    buses.Add(start + i, hit[i] * gain * left, hit[i] * gain * right, part.instrument);
            }
        }
    }
    // Starts from the dry signal; both effects then add to it over the full two passes, so their
    // tails cross from the first into the second.
    std::vector<float> mix = buses.dry;
    // Converts beats to seconds, so echoes follow the tempo: 0.75 beats at 120 bpm is 0.375 s.
    ApplyDelay(buses.delay, mix, Frames(song.delayBeats * 60.0 / song.bpm), song.delayFeedback);
    ApplyReverb(buses.reverb, mix, song);
    // Skips `loop` frames of two floats each, leaving exactly one loop of interleaved stereo.
    return std::vector<float>(mix.begin() + static_cast<std::ptrdiff_t>(loop * 2), mix.end());
}

}  // namespace soundgen
