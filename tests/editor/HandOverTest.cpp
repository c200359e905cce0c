// The single-instance hand-over between two real processes, its wire format, and LoadFile.
#include "EditorFixture.h"
#include "HandOver.h"
#include "Main.h"
#include "NamedPipe.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the event loop until done() holds or the time is up.
template <typename Done>
bool Spin(Done done, int ms = 20000) {
  // The running instance lives in the test process, so waiting must keep the event loop turning or
  // nothing would be accepted or opened.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // done() is asked again after the loop has ended, so a condition must go on holding once it has
  // held.
  return done();
}

// The test process plays the running instance: Server listens under a temporary runtime folder and
// opens the paths it receives in Form. SecondStart runs the real program against the same folder,
// and Captions shows what arrived.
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
    // The socket path is worked out from this variable, so it must be set before Server listens,
    // and the second start must be given the same value.
    setenv("XDG_RUNTIME_DIR", Runtime.Root().c_str(), 1);
    Form = std::make_unique<TMainForm>(Dialogs);
    Server = std::make_unique<InstanceServer>([this] { ++BroughtForward; },
                                              [this](const std::string& p) { Form->OpenFile(p); });
    ASSERT_TRUE(Server->Listen());
  }
  void TearDown() override {
    // The server goes before the form, because its callback opens files in Form.
    Server.reset();
    Form.reset();
    setenv("XDG_RUNTIME_DIR", OldRuntime.c_str(), 1);
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    // Inserting at the front turns the order of DocumentWindows round, which gives the order in
    // which the files were opened.
    for (ChildDLogic* d : Form->DocumentWindows()) captions.insert(captions.begin(), d->Caption());
    return captions;
  }
  // Starts the program as a second instance with these argument bytes and waits for it to end.
  int SecondStart(const std::vector<std::string>& args, const std::string& workingDir = {}) {
    std::string program = QCoreApplication::applicationDirPath().toStdString() + "/Florivant";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      // The two variables set below are left out of the copy, so that each stands in the new
      // environment once.
      if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + Runtime.Root().string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    // argv and envp only point into the strings of arguments and env, so neither vector may change
    // from here until the spawn.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the new process alone; this one keeps its own, which other relative
    // paths depend on.
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    pid_t pid = 0;
    // The arguments go over as plain bytes with no conversion through QString, so a name that is
    // not UTF-8 reaches the program unchanged.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return -1;
    int status = 0;
    bool ended = false;
    // A blocking waitpid would stop the event loop that serves the second start, hence WNOHANG.
    // Once the process has been collected a further waitpid on it would fail, so ended keeps the
    // result for Spin's last question.
    EXPECT_TRUE(Spin([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; }));
    if (!ended) {
      // A process that hangs is killed and collected, so it does not outlive the test; it then
      // counts as not exited and gives -1.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace

TEST(HandOverFrames, PathsTravelLengthPrefixedAndBadFramesAreRefused) {
  std::string wire = FrameHandOverPath("/a/b.qvd") + FrameHandOverPath("/ü.qvd");
  // The path has 8 bytes, and its length stands in front in four bytes, lowest first.
  EXPECT_EQ(wire.substr(0, 4), std::string("\x08\x00\x00\x00", 4));
  // Six bytes are the four of the length and the first two of the path, so this frame is cut off
  // in its text.
  wire += FrameHandOverPath("/partial").substr(0, 6);
  std::vector<std::string> paths;
  EXPECT_TRUE(TakeHandOverPaths(wire, paths));
  EXPECT_EQ(paths, (std::vector<std::string>{"/a/b.qvd", "/ü.qvd"}));
  EXPECT_EQ(wire.size(), 6u) << "an incomplete frame waits for the rest";

  // A length of 0 is refused, the limit itself is allowed and one byte more is not. The last case
  // has a huge length and no text at all: it must be refused on the length alone instead of
  // waiting for the rest.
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
  // Both ends belong to this process, so the peer is surely the same user.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(PeerIsSameUser(pair[0]));
  close(pair[0]);
  close(pair[1]);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // A pipe end is no socket and has no peer user to ask for; the answer must be no, not an
  // accidental yes.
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
  // The first byte of sun_path stays zero, which marks an abstract name on Linux; the process id
  // keeps runs at the same time apart.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  // The length ends exactly after the name. An abstract name is not ended by a zero, so any
  // further bytes counted here would become part of it.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The group changes first, because after setuid the process no longer has the right to change
    // it. The different exit codes tell which step failed.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) _exit(3);
    char c;
    // The child keeps its connection open until the parent closes the other end and read returns
    // 0, so the peer is still there while it is examined.
    while (read(s, &c, 1) > 0) {
    }
    // _exit leaves without running the exit handlers and flushing the buffers copied from the test
    // process.
    _exit(0);
  }
  // accept alone would block for ever if the child failed before connecting; poll gives up after
  // ten seconds.
  pollfd waiting{listener, POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 10000), 1) << "the other user never connected";
  const int accepted = accept(listener, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  EXPECT_FALSE(PeerIsSameUser(accepted));
  // This close ends the child's read loop, so it must come before the waitpid below.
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
  // The middle path is relative, so it is found only if it is resolved in the folder given to the
  // second start, not in that of this process.
  EXPECT_EQ(SecondStart({paths[0], "two.qvd", paths[2]}, Files.Root().string()), 0);
  EXPECT_EQ(Captions(), paths) << "relative paths mean the second start's folder";
  // Once for the start, not once for each of its three files.
  EXPECT_EQ(BroughtForward, 1);

  // A file already shown is only brought forward; no arguments only bring the program forward.
  EXPECT_EQ(SecondStart({paths[0]}), 0);
  EXPECT_EQ(Captions().size(), 3u);
  EXPECT_EQ(Form->ActiveDocument()->Caption(), paths[0]);
  EXPECT_EQ(SecondStart({}), 0);
  EXPECT_EQ(BroughtForward, 3);
}

TEST_F(HandOver, APipeHandedOverIsNotWaitedOnAndTheNextFileStillOpens) {
  // Opening a named pipe for reading waits until someone writes to it, so a loader that opened
  // this one would stall the event loop and keep after.qvd from opening.
  NamedPipe pipe(Files.Path("pipe.qvd"));
  ASSERT_TRUE(pipe.Made());
  const std::string after = Files.Path("after.qvd");
  WriteDiagram(after, {"after"});
  EXPECT_EQ(SecondStart({pipe.Path(), after}), 0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{after}));
  EXPECT_FALSE(pipe.SomeoneWaited());
}

