/*
 * Ties one page file to the scripting model. Document builds an HtmlDocument from the bytes read
 * on opening, or from a fresh read later, and observes it, holding it weakly until documentChanged
 * promotes it to m_kept. ClosePage optionally saves, then releases everything and tells the
 * application. save refuses a missing, read-only or externally changed file before replacing the
 * page atomically. release is the shared teardown for closing and detach; after it isOpen is false
 * and Document throws.
 */
#include "PageWindow.h"

#include "AtomicFileWriter.h"
#include "DiskFile.h"
#include "WebApplication.h"

#include "com/DispatchTable.h"

#include <QHashFunctions>

#include <sys/stat.h>
#include <unistd.h>

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

namespace {

const DispatchTable<PageWindow>& table()
{
    using T = DispatchTable<PageWindow>;
    static const T t{
        {1, "Document", T::Get,
         [](PageWindow& w, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(w.Document()); }},
        {2, "File", T::Get, [](PageWindow& w, InvokeKind, std::span<Variant> a) { com::requireArgs(a, 0, 0); return Variant(w.File()); }},
        {3, "ClosePage", T::Method,
         [](PageWindow& w, InvokeKind, std::span<Variant> a) {
             com::requireArgs(a, 1, 1);
             w.ClosePage(a[0].toBool());
             return Variant();
         }},
    };
    return t;
}

}  // namespace

PageWindow::Stamp PageWindow::Stamp::of(const QByteArray& bytes)
{
    // Seed 0 makes the hash depend only on the bytes, so stamps from separate reads of equal
    // contents compare equal.
    return Stamp{bytes.size(), qHash(bytes, 0)};
}

PageWindow::PageWindow(WebApplication* application, ComPtr<DiskFile> file, QByteArray bytes)
    : m_application(application), m_file(std::move(file)), m_read(Stamp::of(bytes)), m_opened(std::move(bytes))
{
}

PageWindow::~PageWindow()
{
    // Unhooks the observer so a document that outlives the window does not report to a destroyed
    // object.
    if (m_watched)
        m_watched->setObserver(nullptr);
}

ComPtr<PageWindow> PageWindow::open(WebApplication* application, ComPtr<DiskFile> file)
{
    QByteArray bytes = file->readBytes();
    return ComPtr<PageWindow>(new PageWindow(application, std::move(file), std::move(bytes)));
}

QString PageWindow::url() const
{
    return m_file->Url();
}

bool PageWindow::isModified() const
{
    return m_kept && m_kept->isModified();
}

void PageWindow::requireOpen() const
{
    if (!isOpen())
        throw com::Error(com::E_FAIL, QStringLiteral("The window of the page %1 is closed").arg(url()));
}

ComPtr<PageDocument> PageWindow::Document()
{
    requireOpen();
    if (m_kept)
        return m_kept;
    // A document someone still holds is handed out again, so all holders edit the same one.
    if (m_watched)
        return ComPtr<PageDocument>(m_watched);
    // Nothing was changed, so the page as it is on disk now is the page of this window. The
    // bytes read by the opening serve the first document; they are not kept beyond it.
    QByteArray bytes;
    if (!m_opened.isNull()) {
        bytes = std::exchange(m_opened, QByteArray());
    } else {
        bytes = m_file->readBytes();
        // The stamp follows this read, so a later save checks the disk against the bytes this
        // document was built from.
        m_read = Stamp::of(bytes);
    }
    ComPtr<HtmlDocument> document = HtmlDocument::fromBytes(std::move(bytes));
    document->setObserver(this);
    m_watched = document.get();
    return document;
}

ComPtr<HostFile> PageWindow::File()
{
    return m_file;
}

void PageWindow::documentChanged(HtmlDocument* document)
{
    // The reference keeps the changed document alive after its callers drop it; changes reported
    // after closing are not kept.
    if (document == m_watched && isOpen())
        m_kept = ComPtr<HtmlDocument>(document);
}

void PageWindow::documentDestroyed(HtmlDocument* document)
{
    if (document == m_watched)
        m_watched = nullptr;
}

void PageWindow::ClosePage(bool save)
{
    requireOpen();
    const ComPtr<PageWindow> keepAlive(this);  // the application lets go of the window below
    if (save && isModified())
        this->save();
    // The pointer is copied first because release clears it, and release runs before the notice so
    // the window already reads as closed when the application handles it.
    WebApplication* application = m_application;
    release();
    application->pageWindowClosed(this);
}

void PageWindow::detach()
{
    release();
}

void PageWindow::release()
{
    if (m_watched)
        m_watched->setObserver(nullptr);
    m_watched = nullptr;
    m_kept.reset();
    m_opened = QByteArray();
    m_application = nullptr;
}

void PageWindow::save()
{
    const auto refuse = [this](com::HRESULT code, const QString& cause) {
        return com::Error(code, QStringLiteral("The page %1 cannot be saved: %2").arg(url(), cause));
    };
    const QByteArray real = m_file->realPath();
    struct stat st;
    if (::stat(real.constData(), &st) != 0)
        throw refuse(com::STG_E_FILENOTFOUND, QStringLiteral("it no longer exists"));
    // Permission bits do not stop root, and a rename replaces a read-only file anyway: a page the
    // user made read-only is refused here.
    if ((st.st_mode & 0222) == 0 || ::access(real.constData(), W_OK) != 0)
        throw refuse(com::STG_E_ACCESSDENIED, QStringLiteral("the file %1 is read-only").arg(QString::fromLocal8Bit(real)));
    // The page is read again and compared by size and hash. An edit made elsewhere since the last
    // read or save makes the stamps differ, so the save is refused and the window's changes stay
    // in place.
    if (Stamp::of(m_file->readBytesAt(real)) != m_read)
        throw refuse(com::E_FAIL, QStringLiteral("it changed on disk since it was opened"));
    // m_kept is set here because save runs only when isModified is true.
    const QByteArray& bytes = m_kept->bytes();
    if (const std::optional<QString> cause = AtomicFileWriter::replace(real, bytes))
        throw refuse(com::STG_E_WRITEFAULT, *cause);
    // The new stamp lets a later save pass the check, since the disk now holds exactly these
    // bytes.
    m_read = Stamp::of(bytes);
    m_application->pageWindowSaved(this, real);
}

com::DispId PageWindow::GetIDOfName(const QString& name)
{
    return table().idOf(name);
}

Variant PageWindow::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    return table().invoke(*this, id, kind, args);
}

}  // namespace host
