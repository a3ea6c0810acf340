/*
 * Simulates particles on the CPU: emission, bursts, ageing, gravity, and size and colour over
 * lifetime. OnUpdate and Simulate both go through Advance, which cuts time into short steps; Step
 * moves the living particles and then emits new ones through EmitOne. Three flags drive it:
 * emitting_ while the cycle runs, playing_ until the last particle is gone as well, and paused_ to
 * freeze both. Play, Stop, Clear, Pause and Simulate can act on the systems of child objects too,
 * through ForEach.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace engine {

void FieldTraits<MinMax>::Read(const Json& v, MinMax& out, FieldReader& r) {
    if (v.is_number()) {
        out = MinMax(v.get<float>());
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = MinMax(v[0].get<float>(), v[1].get<float>());
    } else {
        // Any other form reports an error and leaves `out` unchanged.
        detail::ReadError(r, "a number or [min, max]", v);
    }
}

void FieldTraits<ColorGradient>::Read(const Json& v, ColorGradient& out, FieldReader& r) {
    FieldTraits<std::vector<GradientKey>>::Read(v, out.keys, r);
    // Evaluate walks the keys in time order. The stable sort keeps keys of equal time as written,
    // so two keys at 0.5 make a hard colour change there.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

glm::vec4 ColorGradient::Evaluate(float t) const {
    // White leaves the particle's own colour unchanged, since CurrentColor multiplies the two.
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.25. Keys practically at the same time take
            // the later colour instead of dividing by almost zero.
            float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
            return glm::mix(a.color, b.color, f);
        }
    }
    return keys.back().color;
}

namespace {
uint32_t NextSeed() {
    static uint32_t seed = 1;
    // Multiplying by an odd number modulo 2^32 keeps the seeds distinct until the counter wraps,
    // so systems created together do not share one random sequence.
    return seed++ * 2654435761u;
}
constexpr float kGravity = 9.81f;
constexpr float kLongestStep = 0.05f;
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(Kind::Particles), random_(NextSeed()) {}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    t.Field("material", &ParticleSystem::material);
    t.Message("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayMessage));
    t.Message("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopMessage));
}

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // The buffer is the component's own and keeps its capacity: effects that play through pauses
    // call this every frame.
    family_.clear();
    GetObject().GetComponentsInChildren<ParticleSystem>(family_, true);
    // The callback must not call ForEach with children on this same system, as that would refill
    // family_ during the loop. Simulate's callback uses Play(false) for this reason.
    for (size_t i = 0; i < family_.size(); ++i) f(*family_[i]);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // A paused system resumes where it was, with its time and particles kept.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        // A system that has finished emitting but still has particles in the air passes this test
        // and starts a new cycle.
        if (s.playing_ && s.emitting_) return;
        s.playing_ = s.emitting_ = true;
        s.time_ = 0.0f;
        s.emitDebt_ = 0.0f;
        // Bursts at time zero go out at once, as the cycle starts.
        for (const auto& burst : s.bursts) {
            if (burst.time <= 0.0f) s.Emit(burst.count);
        }
    });
}

// Without `clear` the living particles stay, and OnUpdate keeps moving them until they die.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = s.emitting_ = s.paused_ = false;
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // An idle system must not be marked paused: the next Play would just clear the mark and
        // return without starting.
        if (s.IsAlive()) s.paused_ = true;
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            s.playing_ = s.emitting_ = s.paused_ = false;
        }
        if (!s.playing_ && !s.IsAlive()) {
            // Cleared first, because Play on a paused system resumes and does not start a cycle.
            s.paused_ = false;
            s.Play(false);
        }
        // The system is left paused so that OnUpdate does not move it on as well. Advance ignores
        // the flag, so repeated calls keep stepping, and Play continues from there.
        s.paused_ = true;
        s.Advance(seconds);
    });
}

// Works on a stopped system too: OnUpdate runs as long as there are particles, unless paused.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        particles_.clear();
        // The flags are reset so that Play begins a fresh cycle and does not resume or return
        // early.
        playing_ = emitting_ = paused_ = false;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::OnUpdate() {
    if (paused_ || (!playing_ && particles_.empty())) return;
    const Time& time = GetWorld().GetTime();
    Advance(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    // Long stretches (a Simulate to warm up) go in short steps so emission and gravity stay even.
    while (seconds > 0.0f) {
        // 0.12 seconds becomes steps of 0.05, 0.05 and 0.02.
        float dt = std::min(seconds, kLongestStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    const float gravity = gravityModifier * kGravity;
    // Living particles move before new ones are emitted, as EmitOne already accounts for a new
    // particle's part of the step.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and i stays put, so the moved one is
            // processed next. This avoids shifting the array but does not keep the order.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        // A lower limit on the cycle, so a looping system with zero duration still uses up time in
        // the loop below.
        float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        while (remaining > 0.0f && emitting_) {
            // A slice ends at the cycle's end at the latest. With a duration of 0.02, a looping
            // step of 0.05 is cut into 0.02, 0.02 and 0.01.
            float slice = std::max(0.0f, std::min(remaining, cycle - time_));
            float from = time_, to = time_ + slice;
            for (const auto& burst : bursts) {
                // Open at the start and closed at the end, so a burst on a slice boundary fires
                // once. Bursts at time zero are left to Play and to the loop restart below.
                if (burst.time > from && burst.time <= to) {
                    for (int n = 0; n < burst.count; ++n) EmitOne(to - burst.time);
                }
            }
            // Fractions carry over: a rate of 10 adds 0.5 per 0.05 seconds, so a particle comes
            // every second step. The upper limit bounds the loop below when the rate is huge.
            emitDebt_ = std::min(emitDebt_ + std::max(emissionRate, 0.0f) * slice,
                                 static_cast<float>(std::max(maxParticles, 0)) + 1.0f);
            while (emitDebt_ >= 1.0f) {
                emitDebt_ -= 1.0f;
                // Spread this slice's particles over it, so a steady stream has no clumps.
                EmitOne(slice * Random01());
            }
            time_ = to;
            remaining -= slice;
            // The tolerance absorbs rounding in time_, which could otherwise stop just short of
            // the end.
            if (time_ >= cycle - 1e-6f) {
                if (looping) {
                    time_ = 0.0f;
                    for (const auto& burst : bursts) {
                        if (burst.time <= 0.0f) Emit(burst.count);
                    }
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // A finished system counts as playing until its last particle has died.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOne(float age) {
    // At the limit the new particle is dropped; living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    // The box shape keeps this direction, local +Z.
    glm::vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Sphere: {
            glm::vec3 d;
            // Draws points until one falls inside the unit ball and away from its centre, where
            // normalize would have no direction to give.
            do {
                d = glm::vec3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
            } while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
            position = d * shapeRadius;
            direction = glm::normalize(d);
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc: a quarter of its area lies
            // within half the radius, so a draw of 0.25 gives f = 0.5.
            float f = std::sqrt(Random01());
            float phi = Random01() * 2.0f * kPi;
            position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (f * shapeRadius);
            // The tilt grows with the distance from the axis. At 30 degrees, a particle halfway
            // out leaves at 15 and one on the rim at 30.
            float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * f;
            direction =
                glm::vec3(std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleShape::Box:
            position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * shapeBoxSize;
            break;
    }
    Particle p;
    // Size and colour divide the age by the lifetime, so it must not be zero.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    p.color = startColor;
    glm::vec3 velocity = direction * Pick(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        const glm::mat4& m = GetTransform().LocalToWorld();
        position = glm::vec3(m * glm::vec4(position, 1.0f));
        // With w = 0 the velocity is rotated and scaled by the transform but not moved by its
        // position.
        velocity = glm::vec3(m * glm::vec4(velocity, 0.0f));
    }
    p.velocity = velocity;
    p.position = position;
    // Born part way through a step: catch up on the time it has already lived.
    if (age > 0.0f) {
        p.age = age;
        p.velocity.y -= gravityModifier * kGravity * age;
        p.position += p.velocity * age;
    }
    particles_.push_back(p);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float t = p.age / p.lifetime;
    // No curve means a constant size.
    return p.size * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& p) const {
    return p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    // World-space particles were transformed at birth, so later movement of the object does not
    // drag them along.
    if (simulationSpace == SimulationSpace::World) return p.position;
    return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(p.position, 1.0f));
}

engine::Bounds ParticleSystem::Bounds() const {
    glm::vec3 origin(GetTransform().LocalToWorld()[3]);
    if (particles_.empty()) return {origin, origin};
    engine::Bounds b{WorldPosition(particles_[0]), WorldPosition(particles_[0])};
    float largest = 0.0f;
    for (const auto& p : particles_) {
        b.Encapsulate(WorldPosition(p));
        // The box is built from particle centres, so it is widened by the largest size. The
        // absolute value covers curves that go below zero.
        largest = std::max(largest, std::abs(CurrentSize(p)));
    }
    b.Expand(glm::vec3(largest));
    return b;
}

}  // namespace engine
