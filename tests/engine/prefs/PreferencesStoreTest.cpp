/*
 * Checks PreferencesStore against real SQLite files in a temporary folder that the fixture makes
 * and removes for each test. Most tests change and flush a store in an inner scope, let it close,
 * then open a second store on the same path, so the values checked come from disk and not from
 * memory. For bad files, a maker function first writes the content, and the store must then set
 * the file aside, refuse it or skip single rows, depending on the content and on whether the path
 * is the game's own. The crash tests fork children that die by SIGKILL, so no destructor or clean
 * close can help them.
 */
#include "engine/prefs/PreferencesStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the comparison exact. A file that cannot be opened reads as an empty string,
// so an equality check alone does not prove that a file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, and creates it even when there are no bytes to write, which MakeEmpty
// relies on. The stream closes on return, so the content is there for whoever opens the path next.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a plain connection, as another program would.
void ExecRaw(const fs::path& path, const std::string& sql) {
    // A failed ASSERT leaves only this function, not the test that called it. Callers that cannot
    // go on without the file check HasFatalFailure() themselves.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The error text is allocated by SQLite and must go back through its own free function, which
    // accepts null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The header our store writes: application id 'TAVO', format 1.
const std::string kOurHeader =
    "PRAGMA application_id=" + std::to_string(0x5441564F) + "; PRAGMA user_version=1;";

// Floats are compared through their bits because == would hide differences: a NaN never equals
// itself, and 0.0f equals -0.0f.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Each test gets a folder of its own, so tests may run side by side and may count the files they
// find there.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // that already holds the full path. dir_ takes the value only afterwards.
        std::string pattern = (fs::temp_directory_path() / "tavo-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.sqlite3";
    }
    void TearDown() override {
        std::error_code ec;
        // Access rights are given back first because a folder without write permission could not
        // be emptied. The error code overloads keep a failed clean-up from throwing out of
        // TearDown.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    // Files the store moved aside (the databases themselves, not their logs).
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        // Looks beside file_ rather than in dir_, so it still finds the right files after
        // UseTheGamesOwnLocation has moved file_ into a subfolder. Directory order is unspecified,
        // so callers must not depend on which file comes first.
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Makes file_ the game's own preferences location, $XDG_DATA_HOME/tavo/prefs.sqlite3, for the
    // rest of the test.
    void UseTheGamesOwnLocation() {
        const char* old = std::getenv("XDG_DATA_HOME");
        // The value is copied before setenv runs, since the pointer from getenv may no longer be
        // valid once the variable changes. An empty optional means the variable was not set, which
        // is different from being set to an empty string.
        savedXdg_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
        file_ = dir_ / "tavo" / "prefs.sqlite3";
        // The damage makers write straight to file_ and do not create folders, so the parent has
        // to exist before they run.
        fs::create_directories(file_.parent_path());
        restoreXdg_ = true;
    }

    fs::path dir_;
    fs::path file_;

  private:
    void RestoreXdg() {
        if (!restoreXdg_) return;
        if (savedXdg_)
            setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    bool restoreXdg_ = false;
    std::optional<std::string> savedXdg_;

  public:
    // Restoring in the destructor covers tests that stop early on a failed ASSERT. Without it,
    // later tests in the same process would see a data folder that has been deleted.
    ~PrefsTest() override { RestoreXdg(); }
};

// Covers the limits of each type as well as ordinary values. The 100000-character string is far
// larger than a 4096-byte database page, so it also has to survive being split over many pages.
TEST_F(PrefsTest, EachTypeSurvivesFlushAndReopen) {
    {
        PreferencesStore store(file_.string());
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("lives", 5);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.75f);
        store.SetString("language", "fr");
        store.SetString("empty", "");
        store.SetString("long", std::string(100000, 'x'));
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    PreferencesStore store(file_.string());
    EXPECT_EQ(store.GetInt("lives"), 5);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("language"), "fr");
    // An empty string is a stored value and not a missing one: the key has a type, and the getter
    // returns "" instead of the default passed in.
    EXPECT_EQ(store.TypeOf("empty"), PrefType::String);
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("long"), std::string(100000, 'x'));
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);

    // Entries() walks the keys in sorted order, not in the order they were set, so the expected
    // list is alphabetical.
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"empty", "language", "lives", "long", "max", "min", "volume"}));
}

