/*
 * Builds the main window: a tree of the active web's folders and files, a list of the open pages,
 * and File and Tools menus that the application exposes as its command bars. The window listens to
 * the application's events: a change of web or a closed web rebuilds the tree, and page openings
 * and closings coalesce into one list refresh. Activating a tree item looks its stored URL up in
 * the active web and opens the page. Failures from the application come back as exceptions and are
 * shown in a message box or the status bar.
 */
#include "EditorWindow.h"

#include "MenuCommandBars.h"

#include "controls/MessageBox.h"

#include "host/HostFolder.h"
#include "host/HostWeb.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace host {

namespace {
// The item's URL as the web gives it, still encoded, so FindFileByUrl gets it back unchanged.
constexpr int UrlRole = Qt::UserRole + 1;

QString describe(const std::exception& e)
{
    // A COM error carries its own description; any other exception falls back to what(), read in
    // the local 8-bit encoding.
    if (auto* error = dynamic_cast<const com::Error*>(&e))
        return error->description();
    return QString::fromLocal8Bit(e.what());
}

QWidget* titled(const QString& title, QWidget* view)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    // The title label sits above the view, inside a 4-pixel margin.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(title));
    layout->addWidget(view);
    return box;
}

// Names come percent-encoded, as URL segments; the user reads them as on disk.
QString displayName(const QString& urlSegment)
{
    // The segment's UTF-8 bytes are percent-decoded for display, so "a%20b.htm" shows as "a
    // b.htm".
    return QUrl::fromPercentEncoding(urlSegment.toUtf8());
}

// Fills parent with the folder's subfolders, then its files, each level in name order.
int addFolderItems(QStandardItem* parent, const ComPtr<HostFolder>& folder, const QIcon& folderIcon, const QIcon& fileIcon)
{
    int files = 0;
    // Recursion fills each subfolder's item with all its descendants before the item is appended
    // to parent.
    for (const ComPtr<HostFolder>& sub : folder->Folders()) {
        auto* item = new QStandardItem(folderIcon, displayName(sub->Name()));
        item->setData(sub->Url(), UrlRole);
        item->setToolTip(sub->Url());
        // Excluded folders stay in the tree, contents included, and only show in grey.
        if (sub->IsExcluded())
            item->setForeground(QBrush(Qt::gray));  // a hidden folder of the web
        files += addFolderItems(item, sub, folderIcon, fileIcon);
        parent->appendRow(item);
    }
    for (const ComPtr<HostFile>& file : folder->Files()) {
        auto* item = new QStandardItem(fileIcon, displayName(file->Name()));
        item->setData(file->Url(), UrlRole);
        item->setToolTip(file->Url());
        parent->appendRow(item);
        ++files;
    }
    // Counts files at every level below, but not folders; refreshWeb shows this total in the
    // status bar.
    return files;
}
}  // namespace

EditorWindow::EditorWindow(ComPtr<WebApplication> app, QWidget* parent) : QMainWindow(parent), m_app(std::move(app))
{
    setObjectName(QStringLiteral("webeditor"));
    // The menus must exist before MenuCommandBars wraps the menu bar.
    buildMenus();
    buildViews();
    m_app->setCommandBars(MenuCommandBars::over(menuBar()));
    WebEvents* events = m_app->events();
    connect(events, &WebEvents::activeWebChanged, this, &EditorWindow::refreshWeb);
    connect(events, &WebEvents::webClosed, this, &EditorWindow::refreshWeb);
    connect(events, &WebEvents::pageOpened, this, &EditorWindow::schedulePagesRefresh);
    connect(events, &WebEvents::pageClosed, this, &EditorWindow::schedulePagesRefresh);
    resize(900, 600);
    // Fills both views once for whatever state the application is already in.
    refreshWeb();
    refreshPages();
}

EditorWindow::~EditorWindow()
{
    // The command bars outlive no window: later calls on them fail instead of touching a dead menu bar.
    m_app->setCommandBars(nullptr);
}

void EditorWindow::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    // Each action calls its slot on this window.
    m_fileMenu->addAction(tr("&Open Web..."), this, &EditorWindow::chooseWeb);
    m_fileMenu->addAction(tr("&Close Web"), this, &EditorWindow::closeActiveWeb);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(tr("E&xit"), this, &QWidget::close);
    // Empty until the add-ins put their commands in it.
    m_toolsMenu = menuBar()->addMenu(tr("&Tools"));
}

