#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStatusBar>

class QLabel;
class QProgressBar;

// The panelled status bar of the quote, customer, item and credit-note windows: panels counted
// from 1, each with its text, width (pixels), alignment and look; one panel may take the width
// the others leave. A progress bar can sit over one panel while long work runs.
namespace ui {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    // Panel looks: sunken (3D) or flat.
    enum Appearance { Flat = 0, Sunken = 1 };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel and returns its index (from 1). An autosize panel takes the width left over.
    int addPanel(int width, bool autoSize = false, Qt::Alignment alignment = Qt::AlignLeft);
    int panelCount() const;

    QString panelText(int index) const;
    // Writes the text and paints it at once (long work need not let events run for it).
    void setPanelText(int index, const QString& text);
    int panelWidth(int index) const;
    void setPanelWidth(int index, int width);
    void setPanelAlignment(int index, Qt::Alignment alignment);
    void setPanelAppearance(int index, Appearance appearance);
    Appearance panelAppearance(int index) const;
    // The panel's label, e.g. to place it or give it a tool tip.
    QLabel* panel(int index) const;

    // The progress bar, over the given panel (default: the last panel); hidden until shown.
    QProgressBar* progressBar();
    void setProgressPanel(int index);
    int progressMax() const;
    void setProgressMax(int max);
    int progressValue() const;
    void setProgressValue(int value);
    bool progressVisible() const;
    void setProgressVisible(bool visible);

private:
    QLabel* panelAt(int index) const;

    struct PanelInfo {
        QLabel* label = nullptr;
        bool autoSize = false;
        Appearance appearance = Sunken;
    };
    QList<PanelInfo> m_panels;
    QProgressBar* m_progress = nullptr;
    int m_progressPanel = 0;
};

// Shows progress in a status bar for its lifetime: a maximum, steps, and the bar hidden again
// at the end (also when the work leaves early).
class ProgressGuard {
public:
    ProgressGuard(StatusBar* bar, int max);
    ~ProgressGuard();
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;

    void setValue(int value);
    void step(int by = 1);
    int value() const { return m_value; }

private:
    QPointer<StatusBar> m_bar;
    int m_value = 0;
};

// Progress of long work painted a few times a second: painting it for every line costs more
// than the line's work, and work that ends sooner shows none. Ask due() before building the
// text. With letEventsRun the window's pending events run at each showing (it keeps painting);
// without, only the status bar is painted.
class PacedProgress {
public:
    explicit PacedProgress(StatusBar& bar, bool letEventsRun = true);
    bool due() const;
    // Writes the text into panel 1 and the value into the bar.
    void show(const QString& text, int value);

private:
    StatusBar& m_bar;
    bool m_letEventsRun;
    QElapsedTimer m_shown;
};

} // namespace ui
