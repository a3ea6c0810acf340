#include "engine/prefs/PreferencesStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Tags the file as ours, so a database another program left at the path is never taken for it.
constexpr int kApplicationId = 0x5441564F;  // "TAVO"
constexpr int kSchemaVersion = 1;
/// Milliseconds a flush waits for another connection (a tool reading the file) to let go of it.
/// Longer rides out a slow tool; shorter stalls the frame less when the file stays locked.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

std::optional<PrefType> ParseTypeName(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "string") return PrefType::String;
    return std::nullopt;
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefType::Int:
            return a.i == b.i;
        case PrefType::Float:
            return std::bit_cast<std::uint32_t>(a.f) == std::bit_cast<std::uint32_t>(b.f);
        case PrefType::String:
            return a.s == b.s;
    }
    return false;
}

// Why opening failed. Our own file found unreadable is set aside; a file that is not ours is
// refused and never touched; anything else (permissions, locks, I/O) is left alone, because moving
// a good file away over a passing error would lose the player's data.
enum class FailureKind { Unavailable, Unreadable, Foreign };

struct OpenFailure {
    FailureKind kind = FailureKind::Unavailable;
    std::string reason;
};

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure SqliteFailure(sqlite3* db, int rc, std::string_view doing) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {IsDamageCode(rc) ? FailureKind::Unreadable : FailureKind::Unavailable,
            fmt::format("{}: {}", doing, message)};
}

OpenFailure Unreadable(std::string reason) {
    return {FailureKind::Unreadable, std::move(reason)};
}

// What the first bytes of a file say: an SQLite database, and one carrying our application id
// (stored big endian at offset 68). A file we wrote has it: the id is set in the transaction that
// creates the table, before the file switches to its write-ahead log.
struct FileHeader {
    bool sqlite = false;
    bool ours = false;
};

FileHeader ReadHeader(const fs::path& file) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    char header[72] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    FileHeader result;
    result.sqlite = in.gcount() >= static_cast<std::streamsize>(kMagic.size()) &&
                    std::string_view(header, kMagic.size()) == kMagic;
    if (!result.sqlite || in.gcount() < static_cast<std::streamsize>(sizeof header)) return result;
    const auto byte = [&](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(header[i]));
    };
    const std::uint32_t id = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
    result.ours = id == static_cast<std::uint32_t>(kApplicationId);
    return result;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8 either.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// A key as a log line can show it: bytes that are not printable ASCII as \xNN.
std::string PrintableKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            out.push_back(c);
        else
            out += fmt::format("\\x{:02X}", byte);
    }
    return out;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

int Prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a statement that yields one integer or text row (pragmas).
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement statement;
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(statement.get(), 0);
    return SQLITE_OK;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement;
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = ColumnText(statement.get(), 0);
    return SQLITE_OK;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Never a null pointer, which SQLite would store as NULL instead of "".
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Our table must be exactly key, type, value; anything else was written by something else.
std::optional<OpenFailure> CheckLayout(sqlite3* db) {
    Statement statement;
    int rc = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", statement);
    if (rc != SQLITE_OK) return SqliteFailure(db, rc, "reading the table layout");
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        columns.push_back(ColumnText(statement.get(), 0));
    if (rc != SQLITE_DONE) return SqliteFailure(db, rc, "reading the table layout");
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        return Unreadable("the prefs table has an unexpected layout");
    }
    return std::nullopt;
}

std::optional<OpenFailure> CheckIntegrity(sqlite3* db) {
    Statement statement;
    int rc = Prepare(db, "PRAGMA quick_check", statement);
    if (rc != SQLITE_OK) return SqliteFailure(db, rc, "checking integrity");
    std::string first;
    int rows = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (rows++ == 0) first = ColumnText(statement.get(), 0);
    }
    if (rc != SQLITE_DONE) return SqliteFailure(db, rc, "checking integrity");
    if (rows != 1 || first != "ok") return Unreadable(fmt::format("damaged: {}", first));
    return std::nullopt;
}

