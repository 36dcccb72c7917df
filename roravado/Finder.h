#pragma once
#include "FinderBatch.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace erp {
class Session;
class View;
struct Field;
} // namespace erp

namespace roravado {

class frmRORavado;

// One grid column: the view field shown, its width in twips and the grid's alignment code.
struct FinderColumn {
    QString FieldName;
    long ColWidth = 0;
    int Alignment = 0;
};

// The generic finder over one ERP view: one Finder serves one finder call. It lists the view in
// batches of the rows that fit in its window's grid, never reading the filtered set as a whole:
// the order-key texts of the rows shown are the position, and every move browses anew from them.
class Finder {
public:
    Finder();
    ~Finder();
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;

    // Described by the finder kind before ShowFinder.
    QString FinderCaption;
    QString FinderPrepare;     // the kind's fixed browse condition; "" for none
    int FinderDefault = 0;     // 1 seed into the search box; 2 also Find By entry 3, "Contains"
    QString FinderSeed;        // the caller's seed text
    QString FinderSeedPrepare; // the browse condition built from the seed
    bool SkipFirst = false;    // grid column 0 stays out of the Find By lists
    QString ModVersion;        // release of the module that owns the view
    QString ResultField1 = QStringLiteral("0");
    QString ResultField2 = QStringLiteral("1");
    // The chosen row's texts of the two result columns; "" after Cancel.
    QString FinderResult1;
    QString FinderResult2;

    erp::Session* FinderSession() const { return m_session; }
    erp::View* FinderView() const { return m_view; }

    // Takes the view to list (it must outlive the Finder), opens and composes its companion
    // views by view id and release, and starts a new column list.
    void SetFinderView(erp::Session& sess, erp::View& View, const QString& maxValue, int viewOrder);
    // A field put into the view before every browse.
    void SetFieldValue(const QString& Name, const QVariant& value);
    void AddFinderCol(const QString& fieldname, int ColNum, long ColWidth, int Alignment);
    // Shows the window modally; returns when it has closed.
    void ShowFinder();
    // Resets the search controls and fills the first batch (from the starting value when there
    // is one).
    void PrepareFinder(const QString& textboxStartingValue, int ColNumOfOrderKey);

    // Moves through the filtered set.
    void GOTOTOP();
    void GOTOBOT();
    void NEXTBATCH();
    void PREVBATCH();
    void NEXTLINE();
    void PREVLINE();
    // Searches Field (FMTITEMNO of the items becomes ITEMNO, written back) from the first record;
    // condition 0 "Starts with", any other "Contains".
    void FindNow(QString& Field, int condition, const QString& searchString);

    bool atBot() const { return m_bottomKey == m_lastRowKey; }
    bool atTop() const { return m_topKey == m_firstRowKey; }

    FinderBatch& grid() { return m_grid; }
    FinderControls& controls() { return m_controls; }
    int VisibleRows() const { return m_visibleRows; }
    int BatchSize() const { return m_batchSize; }
    QString CurrentFilter() const { return m_currentFilter; }
    const std::vector<FinderColumn>& FinderCols() const { return m_cols; }
    // The companion views opened for the view, in the order opened (an empty slot for one
    // that could not be opened).
    QList<erp::View*> companionViews() const;

    // The window, created on first use.
    frmRORavado& myFinderForm();

private:
    QString Pickup_Presentation_String(const FinderColumn& column, long long value) const;
    QString Pickup_Field_String(const FinderColumn& column) const;
    void ClearFinderGrid();
    void SetupFinderGrid();
    void StartFinderWith(const QString& filter, const QString& startingValue);
    void FillFinderGrid(const QString& filter);

    // Batch steps shared by the fills and the moves.
    enum class Fill { Full, RanOut };
    void resetRecord();
    void preset();
    void fromTheEnd();
    void browse(const QString& filter, bool ascending);
    QString keyCondition(const QString& op, const QString& key) const;
    QString moveFilter(const QString& op, const QString& key) const;
    bool leftOut() const;
    bool fetchShown();
    QString rowText() const;
    QString orderKeyText() const;
    Fill forwardFill(int rows, int& shown);
    int backwardFill(int rows);
    void dropTrailingEmptyRow();
    void updateScroll();
    const erp::Field& field(const QString& name) const;
    void openCompanions(const QString& viewId);

    erp::Session* m_session = nullptr;
    erp::View* m_view = nullptr;
    std::vector<std::unique_ptr<erp::View>> m_companions;
    std::unique_ptr<frmRORavado> m_form;

    FinderBatch m_grid;
    FinderControls m_controls;
    std::vector<FinderColumn> m_cols;

    QString m_maxKeyValue;
    int m_batchSize = 11;
    int m_visibleRows = 11;
    QString m_topKey, m_bottomKey, m_firstRowKey, m_lastRowKey;
    QString m_currentFilter;
    QString m_orderKeyField;
    int m_orderKeyCol = 0;
    QString m_fixedFilter;
    QString m_presetFieldName;
    QVariant m_presetFieldValue;
    int m_viewOrder = 0;
};

} // namespace roravado