void EditorWindow::buildViews()
{
    m_webModel = new QStandardItemModel(this);
    m_webView = new QTreeView;
    m_webView->setModel(m_webModel);
    m_webView->setHeaderHidden(true);
    m_webView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Activation, by double-click or Enter depending on the style, opens the item's page.
    connect(m_webView, &QTreeView::activated, this, &EditorWindow::openPageAt);

    // A plain model under one view: thousands of open pages cost one string each, no widgets.
    m_pagesModel = new QStringListModel(this);
    m_pagesView = new QListView;
    m_pagesView->setModel(m_pagesModel);
    m_pagesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pagesView->setUniformItemSizes(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(titled(tr("Folder List"), m_webView));
    splitter->addWidget(titled(tr("Open Pages"), m_pagesView));
    // The pages list gets twice the spare width of the folder tree.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
    m_status = new QLabel;
    statusBar()->addWidget(m_status, 1);
}

void EditorWindow::chooseWeb()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Web"));
    // The dialog returns an empty string on cancel, and then nothing is opened.
    if (!folder.isEmpty())
        openWeb(folder);
}

bool EditorWindow::openWeb(const QString& location)
{
    try {
        m_app->openWeb(location);
        return true;
    } catch (const std::exception& e) {
        showError(tr("The web \"%1\" could not be opened.").arg(location), describe(e));
        return false;
    }
}

void EditorWindow::closeActiveWeb()
{
    // The web is held for the rest of the call, so its Url is still there for the error message
    // after a failed close.
    ComPtr<HostWeb> web = m_app->ActiveWeb();
    if (!web)
        return;
    try {
        m_app->CloseWeb(web.get());
    } catch (const std::exception& e) {
        showError(tr("The web \"%1\" could not be closed.").arg(web->Url()), describe(e));
    }
}

void EditorWindow::refreshWeb()
{
    // Cleared first, so a web that cannot be read leaves an empty tree and only the status
    // message.
    m_webModel->clear();
    ComPtr<HostWeb> web;
    try {
        web = m_app->ActiveWeb();
        if (!web) {
            setWindowTitle(QStringLiteral("webeditor"));
            m_status->setText(tr("No web is open."));
            return;
        }
        const QString webUrl = web->Url();
        setWindowTitle(QStringLiteral("webeditor - %1").arg(QUrl::fromPercentEncoding(webUrl.toUtf8())));
        auto* root = new QStandardItem(style()->standardIcon(QStyle::SP_DriveNetIcon), QUrl::fromPercentEncoding(webUrl.toUtf8()));
        root->setData(webUrl, UrlRole);
        const int files = addFolderItems(root, web->RootFolder(), style()->standardIcon(QStyle::SP_DirIcon),
                                         style()->standardIcon(QStyle::SP_FileIcon));
        m_webModel->appendRow(root);
        // Only the root is expanded; subfolders start collapsed.
        m_webView->expand(root->index());
        m_status->setText(tr("%1 files").arg(files));
    } catch (const std::exception& e) {
        m_status->setText(tr("The web could not be read: %1").arg(describe(e)));
    }
}

void EditorWindow::schedulePagesRefresh()
{
    // An add-in may open or close thousands of pages in one go: refresh once, after it returns.
    if (m_pagesRefreshPending)
        return;
    m_pagesRefreshPending = true;
    // A zero timer runs once control is back in the event loop, after the add-in's call has
    // returned.
    QTimer::singleShot(0, this, &EditorWindow::refreshPages);
}

void EditorWindow::refreshPages()
{
    // Cleared first, so changes made from here on schedule a fresh refresh.
    m_pagesRefreshPending = false;
    QStringList urls;
    for (const ComPtr<PageWindow>& window : m_app->pageWindows())
        urls.append(QUrl::fromPercentEncoding(window->File()->Url().toUtf8()));
    m_pagesModel->setStringList(urls);
}

void EditorWindow::openPageAt(const QModelIndex& index)
{
    const QString url = index.data(UrlRole).toString();
    ComPtr<HostWeb> web = m_app->ActiveWeb();
    // Nothing happens when no web is open or the item carries no URL.
    if (url.isEmpty() || !web)
        return;
    try {
        // Folders and the root give no file here, so activating them opens nothing.
        if (ComPtr<HostFile> file = web->FindFileByUrl(url))
            file->OpenPage(PageViewNormal);
    } catch (const std::exception& e) {
        showError(tr("The page \"%1\" could not be opened.").arg(url), describe(e));
    }
}

void EditorWindow::showError(const QString& what, const QString& description)
{
    controls::MessageBox::show(what + QStringLiteral("\n\n") + description, controls::MessageBox::OKOnly,
                               controls::MessageBox::Critical, QStringLiteral("webeditor"));
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // closed is emitted only when the close goes through.
    if (event->isAccepted())
        emit closed();
}

}  // namespace host