// Reads every row; one that cannot be read is skipped with a line naming its key, so one bad value
// (edited by hand, written by a broken tool) costs that key alone.
template <typename Map>
std::optional<OpenFailure> LoadRows(sqlite3* db, const std::string& path, Map& values) {
    Statement statement;
    int rc = Prepare(db, "SELECT key, type, value FROM prefs", statement);
    if (rc != SQLITE_OK) return SqliteFailure(db, rc, "reading values");
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        std::string key = ColumnText(row, 0);
        auto skip = [&](std::string_view why) {
            LogWarning("[Prefs] Skipped the value of \"{}\" in {}: {}", PrintableKey(key), path, why);
        };
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !IsValidUtf8(key)) {
            skip("the key is not UTF-8 text");
            continue;
        }
        const auto type = ParseTypeName(ColumnText(row, 1));
        if (!type) {
            skip("unknown type");
            continue;
        }
        const int valueType = sqlite3_column_type(row, 2);
        PrefValue value;
        value.type = *type;
        bool ok = false;
        if (*type == PrefType::String) {
            value.s = ColumnText(row, 2);
            if (valueType == SQLITE_TEXT && !IsValidUtf8(value.s)) {
                skip("the text is not UTF-8");
                continue;
            }
            ok = valueType == SQLITE_TEXT;
        } else if (valueType == SQLITE_INTEGER) {
            const std::int64_t raw = sqlite3_column_int64(row, 2);
            if (*type == PrefType::Int) {
                ok = raw >= std::numeric_limits<int>::min() && raw <= std::numeric_limits<int>::max();
                value.i = static_cast<int>(raw);
            } else {
                ok = raw >= 0 && raw <= std::numeric_limits<std::uint32_t>::max();
                value.f = std::bit_cast<float>(static_cast<std::uint32_t>(raw));
            }
        }
        if (!ok) {
            skip(fmt::format("the value is not a stored {}", TypeName(*type)));
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) return SqliteFailure(db, rc, "reading values");
    return std::nullopt;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool PathTaken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) || fs::exists(fs::symlink_status(path + "-wal", ec));
}

// Moves an unreadable file out of the way, with its write-ahead log: a stale log left next to a
// fresh database could be replayed into it.
bool SetAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    aside = base;
    for (int n = 2; PathTaken(aside); ++n) aside = fmt::format("{}-{}", base, n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            error = fmt::format("cannot move {}: {}", side, ec.message());
            return false;
        }
    }
    fs::remove(path + "-shm", ec);  // only an index of the log, rebuilt on open
    return true;
}

}  // namespace

