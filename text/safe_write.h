#pragma once

#include "text/result.h"

#include <string>
#include <string_view>

namespace tarvik {

// A file replaced whole or not at all: the bytes go to a temporary file in the
// target's folder, every write checked, and it takes the target's place only
// once it is complete and on the disk. Until then, and after any failure, the
// old file is as it was. A target that is a symbolic link is written where
// the link leads.
class SafeWrite {
public:
    SafeWrite() = default;
    // Removes the temporary file of a write not committed.
    ~SafeWrite();
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;

    // Creates the temporary file beside `path`, so that a target that cannot
    // be written is found before anything is written.
    bool open(const std::string& path);
    bool write(std::string_view bytes);
    // Syncs the temporary file to the disk and renames it over the target.
    bool commit();
    void cancel();

    // The system's reason for the first failure.
    const std::string& reason() const { return reason_; }
    // The temporary file's name, empty when there is none; stable until the
    // write is committed or cancelled (for a signal handler that removes it).
    const std::string& temporary_path() const { return temporary_; }

private:
    bool fail();

    std::string target_;
    std::string temporary_;
    int descriptor_ { -1 };
    std::string reason_;
};

// The whole of a file written through SafeWrite, or the failure that stopped it.
Result<Done> write_file_safely(const std::string& path, std::string_view bytes);

} // namespace tarvik
