/*
 * Runs LocalSocketHostChannel against real Unix sockets in a temporary directory. Most tests play
 * the host with TestPeer, which shares the test's thread and Qt event loop with the channel, so
 * neither side may block for the other: each wait is a QCoro::waitFor that keeps both moving.
 * Frames are made and read with MethodCallCodec and FrameSplitter, so the peer speaks the wire
 * format without the channel's help. The last tests start the Python client as a separate process
 * and check its printed lines and exit code.
 */
#include "platform/qt/local_socket_host_channel.h"

#include <chrono>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/channel_test_support.h"
#include "platform/frame_splitter.h"
#include "support/test_paths.h"

namespace zolt {
namespace {

using namespace std::chrono_literals;
using channel_test::failureOf;
using channel_test::text;
using ::testing::HasSubstr;

constexpr auto kPatience = 5s;  // only ever reached when something is broken

// A host process's side of the socket, driven from the test's event loop.
class TestPeer {
 public:
  // The kernel completes a Unix socket connect as soon as the listener has room in its queue, so
  // this returns before the channel has accepted anything. Tests that call the host first must
  // therefore wait with waitForPeer().
  explicit TestPeer(const QString& path) {
    socket_.connectToServer(path);
    socket_.waitForConnected(5000);
  }

  bool isConnected() const { return socket_.state() == QLocalSocket::ConnectedState; }

  // The flush hands the bytes to the kernel now and not at the next turn of the event loop.
  void send(const ChannelBytes& bytes) {
    socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    socket_.flush();
  }

  void call(std::uint32_t id, const std::string& method, ChannelValue argument) {
    send(MethodCallCodec::encode(CallFrame{id, method, std::move(argument)}));
  }

  // Frames left from an earlier read come first, since one read can bring several. Gives nullopt
  // when the connection is gone with nothing left to read, or when no data comes within kPatience.
  // A payload that cannot be decoded throws CodecError.
  std::optional<ChannelFrame> nextFrame() {
    while (true) {
      if (auto payload = splitter_.next()) return MethodCallCodec::decodePayload(*payload);
      // Unread bytes are looked for before the connection state, because a frame sent just before
      // the channel closed can still be read afterwards.
      if (socket_.bytesAvailable() == 0) {
        if (!isConnected()) return std::nullopt;
        if (!QCoro::waitFor(qCoro(&socket_, &QLocalSocket::readyRead, kPatience))) return std::nullopt;
      }
      const QByteArray data = socket_.readAll();
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
      splitter_.append({bytes, static_cast<std::size_t>(data.size())});
    }
  }

  // A call frame arriving in place of a reply is used up and also gives nullopt.
  std::optional<ReplyFrame> nextReply() {
    auto frame = nextFrame();
    if (!frame || !std::holds_alternative<ReplyFrame>(*frame)) return std::nullopt;
    return std::get<ReplyFrame>(*frame);
  }

  // The state is checked first: once the signal has been emitted, waiting for it would only run
  // into the timeout.
  bool waitUntilDisconnected() {
    return !isConnected() || QCoro::waitFor(qCoro(&socket_, &QLocalSocket::disconnected, kPatience)).has_value();
  }

  void leave() { socket_.abort(); }

 private:
  QLocalSocket socket_;
  FrameSplitter splitter_;
};

// The coroutine body reads result and methods from the lambda object, not from its own frame, so
// the handler must live until the call has finished. The body never suspends, which keeps that
// time short. The vector behind methods must outlive the handler.
HostChannel::CallHandler answering(ChannelValue result, std::vector<std::string>* methods = nullptr) {
  return [result, methods](std::string method, ChannelValue) -> QCoro::Task<ChannelValue> {
    if (methods) methods->push_back(method);
    co_return result;
  };
}

class LocalSocketHostChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("channel.sock");
    ASSERT_TRUE(channel->listen(path)) << channel->errorString().toStdString();
  }

  void TearDown() override {
    // Closes the channel while the temporary directory still exists, then lets the event loop
    // deliver what the closing has queued.
    channel.reset();
    QCoreApplication::processEvents();
  }

  // hasPeer() is asked first because the peer may have been accepted in an earlier turn of the
  // event loop, and that signal does not come again.
  bool waitForPeer() {
    return channel->hasPeer() ||
           QCoro::waitFor(qCoro(channel.get(), &LocalSocketHostChannel::peerConnected, kPatience)).has_value();
  }

  bool waitForPeerToLeave() {
    return !channel->hasPeer() ||
           QCoro::waitFor(qCoro(channel.get(), &LocalSocketHostChannel::peerDisconnected, kPatience)).has_value();
  }

  // Declared before channel so that it is destroyed after it, as the socket file lies in this
  // directory.
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<LocalSocketHostChannel> channel = std::make_unique<LocalSocketHostChannel>();
};

