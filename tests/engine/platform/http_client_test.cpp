/*
 * Runs HttpClient against a real HTTP server inside the test process and checks delivery, failure
 * reasons, refused addresses, shutdown and picture decoding. Get returns a handle at once while a
 * worker does the transfer; the response and the callback arrive on the main thread during a
 * frame. The tests therefore step frames with StepUntil or Frames before they look at a response.
 * The server counts requests per path, which shows whether and when a request reached it.
 */
#include "engine/platform/http_client.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/texture.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/engine/platform/scoped_env.h"

namespace {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpResponse;

// Each test has a server of its own, so paths and request counts do not carry over.
class HttpClientTest : public EngineFixture {
 protected:
  TestHttpServer server_;
};

// 1024 bytes: every byte value four times over. Zero bytes, line ends and values above 127 would
// show up any cut or text conversion on the way.
std::string AllByteValues() {
  std::string bytes;
  for (int round = 0; round < 4; ++round)
    for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
  return bytes;
}

TEST_F(HttpClientTest, TextAndBinaryArriveOnTheMainThreadDuringAFrame) {
  const std::string catalogue = "<?xml version=\"1.0\"?>\n<moreapps>\n" + std::string(300, ' ') + "</moreapps>\n";
  server_.Serve("/catalogue.xml", catalogue, "text/xml");  // text is sent compressed
  server_.Serve("/picture.bin", AllByteValues());
  ScopedEnv env;  // a proxy that is not there must not matter for loopback
  // Nothing listens on that port, so a client that sent loopback requests through the proxy would
  // fail both downloads.
  env.Set("http_proxy", "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()));

  const std::thread::id  mainThread = std::this_thread::get_id();
  std::vector<std::string> bodies;
  // insideGet stays true until both Get calls have returned, so a callback run from within Get
  // trips the check in record.
  bool                     offMainThread = false, insideGet = true;
  auto record = [&](const HttpResponse& r) {
    offMainThread |= std::this_thread::get_id() != mainThread;
    EXPECT_FALSE(insideGet);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    bodies.push_back(r.body);
  };
  HttpRequest text  = HttpClient::Get(server_.Url("/catalogue.xml"), record);
  HttpRequest bytes = HttpClient::Get(server_.Url("/picture.bin"), record);
  insideGet         = false;
  EXPECT_FALSE(text.done());
  EXPECT_EQ(HttpClient::inFlight(), 2u);

  // Nothing is handed over outside a frame, however long the worker has had.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The worker has had time to finish both transfers, yet without a frame neither the callback nor
  // done() may show it.
  EXPECT_TRUE(bodies.empty());
  EXPECT_FALSE(bytes.done());

  ASSERT_TRUE(StepUntil([&] { return text.done() && bytes.done(); }));
  EXPECT_FALSE(offMainThread);
  EXPECT_EQ(bodies.size(), 2u);
  EXPECT_EQ(text.response().body, catalogue);
  EXPECT_EQ(bytes.response().body, AllByteValues()) << "binary bodies arrive unchanged";
  EXPECT_EQ(HttpClient::inFlight(), 0u);
}

// One way for a download to fail. The status is 0 when no answer came in at all, and errorPart is
// only a piece of the message, so the rest of the wording may vary.
struct FailureCase {
  const char* name;
  const char* path;  // on the test server; empty: a closed port
  double      timeout;
  std::size_t maxBytes;
  int         status;
  const char* errorPart;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is added by itself because TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class HttpClientFailure : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailure, FailsWithTheReasonAndNoBody) {
  const FailureCase& c = GetParam();
  server_.Fail("/broken", 500);
  server_.Hang("/slow");
  server_.Serve("/big", std::string(5000, 'x'));
  // The redirect leads from http to a local file. The client has to stop there, which is why the
  // case expects the redirect's own status, 302.
  server_.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  // An empty path picks a port where nothing listens, which gives a refused connection.
  std::string url = *c.path ? server_.Url(c.path)
                            : "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/x";
  HttpOptions options;
  options.timeoutSeconds = c.timeout;
  options.maxBytes       = c.maxBytes;
  int         calls      = 0;
  HttpRequest request    = HttpClient::Get(url, [&calls](const HttpResponse&) { ++calls; }, options);

  ASSERT_TRUE(StepUntil([&] { return request.done(); }));
  const HttpResponse& r = request.response();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, c.status);
  EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  // No part of a body is passed on after a failure, not even for "/big", where the status was 200
  // and bytes had begun to arrive.
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Logged("HTTP: GET " + url + " failed"));
}

