#pragma once

#include "HtmlDocument.h"

#include "host/HostPageWindow.h"

#include "com/ComObject.h"

#include <QByteArray>

namespace host {

class DiskFile;
class WebApplication;

// An open page. The window stays light: it keeps what tells whether the page changed on disk
// (size and hash of the bytes last read), not the bytes. Its document is re-read when asked for
// and held only weakly until it reports a change; from then on the window keeps it, so the
// changes survive until the page is saved or closed.
class PageWindow final : public com::ComObject<HostPageWindow>, private DocumentObserver {
public:
    // Reads the page once to check that it can be read; throws com::Error naming the page and
    // the cause. application: not owned; it closes or detaches its windows before it goes.
    static ComPtr<PageWindow> open(WebApplication* application, ComPtr<DiskFile> file);

    ComPtr<PageDocument> Document() override;
    ComPtr<HostFile> File() override;
    // save True and changes made: written atomically, unless the page changed on disk since it
    // was read or cannot be written; then com::Error names the page and the cause, the page on
    // disk stays as it was and the window stays open with its changes.
    void ClosePage(bool save) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    QString url() const;
    DiskFile* file() const { return m_file.get(); }
    bool isOpen() const { return m_application != nullptr; }
    bool isModified() const;
    // Closes without saving and without telling the application (which is dropping the window).
    void detach();

private:
    // What tells whether the page changed on disk: its size and a 64-bit hash of its bytes. The
    // hash only has to catch accidental change between reading and saving, so a fast one serves
    // (a cryptographic hash cost more than tokenizing the page).
    struct Stamp {
        qint64 size = -1;
        size_t hash = 0;
        static Stamp of(const QByteArray& bytes);
        bool operator==(const Stamp&) const = default;
    };

    PageWindow(WebApplication* application, ComPtr<DiskFile> file, QByteArray bytes);
    ~PageWindow() override;

    void documentChanged(HtmlDocument* document) override;
    void documentDestroyed(HtmlDocument* document) override;

    void requireOpen() const;
    void save();
    void release();

    WebApplication* m_application;  // not owned; null once closed
    ComPtr<DiskFile> m_file;
    Stamp m_read;                       // the page's bytes on disk when last read or saved
    QByteArray m_opened;                // the bytes read on opening, until the first Document()
    HtmlDocument* m_watched = nullptr;  // the document while anyone holds it; not owned
    ComPtr<HtmlDocument> m_kept;        // held from its first change until saved or discarded
};

}  // namespace host
