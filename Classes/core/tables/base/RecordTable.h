#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <json/value.h>

#include "core/tables/base/BaseManager.h"
#include "core/tables/base/Cells.h"

// The columns of a table, declared once as fields of the record that one row becomes. The same
// list gives the table's schema, reads a row into a record, writes a record back as a row and
// tells whether two records differ.
//
//     static const RecordLayout<ShipState> kLayout("idx", {
//         {"idx", &ShipState::uniqueID_},
//         {"object_idx", &ShipState::objectID_},
//         {"condition", &ShipState::condition_, kCCDataType::kSmallInt},
//     });
// GCC 12 follows every alternative of a field's member variant into records made only of ints
// and reports the wider members (a string, a long long) as out of bounds or uninitialised; only the
// alternative held is ever used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Warray-bounds"
template <class Record>
class RecordLayout
{
public:
    using Member = std::variant<int Record::*, long long Record::*, bool Record::*, float Record::*,
                                double Record::*, std::string Record::*>;

    struct Field
    {
        template <class T>
        Field(const char* columnName, T Record::*field, kCCDataType columnType = defaultType<T>())
            : name(columnName),
              type(columnType),
              member(field)
        {}

        std::string name;
        kCCDataType type;
        Member member;
    };

    RecordLayout(std::string primaryKey, std::initializer_list<Field> fields)
        : primaryKey_(std::move(primaryKey)),
          fields_(fields)
    {}

    const std::string& primaryKey() const { return primaryKey_; }

    ColumnMap columns() const
    {
        ColumnMap map;
        for (const Field& field : fields_) map[field.name] = field.type;
        return map;
    }

    // Missing or unreadable cells leave the record's value at 0 or "".
    void read(const Json::Value& row, Record& record) const
    {
        for (const Field& field : fields_) {
            const Json::Value& value = cell::get(row, field.name);
            std::visit(
                [&](auto pointer) {
                    auto& target = record.*pointer;
                    using T = std::remove_reference_t<decltype(target)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        target = cell::toString(value);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        target = cell::toInt64(value) != 0;
                    } else if constexpr (std::is_floating_point_v<T>) {
                        target = static_cast<T>(cell::toDouble(value));
                    } else {
                        target = static_cast<T>(cell::toInt64(value));
                    }
                },
                field.member);
        }
    }

    Record read(const Json::Value& row) const
    {
        Record record{};
        read(row, record);
        return record;
    }

    // The key is written only when it is set (above 0), so that an insert lets the database
    // assign it.
    Json::Value write(const Record& record) const
    {
        Json::Value row(Json::objectValue);
        for (const Field& field : fields_) {
            std::visit(
                [&](auto pointer) {
                    const auto& value = record.*pointer;
                    using T = std::remove_cvref_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, long long>) {
                        row[field.name] = Json::Int64(value);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        row[field.name] = value ? 1 : 0;
                    } else if constexpr (std::is_same_v<T, float>) {
                        row[field.name] = static_cast<double>(value);
                    } else {
                        row[field.name] = value;
                    }
                },
                field.member);
        }
        if (key(record) <= 0 && row.isMember(primaryKey_)) row.removeMember(primaryKey_);
        return row;
    }

    bool same(const Record& a, const Record& b) const
    {
        for (const Field& field : fields_) {
            const bool equal =
                std::visit([&](auto pointer) { return a.*pointer == b.*pointer; }, field.member);
            if (!equal) return false;
        }
        return true;
    }

    // The record's primary key, when it is an int field; 0 otherwise.
    int key(const Record& record) const
    {
        const Field* field = keyField();
        if (!field) return 0;
        if (const auto* pointer = std::get_if<int Record::*>(&field->member)) {
            return record.**pointer;
        }
        return 0;
    }

    void setKey(Record& record, int id) const
    {
        const Field* field = keyField();
        if (!field) return;
        if (const auto* pointer = std::get_if<int Record::*>(&field->member))
            record.** pointer = id;
    }