TEST_F(LocalSocketHostChannelTest, AnswersTheHostsGetResult) {
  std::vector<std::string> methods;
  channel->setMethodCallHandler(answering(ChannelValue(), &methods));
  TestPeer host(path);
  // No waitForPeer() is needed when the host speaks first: the bytes wait in the socket, and
  // nextReply() runs the event loop in which the channel accepts, reads and answers.
  host.call(1, "getResult", text(R"({"apiKey":"k","userId":"u"})"));
  EXPECT_EQ(host.nextReply(), (ReplyFrame{1, ChannelValue()}));
  EXPECT_EQ(methods, std::vector<std::string>{"getResult"});
}

TEST_F(LocalSocketHostChannelTest, CallsTheHostAndGetsItsReplies) {
  TestPeer host(path);
  ASSERT_TRUE(waitForPeer());

  auto report = channel->invokeMethod("receiveResult", text(R"({"workoutsStarted":2})"));
  auto rejected = channel->invokeMethod("receiveResult", text("{}"));
  const auto first = host.nextFrame();
  const auto second = host.nextFrame();
  ASSERT_TRUE(first && second);
  const auto& reportCall = std::get<CallFrame>(*first);
  EXPECT_EQ(reportCall.method, "receiveResult");
  EXPECT_EQ(reportCall.argument, text(R"({"workoutsStarted":2})"));
  // The second call is answered before the first, so the test passes only if replies are matched
  // by id and not by order of arrival.
  host.send(MethodCallCodec::encode(ReplyFrame{std::get<CallFrame>(*second).id, ReplyError{"busy", "Later", {}}}));
  host.send(channel_test::successReply(reportCall.id, text("thanks")));

  const auto reported = outcomeOf(std::move(report));
  EXPECT_EQ(reported.value, text("thanks")) << reported.text();
  EXPECT_EQ(failureOf(std::move(rejected)), PlatformException("busy", "Later"));
}

TEST_F(LocalSocketHostChannelTest, WhenTheHostLeavesItsPendingCallsFailAndTheNextHostIsServed) {
  {
    TestPeer host(path);
    ASSERT_TRUE(waitForPeer());
    auto pending = channel->invokeMethod("receiveResult", text("{}"));
    // Reading the frame proves that the call has gone out, so what fails next is a call waiting
    // for its reply.
    ASSERT_TRUE(host.nextFrame());
    host.leave();
    EXPECT_EQ(failureOf(std::move(pending)).code(), "channel-closed");
  }
  ASSERT_TRUE(waitForPeerToLeave());
  // A call made without a peer has its own code, distinct from the channel-closed of a call that
  // was cut off.
  EXPECT_EQ(failureOf(channel->invokeMethod("receiveResult", text("{}"))).code(), "not-connected");

  channel->setMethodCallHandler(answering(text("again")));
  TestPeer next(path);
  next.call(4, "getResult", text("{}"));
  EXPECT_EQ(next.nextReply(), (ReplyFrame{4, text("again")}));
}

// The module reports and closes at once when the user leaves.
TEST_F(LocalSocketHostChannelTest, AReportSentJustBeforeClosingStillArrives) {
  TestPeer host(path);
  ASSERT_TRUE(waitForPeer());
  auto report = channel->invokeMethod("receiveResult", text(R"({"workoutsCompleted":1})"));
  // The event loop does not run between the call and this reset, so closing the channel must
  // itself get the frame out. The task in report outlives the channel and still has to end, with
  // channel-closed.
  channel.reset();

  const auto frame = host.nextFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(std::get<CallFrame>(*frame).argument, text(R"({"workoutsCompleted":1})"));
  EXPECT_EQ(failureOf(std::move(report)).code(), "channel-closed");
}

TEST_F(LocalSocketHostChannelTest, GarbageClosesTheConnectionAndTheNextHostIsServed) {
  channel->setMethodCallHandler(answering(ChannelValue()));
  TestPeer noisy(path);
  // Read as a big-endian length, 68 65 6c 6c is 1751477356, far above the 16777216 byte limit, so
  // the first four bytes already condemn the stream.
  noisy.send(channel_test::hex("68 65 6c 6c 6f 20 77 6f 72 6c 64 0a"));  // "hello world"
  EXPECT_TRUE(noisy.waitUntilDisconnected());
  ASSERT_TRUE(waitForPeerToLeave());

  TestPeer next(path);
  next.call(1, "getResult", text("{}"));
  EXPECT_EQ(next.nextReply(), (ReplyFrame{1, ChannelValue()}));
}

