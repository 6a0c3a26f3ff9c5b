#pragma once

#include <string>

namespace tarvik {

// A file removed when SIGINT or SIGTERM ends the process (which then ends by
// that signal), so that an interrupted command leaves no temporary file
// behind; for as long as this object lives.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const std::string& path);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    int slot_ { -1 }; // none when every slot was taken or the path is too long
};

} // namespace tarvik
