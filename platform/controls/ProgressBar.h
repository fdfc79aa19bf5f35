#pragma once

#include <com/Export.h>

#include <QWidget>

class QProgressBar;

namespace controls {

// A progress bar with single-precision Min, Max and Value. Every value is accepted and read
// back as it was set; the bar shows Value clamped to [Min, Max], so a Value above Max shows a
// full bar, and a range with Max <= Min shows an empty one.
class PLATFORM_EXPORT ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    float Min() const { return m_min; }
    float Max() const { return m_max; }
    float Value() const { return m_value; }
    void setMin(float min);
    void setMax(float max);
    void setValue(float value);

    // The steps the bar shows, from 0 to Steps.
    static constexpr int Steps = 10000;
    int shownStep() const;

private:
    void updateBar();

    QProgressBar* m_bar;  // child widget
    float m_min = 0;
    float m_max = 100;
    float m_value = 0;
};

}  // namespace controls
