#include "HandOver.h"

#include "CommandErrors.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 2000;
// A file that takes longer than this to open is not waited for any more.
constexpr int HandledTimeoutMs = 60000;
constexpr int ModalRetryMs = 200;
const char* const BufferProperty = "handOverBuffer";
// Names tried for the private folder before giving up on one.
constexpr int PrivateFolderNames = 100;

bool OnlyThisUserMayEnter(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 07777) == 0700;
}

// Without a runtime folder the socket goes into a folder below the temporary folder that only
// this user may enter. Others can take any name there first, so the names are tried in a fixed
// order, passing over every one that holds anything else (a link, someone else's or an open
// folder): all starts of this user come to the same folder. Empty when every name is taken.
std::string PrivateTemporaryFolder() {
  const std::string base =
      QFile::encodeName(QDir::tempPath()).toStdString() + "/florivant-" + std::to_string(::geteuid());
  for (int k = 0; k < PrivateFolderNames; ++k) {
    const std::string folder = k == 0 ? base : base + "-" + std::to_string(k);
    // mkdir makes nothing where any name is taken, a link included; the umask may have taken bits.
    if (::mkdir(folder.c_str(), 0700) == 0) ::chmod(folder.c_str(), 0700);
    if (OnlyThisUserMayEnter(folder)) return folder;
  }
  return {};
}

}  // namespace

std::string InstanceSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, error))
    return std::string(runtime) + "/florivant-instance";
  const std::string folder = PrivateTemporaryFolder();
  return folder.empty() ? folder : folder + "/instance";
}

std::string InstanceLockPath() {
  const std::string socket = InstanceSocketPath();
  return socket.empty() ? socket : socket + ".lock";
}

std::string FrameHandOverPath(const std::string& path) {
  const auto n = static_cast<uint32_t>(path.size());
  std::string frame;
  for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<char>((n >> shift) & 0xFF));
  return frame + path;
}

bool TakeHandOverPaths(std::string& buffer, std::vector<std::string>& paths) {
  while (buffer.size() >= 4) {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<uint8_t>(buffer[i])) << (8 * i);
    if (n == 0 || n > MaxHandOverPath) return false;
    if (buffer.size() < 4 + static_cast<size_t>(n)) break;
    paths.push_back(buffer.substr(4, n));
    buffer.erase(0, 4 + n);
  }
  return true;
}

bool PeerIsSameUser(intptr_t socketDescriptor) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
  return length == sizeof peer && peer.uid == geteuid();
}

bool HandOverToRunningInstance(const std::vector<std::string>& paths) {
  const std::string path = InstanceSocketPath();
  if (path.empty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  // Another user's socket at our path is no instance of ours.
  if (!PeerIsSameUser(socket.socketDescriptor())) return false;
  for (const std::string& path : paths) {
    if (path.empty() || path.size() > MaxHandOverPath) continue;
    const std::string frame = FrameHandOverPath(path);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    if (!socket.waitForBytesWritten(ConnectTimeoutMs)) break;
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(HandledTimeoutMs)) {
    }
    if (socket.bytesAvailable() < 1) break;
    char handled = 0;
    socket.read(&handled, 1);
  }
  socket.disconnectFromServer();
  return true;
}

InstanceServer::InstanceServer(std::function<void()> bringForward, std::function<void(const std::string&)> openFile,
                               QObject* parent)
    : QObject(parent),
      FBringForward(Guarded(std::move(bringForward))),
      // Each file is a command of its own: one that fails leaves the others to open.
      FOpenFile(Guarded(std::move(openFile))),
      FServer(new QLocalServer(this)) {
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, Guarded([this] { Accept(); }));
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen() {
  const std::string socketPath = InstanceSocketPath();
  if (socketPath.empty()) return false;
  const QString path = QString::fromStdString(socketPath);
  if (FServer->listen(path)) return true;
  // Nobody answered there a moment ago: what is left is the socket of an instance that died.
  QLocalServer::removeServer(path);
  return FServer->listen(path);
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsSameUser(socket->socketDescriptor())) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, Guarded([this, socket] { Receive(socket); }));
    FBringForward();
    if (socket->bytesAvailable() > 0) Receive(socket);
  }
}

void InstanceServer::Receive(QLocalSocket* socket) {
  const QByteArray kept = socket->property(BufferProperty).toByteArray();
  std::string buffer = kept.toStdString() + socket->readAll().toStdString();
  std::vector<std::string> paths;
  const bool wellFormed = TakeHandOverPaths(buffer, paths);
  socket->setProperty(BufferProperty, QByteArray::fromStdString(buffer));
  for (const std::string& path : paths) {
    // A path that arrives under a modal dialog waits until the dialog has closed.
    if (QApplication::activeModalWidget() || !FPending.empty()) {
      FPending.push_back(path);
      OpenPending();
    } else {
      FOpenFile(path);
    }
    socket->write("\1", 1);
    socket->flush();
  }
  if (!wellFormed) socket->abort();
}

void InstanceServer::OpenPending() {
  if (QApplication::activeModalWidget()) {
    if (!FRetryScheduled) {
      FRetryScheduled = true;
      QTimer::singleShot(ModalRetryMs, this, Guarded([this] {
        FRetryScheduled = false;
        OpenPending();
      }));
    }
    return;
  }
  std::vector<std::string> pending;
  pending.swap(FPending);
  for (const std::string& path : pending) FOpenFile(path);
}
