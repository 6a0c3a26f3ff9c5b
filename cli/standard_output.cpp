/*
 * Gathers output in a buffer and writes it to descriptor 1. Held bytes go out only through
 * flush(), which write() calls once buffer_size is reached, so a command has to end with finish()
 * or flush(). The first error number stays in error_ and turns later writes into no-ops.
 */
#include "cli/standard_output.h"

#include "analysis/messages.h"
#include "cli/exit_status.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

constexpr int descriptor = 1;

// Writes every byte; the error number when that fails.
int write_all(std::string_view bytes)
{
    while (!bytes.empty()) {
#ifdef _WIN32
        const int count = _write(descriptor, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
#endif
        // The system may take only a part: if 4096 of 65536 bytes went out, the other 61440 go
        // round again.
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
#ifndef _WIN32
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) { // a non-blocking descriptor
            pollfd ready { descriptor, POLLOUT, 0 };
            poll(&ready, 1, -1);
            continue;
        }
#endif
        // A count of zero sets no errno; EIO keeps the result non-zero, which is how failed()
        // knows.
        return count < 0 ? errno : EIO;
    }
    return 0;
}

} // namespace

#ifdef _WIN32
StandardOutput::StandardOutput() : terminal_(_isatty(descriptor) != 0) { }
#else
StandardOutput::StandardOutput() : terminal_(isatty(descriptor) != 0) { }
#endif

void StandardOutput::write(std::string_view text)
{
    if (failed())
        return;
    buffer_ += text;
    if (buffer_.size() >= buffer_size)
        flush();
}

bool StandardOutput::flush()
{
    if (!failed() && !buffer_.empty())
        error_ = write_all(buffer_);
    // Emptied after a failure too, so the same bytes are not tried again.
    buffer_.clear();
    return !failed();
}

std::string StandardOutput::reason() const
{
    return std::strerror(error_);
}

int StandardOutput::finish(int status)
{
    if (flush())
        return status;
    std::cerr << format_message(HostMessage::cannot_write_output, reason()) << '\n';
    return exit_code(ExitStatus::output_failed);
}

} // namespace tarvik
