#include "ui/safe_save.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarvik {
namespace {

bool sync_to_disk(QSaveFile& file)
{
#ifdef _WIN32
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

} // namespace

// Unbuffered, because QSaveFile::commit() does not report a failure of its
// final flush, and synced, because it ignores a failed sync.
bool save_bytes(const QString& path, const std::string& bytes, QString& reason)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (std::size_t done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    if (written && !sync_to_disk(file)) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (written && file.commit())
        return true;
    reason = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace tarvik
