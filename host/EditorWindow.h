#pragma once

#include "WebApplication.h"

#include <QMainWindow>

class QLabel;
class QListView;
class QStringListModel;
class QStandardItemModel;
class QTreeView;
class QMenu;
class QModelIndex;

namespace host {

// The webeditor window: the open web's folders and files, the open page windows, and a menu bar
// with File and Tools whose menus are the host's command bars, so add-ins put their commands in it.
class EditorWindow final : public QMainWindow {
    Q_OBJECT
public:
    // app: the editor's application; the window keeps a reference and gives it its command bars.
    explicit EditorWindow(ComPtr<WebApplication> app, QWidget* parent = nullptr);
    ~EditorWindow() override;

    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* toolsMenu() const { return m_toolsMenu; }
    QTreeView* webView() const { return m_webView; }
    QListView* pagesView() const { return m_pagesView; }

    // Opens the web at a folder, file: URL or mapped http: URL; a failure is shown and the
    // previous web stays open. Returns whether the web is open.
    bool openWeb(const QString& location);
    void closeActiveWeb();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildViews();
    void chooseWeb();
    void refreshWeb();
    void schedulePagesRefresh();
    void refreshPages();
    void openPageAt(const QModelIndex& index);
    void showError(const QString& what, const QString& description);

    ComPtr<WebApplication> m_app;
    QMenu* m_fileMenu = nullptr;   // owned by the menu bar
    QMenu* m_toolsMenu = nullptr;  // owned by the menu bar
    QTreeView* m_webView = nullptr;
    QStandardItemModel* m_webModel = nullptr;
    QListView* m_pagesView = nullptr;
    QStringListModel* m_pagesModel = nullptr;
    QLabel* m_status = nullptr;  // owned by the status bar
    bool m_pagesRefreshPending = false;
};

}  // namespace host
