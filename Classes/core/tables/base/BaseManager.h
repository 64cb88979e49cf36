#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "core/tables/base/DataType.h"
#include "engine/base/Value.h"

using ColumnMap = std::map<std::string, kCCDataType>;

// What a table holds: its rows are either game design, replaced only by seeds and server
// packages, or the player's state.
enum class kContentType : int {
    kDesign = 1,
    kPlayerState = 2,
};

// Everything a table class says about its table, once, in its constructor.
struct TableDescription
{
    std::string name;
    std::string primaryKey;
    ColumnMap columns;
    // "" for a table without a seed property list.
    std::string seedPath;
    kContentType contentType = kContentType::kDesign;
    // Whether the server's data packages may replace the table's rows.
    bool serverSync = false;
    // Extra fields merged into the rows of a migration from a separate property list.
    std::string mergeKey;
    std::string mergeListPath;
};

// The base of every table of the game database. It creates the table, brings an existing one up
// to date with the declared columns (keeping the rows), fills a new table from its seed property
// list, applies numbered extension lists once each, and turns JSON rows and conditions into bound
// statements. A registry keeps every table in the order it was linked, which is the order in which
// start-up seeds and initialises them.
//
// Conditions are JSON objects whose members name columns: a scalar means column = value, an array
// means the column equals any of its elements; members are joined with "and", and members naming
// undeclared columns or holding an empty array add nothing. Anything but a non-empty object is no
// condition.
class CCBaseManager
{
public:
    using Registry = std::vector<std::pair<std::string, CCBaseManager*>>;

    CCBaseManager(const CCBaseManager&) = delete;
    CCBaseManager& operator=(const CCBaseManager&) = delete;
    virtual ~CCBaseManager();

    virtual bool getServerSyncFlag() const { return description_.serverSync; }
    virtual void setServerSyncFlag(bool sync) { description_.serverSync = sync; }
    virtual int getContentType() const { return static_cast<int>(description_.contentType); }
    virtual const std::string& getPrimaryKey() const { return description_.primaryKey; }
    // One row object or an array of them; the id of the last row inserted, or -1.
    virtual int insertData(const Json::Value& rows);
    // Rebuilds the table's in-memory indexes from the database; false when its select failed.
    virtual bool init() = 0;
    virtual const std::string& getTableName() const { return description_.name; }

    const ColumnMap& getColumns() const { return description_.columns; }
    const std::string& getSeedPath() const { return description_.seedPath; }
    bool isReady() const { return ready_; }
    bool isCreated() const { return created_; }
    bool isSeeded() const { return seeded_; }
    // A server package that replaced the rows counts as the table's seed.
    void setSeeded(bool seeded) { seeded_ = seeded; }

    // Registers the table and creates or migrates it; called at the end of each table's
    // constructor.
    void link();
    void createTable();
    void dropTable();

    // Applies the seed list once, then every pending extension list.
    bool loadTableFromPlist();
    void loadExtensions();
    bool insertDataFromArray(const engine::ValueVector& rows, bool clearFirst);

    // On entry the member names of result, when it is an object, choose the columns; on return it
    // holds the rows.
    bool selectData(const Json::Value& condition, Json::Value& result) const;
    // Every row, all columns; false unless the select gave an array.
    bool selectAll(Json::Value& rows) const
    {
        rows = Json::Value();
        return selectData(Json::Value(), rows) && rows.isArray();
    }
    bool updateData(const Json::Value& condition, const Json::Value& values);
    bool deleteData(const Json::Value& condition);
    // Merges the extra fields of the merge list into an array of rows.
    void extendDataFields(Json::Value& rows) const;

    static void loadManagers();
    static void initManagers();
    static CCBaseManager* getManagerForObject(const std::string& tableName);
    static const Registry& managers() { return managers_; }
    static int managersState() { return managersState_; }
    static bool recreateFlag() { return recreateFlag_; }
    // Whether the shipped content differs from the content the save's design tables were filled
    // from; set by prepareTables, cleared once loadManagers has filled them again.
    static bool contentChanged() { return contentChanged_; }

    // Links the main-state table, and when the last start ended before every table was loaded
    // empties it and has every other table recreated; then links the others in order. When the
    // shipped content's stamp differs from the one the save keeps, the design tables that have a
    // seed list are filled from it again at loading; the player's tables keep their rows.
    static void prepareTables(const std::function<CCBaseManager&()>& mainState,
                              const std::vector<std::function<CCBaseManager&()>>& tables);

    // The local midnight of a "YYYY-MM-DD" date as Unix seconds, 0 for any other text.
    static time_t timeFromDateString(const std::string& text);
    // Writes every player-state table to "user_data.txt" in the writable folder, for diagnosis.
    static void dumpUserData(std::string& out);

    // Named integers of the main-state table, 0 when absent. They go to the table registered as
    // "mainstate" by its rows, unless its class installs its own access (a class that keeps the
    // values in memory must, so that its copy never falls behind).
    static int mainStateValue(const std::string& key);
    static void setMainStateValue(const std::string& key, int value);
    struct MainStateAccess
    {
        std::function<int(const std::string&)> get;
        std::function<void(const std::string&, int)> set;
    };
    // An empty access restores the row access.
    static void setMainStateAccess(MainStateAccess access) { mainStateAccess_ = std::move(access); }

protected:
    explicit CCBaseManager(TableDescription description);

    static std::string seedPathFor(const std::string& tableName)
    {
        return "configs/" + tableName + ".plist";
    }

private:
    bool migrate(const Json::Value& oldRows);
    std::string extensionKey(int number) const;
    // Voids the markers of the applied extensions, whose rows a fresh seed has just replaced.
    void clearExtensionMarkers();

    TableDescription description_;
    bool ready_ = false;
    bool seeded_ = false;
    bool created_ = false;

    static Registry managers_;
    static int managersState_;
    static bool recreateFlag_;
    static int contentStamp_;
    static bool contentChanged_;
    static MainStateAccess mainStateAccess_;
};

// Started at launch: links every table of the game in registry order.
void prepareDataTables();