struct PreferencesStore::Connection {
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    Statement clear;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        upsert.reset();
        remove.reset();
        clear.reset();
        sqlite3_close_v2(db);
    }

    // Opens the file and reads every row into `values`; nullopt on success.
    // `ownLocation`: the path is the game's own preferences location, where nothing but our file
    // lives, so whatever unreadable file is found there is ours.
    std::optional<OpenFailure> Open(const std::string& path, bool ownLocation, ValueMap& values) {
        std::error_code ec;
        const fs::path file(path);
        if (file.has_parent_path()) {
            fs::create_directories(file.parent_path(), ec);
            if (ec) {
                return OpenFailure{
                    FailureKind::Unavailable,
                    fmt::format("cannot create folder {}: {}", file.parent_path().string(), ec.message())};
            }
        }
        const auto status = fs::status(file, ec);
        if (fs::exists(status)) {
            if (!fs::is_regular_file(status))
                return OpenFailure{FailureKind::Unavailable, "not a regular file"};
            const auto size = fs::file_size(file, ec);
            if (!ec && size == 0) return Unreadable("empty file");
            // Looked at before SQLite opens it, which would already add files beside it. Only a
            // database with its write-ahead log beside it may hold our header in the log alone.
            const FileHeader header = ReadHeader(file);
            if (!ownLocation && !header.ours && !(header.sqlite && fs::exists(path + "-wal", ec)))
                return OpenFailure{FailureKind::Foreign, "it is not this game's preferences file"};
        }

        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return SqliteFailure(db, rc, "opening");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Until the file proves to be ours, closing must not fold its write-ahead log into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Look before writing anything: a foreign file must be set aside byte for byte.
        std::int64_t applicationId = 0;
        std::int64_t version = 0;
        std::int64_t objects = 0;
        if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
            (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
            (rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
            return SqliteFailure(db, rc, "reading the header");
        }
        const bool fresh = objects == 0;
        const bool anotherProgram =
            fresh ? applicationId != 0 && applicationId != kApplicationId : applicationId != kApplicationId;
        if (anotherProgram && !ownLocation)
            return OpenFailure{FailureKind::Foreign, "it is another program's database"};
        if (fresh) {
            if (applicationId != 0 && applicationId != kApplicationId) {
                return Unreadable("the database belongs to another program");
            }
        } else {
            if (applicationId != kApplicationId) return Unreadable("not a preferences database");
            if (version != kSchemaVersion)
                return Unreadable(fmt::format("unknown preferences format {}", version));
            if (auto failure = CheckLayout(db)) return failure;
        }
        if (auto failure = CheckIntegrity(db)) return failure;
        ValueMap loaded;
        if (!fresh) {
            if (auto failure = LoadRows(db, path, loaded)) return failure;
        }

        if (sqlite3_db_readonly(db, "main") == 1) {
            if (fresh) return OpenFailure{FailureKind::Unavailable, "the file is read-only"};
            LogWarning("[Prefs] {} is read-only; changes will not be saved", path);
        } else {
            if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
                return SqliteFailure(db, rc, "selecting synchronous writes");
            }
            // Before the switch to the write-ahead log, so that a new file carries our header in
            // the file itself from the start, not only in a log a kill could leave unmerged.
            if (fresh) {
                const std::string create = fmt::format(
                    "BEGIN IMMEDIATE; PRAGMA application_id={}; PRAGMA user_version={}; {}; COMMIT",
                    kApplicationId, kSchemaVersion, kCreateSchema);
                if ((rc = Exec(db, create.c_str())) != SQLITE_OK) {
                    auto failure = SqliteFailure(db, rc, "creating the table");
                    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
                    return failure;
                }
            }
            std::string mode;
            if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
                return SqliteFailure(db, rc, "selecting the journal");
            }
            // Without WAL (a file system lacking shared memory) SQLite keeps its rollback
            // journal, which is just as safe, only slower.
            if (mode != "wal") LogWarning("[Prefs] {} uses journal mode {} instead of wal", path, mode);
        }

        const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
        if ((rc = Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", upsert,
                          persistent)) != SQLITE_OK ||
            (rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", remove, persistent)) != SQLITE_OK ||
            (rc = Prepare(db, "DELETE FROM prefs", clear, persistent)) != SQLITE_OK) {
            return SqliteFailure(db, rc, "preparing statements");
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        values = std::move(loaded);
        return std::nullopt;
    }

    // Steps a prepared statement once and leaves it ready for reuse.
    int Run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int WriteValue(const std::string& key, const PrefValue& value) {
        sqlite3_stmt* statement = upsert.get();
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = BindText(statement, 2, TypeName(value.type));
        if (rc == SQLITE_OK) {
            switch (value.type) {
                case PrefType::Int:
                    rc = sqlite3_bind_int64(statement, 3, value.i);
                    break;
                case PrefType::Float:
                    rc = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(value.f));
                    break;
                case PrefType::String:
                    rc = BindText(statement, 3, value.s);
                    break;
            }
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            return rc;
        }
        return Run(statement);
    }

    int DeleteValue(const std::string& key) {
        int rc = BindText(remove.get(), 1, key);
        return rc == SQLITE_OK ? Run(remove.get()) : rc;
    }
};

