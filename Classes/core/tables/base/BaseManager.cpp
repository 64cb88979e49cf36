/*
 * Keeps a registry of table objects, brings each one's database table into line with its declared
 * columns, and fills it from a seed list and numbered extension lists. Order matters:
 * prepareTables reads the main-state markers first, since they decide whether tables are recreated
 * or design tables refilled, then calls for the other tables; loadManagers does the filling and
 * saves the new content stamp. Rows travel as Json through the insert, select, update and delete
 * methods, which bind their values through sqltext. The registry and the flags that steer linking
 * are static, shared by all tables.
 */
#include "core/tables/base/BaseManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include <json/writer.h>

#include "core/db/DataBaseManager.h"
#include "core/tables/base/Cells.h"
#include "core/tables/base/SqlText.h"
#include "core/utils/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

// Plain pointers in link order, which is also the order of filling and initialising. The
// destructor takes out its own entry, so no pointer to a destroyed table stays behind.
CCBaseManager::Registry CCBaseManager::managers_;
int CCBaseManager::managersState_ = 0;
// Raised by prepareTables; while it is up, link drops and creates anew each table it registers.
bool CCBaseManager::recreateFlag_ = false;
int CCBaseManager::contentStamp_ = 0;
bool CCBaseManager::contentChanged_ = false;
// An optional replacement for reading and writing the markers; where a function is not set, the
// main-state table is used.
CCBaseManager::MainStateAccess CCBaseManager::mainStateAccess_;

namespace {

// SQLite refuses a statement with more parameters than this.
constexpr size_t kMaxParams = 999;

const char* kMainStateTable = "mainstate";

// The bake writes a stamp of the seed lists beside them; the save keeps the stamp of the lists
// its design tables were last filled from.
const char* kContentStampFile = "configs/content_stamp.plist";
const char* kContentStampKey = "content_stamp";

// 0 when the build ships no stamp, as a test folder may.
int shippedContentStamp()
{
    const engine::Value stamp = engine::FileUtils::shared().getValueFromFile(kContentStampFile);
    if (!stamp.isMap()) return 0;
    const engine::Value* value = stamp.asMap().find("stamp");
    return value ? value->asInt() : 0;
}

// This only logs: the caller carries on with the value it complained about.
void logAssertion(const char* function, const std::string& what)
{
    engine::log("[CCBaseManager] assertion failed in %s: %s\n", function, what.c_str());
}

CDataBaseManager& database()
{
    return *CDataBaseManager::shared();
}

// An empty key name, as in a table without a primary key, and a null cell both count as having no
// key.
bool hasKey(const Json::Value& row, const std::string& key)
{
    return !key.empty() && !cell::get(row, key).isNull();
}

} // namespace

CCBaseManager::CCBaseManager(TableDescription description) : description_(std::move(description)) {}

CCBaseManager::~CCBaseManager()
{
    std::erase_if(managers_, [this](const auto& entry) { return entry.second == this; });
}

// Registers the table, then settles it in one of three ways: made anew under the recreate flag,
// created because the database reports no columns for it, or compared with the declaration and
// migrated if the two differ.
void CCBaseManager::link()
{
    const std::string& table = description_.name;
    if (table.empty()) logAssertion("link", "a table needs a name");
    managers_.emplace_back(table, this);
    if (recreateFlag_) {
        dropTable();
        createTable();
        return;
    }
    // loadManagers has already gone through the registry, so a table with a seed list that is
    // linked this late was not filled by that pass.
    if (managersState_ == 1 && !description_.seedPath.empty()) {
        engine::log("%s\t::\t%s\n", "!!! DBTable should be linked in prepareDataTables",
                    typeid(*this).name());
    }

    db::Transaction transaction;
    Json::Value info;
    if (!database().makeQuery("PRAGMA table_info(" + table + ");", &info) || !info.isArray() ||
        info.empty()) {
        createTable();
        return;
    }

    // The table exists: compare what the database holds with what is declared.
    const ColumnMap& columns = description_.columns;
    // The comparison works both ways. A stored column that is undeclared, of another type or a
    // primary key under another name sets changed in the loop; a declared column the database
    // lacks shows as a shortfall in matched. With a, b and c declared and only a and b stored,
    // matched is 2 against 3.
    bool changed = false;
    bool mergeKeyFound = false;
    size_t matched = 0;
    for (const Json::Value& column : info) {
        const std::string name = cell::getString(column, "name");
        std::string type = cell::getString(column, "type");
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!description_.mergeKey.empty() && name == description_.mergeKey) mergeKeyFound = true;
        const auto declared = columns.find(name);
        if (declared == columns.end() || stringToDataType(type) != declared->second ||
            (cell::getInt(column, "pk") != 0 && name != description_.primaryKey)) {
            changed = true;
        } else {
            ++matched;
        }
    }
    if (matched != columns.size()) changed = true;

    created_ = true;
    if (changed) {
        Json::Value rows;
        const bool selected = database().makeQuery("select * from " + table + ";", &rows);
        // The extra fields are found by the merge key in the old rows, so the old table must have
        // had that column, and they must be merged in before migrate inserts the rows.
        if (selected && mergeKeyFound) extendDataFields(rows);
        if (!selected || !migrate(rows)) {
            engine::log("[CCBaseManager] %s keeps its old columns: migration failed\n",
                        table.c_str());
        }
    }
    // An existing table keeps its rows, unless it holds game design and the shipped content has
    // changed since it was filled.
    seeded_ = !(contentChanged_ && description_.contentType == kContentType::kDesign &&
                !description_.seedPath.empty());
}