TEST_F(LocalSocketHostChannelTest, ServesOneHostAtATime) {
  channel->setMethodCallHandler(answering(ChannelValue()));
  TestPeer first(path);
  // Makes sure that first holds the only place before second connects.
  ASSERT_TRUE(waitForPeer());

  TestPeer second(path);
  EXPECT_TRUE(second.waitUntilDisconnected());

  first.call(2, "getResult", text("{}"));
  EXPECT_EQ(first.nextReply(), (ReplyFrame{2, ChannelValue()}));
}

TEST_F(LocalSocketHostChannelTest, SocketFileIsForTheCurrentUserOnly) {
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // The mask 077 picks the group and other bits: mode 0600 gives 0, while 0755 would give 055.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(LocalSocketHostChannelTest, ReplacesOnlyAStaleSocketFile) {
  // A live socket: the fixture's channel listens at path.
  LocalSocketHostChannel second;
  EXPECT_FALSE(second.listen(path));
  EXPECT_THAT(second.errorString().toStdString(), HasSubstr("Another process is listening"));

  // A socket file nobody listens on any more.
  const QString stale = dir.filePath("stale.sock");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // bind() creates the socket file and close() leaves it behind, which is the state after a
  // process has died. The zeroed address and the copy limit of one byte less than sun_path keep
  // the path terminated.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, QFile::encodeName(stale).constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_TRUE(second.listen(stale)) << second.errorString().toStdString();

  // Anything else is not ours to delete.
  const QString notASocket = dir.filePath("notes.txt");
  QFile file(notASocket);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("keep me");
  file.close();
  LocalSocketHostChannel third;
  EXPECT_FALSE(third.listen(notASocket));
  EXPECT_THAT(third.errorString().toStdString(), HasSubstr("is not a socket"));
  EXPECT_TRUE(QFile::exists(notASocket));
}

// --- the reference client in scripts/ ----------------------------------------------------------

class HostChannelClientTest : public LocalSocketHostChannelTest {
 protected:
  void SetUp() override {
    LocalSocketHostChannelTest::SetUp();
    python = QStandardPaths::findExecutable("python3");
    // A skip in SetUp() also keeps the test body from running.
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  }

  void start(QStringList arguments) {
    client.setProgram(python);
    client.setArguments(QStringList{QString(testSourceDir()) + "/scripts/host-channel-client", "--socket", path} +
                        arguments);
    client.start();
  }

  // The next line the client prints, without the newline; empty when it printed none.
  std::string nextLine() {
    // readyRead may announce only part of a line, so the wait repeats until a whole one is there.
    // Lines already buffered are still returned after the process has ended.
    while (!client.canReadLine() && client.state() != QProcess::NotRunning) {
      if (!QCoro::waitFor(qCoro(&client, &QProcess::readyRead, kPatience))) break;
    }
    if (!client.canReadLine()) ADD_FAILURE() << "no line; stderr: " << client.readAllStandardError().toStdString();
    return client.readLine().trimmed().toStdString();
  }

  int exitCode() {
    if (client.state() != QProcess::NotRunning) QCoro::waitFor(qCoro(client).waitForFinished(kPatience));
    return client.exitCode();
  }

  QString python;
  QProcess client;
};

TEST_F(HostChannelClientTest, SendsTheConfigPrintsTheReplyAndAnswersCalls) {
  const QString config = dir.filePath("config.json");
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"apiKey":"k"})");
  file.close();
  std::vector<std::string> methods;
  channel->setMethodCallHandler(answering(ChannelValue(), &methods));

  start({"--config", config});
  EXPECT_EQ(nextLine(), R"({"result":null})");
  EXPECT_EQ(methods, std::vector<std::string>{"getResult"});

  const auto sent = outcomeOf(channel->invokeMethod("receiveResult", text(R"({"n":1})")));
  EXPECT_EQ(sent.value, ChannelValue()) << sent.text();
  EXPECT_EQ(nextLine(), R"({"call":"receiveResult","argument":"{\"n\":1}"})");

  channel.reset();  // the module leaves: the client is done
  EXPECT_EQ(exitCode(), 0);
}

TEST_F(HostChannelClientTest, ReportsAnErrorReplyAndExitsWithOne) {
  channel->setMethodCallHandler([](std::string, ChannelValue argument) -> QCoro::Task<ChannelValue> {
    throw PlatformException("bad-config", "Argument is not text", argument);
    // Never reached, but it makes the lambda a coroutine: the exception is then stored in the task
    // and surfaces where that is awaited, instead of leaving the handler call directly.
    co_return ChannelValue();
  });
  start({"--raw", "[1, 2.5, null]", "--once"});
  EXPECT_EQ(nextLine(), R"({"error":{"code":"bad-config","message":"Argument is not text","details":[1,2.5,null]}})");
  EXPECT_EQ(exitCode(), 1);
}

}  // namespace
}  // namespace zolt
