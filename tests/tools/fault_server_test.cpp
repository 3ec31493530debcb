// Each fault of the fault server, as the game's HTTP client meets it: the network tests rely on every fault
// being the failure it is named after, on any path.
#include "tools/devserver/fault_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/platform/http_client.h"

namespace airside::devserver {

void PrintTo(Fault fault, std::ostream* os) { *os << FaultName(fault); }

namespace {

struct Expected {
  Fault fault;
  HttpError error;
  long status;  // 0: no answer came
};

class FaultServerTest : public ::testing::TestWithParam<Expected> {};

TEST_P(FaultServerTest, TheClientMeetsTheNamedFault) {
  Engine engine;
  engine.log.stderrEnabled = false;
  FaultServerOptions options;
  options.fault = GetParam().fault;
  options.delaySeconds = 5;
  // Larger than the loopback socket buffers can take in (up to ~36 MB here), so a body the
  // client gave up on cannot be fully sent into the kernel.
  options.hugeBytes = std::size_t(64) << 20;
  FaultServer server(options);
  ASSERT_TRUE(server.Start()) << server.startError();

  HttpRequest request;
  request.method = "POST";
  request.url = server.url() + "/any/path?x=1";
  request.body = std::string(100000, 'e');  // read whole by the server before it answers
  request.timeoutSeconds = 0.5f;
  request.maxResponseBytes = 1u << 20;
  std::optional<HttpResponse> got;
  HttpClient::Current().Send(request, [&](const HttpResponse& r) { got = r; });
  engine.StepUntil([&] { return got.has_value(); }, 600);
  ASSERT_TRUE(got) << "no answer";
  EXPECT_EQ(got->errorKind, GetParam().error) << got->error;
  EXPECT_EQ(got->status, GetParam().status);
  if (GetParam().fault == Fault::empty) EXPECT_TRUE(got->body.empty());
  if (GetParam().fault != Fault::refused) EXPECT_EQ(server.requests(), std::vector<std::string>{"POST /any/path?x=1"});
  if (GetParam().fault == Fault::huge) EXPECT_LT(server.hugeBytesSent(), options.hugeBytes) << "the client stopped reading";
  if (GetParam().fault == Fault::delay) EXPECT_LT(server.longestDelayWaitSeconds(), 4) << "the client's limit ended the wait";
  server.Stop();
  EXPECT_EQ(server.gopherConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, FaultServerTest,
    ::testing::Values(Expected{Fault::refused, HttpError::Transport, 0},
                      Expected{Fault::status500, HttpError::HttpStatus, 500},
                      Expected{Fault::delay, HttpError::Timeout, 0},
                      Expected{Fault::garbage, HttpError::Transport, 0},
                      Expected{Fault::huge, HttpError::TooLarge, 200},
                      Expected{Fault::redirect_file, HttpError::Transport, 302},
                      Expected{Fault::redirect_gopher, HttpError::Transport, 302},
                      Expected{Fault::empty, HttpError::None, 200},
                      Expected{Fault::reset, HttpError::Transport, 200}),
    [](const ::testing::TestParamInfo<Expected>& info) { return std::string(FaultName(info.param.fault)); });

TEST(FaultNames, EveryFaultReadsBackFromItsName) {
  for (Fault fault : AllFaults()) EXPECT_EQ(ParseFault(FaultName(fault)), fault);
  EXPECT_EQ(ParseFault("slow"), std::nullopt);
}

}  // namespace
}  // namespace airside::devserver