// Rebuilds the table with the declared columns and puts the old rows back one by one. insertData
// names declared columns only, so the values of a column no longer declared are left behind. False
// means that a step failed and the work was rolled back to the savepoint.
bool CCBaseManager::migrate(const Json::Value& oldRows)
{
    // The old table comes back whole when a row does not go into the new one.
    database().makeQuery("SAVEPOINT table_migration;");
    // dropTable also clears seeded_. link assigns it again after the migration; without that, the
    // next load would seed over the rows just carried across.
    dropTable();
    createTable();
    bool ok = created_;
    for (const Json::Value& row : oldRows) {
        if (!ok) break;
        ok = insertData(row) >= 0;
    }
    if (!ok) database().makeQuery("ROLLBACK TO table_migration;");
    // ROLLBACK TO undoes the work but leaves the savepoint open, so the release is needed on both
    // paths.
    database().makeQuery("RELEASE table_migration;");
    created_ = true;
    return ok;
}

void CCBaseManager::createTable()
{
    // The flag is lowered by a successful drop, so a table known to exist is not created a second
    // time.
    if (created_) return;
    if (description_.columns.empty()) logAssertion("createTable", description_.name);
    if (database().makeQuery(sqltext::createTable(description_.name, description_.columns,
                                                  description_.primaryKey))) {
        created_ = true;
    }
}

void CCBaseManager::dropTable()
{
    if (description_.name.empty()) return;
    // The first start recreates tables that were never made; that is no failure to log.
    if (database().makeQuery("drop table if exists " + description_.name + ";")) {
        created_ = false;
        // The rows went with the table, so the next loadTableFromPlist has to fill it again.
        seeded_ = false;
    }
}

// Takes one row object or an array of them and returns the id reported by the last statement, or
// -1 when there is nothing to insert, the input has another shape, or a value or statement is
// refused.
int CCBaseManager::insertData(const Json::Value& rows)
{
    if (rows.empty()) return -1;
    std::vector<const Json::Value*> list;
    if (rows.isArray()) {
        for (const Json::Value& row : rows) {
            // One element that is not an object refuses the whole array before anything is
            // written.
            if (!row.isObject()) return -1;
            list.push_back(&row);
        }
    } else if (rows.isObject()) {
        list.push_back(&rows);
    } else {
        return -1;
    }

    const std::string& key = description_.primaryKey;
    // One column list serves every row of the call, so a single row with a key brings the key
    // column in for all of them. When no row has one, the column is left out and the database
    // assigns the keys.
    const bool withKey = std::any_of(list.begin(), list.end(),
                                     [&](const Json::Value* row) { return hasKey(*row, key); });
    std::string names;
    size_t perRow = 0;
    for (const auto& [name, type] : description_.columns) {
        if (name == key && !withKey) continue;
        names += (perRow++ ? ", " : "") + name;
    }
    if (perRow == 0) return -1;
    std::string tuple = "(";
    for (size_t i = 0; i < perRow; ++i) tuple += i ? ", ?" : "?";
    tuple += ")";

    // Rows go in as few statements as the parameter limit allows.
    const size_t batch = std::max<size_t>(1, kMaxParams / perRow);
    db::Transaction transaction;
    int lastId = -1;
    // With 12 columns, 999 / 12 gives 83 rows a statement, so 200 rows go in as 83, 83 and 34.
    for (size_t first = 0; first < list.size(); first += batch) {
        const size_t last = std::min(list.size(), first + batch);
        std::string sql = "insert into " + description_.name + "(" + names + ") values ";
        SqlParams params;
        params.reserve((last - first) * perRow);
        for (size_t i = first; i < last; ++i) {
            const Json::Value& row = *list[i];
            for (const auto& [name, type] : description_.columns) {
                if (name == key && !withKey) continue;
                // A row without its key gets NULL there, which makes the database assign one.
                if (name == key && !hasKey(row, key)) {
                    params.emplace_back(nullptr);
                    continue;
                }
                SqlValue bound;
                if (!sqltext::bindValue(cell::get(row, name), type, bound)) return -1;
                params.push_back(std::move(bound));
            }
            sql += (i > first ? ", " : "") + tuple;
        }
        sql += ";";
        if (!database().makeQuery(sql, params, nullptr, &lastId)) return -1;
    }
    return lastId;
}

