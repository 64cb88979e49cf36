/*
 * Passes purchase and price requests to a static Java helper and brings its answers back to the
 * game's delegate. Requests go out as strings, a list of products as JSON text, and return before
 * the outcome is known. The answers enter through the exported functions at the end, which look up
 * the registered store, turn the text into CValue objects and call the store's own delegate
 * methods; these forward to the delegate. A store must therefore exist, and have been given its
 * delegate, before an answer arrives, or the answer is lost.
 */
#include "online/android/InAppPurchaseManager_android.h"

#include <jni.h>

#include <json/value.h>
#include <json/writer.h>

#include "core/data/Value.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "online/server/JsonRead.h"

namespace {

constexpr const char* kHelper = "com/vantor/purchases/PurchasesHalper";

// The store that the exported callbacks reach. It is not owned: the constructor sets it and the
// destructor clears it.
CInAppPurchaseManager_android* instance = nullptr;

// Outside JSON as a value, or null (logged) when it does not parse.
CValue* parsed(const std::string& text, const char* what)
{
    Json::Value json;
    if (!json::parse(text, json)) {
        engine::log("CInAppPurchaseManager_android: %s is not JSON; dropped", what);
        return nullptr;
    }
    return CValue::ValueFromJson(json);
}

} // namespace

CInAppPurchaseManager_android::CInAppPurchaseManager_android()
{
    // The latest store built takes over the callbacks from an earlier one.
    instance = this;
}

CInAppPurchaseManager_android::~CInAppPurchaseManager_android()
{
    // Clears the pointer only if it is still this store's. If A is built, then B, destroying A
    // leaves B registered.
    if (instance == this) instance = nullptr;
}

CInAppPurchaseManager_android* CInAppPurchaseManager_android::registered()
{
    return instance;
}

// True means only that the request reached the Java side; whether the purchase went through is
// told later by the callbacks.
bool CInAppPurchaseManager_android::purchaseItem(const std::string& productId)
{
    return engine::JniHelper::callStaticVoid(kHelper, "nativePurchaseItem", "(Ljava/lang/String;)V",
                                             productId);
}

bool CInAppPurchaseManager_android::fetchProducts(const std::vector<std::string>& productIds, bool)
{
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : productIds) ids.append(id);
    Json::StreamWriterBuilder writer;
    // No indentation keeps the text on one line: the ids a and b go out as ["a","b"], and an empty
    // list as [].
    writer["indentation"] = "";
    engine::JniHelper::callStaticVoid(kHelper, "nativeGetPriceByKey", "(Ljava/lang/String;)V",
                                      Json::writeString(writer, ids));
    return false;
}

void CInAppPurchaseManager_android::fetchingProductsDone(CValue* priceList)
{
    if (delegate_) delegate_->fetchingProductsDone(priceList);
}

void CInAppPurchaseManager_android::purchaseDidComplete(CValue* purchase, CValue* extra)
{
    if (delegate_) delegate_->purchaseDidComplete(purchase, extra);
}

void CInAppPurchaseManager_android::purchaseDidFailed(const std::string& productId)
{
    if (delegate_) delegate_->purchaseDidFailed(productId);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_purchases_PurchasesHalper_nativePriceDidComplateLoad(JNIEnv* env, jclass,
                                                                     jstring prices)
{
    CInAppPurchaseManager_android* store = CInAppPurchaseManager_android::registered();
    if (!store) return;
    engine::Ref<CValue> list = parsed(engine::JniHelper::toStdString(env, prices), "a price list");
    if (list) store->fetchingProductsDone(list.get());
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantor_purchases_PurchasesHalper_nativeDidComplatePurchase(JNIEnv* env, jclass,
                                                                    jstring purchase, jstring extra)
{
    CInAppPurchaseManager_android* store = CInAppPurchaseManager_android::registered();
    if (!store) return;
    engine::Ref<CValue> record =
        parsed(engine::JniHelper::toStdString(env, purchase), "a purchase record");
    if (!record) return;
    // The extra text is wrapped as a plain string and not parsed, so unlike the purchase record it
    // need not be JSON.
    engine::Ref<CValue> more = CValue::ValueFromString(engine::JniHelper::toStdString(env, extra));
    store->purchaseDidComplete(record.get(), more.get());
}

extern "C" JNIEXPORT void JNICALL Java_com_vantor_purchases_PurchasesHalper_nativePurchaseDidFailed(
    JNIEnv* env, jclass, jstring productId)
{
    if (CInAppPurchaseManager_android* store = CInAppPurchaseManager_android::registered())
        store->purchaseDidFailed(engine::JniHelper::toStdString(env, productId));
}