// "/big" sends 5000 bytes against a limit of 1000, so it fails in spite of its status 200. "/slow"
// gets 0.3 seconds from a handler that holds on until the test ends. "onnect" and "rotocol" lack
// their first letter so that either case matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailure,
    ::testing::Values(FailureCase{"server error", "/broken", 5, 1 << 20, 500, "HTTP status 500"},
                      FailureCase{"server down", "", 5, 1 << 20, 0, "onnect"},
                      FailureCase{"server too slow", "/slow", 0.3, 1 << 20, 0, "timed out"},
                      FailureCase{"answer too long", "/big", 5, 1000, 200, "larger than 1000 bytes"},
                      FailureCase{"redirect to a file", "/to-file", 5, 1 << 20, 302, "rotocol"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "server too
      // slow" becomes "server_too_slow".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(HttpClientTest, OtherSchemesAreRefusedWithAWarning) {
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "no address at all"}) {
    bool        called  = false;
    HttpRequest request = HttpClient::Get(url, [&called](const HttpResponse&) { called = true; });
    // The warning is logged at once, but the callback waits for a frame as it does for a real
    // download, so callers need not expect it inside Get.
    EXPECT_FALSE(called) << "failures too are handed over in a frame";
    EXPECT_TRUE(Logged("refused address (only http and https are fetched): " + url));
    Frames(1);
    EXPECT_TRUE(called) << url;
    EXPECT_TRUE(request.done());
    EXPECT_FALSE(request.response().ok);
  }
  EXPECT_EQ(server_.TotalRequests(), 0);
}

