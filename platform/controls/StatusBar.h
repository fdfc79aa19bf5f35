#pragma once

#include "Panel.h"

#include <QWidget>

#include <vector>

namespace controls {

// A status bar of panels laid side by side from the left, each as wide as its Width.
class PLATFORM_EXPORT StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // A new last panel; width in twips.
    Panel& AddPanel(const QString& text, int widthTwips, const QString& toolTip = {});
    // From 1; 35600 out of range.
    Panel& Panels(int index) const;
    int PanelCount() const { return int(m_panels.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanels();

    std::vector<Panel*> m_panels;  // child widgets
};

}  // namespace controls
