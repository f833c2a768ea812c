#pragma once
// A file open through the system's own calls (open(2)), closed with its owner: for the files a
// posting reads and writes at every scan, where a QFile looks the file over several times more.

#include <unistd.h>

#include <utility>

class SystemFile {
public:
    SystemFile() = default;
    explicit SystemFile(int handle) : handle_(handle) {}
    ~SystemFile() { close(); }
    SystemFile(SystemFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    SystemFile& operator=(SystemFile&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, -1);
        }
        return *this;
    }

    // The system's handle; below 0 when none is open.
    int handle() const { return handle_; }
    bool isOpen() const { return handle_ >= 0; }
    // The handle handed over, to be closed by the caller (whose close() result counts).
    int release() { return std::exchange(handle_, -1); }
    void close() {
        if (handle_ >= 0) ::close(handle_);
        handle_ = -1;
    }

private:
    int handle_ = -1;
};
