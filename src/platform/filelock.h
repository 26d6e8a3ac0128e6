#pragma once

#include <QString>

namespace velk {

// An advisory lock that marks a file as being worked on by this program: another program tests
// it before it removes a file it takes for abandoned. It is apart from the database engine's
// own locks, and it goes when the program ends, however it ends. Closing it closes a handle on
// the file, which drops the engine's record locks the program holds on that same file: unlock
// it only while the engine has the file closed.
class FileLock final {
  public:
    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; false when another program holds it, or when `path` no
    // longer names the file that was locked (removed or replaced meanwhile).
    bool tryLock(const QString& path);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

} // namespace velk
