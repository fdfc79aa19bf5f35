// Times reading the script links of a generated web of pages: our tokenizer through the page
// document, gumbo's bare parse of the same files, and the host's own road (open every page with
// OpenPage(128), list its SCRIPT elements, keep every window open). Reports pages/s, MB/s and
// peak memory. Usage: page_bench [page count, default 10000] [--no-host]
#include "BenchWeb.h"
#include "HtmlDocument.h"
#include "WebApplication.h"

#include "host/HostFolder.h"
#include "host/HostPageWindow.h"
#include "host/HostWeb.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gumbo.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
using com::ComPtr;

// The high-water mark of the whole process, so every later report still carries the memory of the
// runs before it, the host's kept windows included; ru_maxrss is counted in kilobytes on Linux,
// hence the division by 1024.
long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

long currentRssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size counted in pages, each taken here as 4096
    // bytes: 25600 pages give 25600 * 4096 / 1048576 = 100 MB; -1 when the file cannot be opened
    // or has a single field.
    return fields.size() > 1 ? fields[1].toLong() * 4096 / (1024 * 1024) : -1;
}

QByteArray readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

struct Run {
    long pages = 0;
    long long bytes = 0;
    // found is summed from what each run's work returns.
    long found = 0;  // script links (gumbo: top-level nodes), so that no work can be left out
    double seconds = 0;
};

void report(const char* name, const Run& r)
{
    // MB and MB/s are decimal (1e6 bytes); both rates divide by the run's wall time.
    std::printf("%-34s %6ld pages %8.1f MB %7.3f s %10.0f pages/s %8.1f MB/s  found %ld  peak RSS %ld MB  RSS now %ld MB\n",
                name, r.pages, double(r.bytes) / 1e6, r.seconds, double(r.pages) / r.seconds,
                double(r.bytes) / 1e6 / r.seconds, r.found, peakRssMb(), currentRssMb());
}

Run timeEachPage(const QStringList& paths, const std::function<long(const QByteArray&)>& work)
{
    // Each page is read inside the timed loop, so a run's seconds include reading the files; main
    // times a run that does nothing else to subtract that share.
    Run r;
    const auto start = Clock::now();
    for (const QString& path : paths) {
        const QByteArray page = readPage(path);
        r.found += work(page);
        r.bytes += page.size();
        ++r.pages;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return r;
}

long ourScripts(const QByteArray& page)
{
    // Counts only SCRIPT elements whose src is non-empty; inline scripts add nothing.
    auto document = host::HtmlDocument::fromBytes(page);
    auto scripts = document->all()->tags(QStringLiteral("SCRIPT"));
    long withSource = 0;
    for (int32_t i = 0; i < scripts->length(); ++i)
        withSource += scripts->Item(i)->src().isEmpty() ? 0 : 1;
    return withSource;
}

long gumboParse(const QByteArray& page)
{
    // Only the number of the root's children is kept, a cheap figure that still needs the whole
    // parse; the output is freed before returning so memory does not pile up across pages.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
    const long children = long(output->root->v.element.children.length);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return children;
}

// The host's road: every page of every folder opened in a window that stays open.
Run throughHost(const QString& root, std::vector<ComPtr<host::HostPageWindow>>& windows)
{
    // The application is created before the clock starts, so its start-up is not timed; bytes are
    // counted only for documents that are HtmlDocuments.
    auto application = host::WebApplication::create();
    Run r;
    const auto start = Clock::now();
    ComPtr<host::HostWeb> web = application->openWeb(root);
    // Walks depth-first, every file of a folder before its subfolders; walk is a std::function
    // captured by reference so the lambda can call itself.
    std::function<void(const ComPtr<host::HostFolder>&)> walk = [&](const ComPtr<host::HostFolder>& folder) {
        for (const ComPtr<host::HostFile>& file : folder->Files()) {
            ComPtr<host::HostPageWindow> window = file->OpenPage(host::PageViewNormal);
            ComPtr<host::PageDocument> document = window->Document();
            if (auto* html = dynamic_cast<host::HtmlDocument*>(document.get()))
                r.bytes += html->bytes().size();
            auto scripts = document->all()->tags(QStringLiteral("SCRIPT"));
            for (int32_t i = 0; i < scripts->length(); ++i)
                r.found += scripts->Item(i)->src().isEmpty() ? 0 : 1;
            // Every window is kept in the caller's vector, so the memory of all open pages adds up
            // and shows in the reported RSS.
            windows.push_back(window);
            ++r.pages;
        }
        for (const ComPtr<host::HostFolder>& sub : folder->Folders())
            walk(sub);
    };
    walk(web->RootFolder());
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so the benchmark runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The first argument counts only when it is a positive integer: "--no-host" alone gives 0 from
    // toInt and so 10000 pages.
    const int pageCount = !args.isEmpty() && args[0].toInt() > 0 ? args[0].toInt() : 10000;
    const bool viaHost = !args.contains(QStringLiteral("--no-host"));

    // The temporary folder and the generated web are removed when main returns.
    QTemporaryDir dir;
    const QStringList paths = BenchWeb::generate(dir.path(), pageCount);
    long long total = 0;
    for (const QString& p : paths)
        total += QFile(p).size();
    std::printf("web: %lld pages, %.1f MB, average %.1f KB, in %s\n", (long long)paths.size(), double(total) / 1e6,
                double(total) / paths.size() / 1024, qPrintable(dir.path()));

    // This first pass is discarded; only its effect on the page cache is wanted.
    timeEachPage(paths, ourScripts);  // warm the page cache, so both parsers read from memory
    const Run ours = timeEachPage(paths, ourScripts);
    report("tokenizer: tags(\"SCRIPT\") + src", ours);
    // A baseline that reads every file and parses nothing.
    const Run reading = timeEachPage(paths, [](const QByteArray&) { return 0L; });
    report("reading the files only", reading);
    if (viaHost) {
        std::vector<ComPtr<host::HostPageWindow>> windows;
        const Run host = throughHost(dir.path(), windows);
        report("host: OpenPage(128) + SCRIPT", host);
        std::printf("open page windows kept: %zu\n", windows.size());
    }
    // Runs after the host's windows are released, but the peak RSS it reports still includes them.
    const Run gumbo = timeEachPage(paths, gumboParse);
    report("gumbo: bare parse", gumbo);
    std::printf("speed: tokenizer %.1fx gumbo (pages/s, reading included)\n",
                (double(ours.pages) / ours.seconds) / (double(gumbo.pages) / gumbo.seconds));
    // The same with the time of reading the files taken out: the parsers alone.
    const double oursParse = ours.seconds - reading.seconds;
    // Reading time is subtracted from each parser's run: ours 2.0 s and reading 0.5 s leave 1.5 s
    // of parsing; the last ratio is gumbo's parse time over ours, so above 1 means the tokenizer
    // is faster.
    const double gumboParseTime = gumbo.seconds - reading.seconds;
    std::printf("parsing alone: tokenizer %.1f MB/s, gumbo %.1f MB/s, %.1fx\n", double(ours.bytes) / 1e6 / oursParse,
                double(gumbo.bytes) / 1e6 / gumboParseTime, gumboParseTime / oursParse);
    return 0;
}
