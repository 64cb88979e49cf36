#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "online/http/HttpRequestHandler.h"
#include "support/common/OnlineTest.h"

namespace {

using HttpClientTest = OnlineTest;

struct Outcome
{
    CHttpRequestHandler* handler = nullptr;
    bool finished = false;
    int code = 0;
    std::string body;
    std::string contentType;
    std::string error;
};

class RecordingHttpReceiver final : public IHttpRequestHandlerDelegate
{
public:
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override
    {
        CHttpResponse* response = handler->getResponse();
        outcomes.push_back({handler, true, response->getResponseCode(), response->getOutputData(),
                            response->getContentType(), ""});
    }
    void onFailResponse(CHttpRequestHandler* handler) override
    {
        outcomes.push_back(
            {handler, false, 0, "", "", handler->getError() ? handler->getError() : ""});
    }
    std::vector<Outcome> outcomes;
};

CHttpRequestHandlerManager& manager()
{
    return *CHttpRequestHandlerManager::shared();
}

TEST_F(HttpClientTest, GetsWithSortedParametersAndPostsTheirText)
{
    gateway_.serveFile("/42/picture", "PNGDATA", "image/png");
    RecordingHttpReceiver receiver;
    CHttpRequest* get =
        CHttpRequest::requestByURL(gateway_.url() + "/42/picture", CHttpRequest::kHttpGet, 5, 0);
    get->addParam("width", 140);
    get->addParam("b", std::string("2"));
    get->addParam("a", std::string("1"));
    get->addParam("a", std::string("ignored")); // the first value stays
    manager().startAsyncRequestHandlerFromRequest(get, &receiver);
    manager().startAsyncRequestHandlerFromRequest(
        CHttpRequest::requestByURL(gateway_.url() + "/post", CHttpRequest::kHttpPost, 5, 0),
        &receiver);
    ASSERT_TRUE(pump([&] { return receiver.outcomes.size() == 2; }));
    EXPECT_EQ(manager().runningHandlers(), 0u);

    const auto requests = gateway_.plainRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& [path, text] : requests) {
        if (path == "/42/picture")
            EXPECT_EQ(text, "a=1&b=2&width=140");
        else
            EXPECT_EQ(text, ""); // a POST without parameters sends an empty body
    }
    for (const Outcome& outcome : receiver.outcomes) {
        EXPECT_TRUE(outcome.finished);
        if (outcome.body == "PNGDATA") {
            EXPECT_EQ(outcome.code, 200);
            EXPECT_EQ(outcome.contentType, "image/png");
        } else {
            EXPECT_EQ(outcome.body, "posted");
        }
    }
}

TEST_F(HttpClientTest, AnyHttpCodeFinishesAndATransportErrorFails)
{
    RecordingHttpReceiver receiver;
    manager().startAsyncRequestHandlerFromRequest(
        CHttpRequest::requestByURL(gateway_.url() + "/missing", CHttpRequest::kHttpGet, 5, 0),
        &receiver);
    manager().startAsyncRequestHandlerFromRequest(
        CHttpRequest::requestByURL("https://localhost:" + std::to_string(closedLoopbackPort()) +
                                       "/x",
                                   CHttpRequest::kHttpGet, 5, 0),
        &receiver);
    ASSERT_TRUE(pump([&] { return receiver.outcomes.size() == 2; }));
    const Outcome& missing =
        receiver.outcomes[0].finished ? receiver.outcomes[0] : receiver.outcomes[1];
    const Outcome& refused =
        receiver.outcomes[0].finished ? receiver.outcomes[1] : receiver.outcomes[0];
    EXPECT_TRUE(missing.finished);
    EXPECT_EQ(missing.code, 404);
    EXPECT_FALSE(refused.finished);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, ADetachedReceiverIsNeverCalledAndTheHandlerStillGoes)
{
    gateway_.serveFile("/a", "A");
    RecordingHttpReceiver detached, kept;
    manager().startAsyncRequestHandlerFromRequest(
        CHttpRequest::requestByURL(gateway_.url() + "/a", CHttpRequest::kHttpGet, 5, 0), &detached);
    manager().startAsyncRequestHandlerFromRequest(
        CHttpRequest::requestByURL(gateway_.url() + "/a", CHttpRequest::kHttpGet, 5, 0), &kept);
    manager().detachHandlerDelegate(&detached);
    ASSERT_TRUE(pump([&] { return manager().runningHandlers() == 0; }));
    EXPECT_TRUE(detached.outcomes.empty());
    EXPECT_EQ(kept.outcomes.size(), 1u);
}

TEST_F(HttpClientTest, HandlersThatFinishTogetherAreReportedInOneUpdate)
{
    gateway_.serveFile("/a", "A");
    RecordingHttpReceiver receiver;
    for (int i = 0; i < 2; ++i)
        manager().startAsyncRequestHandlerFromRequest(
            CHttpRequest::requestByURL(gateway_.url() + "/a", CHttpRequest::kHttpGet, 5, 0),
            &receiver);
    // No frames meanwhile: both transfers end before the next update.
    for (int i = 0; i < 500 && gateway_.plainRequests().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(receiver.outcomes.empty());
    manager().update(0.1f);
    EXPECT_EQ(receiver.outcomes.size(), 2u);
    EXPECT_EQ(manager().runningHandlers(), 0u);
}

} // namespace