// Closing a store does not flush it. The second store therefore sees "changed" as 1 and not 2,
// "kept" is back although it was deleted, and "added" was never written.
TEST_F(PrefsTest, ChangesAfterTheLastFlushAreLostOnReopen) {
    {
        PreferencesStore store(file_.string());
        store.SetInt("kept", 1);
        store.SetInt("changed", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("changed", 2);
        store.SetInt("added", 3);
        store.DeleteKey("kept");
        EXPECT_TRUE(store.HasPendingChanges());
    }
    PreferencesStore store(file_.string());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("changed"), 1);
    EXPECT_FALSE(store.HasKey("added"));
}

TEST_F(PrefsTest, OtherTypeGivesTheDefaultAndSettingChangesTheType) {
    {
        PreferencesStore store(file_.string());
        store.SetInt("a", 3);
        store.SetFloat("b", 2.5f);
        store.SetString("c", "12");
        // Getters do not convert between types. The int 3 read as a float gives the default -1.0f
        // and not 3.0f, and the text "12" is not parsed when read as an int.
        EXPECT_EQ(store.GetFloat("a", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("a", "none"), "none");
        EXPECT_EQ(store.GetInt("b", -1), -1);
        EXPECT_EQ(store.GetInt("c", -1), -1);
        // Setting a key with another type replaces both the value and the type, so after the
        // reopen the int getter falls back to its default for "a".
        store.SetString("a", "now text");
        ASSERT_TRUE(store.Flush());
    }
    PreferencesStore store(file_.string());
    EXPECT_EQ(store.TypeOf("a"), PrefType::String);
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("a"), "now text");
    EXPECT_EQ(store.TypeOf("b"), PrefType::Float);
    EXPECT_EQ(store.TypeOf("missing"), std::nullopt);
}

TEST_F(PrefsTest, DeletionsSurviveFlushAndReopen) {
    {
        PreferencesStore store(file_.string());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("b");
        // Deleting a key that does not exist is harmless and must not make the flush that follows
        // fail.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferencesStore store(file_.string());
        EXPECT_EQ(store.Entries().size(), 2u);
        EXPECT_FALSE(store.HasKey("b"));
        // Keys set after a delete-all in the same flush are kept; everything older goes.
        store.DeleteAll();
        store.SetInt("d", 4);
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferencesStore store(file_.string());
        // Only "d" is left: the delete-all removed "a" and "c", which came from the file, while
        // "d" was set after it and went out in the same flush.
        ASSERT_EQ(store.Entries().size(), 1u);
        EXPECT_EQ(store.GetInt("d"), 4);
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
    }
    PreferencesStore store(file_.string());
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PrefsTest, FloatsComeBackBitForBit) {
    // These values are easily changed by a detour through text or double: denormals, signed zeros,
    // infinities, and NaNs whose payload or sign bit carries information.
    const std::vector<float> values = {
        0.1f,
        1e-38f,
        FLT_MAX,
        -FLT_MAX,
        FLT_MIN,
        0.0f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::bit_cast<float>(0x007FFFFFu),  // largest denormal
        16777217.0f,                        // rounds to 2^24: stays a float, never a double
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(0x7FC12345u),  // NaN with a payload
        std::bit_cast<float>(0xFF800001u),  // negative signalling NaN
    };
    {
        PreferencesStore store(file_.string());
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Flush());
    }
    PreferencesStore store(file_.string());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 42.0f is not among the values, so a key that got lost or changed its type
        // shows up as a mismatch instead of passing by chance.
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 42.0f)), Bits(values[i])) << "value " << i;
    }
}

