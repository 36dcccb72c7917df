#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
namespace ui {
class FlexGrid;
}
namespace finder {
class SearchBar;
}

namespace roravado {

class Finder;

// The modal window through which the user searches an ERP view and picks one record. The
// Finder that drives it owns the batch; the window mirrors it, and turns the scroll bar, the
// keys and the search controls into the Finder's moves and searches.
class frmRORavado : public QDialog {
    Q_OBJECT
public:
    explicit frmRORavado(Finder& finder, QWidget* parent = nullptr);
    ~frmRORavado() override;

    Finder& finderInstance;
    bool scrollbarFocus = false; // ScrollBar1 has the focus
    bool scrollkey = false;      // a key of ScrollBar1 is being handled

    // Places the scroll bar for the batch now shown.
    void updateScroll();
    void clearScrollFlags() { scrollbarFocus = scrollkey = false; }
    void setButtonLook(bool themed);

    // Controls, by their names.
    finder::SearchBar* searchBar = nullptr;
    QComboBox* cboFindDesc = nullptr; // the visible Find By list (of the search bar)
    QComboBox* cboFindby = nullptr;   // the field names, never visible
    QComboBox* cboCondition = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkAuto = nullptr;
    QPushButton* gkbFind = nullptr;
    QLineEdit* txtScroll = nullptr; // under gkbFind: takes the browsing keys at the batch's ends
    QFrame* Shape1 = nullptr;
    ui::FlexGrid* FinderGrid = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QCheckBox* chkSize = nullptr;
    QPushButton* gkbSelect = nullptr;
    QPushButton* gkbCancel = nullptr;

    // Every column as wide as its longest text plus 150 twips; a hidden column 0 stays hidden.
    void Size_GridColumns();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box and Escape choose nothing.
    void reject() override;

private:
    void buildControls();
    void layoutControls();
    void Form_Activate();
    void prepare();
    void search();
    void Reset_ScrollBar();
    void ScrollBar1_Change(int value);
    void browsingKey(int keyCode, bool fromScrollBar);
    void FinderGrid_EnterCell();
    void FinderGrid_DblClick();
    void Select_FinderRow();
    void gkbCancel_Click();
    void chkAuto_Click();
    void Close_Finder();
    void sizeColumn(int col, bool trimmed);
    void selectGridRow(int row);
    // Mirrors the Finder's batch and search controls into the window, and back the row the
    // user stands on.
    void showFinderState();
    void takeGridSelection();
    template <class Move> void move(Move&& step);

    int m_intLastScroll = 0;
    bool m_bolActivating = false;
    bool m_bolActivated = false;
    bool m_bolClosing = false;
    bool m_bolInitializing = false;
    bool m_mirroring = false;
};

} // namespace roravado
