#pragma once

#include <QString>

#include <string>

namespace tarvik {

// Writes the bytes to a temporary file beside `path` and renames it over the
// target only once every byte is on the disk, so that a failed save leaves
// the old file whole. False with the reason when it fails.
bool save_bytes(const QString& path, const std::string& bytes, QString& reason);

} // namespace tarvik
