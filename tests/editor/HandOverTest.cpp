// The single-instance hand-over between two real processes, its wire format, and LoadFile.
#include "EditorFixture.h"
#include "HandOver.h"
#include "Main.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the event loop until done() holds or the time is up.
template <typename Done>
bool Spin(Done done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class HandOver : public ::testing::Test {
protected:
  TempFolder Runtime;
  TempFolder Files;
  FakeDialogs Dialogs;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<InstanceServer> Server;
  int BroughtForward = 0;

  std::string OldRuntime;

  void SetUp() override {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) OldRuntime = old;
    std::filesystem::permissions(Runtime.Root(), std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", Runtime.Root().c_str(), 1);
    Form = std::make_unique<TMainForm>(Dialogs);
    Server = std::make_unique<InstanceServer>([this] { ++BroughtForward; },
                                              [this](const std::string& p) { Form->OpenFile(p); });
    ASSERT_TRUE(Server->Listen());
  }
  void TearDown() override {
    Server.reset();
    Form.reset();
    setenv("XDG_RUNTIME_DIR", OldRuntime.c_str(), 1);
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (ChildDLogic* d : Form->DocumentWindows()) captions.insert(captions.begin(), d->Caption());
    return captions;
  }
  // Starts the program as a second instance and waits for it to end.
  int SecondStart(const QStringList& args, const QString& workingDir = {}) {
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Runtime.Root().string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) second.setWorkingDirectory(workingDir);
    second.start(QCoreApplication::applicationDirPath() + "/Florivant", args);
    EXPECT_TRUE(second.waitForStarted(10000));
    EXPECT_TRUE(Spin([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    return second.exitCode();
  }
};

}  // namespace

TEST(HandOverFrames, PathsTravelLengthPrefixedAndBadFramesAreRefused) {
  std::string wire = FrameHandOverPath("/a/b.qvd") + FrameHandOverPath("/ü.qvd");
  EXPECT_EQ(wire.substr(0, 4), std::string("\x08\x00\x00\x00", 4));
  wire += FrameHandOverPath("/partial").substr(0, 6);
  std::vector<std::string> paths;
  EXPECT_TRUE(TakeHandOverPaths(wire, paths));
  EXPECT_EQ(paths, (std::vector<std::string>{"/a/b.qvd", "/ü.qvd"}));
  EXPECT_EQ(wire.size(), 6u) << "an incomplete frame waits for the rest";

  const struct {
    std::string Bytes;
    bool Good;
  } cases[] = {{std::string(4, '\0'), false},
               {FrameHandOverPath(std::string(MaxHandOverPath, 'x')), true},
               {FrameHandOverPath(std::string(MaxHandOverPath + 1, 'x')), false},
               {std::string("\xFF\xFF\xFF\xFF", 4), false}};
  for (const auto& c : cases) {
    std::string buffer = c.Bytes;
    std::vector<std::string> taken;
    EXPECT_EQ(TakeHandOverPaths(buffer, taken), c.Good) << c.Bytes.size();
  }
}

TEST(HandOverPeer, OnlyAConnectedSocketOfThisUserCounts) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerIsSameUser(pair[0]));
  close(pair[0]);
  close(pair[1]);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_FALSE(PeerIsSameUser(pipeEnds[0]));
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST(HandOverPeer, AConnectionFromAnotherUserDoesNotCount) {
  if (geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // An abstract name: the other user needs no right on any folder to reach it.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = "florivant-peer-test-" + std::to_string(getpid());
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) _exit(3);
    char c;
    while (read(s, &c, 1) > 0) {
    }
    _exit(0);
  }
  pollfd waiting{listener, POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 10000), 1) << "the other user never connected";
  const int accepted = accept(listener, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  EXPECT_FALSE(PeerIsSameUser(accepted));
  close(accepted);
  close(listener);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(HandOver, SecondStartHandsItsFilesOverInOrderAndEnds) {
  std::vector<std::string> paths;
  for (const char* name : {"one.qvd", "two.qvd", "three.qvd"}) {
    paths.push_back(Files.Path(name));
    WriteDiagram(paths.back(), {name});
  }
  EXPECT_EQ(SecondStart({QString::fromStdString(paths[0]), "two.qvd", QString::fromStdString(paths[2])},
                        QString::fromStdString(Files.Root().string())),
            0);
  EXPECT_EQ(Captions(), paths) << "relative paths mean the second start's folder";
  EXPECT_EQ(BroughtForward, 1);

  // A file already shown is only brought forward; no arguments only bring the program forward.
  EXPECT_EQ(SecondStart({QString::fromStdString(paths[0])}), 0);
  EXPECT_EQ(Captions().size(), 3u);
  EXPECT_EQ(Form->ActiveDocument()->Caption(), paths[0]);
  EXPECT_EQ(SecondStart({}), 0);
  EXPECT_EQ(BroughtForward, 3);
}

TEST_F(HandOver, FilesHandedOverUnderAModalDialogOpenWhenItCloses) {
  const std::string path = Files.Path("later.qvd");
  WriteDiagram(path, {"later"});
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(Spin([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
  EXPECT_EQ(SecondStart({QString::fromStdString(path)}), 0);
  EXPECT_TRUE(Captions().empty());
  dialog.close();
  EXPECT_TRUE(Spin([&] { return Captions().size() == 1; }, 5000));
}

TEST_F(HandOver, AnOverLongPathDropsTheConnection) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(InstanceSocketPath()));
  ASSERT_TRUE(Spin([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000));
  const std::string frame = FrameHandOverPath(std::string(MaxHandOverPath + 1, 'x'));
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  EXPECT_TRUE(Spin([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
  EXPECT_TRUE(Captions().empty());
}

TEST_F(HandOver, NoRunningInstanceMeansNoHandOver) {
  Server.reset();
  EXPECT_FALSE(HandOverToRunningInstance({Files.Path("x.qvd")}));
}

TEST_F(HandOver, PluginsFindLoadFileInTheProgram) {
  void* program = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(program, nullptr);
  auto loadFile = reinterpret_cast<void (*)(const char*)>(dlsym(program, "LoadFile"));
  ASSERT_NE(loadFile, nullptr);
  const std::string a = Files.Path("a.qvd");
  WriteDiagram(a, {"a"});
  loadFile(a.c_str());
  loadFile(a.c_str());
  loadFile(Files.Path("missing.qvd").c_str());
  EXPECT_EQ(Captions(), (std::vector<std::string>{a}));
  dlclose(program);

  // The program itself exports it too.
  QProcess nm;
  nm.start("nm", {"-D", "--defined-only", QCoreApplication::applicationDirPath() + "/Florivant"});
  if (nm.waitForFinished(10000) && nm.exitCode() == 0) {
    EXPECT_TRUE(nm.readAllStandardOutput().contains(" T LoadFile\n"));
  }
}

TEST_F(HandOver, OfStartsAtTheSameMomentOneRunsAndTheOthersHandOver) {
  Server.reset();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Runtime.Root().string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  std::vector<std::unique_ptr<QProcess>> starts;
  for (const char* name : {"one.qvd", "two.qvd", "three.qvd"}) {
    WriteDiagram(Files.Path(name), {name});
    starts.push_back(std::make_unique<QProcess>());
    starts.back()->setProcessEnvironment(env);
    starts.back()->start(QCoreApplication::applicationDirPath() + "/Florivant", {QString::fromStdString(Files.Path(name))});
  }
  auto running = [&] {
    return std::count_if(starts.begin(), starts.end(), [](auto& p) { return p->state() != QProcess::NotRunning; });
  };
  EXPECT_TRUE(Spin([&] { return running() <= 1; }));
  EXPECT_EQ(running(), 1);
  for (auto& p : starts) {
    if (p->state() == QProcess::NotRunning) {
      EXPECT_EQ(p->exitCode(), 0);
    }
  }
  EXPECT_TRUE(HandOverToRunningInstance({})) << "the one left is the running instance";
  for (auto& p : starts) {
    p->terminate();
    p->waitForFinished(10000);
  }
}