// The result is read before it is written: if it comes in as an object, its member names choose
// the columns, and undeclared names are ignored. An object holding only "value" selects that one
// column, as mainStateValue does; with no usable name all columns are selected.
bool CCBaseManager::selectData(const Json::Value& condition, Json::Value& result) const
{
    std::string names;
    if (result.isObject()) {
        for (const std::string& name : result.getMemberNames()) {
            if (description_.columns.count(name)) names += (names.empty() ? "" : ", ") + name;
        }
    }
    std::string sql =
        "select " + (names.empty() ? std::string("*") : names) + " from " + description_.name;
    SqlParams params;
    if (!sqltext::where(condition, description_.columns, sql, params)) return false;
    return database().makeQuery(sql + ";", params, &result);
}

bool CCBaseManager::updateData(const Json::Value& condition, const Json::Value& values)
{
    if (!values.isObject()) return false;
    std::string assignments;
    SqlParams params;
    for (const std::string& name : values.getMemberNames()) {
        const auto column = description_.columns.find(name);
        // A column name becomes part of the SQL text, unlike a value, which is bound, so only
        // declared names get through. If none is left, the update returns false without running a
        // statement.
        if (column == description_.columns.end()) continue;
        SqlValue bound;
        if (!sqltext::bindValue(values[name], column->second, bound)) return false;
        params.push_back(std::move(bound));
        assignments += (assignments.empty() ? "" : ", ") + name + "=?";
    }
    if (assignments.empty()) return false;
    std::string sql = "update " + description_.name + " set " + assignments;
    // The condition's parameters must come after those of the assignments, because the
    // placeholders are filled in the order they stand in the statement.
    if (!sqltext::where(condition, description_.columns, sql, params)) return false;
    return database().makeQuery(sql + ";", params, nullptr);
}

// This leaves seeded_ as it was, so an emptied table is not filled again unless that flag is
// lowered too, as prepareTables does for the main-state table.
bool CCBaseManager::deleteData(const Json::Value& condition)
{
    std::string sql = "delete from " + description_.name;
    SqlParams params;
    if (!sqltext::where(condition, description_.columns, sql, params)) return false;
    return database().makeQuery(sql + ";", params, nullptr);
}

bool CCBaseManager::loadTableFromPlist()
{
    // A seed, the markers it voids and the extensions that follow it commit together, so a start
    // cut short leaves no extension's rows missing or doubled.
    db::Transaction transaction;
    // The flag is already up for an existing table that needs no refill; such a table skips the
    // seed and takes only the extensions it has not had yet.
    if (!seeded_) {
        if (!description_.seedPath.empty()) {
            const engine::Value seed =
                engine::FileUtils::shared().getValueFromFile(description_.seedPath);
            if (seed.isVector() && insertDataFromArray(seed.asVector(), true)) {
                // Seeding deleted all the rows, those of earlier extensions included. With the
                // markers still set, loadExtensions would pass those lists over and their rows
                // would stay missing.
                clearExtensionMarkers();
            }
        }
        // This is set even if there was no usable list, so a table without a seed is not tried
        // again on the next call.
        seeded_ = true;
    }
    loadExtensions();
    return true;
}

// The result names both the marker in the main state and the list file: table "items" and number 3
// give "items_ext_03". Sixteen characters hold the suffix for any positive int.
std::string CCBaseManager::extensionKey(int number) const
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_ext_%02d", number);
    return description_.name + suffix;
}