TEST_F(PrefsTest, KeysAndTextAreStoredVerbatim) {
    // Each text serves as a key and as the start of its value. Quotes, placeholders and the DROP
    // TABLE line would break SQL built by joining strings. The length arguments are needed because
    // a plain literal would end at the embedded NUL: "nul", the NUL and "inside" make 3 + 1 + 6 =
    // 10 bytes.
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "a;b;c",
        "?1 :name @p $v",
        "%s %n {}",
        "Ключ",
        "日本語のキー",
        "🎮 gamepad",
        "",
        "  padded  ",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "nul",
    };
    {
        PreferencesStore store(file_.string());
        for (std::size_t i = 0; i < texts.size(); ++i)
            store.SetString(texts[i], texts[i] + "#" + std::to_string(i));
        ASSERT_TRUE(store.Flush());
    }
    PreferencesStore store(file_.string());
    // If keys were cut at the first NUL, the last three texts would fall together as "nul" and 13
    // entries would remain instead of 15. The index at the end of each value also shows when two
    // keys have been swapped.
    ASSERT_EQ(store.Entries().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.GetString(texts[i]), texts[i] + "#" + std::to_string(i)) << "key " << i;
    }
}

TEST_F(PrefsTest, MemoryOnlyStoreWritesNothing) {
    const fs::path before = fs::current_path();
    // The working directory moves into the empty test folder, so a store that took the memory-only
    // marker for a relative file name would leave a file where the last check finds it.
    fs::current_path(dir_);
    {
        PreferencesStore store(std::string(PreferencesStore::kMemoryOnly));
        EXPECT_TRUE(store.IsMemoryOnly());
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    // Two memory-only stores share nothing: the second one does not see the key set in the first,
    // even though that one was flushed.
    PreferencesStore other(std::string(PreferencesStore::kMemoryOnly));
    EXPECT_FALSE(other.HasKey("a"));
    // The old working directory must be back before TearDown deletes dir_, or the process would be
    // left standing in a removed folder.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefsTest, FailedFlushKeepsChangesForTheNextFlush) {
    PreferencesStore store(file_.string());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());

    // Another program holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without needing a write. A plain BEGIN would
    // wait for the first statement and would not block the store.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("a", 1);  // same value: nothing to write, so no lock needed
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(store.Flush());

    // One set and one delete are pending when the flush fails, because both kinds of change have
    // to be remembered for the retry.
    store.SetInt("b", 2);
    store.DeleteKey("a");
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count("[Prefs] Preferences not saved"), 1);
    }
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("b"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, the same pending changes go out without being set again. The reopened
    // store then shows both: "a" is deleted and "b" is 2.
    EXPECT_TRUE(store.Flush());

    PreferencesStore reopened(file_.string());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(PrefsTest, UnopenableFileKeepsValuesInMemoryUntilItCanBeWritten) {
    // A regular file stands where a folder is needed, so the path cannot be created whatever
    // rights the test runs with, even as root.
    const fs::path blocker = dir_ / "data";
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path file = blocker / "tavo" / "prefs.sqlite3";

    // The capture starts before the store is built because the message is logged while the
    // constructor tries to open the file.
    LogCapture log;
    PreferencesStore store(file.string());
    EXPECT_TRUE(log.Contains("[Prefs] Cannot open preferences file"));
    store.SetInt("a", 1);
    // Nothing named "stale" is in memory at this point, yet the deletion has to be recorded: the
    // file that appears later holds that key, and the flush must remove it.
    store.DeleteKey("stale");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");

    // Once the path is free (here holding values from another run), the next flush opens the file,
    // takes in what it holds and writes this run's changes over it, deletions included.
    fs::remove(blocker);
    fs::create_directories(file.parent_path());
    ExecRaw(file, kOurHeader +
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value) WITHOUT ROWID;"
                      "INSERT INTO prefs VALUES ('stale', 'int', 9), ('other', 'int', 8);");
    // The merge keeps "other" as 8 from the file, drops "stale" because of the earlier deletion,
    // and adds "a" as 1 from this run.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("other"), 8);
    EXPECT_FALSE(store.HasKey("stale"));

    PreferencesStore reopened(file.string());
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetInt("other"), 8);
    EXPECT_FALSE(reopened.HasKey("stale"));
}

