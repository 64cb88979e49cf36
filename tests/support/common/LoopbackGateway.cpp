/*
 * Runs an HTTPS server on the loopback interface, in a thread of its own, that plays the game
 * server for the client under test. A gateway post is recorded, has its signature checked and gets
 * the answer scripted for its event number, which a script may also delay, cut off or replace with
 * rubbish. Other requests go to a separate list, and gets are served from files held in memory.
 * The test and the server's handlers share scripts, files and records under one mutex. install()
 * points the client here through environment variables, and the destructor removes them.
 */
#include "support/common/LoopbackGateway.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <arpa/inet.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "online/server/ServerSettings.h"

namespace {

// Independent of the game's digest, so that a wrong signature cannot agree with itself.
std::string sha256Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Two digits a byte, the high half first: 0xA7 becomes "a7", so the 32 bytes of a SHA-256 give
    // 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

bool parseJson(const std::string& text, Json::Value& value)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
}

// "/ev:140/p.n:u_asset?uidx=3" -> 140
int eventOf(const std::string& path)
{
    const size_t at = path.find("/ev:");
    // The marker is four characters long, and atoi stops at the first character that is no digit.
    // A path without the marker counts as event 0.
    return at == std::string::npos ? 0 : std::atoi(path.c_str() + at + 4);
}

} // namespace

// The order matters: the certificate files must exist before the server is built from them, the
// handlers are set before it listens, and the port is bound before the thread starts, so that
// url() can name it.
LoopbackGateway::LoopbackGateway()
{
    char pattern[] = "/tmp/corvane-gateway-XXXXXX";
    folder_ = mkdtemp(pattern);
    certificate_ = folder_ + "/cert.pem";
    key_ = folder_ + "/key.pem";
    // A certificate for this run alone, naming "localhost" only.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout " +
        key_ + " -out " + certificate_ + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "gateway: no certificate\n");

    server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key_.c_str());
    // Patterns are tried in the order they were added, so this one has to stand before the
    // catch-all post handler below, which would otherwise take the gateway's requests too.
    server_->Post(R"(/trafgw_api_inc\.php/.*)", [this](const httplib::Request& request,
                                                       httplib::Response& response) {
        std::string target = request.path;
        if (!request.params.empty()) {
            // The raw query as sent, for checking the escaping.
            const size_t at = request.target.find('?');
            if (at != std::string::npos) target += request.target.substr(at);
        }
        std::string body;
        bool drop = false;
        double stall = 0;
        handleGateway(target, request.body, request.get_header_value("Accept-Encoding"),
                      request.get_header_value("X-Content-Encoding-Resp"), body, drop, stall);
        // The wait goes in steps of 10 ms so that a long stall ends soon after the destructor sets
        // stopping_. With a stall of 0 the loop is not entered.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(stall);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (drop) {
            // A peer that goes away mid-answer: it promises more than it sends, then hangs up.
            response.set_content_provider(100000, "application/json",
                                          [](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write("{", 1);
                                              return false;
                                          });
            return;
        }
        response.set_content(body, "application/json");
    });
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        plain_.emplace_back(request.path, request.body);
        response.set_content("posted", "text/plain");
    });
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::string query;
        const size_t at = request.target.find('?');
        if (at != std::string::npos) query = request.target.substr(at + 1);
        std::lock_guard lock(mutex_);
        // Recorded before the lookup, so a request that ends in 404 is listed as well. A get of
        // "/a?x=1" is kept as "/a" with "x=1", where a post keeps its body in the second place.
        plain_.emplace_back(request.path, query);
        auto found = files_.find(request.path);
        if (found == files_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second.first, found->second.second.c_str());
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The constructor returns only once the server is running, so a test may connect at once.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackGateway::~LoopbackGateway()
{
    // Set before stop(), so that a handler in the middle of a stall leaves its loop and the join
    // below need not wait the stall out.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    unsetenv("CORVANE_GATEWAY_URL");
    unsetenv("CORVANE_SIGNING_KEY");
    unsetenv("CORVANE_TRUSTED_CERTIFICATES");
    // The settings are read again after the variables are gone, so that a later test does not go
    // on using this server's address and key.
    online::reloadServerSettings();
}

void LoopbackGateway::install()
{
    // The tests reach the loopback interface directly, whatever proxy the machine names.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
    // These replace values already set, and the reload has to come after them to pick them up.
    setenv("CORVANE_GATEWAY_URL", url().c_str(), 1);
    setenv("CORVANE_SIGNING_KEY", kSigningKey, 1);
    setenv("CORVANE_TRUSTED_CERTIFICATES", certificate_.c_str(), 1);
    online::reloadServerSettings();
}

