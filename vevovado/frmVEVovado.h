#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TeskEditbox;
namespace adodb {
class Connection;
}

// The finder window: a search box over the rows of one kind, picked by double-click or Select.
class frmVEVovado : public QDialog {
    Q_OBJECT

public:
    frmVEVovado(adodb::Connection& connection, int engine, int kind, QWidget* parent = nullptr);

    QLabel* lblSearch = nullptr;
    TeskEditbox* txtSearch = nullptr;
    QTableWidget* lvwResults = nullptr;
    QPushButton* gkbSelect = nullptr;
    QPushButton* gkbCancel = nullptr;

    // The id of the picked row; 0 when none was picked.
    long pickedId() const { return m_lngPicked; }
    // Fills the list with the rows whose name begins with the search text.
    void Search();

private:
    void Select();

    adodb::Connection& m_connection;
    int m_intEngine;
    int m_intKind;
    long m_lngPicked = 0;
};
