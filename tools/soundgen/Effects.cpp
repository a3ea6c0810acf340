/*
 * Synthesizes the game's sound effects from oscillators and filtered noise, with no recorded
 * samples. A recipe function allocates a buffer of fixed length and mixes tones, noise bursts and
 * bells into it at chosen times, while the loops are computed sample by sample and cross-faded at
 * the seam. RenderEffects runs the recipes from one table, fades the ends of one-shots and then
 * sets the peak level, so gains inside a recipe matter relative to each other, and to any soft
 * clipping, rather than as final loudness. Noise generators are seeded with constants, so a change
 * to a seed or to the order of draws changes the sound.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace soundgen {

namespace {

// A pitched voice: an oscillator through an envelope, with an optional exponential pitch glide and filter.
struct Tone {
    // Recipes fill this in with designated initializers, which must follow declaration order, so
    // moving a field breaks them.
    Wave wave = Wave::Triangle;
    double pulseWidth = 0.5;
    // Must be above zero: the glide divides by it.
    double fromHz = 440.0;
    /// Pitch at the end of the glide; 0 keeps fromHz.
    double toHz = 0.0;
    /// Seconds the glide takes; 0 glides over the held time.
    double glide = 0.0;
    /// Seconds before the release starts.
    double held = 0.1;
    // Attack, decay and release are in seconds; the third value is the sustain level.
    Adsr env{0.003, 0.08, 0.6, 0.06};
    double gain = 1.0;
    /// Lowpass cutoff; 0 leaves the oscillator unfiltered.
    double cutoffHz = 0.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

// Mixes into what is already there and drops whatever would fall past the end of the buffer, which
// never grows. The oscillator and filter start fresh for each tone.
void Add(Mono& out, double at, const Tone& tone) {
    Oscillator osc(tone.wave, tone.pulseWidth);
    Filter filter;
    if (tone.cutoffHz > 0) filter.Set(tone.cutoffHz);
    // Without a target the ratio toHz / fromHz is 1, which keeps the pitch constant through the
    // same formula.
    const double toHz = tone.toHz > 0 ? tone.toHz : tone.fromHz;
    // With no glide time given, held is the divisor below and must be above zero.
    const double glide = tone.glide > 0 ? tone.glide : tone.held;
    const std::size_t start = Frames(at);
    // The release comes on top of the held time. Jump holds 0.07 s and releases over 0.08 s, so it
    // sounds for 0.15 s of its 0.18 s buffer.
    const std::size_t length = Frames(tone.held + tone.env.release);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal musical intervals: halfway through a glide from 330 to 660 Hz the
        // pitch is about 467 Hz, not 495. The min holds the target pitch once the glide is over,
        // including during the release.
        double hz = tone.fromHz * std::pow(toHz / tone.fromHz, std::min(t / glide, 1.0));
        // Cents act in the exponent, so the pitch swings by the same interval up and down. A depth
        // of 60 cents is a factor of about 1.035 either way.
        if (tone.vibratoCents > 0)
            hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(2.0 * kPi * tone.vibratoHz * t));
        // The oscillator is stepped sample by sample with the current pitch, so glides and vibrato
        // bend one continuous wave.
        float v = osc.Next(hz);
        if (tone.cutoffHz > 0) v = filter.Low(v);
        out[start + i] += v * EnvelopeAt(tone.env, t, tone.held) * static_cast<float>(tone.gain);
    }
}

// A noise burst through a lowpass that sweeps exponentially over the burst, optionally highpassed too.
struct Burst {
    // As with Tone, initializers in the recipes depend on this field order.
    double held = 0.02;
    Adsr env{0.001, 0.03, 0.0, 0.03};
    double fromCutoffHz = 4000.0;
    /// 0 keeps fromCutoffHz.
    double toCutoffHz = 0.0;
    double highpassHz = 0.0;
    double gain = 1.0;
    // Layers in one effect take different seeds, or they would be the same noise filtered twice.
    std::uint32_t seed = 1;
};

// Works like the Tone overload, including the cut at the end of the buffer, but filters noise
// instead of stepping an oscillator.
void Add(Mono& out, double at, const Burst& burst) {
    Random rng(burst.seed);
    Filter low, high;
    if (burst.highpassHz > 0) high.Set(burst.highpassHz);
    const double toHz = burst.toCutoffHz > 0 ? burst.toCutoffHz : burst.fromCutoffHz;
    // The sweep runs over the whole sound, release included, unlike a tone's glide, which defaults
    // to the held time. Stomp's burst lasts 0.02 + 0.03 = 0.05 s, and halfway its cutoff has
    // fallen from 3000 to about 1450 Hz on its way to 700.
    const double total = burst.held + burst.env.release;
    const std::size_t start = Frames(at);
    const std::size_t length = Frames(total);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Retuning every 16 samples, about 0.36 ms, spares a pow and a filter update on the
        // others. Sample 0 is included, so the filter is tuned before its first use.
        if (i % 16 == 0) low.Set(burst.fromCutoffHz * std::pow(toHz / burst.fromCutoffHz, t / total));
        float v = low.Low(rng.NextSigned());
        if (burst.highpassHz > 0) v = high.High(v);
        out[start + i] += v * EnvelopeAt(burst.env, t, burst.held) * static_cast<float>(burst.gain);
    }
}

// A struck bell: inharmonic partials, the higher ones dying sooner, which is what makes it read as metal.
void AddBell(Mono& out, double at, double hz, double decay, double gain) {
    // ratio multiplies the bell's pitch, level is relative to the fundamental, and decayScale
    // shortens the decay time.
    struct Partial {
        double ratio, level, decayScale;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {2.76, 0.3, 0.45}, {4.07, 0.15, 0.3}, {5.4, 0.1, 0.2}};
    const std::size_t start = Frames(at);
    // After three decay times the fundamental is down to exp(-3), about 5%, and the higher
    // partials are far below that, so stopping there costs little.
    const std::size_t length = Frames(decay * 3.0);
    // Each partial needs an oscillator of its own, because each advances at a different pitch.
    for (const Partial& p : kPartials) {
        Oscillator osc(Wave::Sine);
        for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A linear rise over the first 2 ms keeps the strike from starting at full level.
            const double strike = std::min(t / 0.002, 1.0);
            // The time to fall to 37% is decay * decayScale: with a decay of 0.5 s the fundamental
            // takes 0.5 s and the top partial 0.1 s.
            const double level = p.level * strike * std::exp(-t / (decay * p.decayScale));
            out[start + i] += static_cast<float>(osc.Next(hz * p.ratio) * level * gain);
        }
    }
}

// The length chosen here is the effect's final length, since the Add functions only mix inside it.
Mono Silence(double seconds) {
    return Mono(Frames(seconds), 0.0f);
}

// A square and a triangle on the same pitch: the square gives bite, the triangle body, the filter keeps
// it from getting harsh.
void AddChip(Mono& out, double at, Tone tone, double squareGain = 0.35) {
    // The tone is taken by value, so both variants can be altered without touching the caller's.
    Tone square = tone;
    square.wave = Wave::Square;
    square.gain = tone.gain * squareGain;
    // The default cutoff goes to the square alone; the triangle stays unfiltered unless the caller
    // sets a cutoff, which then applies to both.
    if (square.cutoffHz <= 0) square.cutoffHz = 4500.0;
    // Any wave set by the caller is replaced.
    tone.wave = Wave::Triangle;
    Add(out, at, tone);
    Add(out, at, square);
}

// One octave up. The 0.09 s glide outlasts the 0.07 s hold, so the pitch is still rising as the
// release begins.
Mono Jump() {
    Mono m = Silence(0.18);
    AddChip(m, 0.0,
            {.fromHz = 330, .toHz = 660, .glide = 0.09, .held = 0.07, .env = {0.003, 0.08, 0.5, 0.08}});
    return m;
}

// Two linked rises of a fifth: the second starts on the 784 Hz where the first ends. The first
// sounds until 0.075 s and the second enters at 0.065 s, so there is no gap between them.
Mono DoubleJump() {
    Mono m = Silence(0.24);
    AddChip(m, 0.0,
            {.fromHz = 523, .toHz = 784, .glide = 0.05, .held = 0.045, .env = {0.003, 0.05, 0.6, 0.03}});
    AddChip(m, 0.065,
            {.fromHz = 784, .toHz = 1175, .glide = 0.06, .held = 0.06, .env = {0.003, 0.06, 0.5, 0.09}});
    return m;
}

// A short note and then a longer one five semitones higher. The first fades out at 0.085 s, just
// after the second enters at 0.075 s.
Mono Coin() {
    Mono m = Silence(0.5);
    const Adsr first{0.002, 0.05, 0.8, 0.015};
    AddChip(m, 0.0, {.fromHz = NoteHz(83), .held = 0.07, .env = first, .cutoffHz = 6500}, 0.5);
    AddChip(m, 0.075, {.fromHz = NoteHz(88), .held = 0.3, .env = {0.002, 0.4, 0.0, 0.1}, .cutoffHz = 6500},
            0.5);
    return m;
}

Mono Star() {
    Mono m = Silence(1.0);
    const int notes[] = {84, 88, 91, 96, 100, 103};
    // Notes enter every 45 ms but ring for 0.35 s, so they pile up into a chord; the last one ends
    // near 0.58 s.
    for (int i = 0; i < 6; ++i) {
        const double at = 0.045 * i;
        const Adsr ping{0.002, 0.3, 0.0, 0.15};
        // Two voices a few cents apart beat against each other: the shimmer.
        Add(m, at,
            {.wave = Wave::Sine, .fromHz = NoteHz(notes[i] - 0.08), .held = 0.2, .env = ping, .gain = 0.5});
        Add(m, at,
            {.wave = Wave::Sine, .fromHz = NoteHz(notes[i] + 0.08), .held = 0.2, .env = ping, .gain = 0.5});
        // A brief triangle gives each soft sine pair a clear attack.
        Add(m, at, {.fromHz = NoteHz(notes[i]), .held = 0.05, .env = {0.002, 0.06, 0.0, 0.05}, .gain = 0.3});
    }
    // Scattered sparkles over the ringing notes. Each takes two draws, time first and then pitch,
    // so an extra draw would shift all that follow.
    Random rng(42);
    for (int i = 0; i < 16; ++i) {
        // Starts fall between 0.12 and 0.82 s, which leaves room for the 0.06 s each one lasts.
        const double at = 0.12 + 0.7 * rng.NextUnit();
        const double hz = 3000.0 + 3000.0 * rng.NextUnit();
        // Later sparkles are quieter: the factor is 1 at 0.12 s and 0.125 at 0.82 s.
        const double fade = 1.0 - (at - 0.12) / 0.8;
        Add(m, at,
            {.wave = Wave::Sine,
             .fromHz = hz,
             .held = 0.01,
             .env = {0.002, 0.05, 0.0, 0.05},
             .gain = 0.25 * fade});
    }
    return m;
}

Mono OneUp() {
    Mono m = Silence(0.85);
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        // The run's last note is held longer, with vibrato and a slow release. It starts at 0.35 s
        // and ends at 0.78 s, inside the 0.85 s buffer.
        const bool last = i == 5;
        Tone t{.fromHz = NoteHz(notes[i]),
               .held = last ? 0.25 : 0.055,
               .env = {0.003, 0.06, 0.6, last ? 0.18 : 0.03},
               .cutoffHz = 5000,
               .vibratoHz = last ? 6.0 : 0.0,
               .vibratoCents = last ? 20.0 : 0.0};
        AddChip(m, 0.07 * i, t);
    }
    return m;
}

Mono Stomp() {
    Mono m = Silence(0.24);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 180,
         .toHz = 55,
         .glide = 0.1,
         .held = 0.06,
         .env = {0.002, 0.1, 0.3, 0.1}});
    // Exactly an octave above the sine at both ends of the glide, so the thump keeps some presence
    // where deep bass is weak.
    Add(m, 0.0,
        {.fromHz = 360,
         .toHz = 110,
         .glide = 0.08,
         .held = 0.04,
         .env = {0.002, 0.06, 0.2, 0.06},
         .gain = 0.3});
    // A few hundredths of a second of darkening noise make the contact itself audible.
    Add(m, 0.0, Burst{.held = 0.02, .fromCutoffHz = 3000, .toCutoffHz = 700, .gain = 0.6, .seed = 3});
    return m;
}

Mono GroundPound() {
    Mono m = Silence(0.8);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 140,
         .toHz = 38,
         .glide = 0.35,
         .held = 0.2,
         .env = {0.002, 0.3, 0.4, 0.35},
         .gain = 1.2});
    Add(m, 0.0,
        {.fromHz = 90, .toHz = 30, .glide = 0.3, .held = 0.2, .env = {0.002, 0.3, 0.3, 0.3}, .gain = 0.4});
    Add(m, 0.0,
        Burst{.held = 0.05,
              .env = {0.001, 0.15, 0.2, 0.3},
              .fromCutoffHz = 2500,
              .toCutoffHz = 150,
              .gain = 0.9,
              .seed = 5});
    // Clipping the finished mix distorts the layers together, which thickens the sound. The factor
    // sets how hard the mix is driven, not the final loudness, which RenderEffects decides.
    for (float& s : m) s = SoftClip(s * 1.5f);
    return m;
}

Mono Hurt() {
    Mono m = Silence(0.42);
    const Adsr env{0.003, 0.1, 0.7, 0.1};
    // The fast vibrato is what makes it buzz rather than sing.
    Add(m, 0.0,
        {.wave = Wave::Square,
         .pulseWidth = 0.4,
         .fromHz = 620,
         .toHz = 220,
         .glide = 0.32,
         .held = 0.28,
         .env = env,
         .gain = 0.5,
         .cutoffHz = 2500,
         .vibratoHz = 28,
         .vibratoCents = 60});
    // A saw slightly sharp of the square, 6 Hz at the start and 2 Hz at the end, roughens the
    // tone. It has no vibrato, so the two keep drifting against each other.
    Add(m, 0.0,
        {.wave = Wave::Saw,
         .fromHz = 626,
         .toHz = 222,
         .glide = 0.32,
         .held = 0.28,
         .env = env,
         .gain = 0.3,
         .cutoffHz = 2000});
    return m;
}

Mono Checkpoint() {
    Mono m = Silence(1.4);
    AddBell(m, 0.0, NoteHz(79), 0.5, 0.7);
    AddBell(m, 0.16, NoteHz(84), 0.8, 0.8);
    return m;
}

// Two plain triangle notes, rising by seven semitones. The first releases until 0.11 s, under the
// start of the second at 0.09 s.
Mono Pause() {
    Mono m = Silence(0.24);
    const Adsr env{0.005, 0.05, 0.6, 0.05};
    Add(m, 0.0, {.fromHz = NoteHz(76), .held = 0.06, .env = env});
    Add(m, 0.09, {.fromHz = NoteHz(83), .held = 0.07, .env = env});
    return m;
}

// Over in 0.032 s, with zero sustain, so quick moves through a menu stay distinct. The quiet sine
// an octave up adds a little click.
Mono MenuMove() {
    Mono m = Silence(0.05);
    const Adsr env{0.001, 0.02, 0.0, 0.02};
    Add(m, 0.0, {.fromHz = 1400, .held = 0.012, .env = env});
    Add(m, 0.0, {.wave = Wave::Sine, .fromHz = 2800, .held = 0.008, .env = env, .gain = 0.2});
    return m;
}

// A short note followed by a higher one that bends up by about a semitone; MenuBack has the same
// shape but moves downwards.
Mono MenuSelect() {
    Mono m = Silence(0.22);
    AddChip(m, 0.0, {.fromHz = 880, .held = 0.035, .env = {0.002, 0.04, 0.7, 0.02}});
    AddChip(m, 0.045,
            {.fromHz = 1245, .toHz = 1319, .glide = 0.02, .held = 0.07, .env = {0.002, 0.08, 0.5, 0.08}});
    return m;
}

// The counterpart of MenuSelect: the second note is lower than the first and bends down further.
Mono MenuBack() {
    Mono m = Silence(0.2);
    AddChip(m, 0.0, {.fromHz = 660, .held = 0.035, .env = {0.002, 0.04, 0.7, 0.02}});
    AddChip(m, 0.045,
            {.fromHz = 440, .toHz = 392, .glide = 0.06, .held = 0.06, .env = {0.002, 0.08, 0.5, 0.08}});
    return m;
}

// All three layers have a 0.5 ms attack and are gone within 0.026 s. The burst is held for only 2
// ms, so RenderEffects gives this effect a shorter fade-in; the usual 2 ms would eat the click.
Mono TimerTick() {
    Mono m = Silence(0.05);
    Add(m, 0.0,
        Burst{.held = 0.002,
              .env = {0.0005, 0.01, 0.0, 0.01},
              .fromCutoffHz = 9000,
              .highpassHz = 2000,
              .gain = 0.7,
              .seed = 9});
    Add(m, 0.0,
        {.wave = Wave::Sine, .fromHz = 2600, .held = 0.004, .env = {0.0005, 0.015, 0.0, 0.015}, .gain = 0.5});
    Add(m, 0.0,
        {.wave = Wave::Sine, .fromHz = 1100, .held = 0.006, .env = {0.0005, 0.02, 0.0, 0.02}, .gain = 0.4});
    return m;
}

Mono TimerDing() {
    Mono m = Silence(1.6);
    AddBell(m, 0.0, NoteHz(93), 1.0, 0.8);
    // The same bell an octave lower and much quieter, for body under the bright one.
    AddBell(m, 0.0, NoteHz(81), 0.8, 0.3);
    return m;
}

// Three layers: a blast that darkens from 5000 to 120 Hz, a steady rumble and a falling sine.
Mono Explosion() {
    Mono m = Silence(1.6);
    Add(m, 0.0,
        Burst{.held = 0.1,
              .env = {0.002, 0.8, 0.0, 0.5},
              .fromCutoffHz = 5000,
              .toCutoffHz = 120,
              .gain = 1.0,
              .seed = 11});
    // No target cutoff, so this layer stays at 400 Hz throughout. At 0.9 s it outlasts the blast,
    // which ends at 0.6 s, and the sine, which ends at 0.7 s.
    Add(m, 0.0,
        Burst{.held = 0.3, .env = {0.01, 1.0, 0.0, 0.6}, .fromCutoffHz = 400, .gain = 0.8, .seed = 12});
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 90,
         .toHz = 28,
         .glide = 0.6,
         .held = 0.2,
         .env = {0.002, 0.5, 0.2, 0.5},
         .gain = 0.9});
    for (float& s : m) s = SoftClip(s * 1.8f);
    return m;
}

// A lighter relative of Stomp: a lower sine and a duller, quieter burst, without the triangle
// layer.
Mono Land() {
    Mono m = Silence(0.16);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 120,
         .toHz = 60,
         .glide = 0.08,
         .held = 0.03,
         .env = {0.002, 0.06, 0.2, 0.07}});
    Add(m, 0.0, Burst{.held = 0.015, .fromCutoffHz = 900, .toCutoffHz = 300, .gain = 0.4, .seed = 13});
    return m;
}

Mono Powerup() {
    Mono m = Silence(0.78);
    AddChip(m, 0.0,
            {.fromHz = 220,
             .toHz = 1760,
             .glide = 0.6,
             .held = 0.58,
             .env = {0.01, 0.2, 0.8, 0.16},
             .cutoffHz = 3500,
             .vibratoHz = 14,
             .vibratoCents = 40});
    return m;
}

Mono Death() {
    Mono m = Silence(1.6);
    const Adsr step{0.005, 0.1, 0.7, 0.05};
    // Three semitone steps down, one every 0.2 s; each lasts 0.21 s, so the notes join. The final
    // note continues the line at 68.
    const int notes[] = {71, 70, 69};
    for (int i = 0; i < 3; ++i)
        AddChip(m, 0.2 * i, {.fromHz = NoteHz(notes[i]), .held = 0.16, .env = step, .cutoffHz = 2500}, 0.3);
    // The last note sags a semitone as it fades: the sad part.
    AddChip(m, 0.6,
            {.fromHz = NoteHz(68),
             .toHz = NoteHz(67),
             .glide = 0.7,
             .held = 0.6,
             .env = {0.005, 0.3, 0.6, 0.35},
             .cutoffHz = 2500,
             .vibratoHz = 5.5,
             .vibratoCents = 30},
            0.3);
    return m;
}

Mono Goal() {
    Mono m = Silence(1.5);
    // Brass: detuned saws through a lowpass, over the chip voice.
    auto brass = [&](double at, double midi, double held, double release, double gain) {
        // Attack, decay and sustain are common to all notes; the caller picks the hold and release
        // for each.
        const Adsr env{0.01, 0.1, 0.8, release};
        // Two saws 6 cents either side of the pitch beat slowly against each other, which sounds
        // like more than one player.
        for (double detune : {-0.06, 0.06})
            Add(m, at,
                {.wave = Wave::Saw,
                 .fromHz = NoteHz(midi + detune),
                 .held = held,
                 .env = env,
                 .gain = 0.3 * gain,
                 .cutoffHz = 2800,
                 .vibratoHz = held > 0.3 ? 5.5 : 0.0,
                 .vibratoCents = held > 0.3 ? 15.0 : 0.0});
        AddChip(m, at,
                {.fromHz = NoteHz(midi), .held = held, .env = env, .gain = 0.5 * gain, .cutoffHz = 4000},
                0.3);
    };
    // The run climbs in steps of 0.12 s; a vibrato would have no time to be heard, so the lambda
    // adds it only to notes held beyond 0.3 s.
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) brass(0.12 * i, run[i], 0.09, 0.03, 1.0);
    brass(0.36, 79, 0.14, 0.04, 1.0);
    brass(0.54, 76, 0.08, 0.03, 1.0);
    // The closing chord starts all three notes together, the top at full gain and the lower two at
    // 0.4 so the melody stays on top. It ends at 1.46 s in a 1.5 s buffer.
    brass(0.66, 79, 0.5, 0.3, 1.0);
    brass(0.66, 72, 0.5, 0.3, 0.4);
    brass(0.66, 76, 0.5, 0.3, 0.4);
    return m;
}

// Soft wind: band-passed noise whose colour and level drift over the loop. Every modulation completes a
// whole number of cycles per loop and the tail is cross-faded into the head, so it repeats without a seam.
Mono Glide() {
    const std::size_t loop = Frames(1.6);
    // Extra sound rendered beyond the loop point, to be blended into the beginning.
    const std::size_t overlap = Frames(0.25);
    // Lets the filters settle from rest; this stretch is computed and then thrown away.
    const std::size_t warmUp = Frames(0.1);
    Random rng(17);
    Filter band, low, soften[2];
    low.Set(350.0);
    // Two more lowpass stages take the hiss off the top: it should sound like air, not static.
    for (Filter& f : soften) f.Set(1400.0);
    Mono raw(loop + overlap);
    for (std::size_t i = 0; i < warmUp + raw.size(); ++i) {
        // Adding loop before subtracting warmUp keeps the unsigned sum from wrapping below zero.
        // The first sample kept has cycle exactly 1, and the one a loop later exactly 2, so both
        // meet the modulations at the same phase.
        const double cycle = static_cast<double>(i + loop - warmUp) / static_cast<double>(loop);
        // The centre frequency swings between 450 and 950 Hz twice per loop, updated every 16
        // samples starting with the first.
        if (i % 16 == 0) band.Set(700.0 + 250.0 * std::sin(2.0 * kPi * 2.0 * cycle), 0.9);
        const float n = rng.NextSigned();
        const float v = soften[1].Low(soften[0].Low(band.Band(n) * 0.8f + low.Low(n) * 0.35f));
        // The skip comes after the filters have run, since running them is the whole purpose of
        // the warm-up.
        if (i < warmUp) continue;
        // One slow swell per loop, between 0.7 and 1.0.
        raw[i - warmUp] = v * static_cast<float>(0.85 + 0.15 * std::sin(2.0 * kPi * cycle));
    }
    Mono m(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
    // At i = 0 the output is raw[loop], the sample that directly followed raw[loop - 1], the
    // loop's last one, so the wrap joins neighbours. By the end of the overlap only the head
    // remains.
    for (std::size_t i = 0; i < overlap; ++i) {
        // Equal power: the two stretches of noise are unrelated, so their powers add.
        const double w = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap);
        m[i] = static_cast<float>(raw[i] * std::sin(w) + raw[loop + i] * std::cos(w));
    }
    return m;
}

// An enemy's footfall: a short soft pad, quiet enough to repeat twice a second.
Mono EnemyStep() {
    Mono m = Silence(0.1);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 210,
         .toHz = 120,
         .glide = 0.05,
         .held = 0.02,
         .env = {0.002, 0.04, 0.2, 0.04},
         .gain = 0.8});
    // The cutoff starts at just 1400 Hz, which keeps the step soft.
    Add(m, 0.0, Burst{.held = 0.01, .fromCutoffHz = 1400, .toCutoffHz = 400, .gain = 0.35, .seed = 21});
    return m;
}

// The bully's tread and the skull's slam: a deep thud with a little grit.
Mono BullyStep() {
    // About an octave below EnemyStep and more than twice as long.
    Mono m = Silence(0.26);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 95,
         .toHz = 42,
         .glide = 0.12,
         .held = 0.06,
         .env = {0.002, 0.12, 0.3, 0.12},
         .gain = 1.1});
    Add(m, 0.0, Burst{.held = 0.02, .fromCutoffHz = 1200, .toCutoffHz = 200, .gain = 0.5, .seed = 23});
    // A gentler drive than GroundPound's: enough to add harmonics to a very low sine.
    for (float& s : m) s = SoftClip(s * 1.3f);
    return m;
}

// An enemy spotting the heroine: two quick rising chirps, the "!" over its head.
Mono EnemySpotted() {
    // The first chirp ends at 0.09 s, exactly when the second, higher and longer one starts.
    Mono m = Silence(0.3);
    AddChip(m, 0.0,
            {.fromHz = 700, .toHz = 1100, .glide = 0.05, .held = 0.06, .env = {0.002, 0.03, 0.7, 0.03}});
    AddChip(m, 0.09,
            {.fromHz = 900, .toHz = 1500, .glide = 0.06, .held = 0.1, .env = {0.002, 0.04, 0.7, 0.08}});
    return m;
}

// An enemy being hit: a hollow bonk.
Mono EnemyHit() {
    Mono m = Silence(0.3);
    Add(m, 0.0,
        {.wave = Wave::Triangle,
         .fromHz = 520,
         .toHz = 180,
         .glide = 0.12,
         .held = 0.08,
         .env = {0.001, 0.1, 0.3, 0.12},
         .gain = 0.9});
    // Twice the triangle's frequency at both ends, but it glides faster and dies sooner, so it
    // colours mainly the impact.
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 1040,
         .toHz = 360,
         .glide = 0.1,
         .held = 0.04,
         .env = {0.001, 0.05, 0.2, 0.06},
         .gain = 0.3});
    Add(m, 0.0, Burst{.held = 0.01, .fromCutoffHz = 5000, .toCutoffHz = 1500, .gain = 0.4, .seed = 29});
    return m;
}

// A bee's wings: a buzzing saw whose pitch wobbles, looped by a cross-fade of its end into its start.
Mono BeeBuzz() {
    const std::size_t loop = Frames(0.5);
    // The blend below works because both modulations fit the half-second loop: 8 Hz gives 4 cycles
    // and 16 Hz gives 8. A new loop length or rate should keep these whole.
    const std::size_t overlap = Frames(0.1);
    Mono raw(loop + overlap);
    Oscillator saw(Wave::Saw), square(Wave::Square, 0.3);
    Filter low;
    low.Set(1600.0);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch wobbles 40 cents either side of 180 Hz.
        const double hz = 180.0 * std::pow(2.0, 40.0 / 1200.0 * std::sin(2.0 * kPi * 8.0 * t));
        // The narrow square plays an octave above the saw, and one filter takes the edge off both.
        const float v = low.Low(saw.Next(hz) * 0.6f + square.Next(hz * 2.0) * 0.25f);
        raw[i] = v * static_cast<float>(0.8 + 0.2 * std::sin(2.0 * kPi * 16.0 * t));
    }
    Mono m(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
    for (std::size_t i = 0; i < overlap; ++i) {
        // Linear weights that sum to 1, unlike the sine and cosine of the noise loops: 180 Hz runs
        // almost exactly 90 cycles per loop, so tail and head are nearly in step and their
        // amplitudes add, not their powers.
        const float w = static_cast<float>(i) / static_cast<float>(overlap);
        m[i] = raw[i] * w + raw[loop + i] * (1.0f - w);
    }
    return m;
}

// Something heavy landing: a low thump with a short crunch of grit.
Mono Thud() {
    Mono m = Silence(0.45);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 110,
         .toHz = 40,
         .glide = 0.18,
         .held = 0.08,
         .env = {0.001, 0.2, 0.2, 0.2}});
    Add(m, 0.0,
        Burst{.held = 0.03,
              .env = {0.001, 0.08, 0.0, 0.1},
              .fromCutoffHz = 1800,
              .toCutoffHz = 200,
              .gain = 0.7,
              .seed = 21});
    // Clips the sine and grit together, so the thump gains overtones.
    for (float& s : m) s = SoftClip(s * 1.4f);
    return m;
}

// A cannon's shot: a hollow pop and a puff of air.
Mono CannonShot() {
    // The sine drops from 220 to 70 Hz in 0.08 s for the pop, while the burst's 0.15 s release
    // leaves the air behind it.
    Mono m = Silence(0.4);
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 220,
         .toHz = 70,
         .glide = 0.08,
         .held = 0.05,
         .env = {0.001, 0.12, 0.1, 0.15}});
    Add(m, 0.0,
        Burst{.held = 0.04,
              .env = {0.001, 0.1, 0.0, 0.15},
              .fromCutoffHz = 3500,
              .toCutoffHz = 400,
              .gain = 0.6,
              .seed = 22});
    return m;
}

// The bomb's blink: a short high beep that cuts through the music.
Mono BombBeep() {
    Mono m = Silence(0.09);
    // The 6000 Hz cutoff and a square at half gain make it brighter than AddChip's defaults would.
    AddChip(m, 0.0, {.fromHz = NoteHz(93), .held = 0.05, .env = {0.002, 0.02, 0.8, 0.02}, .cutoffHz = 6000},
            0.5);
    return m;
}

// A burning fuse: crackling hiss, looped by a cross-fade like the glide's wind.
Mono FuseHiss() {
    const std::size_t loop = Frames(0.8);
    const std::size_t overlap = Frames(0.15);
    Random rng(23);
    Filter high, low;
    // Highpass and then lowpass leave a band of roughly 2500 to 7000 Hz.
    high.Set(2500.0);
    low.Set(7000.0);
    Mono raw(loop + overlap);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // About one sample in 200 becomes a loud spike, some 220 a second. The second draw happens
        // only for a spike, so changing the threshold also changes the noise that follows it.
        const float crackle = rng.NextUnit() > 0.995 ? rng.NextSigned() * 3.0f : 0.0f;
        raw[i] = low.Low(high.High(rng.NextSigned() * 0.4f + crackle));
    }
    Mono m(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
    for (std::size_t i = 0; i < overlap; ++i) {
        // Equal power again, since this is noise. The head enters with zero weight, which also
        // hides the filters starting from rest without a warm-up.
        const double w = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap);
        m[i] = static_cast<float>(raw[i] * std::sin(w) + raw[loop + i] * std::cos(w));
    }
    return m;
}

// Spikes shooting out of the floor: a metallic scrape that ends in a ring.
Mono SpikePoke() {
    Mono m = Silence(0.35);
    Add(m, 0.0,
        Burst{.held = 0.03,
              .env = {0.001, 0.05, 0.0, 0.05},
              .fromCutoffHz = 6000,
              .toCutoffHz = 2500,
              .highpassHz = 1500,
              .gain = 0.6,
              .seed = 24});
    // Enters 20 ms after the scrape and rings for at most 0.24 s.
    AddBell(m, 0.02, NoteHz(86), 0.08, 0.35);
    return m;
}

// The blowtorch's flame: a low roar of filtered noise, looped by a cross-fade.
Mono TorchRoar() {
    const std::size_t loop = Frames(1.0);
    const std::size_t overlap = Frames(0.2);
    Random rng(25);
    Filter low, band;
    low.Set(500.0);
    band.Set(1200.0, 0.7);
    Mono raw(loop + overlap);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // One noise value feeds both filters, so the low roar and the mid band move together as a
        // single flame.
        const float n = rng.NextSigned();
        raw[i] = low.Low(n) * 0.9f + band.Band(n) * 0.3f;
    }
    Mono m(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
    for (std::size_t i = 0; i < overlap; ++i) {
        // Equal-power weights for unrelated noise: halfway through the overlap each side counts
        // about 0.71.
        const double w = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap);
        m[i] = static_cast<float>(raw[i] * std::sin(w) + raw[loop + i] * std::cos(w));
    }
    return m;
}

// A throw: a quick whoosh rising past the ear.
Mono ThrowWhoosh() {
    Mono m = Silence(0.3);
    // The rising cutoff gives the upward rush, and the slow 50 ms attack keeps it from sounding
    // like a hit.
    Add(m, 0.0,
        Burst{.held = 0.12,
              .env = {0.05, 0.1, 0.3, 0.1},
              .fromCutoffHz = 600,
              .toCutoffHz = 3000,
              .gain = 0.7,
              .seed = 26});
    return m;
}

// The table in RenderEffects fills this by position, so the field order matters. fadeIn has no
// effect on a loop.
struct EffectRecipe {
    const char* name;
    std::function<Mono()> render;
    bool loops = false;
    /// Shorter for ticks, whose click is the sound.
    double fadeIn = 0.002;
};

}  // namespace

// The metal floor switch going down: a dull clank, a short slide and a latch.
Mono SwitchSink() {
    Mono m = Silence(0.35);
    // At 180 Hz even the highest partial is only 972 Hz, which makes the clank dull.
    AddBell(m, 0.0, 180, 0.05, 0.6);
    Add(m, 0.0,
        Burst{.held = 0.06,
              .env = {0.002, 0.05, 0.2, 0.05},
              .fromCutoffHz = 2500,
              .toCutoffHz = 600,
              .highpassHz = 300,
              .gain = 0.35,
              .seed = 41});
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 150,
         .toHz = 70,
         .glide = 0.12,
         .held = 0.08,
         .env = {0.002, 0.1, 0.2, 0.08}});
    // The latch waits until the slide has ended at 0.11 s, so it is heard on its own.
    Add(m, 0.14, Burst{.held = 0.01, .fromCutoffHz = 5000, .highpassHz = 1500, .gain = 0.5, .seed = 42});
    return m;
}

// The switch springing back up: a rising twang and a bright ping.
Mono SwitchPop() {
    Mono m = Silence(0.45);
    Add(m, 0.0,
        {.wave = Wave::Triangle,
         .fromHz = 220,
         .toHz = 660,
         .glide = 0.09,
         .held = 0.08,
         .env = {0.002, 0.08, 0.3, 0.1},
         .gain = 0.7,
         .vibratoHz = 30,
         .vibratoCents = 40});
    // Struck as the twang nears the top of its 0.09 s glide.
    AddBell(m, 0.07, 1320, 0.09, 0.35);
    return m;
}

// A platform starting to give: a dry crackle of small snaps over a low groan.
Mono PlatformCrack() {
    Mono m = Silence(0.7);
    // Uneven gaps between the snaps, in seconds, keep the crackle from sounding like a rhythm.
    const double snaps[] = {0.0, 0.05, 0.09, 0.16, 0.21, 0.3, 0.38};
    for (std::size_t i = 0; i < std::size(snaps); ++i) {
        // Gain falls by 0.08 a snap, from 0.9 to 0.42 for the seventh, and each has its own seed
        // so that no two snaps are alike. An eighth entry would have 0.34.
        Add(m, snaps[i],
            Burst{.held = 0.008,
                  .env = {0.0005, 0.02, 0.0, 0.02},
                  .fromCutoffHz = 6000,
                  .toCutoffHz = 1500,
                  .highpassHz = 800,
                  .gain = 0.9 - 0.08 * static_cast<double>(i),
                  .seed = 50 + static_cast<std::uint32_t>(i)});
    }
    // With no glide time given, the pitch sinks over the whole 0.4 s hold.
    Add(m, 0.0,
        {.wave = Wave::Saw,
         .fromHz = 70,
         .toHz = 55,
         .held = 0.4,
         .env = {0.05, 0.2, 0.5, 0.2},
         .gain = 0.3,
         .cutoffHz = 300});
    return m;
}

// Stone shaking loose: a low rolling rumble that swells and fades, looping while the platform shakes.
Mono PlatformRumble() {
    // Both layers swell in slowly and are silent again by 0.9 s. The effect is not marked as a
    // loop in the table, so it is handled as a one-shot with faded ends.
    Mono m = Silence(1.0);
    Add(m, 0.0,
        Burst{.held = 0.6,
              .env = {0.15, 0.2, 0.8, 0.3},
              .fromCutoffHz = 220,
              .toCutoffHz = 140,
              .gain = 1.0,
              .seed = 61});
    Add(m, 0.0,
        {.wave = Wave::Sine,
         .fromHz = 48,
         .toHz = 40,
         .held = 0.6,
         .env = {0.1, 0.2, 0.8, 0.3},
         .gain = 0.6,
         .vibratoHz = 7,
         .vibratoCents = 60});
    for (float& s : m) s = SoftClip(s * 1.5f);
    return m;
}

// The stage-clear fanfare under the summary: a rising run, a held major chord, and a bright tag.
Mono Victory() {
    Mono m = Silence(2.6);
    auto brass = [&](double at, double midi, double held, double release, double gain) {
        const Adsr env{0.01, 0.12, 0.8, release};
        // Slightly wider detuning than in Goal, 7 cents either way, for a broader sound.
        for (double detune : {-0.07, 0.07})
            Add(m, at,
                {.wave = Wave::Saw,
                 .fromHz = NoteHz(midi + detune),
                 .held = held,
                 .env = env,
                 .gain = 0.28 * gain,
                 .cutoffHz = 3000,
                 .vibratoHz = held > 0.3 ? 5.0 : 0.0,
                 .vibratoCents = held > 0.3 ? 14.0 : 0.0});
        AddChip(m, at,
                {.fromHz = NoteHz(midi), .held = held, .env = env, .gain = 0.45 * gain, .cutoffHz = 4200},
                0.3);
    };
    const int run[] = {60, 64, 67, 72, 67, 72};
    for (int i = 0; i < 6; ++i) brass(0.13 * i, run[i], 0.1, 0.03, 1.0);
    // The held chord, top note loudest. Its release starts at 1.75 s and runs to 2.25 s, so the
    // tag at 1.9 s lands over the fading chord.
    brass(0.85, 76, 0.9, 0.5, 1.0);
    brass(0.85, 72, 0.9, 0.5, 0.45);
    brass(0.85, 67, 0.9, 0.5, 0.45);
    brass(1.9, 79, 0.12, 0.3, 0.8);
    brass(1.9, 84, 0.12, 0.3, 0.5);
    return m;
}

// The boss's roar: a low growl that swells, with a breathy rasp over it.
Mono BossRoar() {
    Mono m = Silence(1.5);
    // The 1.1 s glide outlasts the hold, so the growl is still sinking as it releases. A 23 Hz
    // vibrato is too fast to hear as a wobble and comes across as roughness.
    Add(m, 0.0,
        {.wave = Wave::Saw,
         .fromHz = 70,
         .toHz = 52,
         .glide = 1.1,
         .held = 1.0,
         .env = {0.15, 0.3, 0.8, 0.4},
         .gain = 0.8,
         .cutoffHz = 900,
         .vibratoHz = 23,
         .vibratoCents = 90});
    // One and a half times the saw's pitch throughout, a fifth above, with a different vibrato
    // rate so that the two layers do not pulse together.
    Add(m, 0.0,
        {.wave = Wave::Square,
         .pulseWidth = 0.3,
         .fromHz = 105,
         .toHz = 78,
         .glide = 1.1,
         .held = 1.0,
         .env = {0.2, 0.3, 0.6, 0.4},
         .gain = 0.35,
         .cutoffHz = 1400,
         .vibratoHz = 17,
         .vibratoCents = 70});
    Add(m, 0.05,
        Burst{.held = 0.9,
              .env = {0.2, 0.3, 0.5, 0.4},
              .fromCutoffHz = 1800,
              .toCutoffHz = 600,
              .highpassHz = 300,
              .gain = 0.5,
              .seed = 11});
    for (float& s : m) s = SoftClip(s * 1.6f);
    return m;
}

// The boss stomped: a yelp that falls away, higher and shorter than the roar.
Mono BossHurt() {
    Mono m = Silence(0.7);
    // The pitch is still falling when the hold ends at 0.42 s and settles only during the release.
    Add(m, 0.0,
        {.wave = Wave::Saw,
         .fromHz = 320,
         .toHz = 120,
         .glide = 0.5,
         .held = 0.42,
         .env = {0.005, 0.15, 0.7, 0.2},
         .gain = 0.6,
         .cutoffHz = 1800,
         .vibratoHz = 30,
         .vibratoCents = 80});
    Add(m, 0.0, Burst{.held = 0.05, .fromCutoffHz = 3000, .toCutoffHz = 500, .gain = 0.5, .seed = 13});
    for (float& s : m) s = SoftClip(s * 1.3f);
    return m;
}

// A jump pad throwing her up: a springy boing that bends up and wobbles.
Mono PadBoing() {
    Mono m = Silence(0.5);
    // The rise ends at 0.22 s but the note holds until 0.3 s, so the wobble is left on a level
    // pitch.
    Add(m, 0.0,
        {.wave = Wave::Triangle,
         .fromHz = 140,
         .toHz = 520,
         .glide = 0.22,
         .held = 0.3,
         .env = {0.002, 0.1, 0.6, 0.15},
         .gain = 0.75,
         .vibratoHz = 18,
         .vibratoCents = 90});
    Add(m, 0.0, Burst{.held = 0.03, .fromCutoffHz = 2500, .toCutoffHz = 600, .gain = 0.35, .seed = 71});
    return m;
}

// A spring pressed down and caught: a low creak and a metal clack.
Mono SpringLock() {
    Mono m = Silence(0.45);
    Add(m, 0.0,
        {.wave = Wave::Saw,
         .fromHz = 260,
         .toHz = 90,
         .glide = 0.2,
         .held = 0.2,
         .env = {0.003, 0.1, 0.4, 0.1},
         .gain = 0.45,
         .cutoffHz = 1400});
    // Placed at 0.2 s, where the creak reaches its lowest pitch and starts its release; the bell
    // below strikes at the same moment, so the two are heard as one clack.
    Add(m, 0.2,
        Burst{.held = 0.015,
              .env = {0.0005, 0.03, 0.0, 0.03},
              .fromCutoffHz = 7000,
              .toCutoffHz = 2000,
              .highpassHz = 900,
              .gain = 0.8,
              .seed = 72});
    AddBell(m, 0.2, 880, 0.12, 0.25);
    return m;
}

// One coin of a coin sequence: a glassy chime, pitched up coin by coin by the sequence.
Mono SequenceChime() {
    // The second bell is seven semitones higher, quieter and 40 ms late, so it reads as a sparkle
    // on the first.
    Mono m = Silence(0.7);
    AddBell(m, 0.0, NoteHz(84), 0.35, 0.5);
    AddBell(m, 0.04, NoteHz(91), 0.3, 0.3);
    return m;
}

// Runs the recipes one after another and returns the effects in table order.
std::vector<Effect> RenderEffects() {
    const EffectRecipe recipes[] = {
        {"jump", Jump},
        {"double_jump", DoubleJump},
        {"coin", Coin},
        {"star", Star},
        {"one_up", OneUp},
        {"stomp", Stomp},
        {"ground_pound", GroundPound},
        {"hurt", Hurt},
        {"checkpoint", Checkpoint},
        {"pause", Pause},
        {"menu_move", MenuMove},
        {"menu_select", MenuSelect},
        {"menu_back", MenuBack},
        {"timer_tick", TimerTick, false, 0.0005},
        {"timer_ding", TimerDing},
        {"pad_boing", PadBoing},
        {"spring_lock", SpringLock},
        {"sequence_chime", SequenceChime},
        {"explosion", Explosion},
        {"glide", Glide, true},
        {"land", Land},
        {"powerup", Powerup},
        {"death", Death},
        {"goal", Goal},
        {"enemy_step", EnemyStep},
        {"bully_step", BullyStep},
        {"enemy_spotted", EnemySpotted},
        {"enemy_hit", EnemyHit},
        {"switch_sink", SwitchSink},
        {"switch_pop", SwitchPop},
        {"platform_crack", PlatformCrack},
        {"platform_rumble", PlatformRumble},
        {"victory", Victory},
        {"boss_roar", BossRoar},
        {"boss_hurt", BossHurt},
        {"bee_buzz", BeeBuzz, true},
        {"thud", Thud},
        {"cannon_shot", CannonShot},
        {"bomb_beep", BombBeep},
        {"fuse_hiss", FuseHiss, true},
        {"spike_poke", SpikePoke},
        {"torch_roar", TorchRoar, true},
        {"throw_whoosh", ThrowWhoosh},
    };
    std::vector<Effect> effects;
    for (const EffectRecipe& recipe : recipes) {
        Effect effect{recipe.name, recipe.render(), recipe.loops};
        // Fading a loop would put a dip at every repeat, so loops rely on their cross-fade
        // instead.
        if (!effect.loops) FadeEnds(effect.samples, recipe.fadeIn, 0.01);
        // Comes after the fade, which could otherwise lower a peak near either end and leave the
        // effect below its level.
        NormalizePeak(effect.samples, kEffectPeakDb);
        effects.push_back(std::move(effect));
    }
    return effects;
}

}  // namespace soundgen
