#pragma once

#include <map>
#include <string>

class CValue;

// How a post to a social network was started; passed back unchanged with the dialog's result.
enum FBPostType : int {
    kFBPostTypeNone = 0,
};

// The kinds of analytics event the game tells the Facebook side.
enum FBEventType : int {
    kFBEventActivation = 0,
    kFBEventTutorial = 2,
    kFBEventPurchase = 3,
};

enum ITwitterRequestMethod : int {
    kTwitterRequestGet = 0,
    kTwitterRequestPost = 1,
};

// One Open Graph action: the player did the action on an object whose page is at the address.
struct FBOpenGraphActionInfo
{
    std::string objectName; // "achievement", "level"
    std::string actionName; // "receive", "reach"
    std::string url;
};

// Told how a login to Facebook went. A login that could not even start (no connection) is a
// cancelled one.
class IFBSessionDelegate
{
public:
    virtual ~IFBSessionDelegate() = default;
    virtual void fbDidLogin() = 0;
    virtual void fbDidNotLogin(bool cancelled) = 0;
    virtual void fbDidLogout() = 0;
    virtual void fbSessionInvalidated() = 0;
};

// Told the answer of one Facebook request; the number is the Java side's, passed on unchanged.
class IFBRequestDelegate
{
public:
    virtual ~IFBRequestDelegate() = default;
    virtual void fbRequestOnComplete(unsigned number, CValue* result) = 0;
    virtual void fbRequestOnFail(unsigned number, const std::string& error) = 0;
};

// Told how a Facebook dialog ended.
class IFBDialogDelegate
{
public:
    virtual ~IFBDialogDelegate() = default;
    virtual void fbDidComplete(const std::map<std::string, std::string>& values,
                               FBPostType type) = 0;
    virtual void fbDialogOnCancel(FBPostType type) = 0;
    virtual void fbDialogOnFail(const std::string& error, FBPostType type) = 0;
};

class ITwitterSessionDelegate
{
public:
    virtual ~ITwitterSessionDelegate() = default;
    virtual void twDidReceiveAccounts(CValue*) {}
    virtual void twDidSelectAccount(CValue*) {}
    virtual void twDidLogin() = 0;
    virtual void twDidNotLogin(bool cancelled) = 0;
    virtual void twDidLogout() = 0;
};

class ITwitterRequestDelegate
{
public:
    virtual ~ITwitterRequestDelegate() = default;
    virtual void twRequestOnComplete(CValue* result) = 0;
    virtual void twRequestOnFail(const std::string& error) = 0;
};

// Told how the game services' sign-in went.
class IGPlusSessionDelegate
{
public:
    virtual ~IGPlusSessionDelegate() = default;
    virtual void gpDidLogin() = 0;
    virtual void gpDidNotLogin(bool cancelled) = 0;
    virtual void gpDidLogout() = 0;
};
