/*
 * Carries out a parsed command line against a web. run() parses, prints help or executes, and maps
 * the outcome to exit status 0, 1 or 2. execute() opens the web before anything else, since
 * scriptTextOf and the page lookups use m_web and m_application. scan lets the engine parse the
 * whole web and prints the rows the view collected. Link, unlink and run turn page arguments into
 * URLs of the web, queue them on the view and let the engine execute the queues. A Failure or
 * com::Error ends the command with one message on the error stream.
 */
#include "TagwrightTool.h"

#include "WebApplication.h"
#include "WebCollection.h"

#include "com/Error.h"
#include "host/HostFolder.h"

#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>

#include <functional>
#include <limits>

namespace tagwright {

using host::ComPtr;
using host::HostFile;
using host::HostFolder;

namespace {

void printError(std::FILE* err, const QString& text)
{
    std::fprintf(err, "tagwright: %s\n", text.toLocal8Bit().constData());
    std::fflush(err);
}

// "http://host/path=/srv/site": the first "=" after an http: or https: URL splits it from the
// folder. Anything else is a folder, "=" and all.
bool splitPublishedWeb(const QString& argument, QString& url, QString& folder)
{
    static const QRegularExpression httpPrefix(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    if (!httpPrefix.match(argument).hasMatch())
        return false;
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    url = argument.left(equals);
    folder = argument.mid(equals + 1);
    return true;
}

// A URL has a scheme of two letters or more; "C:" and plain paths do not.
bool looksLikeUrl(const QString& text)
{
    // The '+' requires at least two characters before ':', so "C:/web" counts as a path while
    // "http:x" counts as a URL.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

}  // namespace

TagwrightTool::TagwrightTool(QTextStream& out, std::FILE* err, bool errIsTerminal, QTextStream& pageInput)
    : m_out(out), m_err(err), m_errIsTerminal(errIsTerminal), m_pageInput(pageInput)
{
}

TagwrightTool::~TagwrightTool() = default;

int TagwrightTool::run(const QStringList& args)
{
    CommandLine line;
    try {
        line = CommandLine::parse(args);
    } catch (const CommandLine::UsageError& e) {
        printError(m_err, QString::fromStdString(e.what()));
        std::fputs("Try 'tagwright --help'.\n", m_err);
        // Exit status 2 for usage errors and 1 for the failures caught below, as helpText states.
        return 2;
    }
    if (line.command == CommandLine::Command::Help) {
        m_out << CommandLine::helpText();
        m_out.flush();
        return 0;
    }
    try {
        return execute(line);
    } catch (const Failure& failure) {
        printError(m_err, failure.message);
    } catch (const com::Error& e) {
        printError(m_err, e.description());
    }
    return 1;
}

int TagwrightTool::execute(const CommandLine& line)
{
    openWeb(line.web);
    ConsoleView view(m_err, m_errIsTerminal, line.quiet);
    // The script must exist only when pages are to be linked. Unlinking and scanning accept a
    // script the web no longer has, and scan never has addPages.
    const bool linking = !line.addPages.isEmpty();
    view.setScriptText(scriptTextOf(line.script, linking));
    if (line.command == CommandLine::Command::Scan)
        return scan(line, view);
    return runQueues(line, view);
}

void TagwrightTool::openWeb(const QString& webArgument)
{
    m_application = host::WebApplication::create();
    m_engine.setApplication(m_application);
    QString url;
    QString folder;
    if (splitPublishedWeb(webArgument, url, folder)) {
        // For the URL form, the URL is mapped to the folder and the web is opened by URL; no
        // folder check is made on this path.
        m_application->webCollection()->mapHttpUrl(url, folder);
        m_web = m_application->Webs()->OpenWeb(url, QString(), QString());
        return;
    }
    if (!QFileInfo(webArgument).isDir())
        throw Failure{QStringLiteral("there is no web at %1: no such folder").arg(webArgument)};
    m_web = m_application->Webs()->OpenWeb(webArgument, QString(), QString());
}

// The script text as the selection dialog writes it: "/" separators, no leading "/".
QString TagwrightTool::scriptTextOf(const QString& scriptArgument, bool mustExist)
{
    QString text = scriptArgument;
    // Backslashes and leading slashes are normalised first, so "\js\menu.js" becomes "js/menu.js".
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    if (text.isEmpty())
        throw Failure{QStringLiteral("no script was named")};
    const QString webUrl = m_web->Url();
    const QString scriptUrl = m_application->ResolveUrl(m_web.get(), text);
    // The resolved URL must lie below the web's URL plus "/", so a text that resolves to a place
    // outside the web fails here.
    if (!scriptUrl.startsWith(webUrl + QLatin1Char('/')))
        throw Failure{QStringLiteral("the script %1 is outside the web %2").arg(scriptArgument, webUrl)};
    if (mustExist && !m_web->FindFileByUrl(scriptUrl))
        throw Failure{QStringLiteral("the web %1 has no script %2").arg(webUrl, scriptArgument)};
    return text;
}

QStringList TagwrightTool::readPagesFromInput()
{
    QStringList pages;
    while (!m_pageInput.atEnd()) {
        // Lines are trimmed and blank lines are skipped, so scan's output can be piped straight
        // back in.
        const QString line = m_pageInput.readLine().trimmed();
        if (!line.isEmpty())
            pages.append(line);
    }
    return pages;
}

// Every page is checked before the first is changed, so a mistyped page changes nothing.
QStringList TagwrightTool::pageUrlsOf(const QStringList& pageArguments)
{
    QStringList urls;
    for (const QString& argument : pageArguments) {
        // "-" expands, at its place in the list, to every line of standard input. Pages are kept
        // once each, by resolved URL, in the order first seen.
        const QStringList pages = argument == QLatin1String("-") ? readPagesFromInput() : QStringList{argument};
        for (const QString& page : pages) {
            const QString url = pageUrlOf(page);
            if (!urls.contains(url))
                urls.append(url);
        }
    }
    return urls;
}

QString TagwrightTool::pageUrlOf(const QString& pageArgument)
{
    QString reference = pageArgument;
    // Words without a scheme are paths inside the web; URLs are looked up as written.
    if (!looksLikeUrl(reference)) {
        reference.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (reference.startsWith(QLatin1Char('/')))
            reference.remove(0, 1);
        reference = m_application->ResolveUrl(m_web.get(), reference);
    }
    ComPtr<HostFile> file = m_web->FindFileByUrl(reference);
    if (!file)
        throw Failure{QStringLiteral("%1 is not a file of the web %2").arg(pageArgument, m_web->Url())};
    if (!modMain::IsPageExtension(file->Extension()))
        throw Failure{QStringLiteral("%1 is not a page (.htm, .html, .asp or .aspx)").arg(pageArgument)};
    // The file's own URL is returned, so two spellings of one page yield one URL for the duplicate
    // check in pageUrlsOf.
    return file->Url();
}

// As the selection dialog's tree counts: every file of the root and of every folder that is
// not excluded, pages or not.
int16_t TagwrightTool::countWebFiles()
{
    qint64 count = 0;
    std::function<void(HostFolder*)> walk = [&](HostFolder* folder) {
        // Excluded folders are not walked, so their subfolders are not counted either.
        count += qint64(folder->Files().size());
        for (const ComPtr<HostFolder>& sub : folder->Folders()) {
            if (!sub->IsExcluded())
                walk(sub.get());
        }
    };
    walk(m_web->RootFolder().get());
    // Clamped to the int16_t maximum of 32767, so a web of 40000 files counts as 32767.
    return int16_t(std::min<qint64>(count, std::numeric_limits<int16_t>::max()));
}

int TagwrightTool::scan(const CommandLine& line, ConsoleView& view)
{
    // Set before ParseWeb, which runs with it.
    m_engine.WebFileCount = countWebFiles();
    m_engine.ParseWeb(view);
    for (const MemoryEngineView::FileRow& row : view.fileRows()) {
        if (line.longListing)
            m_out << row.text << '\t' << row.folder << '\t' << row.key << '\n';
        else
            m_out << m_application->MakeRelativeUrl(com::Variant(m_web), row.key) << '\n';
    }
    m_out.flush();
    // Exit status 1 when the view received any message, even if rows were printed.
    return view.failed() ? 1 : 0;
}

int TagwrightTool::runQueues(const CommandLine& line, ConsoleView& view)
{
    // Both queues are resolved before anything is queued, so one bad page throws before any page
    // changes.
    const QStringList addUrls = pageUrlsOf(line.addPages);
    const QStringList removeUrls = pageUrlsOf(line.removePages);
    const QSet<QString> removing(removeUrls.begin(), removeUrls.end());
    for (const QString& url : addUrls) {
        // A page queued both to link and to unlink is refused before anything is queued.
        if (removing.contains(url))
            throw Failure{QStringLiteral("%1 is queued both to link and to unlink").arg(url)};
    }
    for (const QString& url : addUrls)
        view.queueAppend(EngineQueue::Add, url);
    for (const QString& url : removeUrls)
        view.queueAppend(EngineQueue::Remove, url);
    m_engine.ExecuteQueues(view);
    // Pages saved before a failure stay saved; either way they go to disk before we exit.
    m_application->flushSaves();
    return view.failed() ? 1 : 0;
}

}  // namespace tagwright