std::string PreferencesStore::DefaultPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        base = home != nullptr ? fs::path(home) / ".local" / "share" : fs::path(".");
    }
    return (base / "tavo" / "prefs.sqlite3").string();
}

PreferencesStore::PreferencesStore(std::string path) : path_(std::move(path)) {
    if (path_ == kMemoryOnly) {
        memoryOnly_ = true;
        loaded_ = true;
        return;
    }
    ownLocation_ = fs::path(path_).lexically_normal() == fs::path(DefaultPath()).lexically_normal();
    Connect();
}

PreferencesStore::~PreferencesStore() = default;
PreferencesStore::PreferencesStore(PreferencesStore&&) noexcept = default;
PreferencesStore& PreferencesStore::operator=(PreferencesStore&&) noexcept = default;

bool PreferencesStore::Connect() {
    // Two attempts: the second opens the fresh file after an unreadable one was set aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto connection = std::make_unique<Connection>();
        ValueMap disk;
        auto failure = connection->Open(path_, ownLocation_, disk);
        if (!failure) {
            // Changes made while the file was out of reach win over what it holds.
            if (!clearAll_) {
                for (auto& [key, value] : disk) {
                    if (!dirty_.contains(key)) values_.try_emplace(key, std::move(value));
                }
            }
            db_ = std::move(connection);
            loaded_ = true;
            return true;
        }
        connection.reset();  // close the file before moving it
        if (failure->kind == FailureKind::Foreign) {
            refusal_ = fmt::format("{} holds something else than preferences ({}); leaving it untouched",
                                   path_, failure->reason);
            LogError("[Prefs] {}", refusal_);
            return false;
        }
        if (failure->kind == FailureKind::Unavailable) {
            LogError("[Prefs] Cannot open preferences file {} ({}); keeping preferences in memory", path_,
                     failure->reason);
            return false;
        }
        std::string aside;
        std::string error;
        if (!SetAside(path_, aside, error)) {
            LogError("[Prefs] Preferences file {} is unreadable ({}) and could not be moved aside: {}", path_,
                     failure->reason, error);
            return false;
        }
        LogWarning("[Prefs] Preferences file {} is unreadable ({}); moved it to {} and starting fresh", path_,
                   failure->reason, aside);
    }
    LogError("[Prefs] Cannot create a fresh preferences file at {}", path_);
    return false;
}

const PrefValue* PreferencesStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* value = Find(key);
    return value != nullptr && value->type == PrefType::Int ? value->i : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = Find(key);
    return value != nullptr && value->type == PrefType::Float ? value->f : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* value = Find(key);
    return value != nullptr && value->type == PrefType::String ? value->s : std::string(defaultValue);
}

void PreferencesStore::Store(std::string_view key, PrefValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_.emplace(key);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Store(key, {PrefType::Int, value, 0.0f, {}});
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Store(key, {PrefType::Float, 0, value, {}});
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Store(key, {PrefType::String, 0, 0.0f, std::string(value)});
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PrefType> PreferencesStore::TypeOf(std::string_view key) const {
    const PrefValue* value = Find(key);
    return value != nullptr ? std::optional(value->type) : std::nullopt;
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    } else if (loaded_) {
        return;
    }
    dirty_.emplace(key);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PreferencesStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (memoryOnly_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (IsRefused()) {
        LogError("[Prefs] Preferences not saved: {}", refusal_);
        return false;
    }
    if (db_ == nullptr && !Connect()) {
        LogError("[Prefs] Preferences not saved: {} cannot be opened", path_);
        return false;
    }

    sqlite3* db = db_->db;
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll_) rc = db_->Run(db_->clear.get());
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const auto found = values_.find(*it);
        rc = found != values_.end() ? db_->WriteValue(*it, found->second) : db_->DeleteValue(*it);
    }
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
        LogError("[Prefs] Preferences not saved to {}: {}; will retry at the next flush", path_, message);
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

std::vector<std::pair<std::string, PrefValue>> PreferencesStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