TEST_F(PrefsTest, DefaultPathFollowsTheDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Both values are copied now because later setenv calls may invalidate the pointers. After
    // this, the pointers only tell whether a variable was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    const std::string path = PreferencesStore::DefaultPath();
    EXPECT_EQ(fs::path(path), dir_ / "tavo" / "prefs.sqlite3");
    {
        PreferencesStore store(path);
        store.SetInt("a", 1);
        // The "tavo" folder does not exist yet, so this also checks that the store creates missing
        // folders on its way to the file.
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::is_regular_file(path));

    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and gives the
    // same path under HOME as an unset one.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(fs::path(PreferencesStore::DefaultPath()),
              fs::path("/home/player/.local/share/tavo/prefs.sqlite3"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(fs::path(PreferencesStore::DefaultPath()),
              fs::path("/home/player/.local/share/tavo/prefs.sqlite3"));

    // The checks above are all EXPECT, so this point is reached even when one of them fails.
    // XDG_DATA_HOME was already unset above, so it needs action only if it had a value before.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (!oldHome) unsetenv("HOME");
}

// --- Unreadable files -------------------------------------------------------------------------

struct DamageCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Writes the bad file at the given path. It may fail with an ASSERT, so the test checks for a
    // fatal failure right after calling it.
    std::function<void(const fs::path&)> make;
};
// GoogleTest finds this by argument-dependent lookup. Without it, failure messages would show the
// raw bytes of the struct instead of its name.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The bytes look random but are the same on each run, starting with 13 and 252, so they cannot
// match the text that begins an SQLite file. As 7919 is odd, all 256 byte values turn up in each
// run of 256.
void MakeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
    WriteBytes(file, bytes);
}

void MakeTextFile(const fs::path& file) {
    WriteBytes(file, "shopping list\nmilk\neggs\n");
}

void MakeScript(const fs::path& file) {
    WriteBytes(file, "#!/bin/sh\necho hello\n");
}

// SQLite itself accepts a file of zero bytes as a new, empty database, so this case must be
// noticed by the store and would not surface as an SQLite error.
void MakeEmpty(const fs::path& file) {
    WriteBytes(file, "");
}

