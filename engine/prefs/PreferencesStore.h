#pragma once
// The player's preferences: small int, float and text values by key (volume, language, best
// times, the save slot in use). Everything lives in memory; Flush() writes the changes made since
// the previous flush to an SQLite file in one transaction, so a crash or a killed process loses at
// most the unflushed changes and never damages what was flushed. Nothing is written by the
// destructor: the game decides when to save.
//
// Our own file found unreadable (damaged pages, a broken table, a newer format, an empty file) is
// moved aside to "<file>.corrupt-<UTC time>" with one warning naming both paths, and the game
// starts with fresh preferences instead of failing. A file that is not ours (a text file, a script,
// another program's database: anything without our header) is refused and never touched: the
// store stays empty, IsRefused() says why, and nothing is ever written to that path. At the game's
// own location (DefaultPath) every file is taken for ours. One row that cannot be read (a value of
// the wrong kind, text that is not UTF-8) is skipped with a warning naming its key; the others load.
//
// Storage: one row per key in table `prefs(key TEXT, type TEXT, value)`. Ints are stored as
// INTEGER, text as TEXT, and floats as their 32-bit IEEE bit pattern in an INTEGER (0..2^32-1), so
// every float, -0, infinities and NaN payloads included, comes back bit for bit (SQLite would turn
// a NaN REAL into NULL). The database is tagged with application_id 'TAVO' and user_version 1.
//
// Not thread-safe: use it from the main thread.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

// One stored value; only the field matching `type` is meaningful.
struct PrefValue {
    PrefType type = PrefType::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;
};

class PreferencesStore {
  public:
    // Path that selects a store kept only in memory: nothing is read or written.
    static constexpr std::string_view kMemoryOnly = ":memory:";

    // "$XDG_DATA_HOME/tavo/prefs.sqlite3", or "~/.local/share/tavo/prefs.sqlite3" when
    // XDG_DATA_HOME is unset or not absolute. The folder is created when the store opens.
    // (On Android the app passes a path inside its own storage instead.)
    static std::string DefaultPath();

    // Opens the file (creating it and its folder when missing) and loads every value. Never
    // throws for a bad file: an unreadable one is set aside; when the file cannot be opened at all
    // (no permission, path blocked) the error is logged, the store starts empty and each Flush()
    // tries to open it again.
    explicit PreferencesStore(std::string path);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    PreferencesStore(PreferencesStore&&) noexcept;
    PreferencesStore& operator=(PreferencesStore&&) noexcept;

    // A key stored with another type gives the default, as if it were missing.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Setting a key replaces its value and its type. Setting the value it already has is not a
    // change, so it costs nothing at the next flush.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful flush (sets, deletions, delete-all) in one
    // transaction. On failure logs the reason and returns false, keeping the values and the pending
    // changes so a later flush writes them. Without pending changes it does no I/O and returns true.
    bool Flush();
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Every key and value, sorted by key (for the dump and tools).
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

    const std::string& Path() const { return path_; }
    // The file at the path is not a preferences file: nothing was read and nothing will be written.
    bool IsRefused() const { return !refusal_.empty(); }
    const std::string& RefusalReason() const { return refusal_; }
    bool IsMemoryOnly() const { return memoryOnly_; }

  private:
    struct Connection;
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;

    const PrefValue* Find(std::string_view key) const;
    void Store(std::string_view key, PrefValue value);
    bool Connect();

    std::string path_;
    bool memoryOnly_ = false;
    bool ownLocation_ = false;  // the path is DefaultPath()
    std::string refusal_;       // why the file was refused; empty when it was not
    // False until the file's contents are in memory; until then a deletion of a key we never saw
    // still has to reach the file.
    bool loaded_ = false;
    ValueMap values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last flush
    bool clearAll_ = false;                     // DeleteAll() since the last flush
    std::unique_ptr<Connection> db_;
};

}  // namespace engine