// Stopping at the first unset marker is enough because loadExtensions sets them in ascending order
// without gaps.
void CCBaseManager::clearExtensionMarkers()
{
    for (int number = 1;; ++number) {
        const std::string key = extensionKey(number);
        if (mainStateValue(key) == 0) return;
        setMainStateValue(key, 0);
    }
}

// Applies the extensions in number order, each one once. Marked numbers are passed over, and the
// first unmarked one whose list is missing or empty ends the search, so the files must be numbered
// without a gap. With 1 and 2 marked and files 1 to 3 present, only 3 is inserted, and the absent
// 4 ends the loop.
void CCBaseManager::loadExtensions()
{
    for (int number = 1;; ++number) {
        const std::string key = extensionKey(number);
        if (mainStateValue(key) != 0) continue;
        const engine::Value list =
            engine::FileUtils::shared().getValueFromFile("configs/" + key + ".plist");
        if (!list.isVector() || !insertDataFromArray(list.asVector(), false)) return;
        setMainStateValue(key, 1);
    }
}

// True means that the list was worked through, not that every row went in.
bool CCBaseManager::insertDataFromArray(const engine::ValueVector& rows, bool clearFirst)
{
    // This check stands before the delete, so an empty list cannot wipe the rows already there.
    if (rows.empty() || description_.columns.empty()) return false;
    db::Transaction transaction;
    if (clearFirst) database().makeQuery("delete from " + description_.name + ";");
    for (const engine::Value& element : rows) {
        // A null element ends the list, whereas any other element that is not a map is merely
        // skipped.
        if (element.isNull()) break;
        if (!element.isMap()) continue;
        const engine::ValueMap& cells = element.asMap();
        Json::Value row(Json::objectValue);
        for (const auto& [name, type] : description_.columns) {
            const engine::Value* found = cells.find(name);
            const bool present = found && found->isString();
            // A missing key is left out of the row so that the database assigns one. Any other
            // column that is missing or not a string is read as "0", which in a text column is
            // stored as that character.
            if (!present && name == description_.primaryKey) continue;
            const std::string text = present ? found->asString() : "0";
            if (type == kCCDataType::kInteger || type == kCCDataType::kSmallInt) {
                // Parsing stops at the first character that does not fit: "12x" gives 12, and text
                // without a leading number gives 0.
                row[name] = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
            } else if (type == kCCDataType::kFloat) {
                row[name] = std::strtod(text.c_str(), nullptr);
            } else if (type == kCCDataType::kText) {
                row[name] = text;
            } else {
                break;
            }
        }
        insertData(row);
    }
    return true;
}

void CCBaseManager::extendDataFields(Json::Value& rows) const
{
    const std::string& key = description_.mergeKey;
    if (key.empty() || description_.mergeListPath.empty() || !rows.isArray()) return;
    const engine::Value list =
        engine::FileUtils::shared().getValueFromFile(description_.mergeListPath);
    std::map<std::string, Json::Value> extras;
    for (const engine::Value& element : list.asVector()) {
        const engine::Value* keyValue = element.asMap().find(key);
        if (!keyValue || !keyValue->isString() || keyValue->asString().empty()) continue;
        // Entries with the same key build up one set of fields, where a later value replaces an
        // earlier one of the same name.
        Json::Value& fields = extras[keyValue->asString()];
        for (const auto& [name, value] : element.asMap()) {
            if (name != key && value.isString()) fields[name] = value.asString();
        }
    }
    for (Json::Value& row : rows) {
        const auto found = extras.find(cell::getString(row, key));
        if (found == extras.end() || !row.isObject()) continue;
        for (const std::string& name : found->second.getMemberNames()) {
            // The list's value wins over the stored one. A name that is not a declared column does
            // no more here, since insertData ignores it.
            row[name] = found->second[name];
        }
    }
}

void CCBaseManager::loadManagers()
{
    // Going by index with a fresh size() lets the loop carry on if a table being loaded links
    // another one, which could invalidate an iterator.
    for (size_t i = 0; i < managers_.size(); ++i) managers_[i].second->loadTableFromPlist();
    managersState_ = 1;
    // The save now holds the shipped content; only the next change fills the tables again.
    if (contentStamp_ != 0 && mainStateValue(kContentStampKey) != contentStamp_) {
        // The stamp is written after the filling loop, so a start that ends midway still finds the
        // old stamp and refills the design tables next time.
        setMainStateValue(kContentStampKey, contentStamp_);
    }
    contentChanged_ = false;
}

