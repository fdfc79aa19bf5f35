#pragma once

#include <QString>

namespace tagwright {

// The five buttons of the main dialog that the engine disables while it works.
enum class EngineButton { ScriptBrowse, Add, Remove, Go, Cancel };

// The two queues: lstAdd and lstRemove.
enum class EngineQueue { Add, Remove };

// Message box styles, numbered as the automation runtime numbers them.
enum EngineMessageStyle : int {
    vbOKOnly = 0,
    vbCritical = 16,
};

// The state the engine works on: the controls of the main dialog that link execution and the
// web scan read and set. The main dialog offers it over its controls and the command line over
// a console, so the engine never knows which one it drives. Calls that the real control would
// refuse throw com::Error, as the control does.
class EngineView {
public:
    virtual ~EngineView() = default;

    // txtScriptURL: the script's path inside the web, "/" separators, no leading "/".
    virtual QString scriptText() = 0;

    // lstAdd / lstRemove: ordered lists of page URLs; index from 0.
    virtual int queueCount(EngineQueue queue) = 0;
    virtual QString queueItem(EngineQueue queue, int index) = 0;
    virtual void queueAppend(EngineQueue queue, const QString& pageUrl) = 0;
    virtual void queueRemove(EngineQueue queue, int index) = 0;
    virtual void queueClear(EngineQueue queue) = 0;

    // lvwFiles: rows keyed by page URL; a key occurs at most once.
    virtual int fileRowCount() = 0;
    virtual bool hasFileRow(const QString& key) = 0;
    // Adds a row at the end; throws (key not unique) when the key is already in the list.
    virtual void addFileRow(const QString& key, const QString& text) = 0;
    // Sub-item 1 ("Located In") of the last row.
    virtual void setLastFileRowFolder(const QString& folderText) = 0;

    // pbLoading, single precision as the control keeps it.
    virtual float progressMax() = 0;
    virtual void setProgressMax(float max) = 0;
    virtual float progressValue() = 0;
    virtual void setProgressValue(float value) = 0;

    // StatusBar1: panels 1 to 3.
    virtual void setPanelText(int panel, const QString& text) = 0;

    virtual void setButtonEnabled(EngineButton button, bool enabled) = 0;

    // lblMoreInfo
    virtual void setMoreInfoCaption(const QString& caption) = 0;
    virtual void setMoreInfoVisible(bool visible) = 0;

    // The dialog window enters or leaves the topmost band, without moving or sizing.
    virtual void setTopmost(bool topmost) = 0;

    // A modal message box; style is a sum of EngineMessageStyle values.
    virtual void showMessage(const QString& text, int style, const QString& title) = 0;
};

}  // namespace tagwright