TEST_F(HandOver, NamesThatAreNotUtf8ArriveAsTheirBytes) {
  // The byte E9 followed by a dot is not valid UTF-8, so a conversion to text and back anywhere on
  // the way would change the name and the file would not be found.
  const std::string name = "caf\xe9.qvd";
  WriteDiagram(Files.Path(name), {"cafe"});
  EXPECT_EQ(SecondStart({name}, Files.Root().string()), 0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{Files.Path(name)}));
}

namespace {

// An environment variable set, or unset for null, while the object lives.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    // An empty FOld means the variable was not set before, which differs from set to an empty
    // value, so it is unset again.
    if (FOld) setenv(FName, FOld->c_str(), 1);
    else unsetenv(FName);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* FName;
  std::optional<std::string> FOld;
};

bool OnlyThisUsersFolder(const std::filesystem::path& path) {
  struct stat st {};
  // lstat does not follow a link, so a link to a proper folder fails the folder test. The mask
  // 07777 takes in the set-id and sticky bits too, so the mode must be exactly 0700.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 07777) == 0700;
}

}  // namespace

TEST(InstanceSocket, WithoutARuntimeFolderItLivesInAFolderOnlyThisUserOwns) {
  namespace fs = std::filesystem;
  TempFolder temp;
  ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedVariable tmp("TMPDIR", temp.Root().c_str());
  // Asking for the path also makes the folder, which is why it can be examined right after.
  const fs::path first = fs::path(InstanceSocketPath()).parent_path();
  // The folders below are removed: only ever in the test's own temporary folder.
  ASSERT_EQ(first.parent_path(), temp.Root());
  EXPECT_TRUE(OnlyThisUsersFolder(first)) << first;
  EXPECT_EQ(fs::path(InstanceSocketPath()).parent_path(), first) << "every start comes to the same folder";
  EXPECT_EQ(fs::path(InstanceLockPath()).parent_path(), first);

  // Whatever else holds that name is passed over, never used: a link, a folder others may enter.
  fs::create_directory(temp.Root() / "elsewhere");
  // The link's target has the right owner and mode, so the only ground for passing it over is that
  // it is reached through a link.
  fs::permissions(temp.Root() / "elsewhere", fs::perms::owner_all);
  const std::function<void()> takings[] = {
      [&] { fs::create_directory_symlink(temp.Root() / "elsewhere", first); },
      [&] {
        fs::create_directory(first);
        fs::permissions(first, fs::perms::all);
      }};
  for (const auto& take : takings) {
    // On the second round the first name is a link; remove_all takes away the link and leaves its
    // target alone.
    fs::remove_all(first);
    take();
    const fs::path chosen = fs::path(InstanceSocketPath()).parent_path();
    EXPECT_NE(chosen, first);
    ASSERT_EQ(chosen.parent_path(), temp.Root());
    EXPECT_TRUE(OnlyThisUsersFolder(chosen)) << chosen;
  }
  // Nothing was created through the link either.
  EXPECT_TRUE(fs::is_empty(temp.Root() / "elsewhere"));
}