void CCBaseManager::initManagers()
{
    for (size_t i = 0; i < managers_.size(); ++i) {
        CCBaseManager* table = managers_[i].second;
        table->ready_ = table->init();
    }
}

// Names are not checked for duplicates on linking; the table linked first is the one found. An
// unknown name gives null.
CCBaseManager* CCBaseManager::getManagerForObject(const std::string& tableName)
{
    for (const auto& [name, table] : managers_) {
        if (name == tableName) return table;
    }
    return nullptr;
}

void CCBaseManager::prepareTables(const std::function<CCBaseManager&()>& mainState,
                                  const std::vector<std::function<CCBaseManager&()>>& tables)
{
    // The main state has to come first, because the markers read below are looked up in its table.
    // With no such table linked and no accessor set, every marker reads as 0.
    CCBaseManager& state = mainState();
    // A marker that was never written also reads as 0, so a new database takes this path too.
    if (mainStateValue("database_loaded") == 0) {
        // The last start ended before every table was filled: start over, markers included, so
        // that every seed and extension goes in exactly once.
        recreateFlag_ = true;
        // The main-state table was called for before the flag went up, so it is emptied and marked
        // for seeding by hand here.
        state.deleteData(Json::Value(Json::objectValue));
        state.setSeeded(false);
    }
    contentStamp_ = shippedContentStamp();
    contentChanged_ =
        !recreateFlag_ && contentStamp_ != 0 && mainStateValue(kContentStampKey) != contentStamp_;
    if (contentChanged_) {
        engine::log("[CCBaseManager] the shipped content has changed: the design tables are "
                    "filled again from their seed lists\n");
    }
    // Both flags must be settled by now, since link reads them to choose between recreating,
    // refilling and keeping a table.
    for (const auto& table : tables) table();
}

// Gives local midnight of the date, or 0 when fewer than three numbers can be read; text after the
// day is ignored. The C library counts years from 1900 and months from 0, so year 2001 and month 2
// are stored as 101 and 1. mktime carries values out of range over, so day 32 falls in the next
// month.
time_t CCBaseManager::timeFromDateString(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (std::sscanf(text.c_str(), "%d-%02d-%02d", &year, &month, &day) < 3) return 0;
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    // Whether summer time applies on that date is the C library's to say.
    date.tm_isdst = -1;
    return std::mktime(&date);
}

// Appends each player-state table's rows to the caller's string as compact JSON, one table
// straight after another without a separator. The file keeps them apart by table name. Tables that
// are empty or cannot be read are left out of both.
void CCBaseManager::dumpUserData(std::string& out)
{
    db::Transaction transaction;
    engine::ValueMap dump;
    for (const auto& [name, table] : managers_) {
        if (table->getContentType() != static_cast<int>(kContentType::kPlayerState)) continue;
        Json::Value rows;
        if (!table->selectData(Json::Value(), rows) || !rows.isArray() || rows.empty()) continue;
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        const std::string text = Json::writeString(compact, rows);
        out += text;
        dump[name] = engine::Value(text);
    }
    engine::FileUtils::shared().writeValueMapToFile(dump, utils::writablePath() + "user_data.txt");
}

// A missing table, a failed query and an absent row all read as 0, the same as a stored 0. The
// marker loops rely on this to find the first number not yet applied.
int CCBaseManager::mainStateValue(const std::string& key)
{
    if (mainStateAccess_.get) return mainStateAccess_.get(key);
    CCBaseManager* table = getManagerForObject(kMainStateTable);
    if (!table) return 0;
    Json::Value condition;
    condition["name_admin"] = key;
    Json::Value rows;
    rows["value"] = Json::Value();
    if (!table->selectData(condition, rows) || !rows.isArray() || rows.empty()) return 0;
    return cell::getInt(rows[0], "value");
}

void CCBaseManager::setMainStateValue(const std::string& key, int value)
{
    if (mainStateAccess_.set) {
        mainStateAccess_.set(key, value);
        return;
    }
    CCBaseManager* table = getManagerForObject(kMainStateTable);
    if (!table) return;
    Json::Value condition;
    condition["name_admin"] = key;
    Json::Value rows;
    // A failed query does not tell whether the row exists, so nothing is written; inserting here
    // could add a second row under the same name.
    if (!table->selectData(condition, rows)) return;
    Json::Value values;
    values["value"] = value;
    if (rows.isArray() && !rows.empty()) {
        table->updateData(condition, values);
    } else {
        values["name_admin"] = key;
        table->insertData(values);
    }
}
