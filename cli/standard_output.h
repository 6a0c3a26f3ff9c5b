#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Standard output, written with write(2) so that every failure shows: a full
// disk, a closed descriptor, a reader that went away (with SIGPIPE ignored).
// After the first failure nothing more is written.
class StandardOutput {
public:
    StandardOutput();

    void write(std::string_view text);
    void put(char c) { write(std::string_view(&c, 1)); }
    // Writes out what is held; false once any write failed.
    bool flush();

    bool is_terminal() const { return terminal_; }
    bool failed() const { return error_ != 0; }
    // The system's reason for the failure.
    std::string reason() const;

    // A command's exit status once its output is written out: `status`, or,
    // after a message on standard error, ExitStatus::output_failed when
    // writing failed.
    int finish(int status);

private:
    static constexpr std::size_t buffer_size = 1 << 16;

    const bool terminal_;
    std::string buffer_;
    int error_ { 0 };
};

} // namespace tarvik
