#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tables/base/BaseManager.h"
#include "engine/base/Object.h"

// A server data package as the game last applied it: its revision "major.minor" and the tables
// it fills.
struct DataPackage
{
    int idx = 0;
    int major = 0;
    int minor = 0;
    std::string revision;
    std::string name;
    std::vector<std::string> objects;
};

// Which tables belong to which data package ("config_dataobject").
class ManagerPackageObjects : public CCBaseManager
{
public:
    static ManagerPackageObjects& sharedManager();
    bool init() override { return true; }
    // Records the pair once; a null name does nothing.
    void addObjectWithPackageID(int packageIdx, const char* objectName);
    // Every table some package has filled, each once.
    std::vector<std::string> packagedTables() const;

private:
    template <class T>
    friend T& processWide();
    ManagerPackageObjects();
};

// The data packages the game holds and their revisions ("config_datapackage"), kept in memory
// once initialised so that the downloader compares revisions without a query.
class ManagerPackages : public engine::Object, public CCBaseManager
{
public:
    static ManagerPackages& sharedManager();

    bool init() override;
    virtual double getUploadInterval() const { return uploadInterval_; }
    void setUploadInterval(double seconds);
    // Drops the entries of packages that were let go.
    void synchronize(float dt);

    bool selectPackageByName(const std::string& name, Json::Value& row) const;
    DataPackage* getDataPackage(const std::string& name) const;
    // Null for a row without a valid idx or a name.
    static std::unique_ptr<DataPackage> createDataPackage(const Json::Value& row);
    void initDataPackages();
    void destroyDataPackages() { packages_.clear(); }
    // "0.0" for a package the game has never applied.
    std::string fetchPackageRevision(const std::string& name) const;
    void setPackageRevision(const std::string& name, const std::string& revision);
    void addObjectToPackage(const std::string& packageName, const std::string& objectName);

private:
    template <class T>
    friend T& processWide();
    ManagerPackages();

    int packageIdx(const std::string& name);

    double uploadInterval_ = 0;
    std::vector<std::unique_ptr<DataPackage>> packages_;
};
