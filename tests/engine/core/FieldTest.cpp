// The type registry and field traits: reading field values from content, writing them back, the
// errors a bad value gives, and what derived types inherit.
#include <gtest/gtest.h>

#include <map>

#include "engine/math/QuatUtil.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/CollectingReader.h"

namespace engine {

// The values run from 0, so content may also give a mood as a number: 1 reads as Angry.
enum class Mood { Calm, Angry, Sleepy };
template <>
struct EnumNames<Mood> {
    // Used in both directions, and its order is the order in which the error for an unknown name
    // lists the known ones.
    static constexpr std::pair<const char*, Mood> values[] = {
        {"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}};
};

namespace test {
namespace {

// A plain struct used as a field, alone and in a vector. Its defaults show up in results: an empty
// {} array element is written back as min 0, max 1.
struct Range {
    float min = 0.0f;
    float max = 1.0f;
    static void DescribeFields(StructFields<Range>& f) {
        f.Field("min", &Range::min);
        f.Field("max", &Range::max);
    }
};

// Holds a field for each kind of value the registry is tested with, so a new kind needs a member
// here, a Field entry in Describe and rows in the tables below.
class Tuning : public Component {
    ENGINE_COMPONENT(Tuning, Component)
  public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0.0f;
    std::string title;
    glm::vec2 size2{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    Curve curve;
    Mood mood = Mood::Calm;
    std::vector<int32_t> ids;
    // Worth its own case: std::vector<bool> packs its bits and can't hand out a bool& to an
    // element as other vectors do.
    std::vector<bool> states;
    Range range;
    std::vector<Range> ranges;
    Ref<Object> target;
    Ref<Tuning> peer;

    // Open adds 1 and OpenLoudly adds 10, so the total shows which handlers ran.
    int opened = 0;
    void Open() { opened += 1; }

    static void Describe(TypeBuilder<Tuning>& t) {
        // The order of registration is kept: the inheritance test expects "flag" to be the first
        // field.
        t.Field("flag", &Tuning::flag)
            .Field("count", &Tuning::count)
            .Field("speed", &Tuning::speed)
            .Field("title", &Tuning::title)
            .Field("size2", &Tuning::size2)
            .Field("offset", &Tuning::offset)
            .Field("colour", &Tuning::colour)
            .Field("turn", &Tuning::turn)
            .Field("curve", &Tuning::curve)
            .Field("mood", &Tuning::mood)
            .Field("ids", &Tuning::ids)
            .Field("states", &Tuning::states)
            .Field("range", &Tuning::range)
            .Field("ranges", &Tuning::ranges)
            .Field("target", &Tuning::target)
            .Field("peer", &Tuning::peer);
        t.Message("Open", &Tuning::Open);
    }
};

// Inherits every field; overrides "Open" and adds one field of its own.
class LoudTuning : public Tuning {
    ENGINE_COMPONENT(LoudTuning, Tuning)
  public:
    float volume = 1.0f;
    void OpenLoudly() { opened += 10; }
    static void Describe(TypeBuilder<LoudTuning>& t) {
        t.Field("volume", &LoudTuning::volume);
        // Registered under the base's message name, so it replaces that handler although the
        // method is called something else.
        t.Message("Open", &LoudTuning::OpenLoudly);
    }
};

class CoreFields : public CoreTest {
  protected:
    void SetUp() override {
        // The base must run first: it clears the shared event list and adds the end of frame hook.
        CoreTest::SetUp();
        object = world.CreateObject("Tuned");
        tuning = object->AddComponent<LoudTuning>();
        // Lets {"ref": "self"} in the test content resolve to this object.
        reader.ids["self"] = object;
    }
    // Reads `json` into the field through the registry, as a scene load would.
    bool Read(const char* field, const Json& json) {
        // The lookup goes through the component's own type, LoudTuning, so it finds inherited
        // fields as well as "volume".
        const FieldInfo* info = tuning->Type().FindField(field);
        if (!info) return false;
        // Success means that this read added no error, so errors left from earlier reads don't
        // matter.
        size_t errorsBefore = reader.errors.size();
        // The registry gets the Component pointer, and address works from there to the field,
        // whether it belongs to Tuning or to LoudTuning.
        info->read(info->address(static_cast<Component*>(tuning)), json, reader);
        return reader.errors.size() == errorsBefore;
    }
    Json Write(const char* field) {
        // The result isn't checked for null, so the field must be registered. The table test calls
        // Read first, which fails on an unknown name.
        const FieldInfo* info = tuning->Type().FindField(field);
        return WriteFieldValue(*info, info->address(static_cast<Component*>(tuning)));
    }
    Object* object = nullptr;
    LoudTuning* tuning = nullptr;
    tavo::test::CollectingReader reader{world};
};

// Numbers compare within a tolerance, since written floats come back through float.
bool JsonNear(const Json& a, const Json& b) {
    // Must come before the type check: "2" parses as an integer but a float field writes 2.0, and
    // those two have different JSON types.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    // With equal sizes, the object branch below needs to look up keys one way only: if each key of
    // a is in b, b has no extra ones.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !JsonNear(value, b[key])) return false;
        return true;
    }
    return a == b;
}

TEST_F(CoreFields, ReadsEveryKindAndWritesItBack) {
    struct Row {
        const char* field;
        const char* in;
        const char* out;  // what Write gives back, when not `in`
    };
    // The rows run in order on one component, so a row can build on an earlier one: {"max": 2}
    // writes min -1 because the row before it set that. Hex colours end in alpha: 80 is 128 / 255
    // = 0.50196, and an array of three gets alpha 1.
    const Row rows[] = {
        {"flag", "true", nullptr},
        {"flag", "1", "true"},
        {"count", "-12", nullptr},
        {"speed", "2", nullptr},
        {"speed", "0.25", nullptr},
        {"title", R"("Hello")", nullptr},
        {"size2", "[1, 2]", nullptr},
        {"offset", "[1, -2, 3.5]", nullptr},
        {"colour", R"("#ff000080")", "[1, 0, 0, 0.50196]"},
        {"colour", "[0.5, 0.25, 0]", "[0.5, 0.25, 0, 1]"},
        {"colour", "[0, 0, 0, 0.5]", nullptr},
        {"turn", "[0, 90, 0]", nullptr},
        {"turn", "[10, 20, 30]", nullptr},
        {"turn", R"({"x": 0, "y": 0, "z": 0, "w": 2})", "[0, 0, 0]"},  // normalised
        {"mood", R"("Sleepy")", nullptr},
        {"mood", "1", R"("Angry")"},
        {"ids", "[3, 1, 2]", nullptr},
        {"ids", "[]", nullptr},
        {"states", "[true, false, true]", nullptr},
        {"range", R"({"min": -1, "max": 4})", nullptr},
        {"range", R"({"max": 2})", R"({"min": -1, "max": 2})"},  // members not named keep their value
        {"ranges", R"([{"min": 1, "max": 2}, {}])", R"([{"min": 1, "max": 2}, {"min": 0, "max": 1}])"},
        {"curve", R"({"keys": [[0, 0], [1, 2, "inf", 0]], "postWrap": "loop"})",
         R"({"keys": [[0, 0, 0, 0], [1, 2, "inf", 0]], "preWrap": "clamp", "postWrap": "loop"})"},
        {"curve", "[[0, 1]]", R"({"keys": [[0, 1, 0, 0]], "preWrap": "clamp", "postWrap": "clamp"})"},
        {"volume", "0.5", nullptr},
    };
    for (const Row& row : rows) {
        Json in = Json::parse(row.in);
        ASSERT_TRUE(Read(row.field, in)) << row.field << " " << row.in << ": " << reader.errors.back();
        // Without an out text, the value must come back as it went in.
        Json expected = Json::parse(row.out ? row.out : row.in);
        Json written = Write(row.field);
        EXPECT_TRUE(JsonNear(written, expected)) << row.field << " " << row.in << " wrote " << written.dump();
    }
    // These look at the members themselves, as left by the last row for each field, since a fault
    // shared by reading and writing would cancel out in the JSON.
    EXPECT_EQ(tuning->states, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tuning->mood, Mood::Angry);
    // An earlier row set "loop"; the bare key array read after it put the wrap back to clamp.
    EXPECT_EQ(tuning->curve.postWrap, WrapMode::Clamp);
    // Read again because the last "turn" row left the identity. Comparing with a rotation about
    // the up axis proves that the second number is yaw in degrees, which a round trip alone can't
    // show.
    EXPECT_TRUE(Read("turn", Json::parse("[0, 90, 0]")));
    EXPECT_LT(Angle(tuning->turn, AngleAxis(90.0f, kUp)), 1e-3f);
}

TEST_F(CoreFields, ReferencesResolveThroughTheReader) {
    ASSERT_TRUE(Read("target", Json::parse(R"({"ref": "self"})")));
    EXPECT_EQ(tuning->target.Get(), object);
    ASSERT_TRUE(Read("peer", Json::parse(R"({"ref": "self"})")));
    // The same id gives the object for one field and its component for the other, so the field's
    // type decides. A LoudTuning satisfies a Ref<Tuning>.
    EXPECT_EQ(tuning->peer.Get(), tuning);
    // The reference was set above, so this shows that null clears it and is no error.
    ASSERT_TRUE(Read("target", nullptr));
    EXPECT_FALSE(tuning->target);
}

TEST_F(CoreFields, BadValuesAreReportedWithWhatWasExpected) {
    struct Row {
        const char* field;
        const char* in;
        const char* error;
    };
    // Each error text is only a part of the full message. Some rows sit right beside accepted
    // input: a flag may be 1 but not 2, and a bad array element gives the element's error, not the
    // array's.
    const Row rows[] = {
        {"flag", R"("yes")", "expected a bool"},
        {"flag", "2", "expected a bool"},
        {"count", "2.5", "expected an integer"},
        {"speed", R"("fast")", "expected a number"},
        {"title", "3", "expected a text"},
        {"offset", "[1, 2]", "expected [x, y, z]"},
        {"colour", R"("#12345")", R"(expected [r, g, b, a] or "#rrggbb")"},
        {"colour", R"("#gg0000")", R"(expected [r, g, b, a] or "#rrggbb")"},
        {"mood", R"("Furious")", R"(unknown value "Furious" (known: Calm, Angry, Sleepy))"},
        {"ids", "3", "expected an array"},
        {"ids", R"([1, "two"])", "expected an integer"},
        {"states", "[true, 3]", "expected a bool"},
        {"range", R"({"mid": 1})", R"(unknown field "mid" (known: min, max))"},
        {"curve", R"({"keys": [[0]]})", "expected a key"},
        {"curve", R"({"keys": [], "wrap": 1})", R"(unknown curve entry "wrap")"},
        {"curve", R"({"keys": [[0, 1]], "preWrap": "bounce"})", R"(unknown wrap mode "bounce")"},
        {"turn", R"("up")", "expected Euler degrees"},
    };
    for (const Row& row : rows) {
        // Cleared for each row so that front() is the first error of this read and not one from an
        // earlier row.
        reader.errors.clear();
        Read(row.field, Json::parse(row.in));
        ASSERT_FALSE(reader.errors.empty()) << row.field << " " << row.in;
        EXPECT_NE(reader.errors.front().find(row.error), std::string::npos)
            << row.field << ": " << reader.errors.front();
    }
}

TEST_F(CoreFields, DerivedTypesInheritFieldsAndMayReplaceMessages) {
    const TypeInfo& loud = TypeRegistry::Ensure<LoudTuning>();
    const TypeInfo& base = TypeRegistry::Ensure<Tuning>();
    // Compares addresses: finding a type by name must give the very same TypeInfo as Ensure, not
    // an equal copy.
    EXPECT_EQ(TypeRegistry::Get().Find("LoudTuning"), &loud);
    EXPECT_EQ(TypeRegistry::Get().Find("Nonexistent"), nullptr);
    EXPECT_TRUE(loud.IsA(base));
    EXPECT_FALSE(base.IsA(loud));
    EXPECT_EQ(loud.base, &base);
    // An assert, because front() and back() below need a list that isn't empty. Tuning's 16 fields
    // plus "volume" make 17.
    ASSERT_EQ(loud.fields.size(), base.fields.size() + 1);
    EXPECT_EQ(loud.fields.front().name, "flag");  // inherited ones first
    EXPECT_EQ(loud.fields.back().name, "volume");
    // Inheritance goes one way: a field added by the derived type doesn't appear in the base's
    // list.
    EXPECT_EQ(base.FindField("volume"), nullptr);

    // Inherited fields address the base part of a derived object.
    ASSERT_TRUE(Read("count", 41));
    EXPECT_EQ(tuning->count, 41);
    EXPECT_EQ(static_cast<Tuning*>(tuning)->count, 41);

    object->SendMessage("Open");
    // 10 and not 11: the derived handler runs instead of the base one, not after it.
    EXPECT_EQ(tuning->opened, 10);
    // A plain Tuning still runs its own Open, so the replacement didn't leak into the base type's
    // messages.
    auto* plain = world.CreateObject("Plain")->AddComponent<Tuning>();
    plain->GetObject().SendMessage("Open");
    EXPECT_EQ(plain->opened, 1);
}

}  // namespace
}  // namespace test
}  // namespace engine