std::string LoopbackGateway::url() const
{
    // The host must be "localhost", the one name the certificate carries.
    return "https://localhost:" + std::to_string(port_);
}

std::string LoopbackGateway::urlByAddress() const
{
    // The same server under a host that its certificate does not name, which a client that checks
    // host names will refuse.
    return "https://127.0.0.1:" + std::to_string(port_);
}

void LoopbackGateway::script(int event, Script script)
{
    std::lock_guard lock(mutex_);
    // A later script for the same event replaces the earlier one. A request already being answered
    // keeps the copy it took.
    scripts_[event] = std::move(script);
}

void LoopbackGateway::answer(int event, std::function<Json::Value(const Json::Value&)> answer)
{
    Script scripted;
    scripted.answer = std::move(answer);
    script(event, std::move(scripted));
}

void LoopbackGateway::answer(int event, const Json::Value& fixed)
{
    answer(event, [fixed](const Json::Value&) { return fixed; });
}

void LoopbackGateway::serveFile(const std::string& path, const std::string& content,
                                const std::string& contentType)
{
    std::lock_guard lock(mutex_);
    // The path is matched exactly and without its query, so "/a.zip" also answers "/a.zip?v=2".
    files_[path] = {content, contentType};
}

std::vector<LoopbackGateway::Seen> LoopbackGateway::seen() const
{
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<LoopbackGateway::Seen> LoopbackGateway::seen(int event) const
{
    std::vector<Seen> matching;
    // seen() returns a copy made under the lock, so moving entries out of it leaves the record
    // itself whole.
    for (Seen& request : seen())
        if (request.event == event) matching.push_back(std::move(request));
    return matching;
}

std::vector<std::pair<std::string, std::string>> LoopbackGateway::plainRequests() const
{
    std::lock_guard lock(mutex_);
    return plain_;
}

std::string LoopbackGateway::expectedSignature(const Json::Value& body)
{
    const std::string label = body.get("label", "").asString();
    const std::string key = body.get("ukey_value", "").asString();
    const int event = body.get("event", 0).asInt();
    // With label "a", ukey_value "b" and event 140, the digest is taken over "ab140" followed by
    // the signing key. Absent fields count as empty text and 0.
    return sha256Hex(label + key + std::to_string(event) + kSigningKey);
}

void LoopbackGateway::handleGateway(const std::string& path, const std::string& rawBody,
                                    const std::string& acceptEncoding,
                                    const std::string& encodingHeader, std::string& responseBody,
                                    bool& drop, double& stall)
{
    Seen request;
    request.path = path;
    request.event = eventOf(path);
    request.acceptEncoding = acceptEncoding;
    request.responseEncodingHeader = encodingHeader;
    // The client labels its JSON as a form; the raw body is what counts.
    const bool parsed = parseJson(rawBody, request.body);
    // The body must be known to be an object before its members are looked up; anything else
    // counts as a bad signature.
    request.signatureValid =
        parsed && request.body.isObject() &&
        request.body.get("sig", "").asString() == expectedSignature(request.body);

    Script scripted;
    {
        std::lock_guard lock(mutex_);
        // Recorded whether or not the signature holds, so a test can look at refused requests
        // through signatureValid.
        seen_.push_back(request);
        auto found = scripts_.find(request.event);
        // The script is copied so that its answer function runs after the lock is released; it may
        // then call seen() or script() itself.
        if (found != scripts_.end()) scripted = found->second;
    }
    Json::Value answer(Json::objectValue);
    if (!request.signatureValid) {
        answer["status_code"] = 403;
        answer["status_msg"] = "bad signature";
    } else if (scripted.answer) {
        answer = scripted.answer(request.body);
    }
    // A script that sets its own status_code keeps it, and an answer that is no object goes out as
    // it is.
    if (answer.isObject() && !answer.isMember("status_code")) {
        answer["status_code"] = 200;
        answer["status_msg"] = "ok";
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    responseBody = Json::writeString(writer, answer);
    // The behaviour applies to a refused request too: with kStall, the 403 answer also comes late.
    switch (scripted.behaviour) {
    case Behaviour::kAnswer:
        break;
    case Behaviour::kStall:
        stall = scripted.stallSeconds;
        break;
    case Behaviour::kDrop:
        drop = true;
        break;
    case Behaviour::kRubbish:
        responseBody = "<html>502 Bad Gateway</html>";
        break;
    }
}

int closedLoopbackPort()
{
    // Bind a port, learn its number and close it again: nothing listens there afterwards.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero here, which asks the system for a free one; getsockname then fills in
    // the number it chose, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}
