#include "PageChecks.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

// Every input must pass every page check; a failure aborts so libFuzzer keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString failure = pagechecks::checkPage(page);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "page check failed: %s\n", failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}