TEST(StartUpArguments, BecomeAbsolutePathsOfTheirOwnBytes) {
  const std::string here = std::filesystem::current_path().string();
  char program[] = "Florivant", latin1[] = "caf\xe9.qvd", absolute[] = "/a/./x/../b\xff.qvd", dotted[] = "./sub/c.qvd";
  char* argv[] = {program, latin1, absolute, dotted, nullptr};
  // The program name is skipped, so four arguments give three paths. In the absolute one the
  // single dot goes and x/.. cancels out, leaving /a/b and the byte FF as it was.
  EXPECT_EQ(AbsolutePaths(4, argv),
            (std::vector<std::string>{here + "/caf\xe9.qvd", "/a/b\xff.qvd", here + "/sub/c.qvd"}));
}

TEST_F(HandOver, FilesHandedOverUnderAModalDialogOpenWhenItCloses) {
  const std::string path = Files.Path("later.qvd");
  WriteDiagram(path, {"later"});
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(Spin([] { return QApplication::activeModalWidget() != nullptr; }, 2000));
  // The second start ends with success while the dialog is still open: it does not wait for its
  // file to be shown.
  EXPECT_EQ(SecondStart({path}), 0);
  EXPECT_TRUE(Captions().empty());
  dialog.close();
  EXPECT_TRUE(Spin([&] { return Captions().size() == 1; }, 5000));
}

TEST_F(HandOver, AnOverLongPathDropsTheConnection) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(InstanceSocketPath()));
  // Both ends of this connection are in the test process, so the server gets to accept it only
  // while Spin runs.
  ASSERT_TRUE(Spin([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000));
  const std::string frame = FrameHandOverPath(std::string(MaxHandOverPath + 1, 'x'));
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  EXPECT_TRUE(Spin([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
  EXPECT_TRUE(Captions().empty());
}

TEST_F(HandOver, NoRunningInstanceMeansNoHandOver) {
  // With the fixture's own server gone nobody listens on the socket, and the caller has to learn
  // that from the result.
  Server.reset();
  EXPECT_FALSE(HandOverToRunningInstance({Files.Path("x.qvd")}));
}

TEST_F(HandOver, PluginsFindLoadFileInTheProgram) {
  // A null name gives a handle on the running program itself, where dlsym finds only symbols that
  // were exported.
  void* program = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(program, nullptr);
  auto loadFile = reinterpret_cast<void (*)(const char*)>(dlsym(program, "LoadFile"));
  ASSERT_NE(loadFile, nullptr);
  const std::string a = Files.Path("a.qvd");
  WriteDiagram(a, {"a"});
  loadFile(a.c_str());
  loadFile(a.c_str());
  // Loading the same file twice gives one window, and a missing file gives none.
  loadFile(Files.Path("missing.qvd").c_str());
  EXPECT_EQ(Captions(), (std::vector<std::string>{a}));
  dlclose(program);

  // The program itself exports it too.
  QProcess nm;
  nm.start("nm", {"-D", "--defined-only", QCoreApplication::applicationDirPath() + "/Florivant"});
  // Where nm is not installed or fails, this check is passed over and the test does not fail for
  // it.
  if (nm.waitForFinished(10000) && nm.exitCode() == 0) {
    EXPECT_TRUE(nm.readAllStandardOutput().contains(" T LoadFile\n"));
  }
}

TEST_F(HandOver, OfStartsAtTheSameMomentOneRunsAndTheOthersHandOver) {
  // The fixture's server would take the files of all three starts, so it goes first and leaves
  // them to settle it among themselves.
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
  // The wait above would also be content with none left, so exactly one is asked for here.
  EXPECT_EQ(running(), 1);
  for (auto& p : starts) {
    if (p->state() == QProcess::NotRunning) {
      EXPECT_EQ(p->exitCode(), 0);
    }
  }
  // An empty list hands over no file and only tells whether an instance answers.
  EXPECT_TRUE(HandOverToRunningInstance({})) << "the one left is the running instance";
  for (auto& p : starts) {
    p->terminate();
    p->waitForFinished(10000);
  }
}
