// The single-instance hand-over: a second start sends its files over a per-user local socket to
// the running instance, which opens them; the sender waits until each one has been handled.
//
// On the wire each path is a 32-bit little-endian byte count followed by the path's bytes; the
// receiver answers each path with one byte once it has handled it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

class QLocalServer;
class QLocalSocket;

// Longer paths are refused: no file system has them.
inline constexpr uint32_t MaxHandOverPath = 4096;

// The socket's path: in the user's runtime folder, or else in a folder below the temporary
// folder that only this user may enter. Empty when there is no such folder: no instance then
// hands over or listens.
std::string InstanceSocketPath();
// The lock a start holds while it looks for a running instance and, finding none, becomes it, so
// that of several starts at the same moment one runs and the others hand over to it. Empty with
// the socket's path.
std::string InstanceLockPath();

// Frames one path for the wire.
std::string FrameHandOverPath(const std::string& path);
// Takes the complete paths off the front of buffer. False when a frame is malformed (an empty or
// over-long path): the connection is then dropped.
bool TakeHandOverPaths(std::string& buffer, std::vector<std::string>& paths);

// A second start: when an instance of this user runs, hands it the paths in order (waiting for
// each) and returns true; false when none runs.
bool HandOverToRunningInstance(const std::vector<std::string>& paths);

// The running instance's end of the socket.
class InstanceServer : public QObject {
  Q_OBJECT
public:
  // bringForward runs when another start connects; openFile for each path it hands over.
  InstanceServer(std::function<void()> bringForward, std::function<void(const std::string&)> openFile,
                 QObject* parent = nullptr);
  ~InstanceServer() override;
  bool Listen();

private:
  void Accept();
  void Receive(QLocalSocket* socket);
  void OpenPending();

  std::function<void()> FBringForward;
  std::function<void(const std::string&)> FOpenFile;
  QLocalServer* FServer;
  std::vector<std::string> FPending;  // handed over while a modal dialog was open
  bool FRetryScheduled = false;
};

// Whether the other end of a connected local socket runs as this user.
bool PeerIsSameUser(intptr_t socketDescriptor);
