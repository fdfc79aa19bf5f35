#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace host {

// Replaces a file's content all at once: the new bytes go to a temporary file in the same
// folder (named ".~<name>.XXXXXX", so a web never lists it), which gets the file's mode (and
// owner, where allowed), is synced and renamed over the file; then the folder is synced.
// Readers see the old file or the new one, never a part of either.
class AtomicFileWriter {
public:
    // path: the real path of an existing file. Gives the cause of a failure, none on success.
    // On failure the file is as it was and no temporary file remains.
    static std::optional<QString> replace(const QByteArray& path, const QByteArray& bytes);
};

}  // namespace host
