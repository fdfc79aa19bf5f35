#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace host {

// Replaces a file's content all at once: the new bytes go to a temporary file in the same
// folder (named ".~<name>.XXXXXX", so a web never lists it), which gets the file's mode (and
// owner, where allowed), and is renamed over the file. Readers see the old file or the new one,
// never a part of either.
//
// The rename is not preceded by an fsync of its own: a run saves hundreds of pages, and one
// flush per page made saving several times slower than the pages' own writing. The file
// systems in use order a rename that replaces a file after the new file's data, and the
// caller makes the saves durable in one go with flushFileSystemOf once a batch is done.
class AtomicFileWriter {
public:
    // path: the real path of an existing file. Gives the cause of a failure, none on success.
    // On failure the file is as it was and no temporary file remains.
    static std::optional<QString> replace(const QByteArray& path, const QByteArray& bytes);
    // Writes every change of the file system that holds path to disk (syncfs). Best effort.
    static void flushFileSystemOf(const QByteArray& path);
};

}  // namespace host
