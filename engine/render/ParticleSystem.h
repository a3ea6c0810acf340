#pragma once
// CPU particles drawn as camera-facing billboards: sparkles, dust puffs, fountains, flames.
// The simulation runs in the component's frame update (or by hand with Simulate), so it works
// headless; the render system only draws.
//   {"type": "ParticleSystem", "duration": 5, "looping": true, "playOnAwake": true,
//    "startLifetime": [1, 2], "startSpeed": 5, "startSize": [0.2, 0.4], "startColor": "#ffffff",
//    "gravityModifier": 1, "emissionRate": 20, "bursts": [{"time": 0, "count": 30}],
//    "shape": "cone", "shapeRadius": 0.5, "shapeAngle": 25, "shapeBoxSize": [1, 1, 1],
//    "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]},
//    "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
//    "maxParticles": 500, "simulationSpace": "local", "useUnscaledTime": false, "material": {...}}
// Ranges are a number or [min, max]. A cone emits along the object's +Z from a disc of
// shapeRadius, spreading up to shapeAngle degrees at its rim; a sphere emits outward from its
// volume; a box emits along +Z from its volume.
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value drawn uniformly from [min, max] per particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a single number is a constant range
    MinMax(float a, float b) : min(a), max(b) {}
};

template <>
struct FieldTraits<MinMax> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, MinMax& out, FieldReader& r);
    static Json Write(const MinMax& v) { return Json::array({v.min, v.max}); }
    static void Copy(const MinMax& s, MinMax& d, const CloneMap&) { d = s; }
};

struct GradientKey {
    float time = 0.0f;  ///< 0..1 of the particle's life
    glm::vec4 color{1.0f};
    static void DescribeFields(StructFields<GradientKey>& f) {
        f.Field("time", &GradientKey::time);
        f.Field("color", &GradientKey::color);
    }
};

// Colour over 0..1, linear between keys, held beyond the ends; white when empty.
struct ColorGradient {
    std::vector<GradientKey> keys;
    glm::vec4 Evaluate(float t) const;
};

template <>
struct FieldTraits<ColorGradient> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, ColorGradient& out, FieldReader& r);
    static Json Write(const ColorGradient& v) { return FieldTraits<std::vector<GradientKey>>::Write(v.keys); }
    static void Copy(const ColorGradient& s, ColorGradient& d, const CloneMap&) { d = s; }
};

struct ParticleBurst {
    float time = 0.0f;  ///< seconds into each cycle
    int32_t count = 10;
    static void DescribeFields(StructFields<ParticleBurst>& f) {
        f.Field("time", &ParticleBurst::time);
        f.Field("count", &ParticleBurst::count);
    }
};

enum class ParticleShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<const char*, ParticleShape> values[] = {
        {"sphere", ParticleShape::Sphere}, {"cone", ParticleShape::Cone}, {"box", ParticleShape::Box}};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::pair<const char*, SimulationSpace> values[] = {{"local", SimulationSpace::Local},
                                                                         {"world", SimulationSpace::World}};
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem, Renderer)
  public:
    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        glm::vec4 color{1.0f};
    };

    ParticleSystem();

    float duration = 5.0f;  ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  ///< start (afresh) whenever the component is enabled
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};  ///< units per second along the emission direction
    MinMax startSize{1.0f};   ///< world units across
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  ///< times 9.81 units/s² downwards
    float emissionRate = 10.0f;    ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;  ///< sphere radius or cone base radius
    float shapeAngle = 25.0f;  ///< cone spread at its rim, degrees
    glm::vec3 shapeBoxSize{1.0f};
    Curve sizeOverLifetime;           ///< multiplier over 0..1 of life; empty means 1
    ColorGradient colorOverLifetime;  ///< multiplies startColor
    int32_t maxParticles = 1000;      ///< emission stops while this many are alive
    SimulationSpace simulationSpace =
        SimulationSpace::Local;    ///< world: particles stay behind a moving emitter
    bool useUnscaledTime = false;  ///< run on real time, through pauses and slow motion
    MaterialRef material;          ///< unlit soft dots when empty; the texture defaults to a soft circle

    // Starts emitting from the beginning of a cycle (a paused system resumes instead).
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Advances by `seconds` now and leaves the system paused, for callers that drive the clock
    // themselves (effects that play during a pause). `restart` clears and starts from zero first.
    void Simulate(float seconds, bool withChildren = true, bool restart = false);
    // Emits `count` particles at once.
    void Emit(int count);

    // Playing from Play until Stop, or until a non-looping cycle has ended and its particles died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    bool IsPaused() const { return paused_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float CycleTime() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& Particles() const { return particles_; }
    // Size and colour of a particle now, with the over-lifetime modules applied.
    float CurrentSize(const Particle& p) const;
    glm::vec4 CurrentColor(const Particle& p) const;
    // Where a particle is in world space.
    glm::vec3 WorldPosition(const Particle& p) const;

    engine::Bounds Bounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

  private:
    void PlayMessage() { Play(); }
    void StopMessage() { Stop(); }
    template <typename F>
    void ForEach(bool withChildren, F&& f);
    void Advance(float seconds);
    void Step(float dt);
    void EmitOne(float age);
    float Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }
    float Pick(const MinMax& range) { return range.min + (range.max - range.min) * Random01(); }

    std::vector<Particle> particles_;
    std::vector<ParticleSystem*> family_;  // this one and those below, found anew for each call
    std::minstd_rand random_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
