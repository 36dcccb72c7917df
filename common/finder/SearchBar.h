#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A finder's search controls: what to search by, how to compare, the search text, automatic
// search and the Find button. The window decides what a search is; the bar says when one is
// asked for.
namespace finder {

// Entries of the condition combo.
enum SearchCondition : int { StartsWith = 0, Contains = 1 };

// The LIKE pattern of a search text: the user's own % and _ stay wildcards. No condition
// chosen compares as "Starts with".
QString likePattern(const QString& text, int condition);

class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    QLabel* lblFindBy = nullptr;
    QComboBox* cboDescription = nullptr;
    QComboBox* cboCondition = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkAuto = nullptr;
    QPushButton* gkbFind = nullptr;

    // Fills the search-by entries without raising fieldChanged; selects the first.
    void setFields(const QStringList& entries);
    int field() const;
    int condition() const;
    // The search text without leading and trailing blanks.
    QString searchText() const;
    QString pattern() const { return likePattern(searchText(), condition()); }
    bool autoSearch() const;

    // While loading, choices made by code raise nothing.
    void setLoading(bool loading) { m_loading = loading; }
    bool loading() const { return m_loading; }

signals:
    // The search-by entry changed (by the user or by code, not while loading).
    void fieldChanged(int entry);
    // The Find button.
    void findRequested();
    // The search text changed while automatic search is on; every change, the empty text too.
    void autoSearchRequested();

private:
    bool m_loading = false;
};

} // namespace finder