// A healthy database that SQLite opens without complaint. It carries neither our application id
// nor a prefs table, and that is all that marks it as someone else's.
void MakeForeignDatabase(const fs::path& file) {
    ExecRaw(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ana', 10);");
}

// The header says the file is ours, but the columns of prefs do not match, so checking the
// application id and version alone would not be enough.
void MakeOurTableWithForeignLayout(const fs::path& file) {
    ExecRaw(file, kOurHeader + "CREATE TABLE prefs (name TEXT, data BLOB);");
}

void MakeNewerFormat(const fs::path& file) {
    {
        PreferencesStore store(file.string());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
    }
    // Everything but the version number was written by the store itself, so the number alone
    // decides how this file is treated.
    ExecRaw(file, "PRAGMA user_version=2;");
}

// A real preferences file whose data pages were overwritten, as a failing disk might.
void MakeDamagedPages(const fs::path& file) {
    {
        PreferencesStore store(file.string());
        // 400 values of 200 characters make at least 80000 bytes, well above the 32768 that the
        // size check below asks for.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(store.Flush());
    }
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // checkpointed on close
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8 * 4096u);
    // The first 4096 bytes stay intact, so the header still marks the file as ours and the damage
    // only shows when the data is read. Where a page starts at a multiple of 4096 its first byte
    // becomes 0, which is not a valid type for an SQLite table page.
    for (std::size_t i = 4096; i < 8 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
    WriteBytes(file, bytes);
}

// Opens `file_` and checks that it was set aside byte for byte with one line naming both paths,
// and that a fresh store took its place.
void ExpectSetAsideAndFresh(const fs::path& file, const std::function<std::vector<fs::path>()>& setAside) {
    // Must be read before the store opens the path, since opening is what moves the file away.
    const std::string original = ReadBytes(file);
    LogCapture log;
    {
        PreferencesStore store(file.string());
        EXPECT_FALSE(store.IsRefused());
        EXPECT_TRUE(store.Entries().empty());

        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        int lines = 0;
        for (const auto& line : log.Lines()) {
            if (line.starts_with("[Prefs] ") && line.find(file.string()) != std::string::npos &&
                line.find(aside[0].string()) != std::string::npos) {
                ++lines;
            }
        }
        EXPECT_EQ(lines, 1) << "one line naming both paths";

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
    }
    // Cleared so that the last check covers only the reopening: the replacement file must load
    // without any message and without being set aside in turn.
    log.Clear();
    PreferencesStore reopened(file.string());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(reopened.Entries().size(), 1u);
    EXPECT_EQ(setAside().size(), 1u);
    EXPECT_EQ(log.Count("[Prefs]"), 0);
}

// The game's own file, found unreadable, is set aside and the game starts fresh.
class UnreadableFileTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnreadableFileTest, IsSetAsideAndTheGameStartsFresh) {
    GetParam().make(file_);
    if (HasFatalFailure()) return;
    // The file listing goes in as a lambda because SetAsideFiles is a protected member of the
    // fixture, while the helper is a free function.
    ExpectSetAsideAndFresh(file_, [this] { return SetAsideFiles(); });
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(DamageCase{"Empty", MakeEmpty},
                                           DamageCase{"ForeignLayout", MakeOurTableWithForeignLayout},
                                           DamageCase{"NewerFormat", MakeNewerFormat},
                                           DamageCase{"DamagedPages", MakeDamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the game's own location nothing but its file lives, so whatever is there is taken for it.
TEST_F(PrefsTest, AnythingUnreadableAtTheGamesOwnLocationIsSetAside) {
    UseTheGamesOwnLocation();
    // Both makers also appear in the ForeignFileTest list, where the same content at another path
    // is refused. Only the location makes the difference.
    for (const auto& make : {MakeGarbage, MakeForeignDatabase}) {
        make(file_);
        ExpectSetAsideAndFresh(file_, [this] { return SetAsideFiles(); });
        // The folder is emptied between rounds because the helper expects exactly one file set
        // aside, and the one from the first round would make it two.
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
    }
}

// A path that holds something else than the game's preferences is refused and left as it was:
// nothing read, nothing moved, nothing written beside it, not even by a flush.
class ForeignFileTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ForeignFileTest, IsRefusedAndLeftUntouched) {
    GetParam().make(file_);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(file_);
    LogCapture log;
    {
        PreferencesStore store(file_.string());
        EXPECT_TRUE(store.IsRefused());
        EXPECT_NE(store.RefusalReason().find(file_.string()), std::string::npos) << store.RefusalReason();
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_EQ(log.Count("leaving it untouched"), 1);
        // A refused store still takes changes in memory, but the flush has to report failure
        // instead of writing them over the foreign file.
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadBytes(file_), original);
    EXPECT_TRUE(SetAsideFiles().empty());
    // Listing the whole folder also catches side files such as a journal or a write-ahead log,
    // which a comparison of the main file would miss.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite3"});
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignFileTest,
                         ::testing::Values(DamageCase{"Garbage", MakeGarbage},
                                           DamageCase{"TextFile", MakeTextFile},
                                           DamageCase{"Script", MakeScript},
                                           DamageCase{"ForeignDatabase", MakeForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row that cannot be read costs that key alone: it is skipped with a line naming it, the
// others load, and the row stays in the file as it was.
TEST_F(PrefsTest, AnUnreadableRowIsSkippedAndTheOtherKeysAreKept) {
    {
        PreferencesStore store(file_.string());
        store.SetInt("lives", 3);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "Ana");
        // These four are first saved as ordinary ints, so the rows exist and the SQL below only
        // has to spoil them.
        for (const char* key : {"wrongKind", "badText", "hugeInt", "floatBits"}) store.SetInt(key, 1);
        ASSERT_TRUE(store.Flush());
    }
    // Each statement breaks one row in its own way: text under type int, the bytes "Ab" and 0xFF,
    // which are not valid UTF-8, 2^32, which does not fit an int and would become 0 if cut to 32
    // bits, and -1 under type float. The inserted row has a broken key, "k" followed by 0xFF. Of
    // the 8 rows, 3 stay readable and 5 are skipped.
    ExecRaw(file_,
            "UPDATE prefs SET value = 'text' WHERE key = 'wrongKind';"
            "UPDATE prefs SET type = 'string', value = CAST(x'4162ff' AS TEXT) WHERE key = 'badText';"
            "UPDATE prefs SET value = 4294967296 WHERE key = 'hugeInt';"
            "UPDATE prefs SET type = 'float', value = -1 WHERE key = 'floatBits';"
            "INSERT INTO prefs VALUES (CAST(x'6bff' AS TEXT), 'int', 7);");
    const std::string before = ReadBytes(file_);

    LogCapture log;
    PreferencesStore store(file_.string());
    EXPECT_FALSE(store.IsRefused());
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "Ana");
    EXPECT_EQ(store.Entries().size(), 3u);
    // The names are matched with their quotes, and the invalid byte of the last key is expected as
    // the escape \xFF, so the log itself stays valid text.
    for (const char* key : {"\"wrongKind\"", "\"badText\"", "\"hugeInt\"", "\"floatBits\"", "\"k\\xFF\""})
        EXPECT_EQ(log.Count(key), 1) << key;
    EXPECT_EQ(log.Count("[Prefs] Skipped"), 5);
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_EQ(ReadBytes(file_), before);
}

TEST_F(PrefsTest, SettingAsideTwiceKeepsBothFiles) {
    MakeDamagedPages(file_);
    { PreferencesStore store(file_.string()); }
    // The path is in use again for a second bad file, so the name chosen for setting it aside must
    // differ from the first. A fixed name would overwrite the earlier file.
    MakeNewerFormat(file_);
    { PreferencesStore store(file_.string()); }
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

// Runs `body` in a child process that must end by SIGKILL; returns whether it did.
bool RunChildKilled(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit skips destructors and exit handlers, so a child whose body returns does not carry
        // on with the parent's test run. Its normal exit makes the function return false.
        _exit(3);  // should never get here
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Another program died with its data still only in the write-ahead log.
void MakeForeignDatabaseWithItsLog(const std::string& path) {
    ASSERT_TRUE(RunChildKilled([&] {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The process dies without closing the connection. A clean close of the last connection
        // would copy the log into the database and delete it, and the file needed here would be
        // gone.
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; CREATE TABLE scores (points INTEGER); INSERT INTO scores VALUES (77);",
            nullptr, nullptr, nullptr);
        raise(SIGKILL);
    }));
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

TEST_F(PrefsTest, AForeignDatabaseWithItsLogIsLeftUntouched) {
    const std::string path = file_.string();
    MakeForeignDatabaseWithItsLog(path);
    if (HasFatalFailure()) return;
    // Opening and closing this database in the ordinary way would merge the log and remove it, so
    // comparing both files shows that the store refused the path without doing that.
    const std::string original = ReadBytes(path);
    const std::string originalLog = ReadBytes(path + "-wal");
    {
        PreferencesStore store(path);
        EXPECT_TRUE(store.IsRefused());
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(ReadBytes(path + "-wal"), originalLog);
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PrefsTest, SetAsideFileKeepsItsWriteAheadLog) {
    UseTheGamesOwnLocation();
    const std::string path = file_.string();
    MakeForeignDatabaseWithItsLog(path);
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(path);
    const std::string originalLog = ReadBytes(path + "-wal");

    {
        PreferencesStore store(path);
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
    }
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // SQLite finds a log by the database's name plus "-wal", so the log has to be renamed along
    // with its database. Left behind, it would lie next to the fresh file and its data would be
    // lost to the old one.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalLog);

    sqlite3* db = nullptr;
    // Opening the moved pair lets SQLite replay the log. The row with 77 was only in there, so
    // reading it proves that the two files still belong together.
    ASSERT_EQ(sqlite3_open(aside[0].c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 77);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    PreferencesStore reopened(path);
    EXPECT_EQ(reopened.GetInt("a"), 1);
}

// --- Crashes ----------------------------------------------------------------------------------

TEST_F(PrefsTest, ProcessKilledAfterAFlushKeepsExactlyTheFlushedState) {
    const std::string path = file_.string();
    ASSERT_TRUE(RunChildKilled([&] {
        PreferencesStore store(path);
        store.SetInt("level", 3);
        store.SetFloat("volume", 0.5f);
        store.SetString("name", "first");
        store.SetInt("doomed", 1);
        // Leaving with a normal exit code makes RunChildKilled return false, so a failed flush in
        // the child fails the test in the parent.
        if (!store.Flush()) _exit(1);
        store.DeleteKey("doomed");
        store.SetInt("level", 4);
        store.SetString("unsaved", "x");
        store.DeleteAll();
        store.SetInt("after", 1);
        raise(SIGKILL);
    }));

    LogCapture log;
    PreferencesStore store(path);
    // Starting after a crash is an ordinary case for the store: the log is recovered silently and
    // nothing is reported or set aside.
    EXPECT_EQ(log.Count("[Prefs]"), 0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"doomed", "level", "name", "volume"}));
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "first");
}

TEST_F(PrefsTest, ProcessKilledDuringFlushesLeavesOneOfTheFlushedStates) {
    constexpr int kKeys = 300;
    // Each text names its round and key, so a value left over from another round is recognised.
    // With at least 77 characters for each of 300 keys, a flush writes over 23000 bytes, which
    // leaves room for a kill halfway through.
    auto expected = [](int round, int key) {
        return "round " + std::to_string(round) + " key " + std::to_string(key) + std::string(64, '.');
    };
    const std::string path = file_.string();

    // The child tells the parent after each successful flush; the parent kills it after a few of
    // them, while it is most likely inside the next flush.
    int lastCounter = 0;
    // All three rounds use the same file, so later children start from a database that has already
    // been through a kill.
    for (int acksBeforeKill : {1, 4, 9}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            PreferencesStore store(path);
            // Continues from the counter on disk, so round numbers keep rising from one child to
            // the next. The loop has no end of its own: the child leaves by _exit on an error or
            // is killed.
            for (int round = store.GetInt("counter") + 1;; ++round) {
                store.SetInt("counter", round);
                for (int k = 0; k < kKeys; ++k)
                    store.SetString("key" + std::to_string(k), expected(round, k));
                if (round % 2 == 0)
                    store.DeleteKey("odd");
                else
                    store.SetInt("odd", round);
                if (!store.Flush()) _exit(1);
                // Sent only after the flush has succeeded, so each byte the parent reads stands
                // for a round that must be found on disk.
                if (write(fds[1], "x", 1) != 1) _exit(2);
            }
        }
        // The parent has to close its copy of the write end. Otherwise read would never report the
        // end of the pipe if the child stopped early, and the test would hang.
        close(fds[1]);
        int acks = 0;
        char byte;
        while (acks < acksBeforeKill && read(fds[0], &byte, 1) == 1) ++acks;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_EQ(acks, acksBeforeKill) << "child stopped early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PreferencesStore store(path);
        EXPECT_EQ(log.Count("[Prefs]"), 0);
        const int counter = store.GetInt("counter");
        // A lower bound, because the child may finish another flush between its last byte and the
        // kill. If the first child acknowledged 1 round but got to 2, the next one, with 4
        // acknowledged, must reach at least 6.
        EXPECT_GE(counter, lastCounter + acks);
        lastCounter = counter;
        for (int k = 0; k < kKeys; ++k) {
            // The counter and the texts are written in the same flush, so they must all come from
            // one round. A single text from another round would mean that a flush was applied in
            // part.
            ASSERT_EQ(store.GetString("key" + std::to_string(k)), expected(counter, k)) << "key " << k;
        }
        // Even rounds delete this key and odd rounds set it, so deletions are covered by the same
        // all-or-nothing check: after round 6 it is absent, after round 7 it is 7.
        EXPECT_EQ(store.HasKey("odd"), counter % 2 == 1);
        if (counter % 2 == 1) {
            EXPECT_EQ(store.GetInt("odd"), counter);
        }
    }
    EXPECT_TRUE(SetAsideFiles().empty());
}

}  // namespace
}  // namespace engine