private:
    template <class T>
    static constexpr kCCDataType defaultType()
    {
        if constexpr (std::is_same_v<T, std::string>)
            return kCCDataType::kText;
        else if constexpr (std::is_floating_point_v<T>)
            return kCCDataType::kFloat;
        else
            return kCCDataType::kInteger;
    }

    const Field* keyField() const
    {
        for (const Field& field : fields_) {
            if (field.name == primaryKey_) return &field;
        }
        return nullptr;
    }

    std::string primaryKey_;
    std::vector<Field> fields_;
};

#pragma GCC diagnostic pop

// A table whose rows are records of one layout: the description comes from the layout, and
// whole records are selected and inserted.
template <class Record>
class CCRecordTable : public CCBaseManager
{
public:
    const RecordLayout<Record>& layout() const { return layout_; }

    // Every row that meets the condition, in the database's order; false when the select failed.
    bool selectRecords(const Json::Value& condition, std::vector<Record>& out) const
    {
        Json::Value rows;
        if (!selectData(condition, rows) || !rows.isArray()) return false;
        out.clear();
        out.reserve(rows.size());
        for (const Json::Value& row : rows) out.push_back(layout_.read(row));
        return true;
    }

    // Inserts the record and gives it the key that the database assigned; false (the record
    // keeps its key) when the insert failed.
    bool insertRecord(Record& record)
    {
        const int id = insertData(layout_.write(record));
        if (id < 0) return false;
        if (layout_.key(record) <= 0) layout_.setKey(record, id);
        return true;
    }

protected:
    CCRecordTable(TableDescription description, const RecordLayout<Record>& layout)
        : CCBaseManager(withColumns(std::move(description), layout)),
          layout_(layout)
    {}

    Json::Value keyCondition(int id) const
    {
        Json::Value condition(Json::objectValue);
        condition[layout_.primaryKey()] = id;
        return condition;
    }

private:
    static TableDescription withColumns(TableDescription description,
                                        const RecordLayout<Record>& layout)
    {
        description.primaryKey = layout.primaryKey();
        description.columns = layout.columns();
        return description;
    }

    const RecordLayout<Record>& layout_;
};

// A player-state table that keeps a copy of every stored record and saves a live record by
// comparing it with that copy: nothing is written when they are equal, the row is updated when it
// exists and inserted otherwise.
template <class Record>
class CCStateTable : public CCRecordTable<Record>
{
public:
    // Answers whether the database holds the live record afterwards. A record inserted here
    // receives its new key; one whose insert failed keeps key 0.
    bool saveRecord(Record& live)
    {
        const auto& layout = this->layout();
        const int id = layout.key(live);
        const auto stored = stored_.find(id);
        if (id > 0 && stored != stored_.end()) {
            if (layout.same(live, stored->second)) return true;
            if (!this->updateData(this->keyCondition(id), layout.write(live))) return false;
            stored->second = live;
            return true;
        }
        if (!this->insertRecord(live)) return false;
        stored_[layout.key(live)] = live;
        return true;
    }

    bool removeRecord(int id)
    {
        if (!this->deleteData(this->keyCondition(id))) return false;
        stored_.erase(id);
        return true;
    }

    const Record* storedRecord(int id) const
    {
        const auto found = stored_.find(id);
        return found == stored_.end() ? nullptr : &found->second;
    }
    const std::map<int, Record>& storedRecords() const { return stored_; }

protected:
    using CCRecordTable<Record>::CCRecordTable;

    // For state that rides beside the columns (a drop kept in another table, say).
    Record* mutableRecord(int id)
    {
        const auto found = stored_.find(id);
        return found == stored_.end() ? nullptr : &found->second;
    }

    // Reads every row into the stored copies; the table's init calls it.
    bool loadStoredRecords()
    {
        return loadStoredRecords([](const Record&) { return true; });
    }

    // The same, keeping only the rows that pass; the others stay in the table untouched.
    template <class Keep>
    bool loadStoredRecords(Keep keep)
    {
        std::vector<Record> records;
        if (!this->selectRecords(Json::Value(), records)) return false;
        stored_.clear();
        for (Record& record : records) {
            if (!keep(record)) continue;
            const int id = this->layout().key(record);
            stored_.emplace(id, std::move(record));
        }
        return true;
    }

private:
    std::map<int, Record> stored_;
};
