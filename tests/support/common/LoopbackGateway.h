#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <json/value.h>

namespace httplib {
class SSLServer;
}

// A stand-in for the game server on the loopback interface, over real TLS with a certificate made
// for the run. It checks each request's signature by its own digest code, keeps every request it
// saw, and answers each request number as the test scripted it: an answer object (compressed when
// the client asks for gzip), a stall, a dropped connection or rubbish. It also serves plain files
// by GET for the other web clients.
class LoopbackGateway
{
public:
    // The secret both sides sign with in tests.
    static constexpr const char* kSigningKey =
        "t3stS1gn1ngK3y0f64charsForTheLoopbackGatewayOnlyXXXXXXXXXXXXXXXX";

    struct Seen
    {
        int event = 0;
        std::string path; // with the query
        std::string acceptEncoding;
        std::string responseEncodingHeader; // "X-Content-Encoding-Resp"
        Json::Value body;
        bool signatureValid = false;
    };

    enum class Behaviour { kAnswer, kStall, kDrop, kRubbish };
    struct Script
    {
        Behaviour behaviour = Behaviour::kAnswer;
        // Given the request body; a missing "status_code" is filled with 200 and "status_msg".
        std::function<Json::Value(const Json::Value& body)> answer;
        double stallSeconds = 0;
    };

    LoopbackGateway();
    ~LoopbackGateway();

    // Points the game at this gateway: base URL, signing key and the run's certificate.
    void install();
    // https://localhost:PORT
    std::string url() const;
    // The same server under a name its certificate does not carry.
    std::string urlByAddress() const;
    const std::string& certificateFile() const { return certificate_; }
    int port() const { return port_; }

    // Every request number answers 200 with no other member until scripted.
    void script(int event, Script script);
    void answer(int event, std::function<Json::Value(const Json::Value& body)> answer);
    void answer(int event, const Json::Value& fixed);
    void serveFile(const std::string& path, const std::string& content,
                   const std::string& contentType = "application/octet-stream");

    std::vector<Seen> seen() const;
    std::vector<Seen> seen(int event) const;
    size_t count(int event) const { return seen(event).size(); }
    // Plain GETs and their queries ("a=1&b=2"), and POST bodies of plain requests, by path.
    std::vector<std::pair<std::string, std::string>> plainRequests() const;

    // The signature as the server computes it: SHA-256 of label, key value, number and secret.
    static std::string expectedSignature(const Json::Value& body);

private:
    void handleGateway(const std::string& path, const std::string& rawBody,
                       const std::string& acceptEncoding, const std::string& encodingHeader,
                       std::string& responseBody, bool& drop, double& stall);

    std::string folder_;
    std::string certificate_;
    std::string key_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::map<int, Script> scripts_;
    std::vector<Seen> seen_;
    std::vector<std::pair<std::string, std::string>> plain_;
    std::map<std::string, std::pair<std::string, std::string>> files_; // content, type
    std::atomic<bool> stopping_{false};
};

// A loopback port on which nothing listens: connections are refused at once.
int closedLoopbackPort();