// Stopping with a download under way drops it without its callback, and a later run downloads
// again.
TEST_F(HttpClientTest, ShutdownWithRequestsInFlightDropsThem) {
  server_.Hang("/slow");
  server_.Serve("/after", "again", "text/plain");
  int         calls = 0;
  HttpRequest slow  = HttpClient::Get(server_.Url("/slow"), [&calls](const HttpResponse&) { ++calls; });
  // Waiting until the server has seen the request makes sure that Shutdown meets a transfer under
  // way and not one still waiting to start.
  ASSERT_TRUE(StepUntil([&] { return server_.Requests("/slow") == 1; }));
  HttpClient::Shutdown();
  Frames(3);
  EXPECT_EQ(calls, 0);
  // A dropped request never becomes done, so code that holds a handle across a shutdown must not
  // wait for it.
  EXPECT_FALSE(slow.done());
  EXPECT_EQ(HttpClient::inFlight(), 0u);

  HttpRequest after = HttpClient::Get(server_.Url("/after"));
  ASSERT_TRUE(StepUntil([&] { return after.done(); }));
  EXPECT_EQ(after.response().body, "again");

  // The handle is thrown away, yet the request still reaches the server. Its callback refers to a
  // local variable, so it must not run once the test body has ended.
  HttpClient::Get(server_.Url("/slow"), [&calls](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(StepUntil([&] { return server_.Requests("/slow") == 2; }));
  // The fixture's Application::Shutdown stops it this time.
}

TEST_F(HttpClientTest, DecodesPicturesAndRefusesOtherBytes) {
  auto original = engine::Texture::Create(3, 2);
  // Raw pixels hold alpha in the top byte, then red, green and blue: 0xFFFF0000 is opaque red and
  // 0x800000FF is blue at alpha 128.
  original->SetPixelRaw(0, 0, 0xFFFF0000);  // bottom-left red
  original->SetPixelRaw(2, 1, 0x800000FF);  // top-right half-transparent blue
  std::string path = (tempDir_ / "p.png").string();
  ASSERT_TRUE(original->SavePng(path));
  std::ifstream in(path, std::ios::binary);
  std::string   png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  auto decoded = HttpClient::DecodeImage(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->height(), 2);
  EXPECT_EQ(decoded->GetPixelRaw(0, 0), 0xFFFF0000u);
  EXPECT_EQ(decoded->GetPixelRaw(2, 1), 0x800000FFu);
  // The shift leaves the alpha byte: a pixel that was never set is still fully transparent after
  // the round trip.
  EXPECT_EQ(decoded->GetPixelRaw(1, 0) >> 24, 0u);

  // The half PNG starts with a valid header, so it shows that a file cut short is refused as well
  // and not returned partly filled.
  for (std::string notPicture : {std::string(), std::string("<html>Not found</html>"), png.substr(0, png.size() / 2)})
    EXPECT_FALSE(HttpClient::DecodeImage(notPicture)) << notPicture.size() << " bytes";
}

// The size is part of the file name, so pictures of different sizes in one directory do not
// overwrite each other.
std::string PngFile(const std::filesystem::path& dir, int w, int h) {
  auto texture = engine::Texture::Create(w, h);
  texture->SetPixelRaw(0, 0, 0xFF00FF00);  // bottom-left green
  const auto path = dir / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_TRUE(texture->SavePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture asked for as one is decoded on the worker and handed over as a texture; one whose
// header declares more than a banner needs is refused unread, whether downloaded or decoded here.
TEST_F(HttpClientTest, PicturesAreDecodedOffTheMainThreadAndHugeOnesRefusedFromTheirHeader) {
  server_.Serve("/small.png", PngFile(tempDir_, 40, 30), "image/png");
  // Only 24000 pixels in all, but 3000 is over the limit of 2048 for a side, so the width alone
  // gets it refused.
  server_.Serve("/huge.png", PngFile(tempDir_, 3000, 8), "image/png");
  server_.Serve("/page.html", "<html>Not found</html>", "text/html");
  HttpOptions asPicture;
  asPicture.picture = true;
  // No callback is given; the results are read from the handles once all three are done.
  HttpRequest small = HttpClient::Get(server_.Url("/small.png"), {}, asPicture);
  HttpRequest huge  = HttpClient::Get(server_.Url("/huge.png"), {}, asPicture);
  HttpRequest page  = HttpClient::Get(server_.Url("/page.html"), {}, asPicture);
  ASSERT_TRUE(StepUntil([&] { return small.done() && huge.done() && page.done(); }));

  ASSERT_TRUE(small.response().picture) << small.response().pictureError;
  EXPECT_EQ(small.response().picture->width(), 40);
  EXPECT_EQ(small.response().picture->GetPixelRaw(0, 0), 0xFF00FF00u) << "the right way up";
  // ok speaks for the transfer alone. A refused picture leaves it true, gives its reason in
  // pictureError, and keeps the body, which is decoded again below.
  EXPECT_TRUE(huge.response().ok) << "the transfer itself worked";
  EXPECT_FALSE(huge.response().picture);
  EXPECT_NE(huge.response().pictureError.find("3000 x 8 pixels is larger than 2048 x 2048"), std::string::npos)
      << huge.response().pictureError;
  EXPECT_FALSE(page.response().picture);
  EXPECT_EQ(page.response().pictureError, "not a PNG or JPEG picture");

  EXPECT_FALSE(HttpClient::DecodeImage(huge.response().body));
  EXPECT_TRUE(Logged("Picture refused: a picture of 3000 x 8 pixels is larger than 2048 x 2048"));
  // The second argument replaces the default limit of 2048 a side, and 3000 fits within 4096.
  EXPECT_TRUE(HttpClient::DecodeImage(huge.response().body, 4096)) << "a larger limit where one is wanted";
}

}  // namespace
