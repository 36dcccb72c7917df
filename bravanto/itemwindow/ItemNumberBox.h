#pragma once
// The item number box: free text, or the places of a structure's mask (MaskedNumber) with its
// delimiters fixed. Raises KeyDown (Tab included) and KeyPress before it acts on a key; a
// handler that sets the key to 0 swallows it.
#include "ItemMask.h"

#include <QLineEdit>

namespace itemwindow {

class ItemNumberBox : public QLineEdit {
    Q_OBJECT

public:
    explicit ItemNumberBox(QWidget* parent = nullptr);

    const MaskedNumber& content() const { return m_content; }
    // A new mask; the typed characters given are put into its places.
    void setMask(const QString& mask, const QString& typed);
    // A stored number, shown as free text.
    void setNumber(const QString& number);
    void clearAll();

signals:
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show();

    MaskedNumber m_content;
};

} // namespace itemwindow
