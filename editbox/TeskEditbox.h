#pragma once
#include <QColor>
#include <QLineEdit>
#include <QString>

// The program's single-line entry field. It takes every typed character itself: by EditType it
// accepts, converts or refuses the key (with a beep), writes the text, places the caret and only
// then raises KeyPress with the key as taken (0 when refused). When the focus leaves after the
// user changed the text it completes and formats it (numbers, currency, percent, dates, times);
// a date it cannot complete refuses the leave through ui::LeaveGuard.
//
// Properties keep their old names: a getter of that name and a setter "set" + name. Properties
// the line edit already has are the line edit's own (text(), setText(), setEnabled(),
// setAlignment(), font()); SelStart, SelLength, MaxLength (0 = no limit), Locked and
// PasswordChar are given here with their old meaning.
class TeskEditbox : public QLineEdit {
    Q_OBJECT

public:
    enum enmEditType {
        Normal = 0,
        Numeric = 1,
        NumericSigned = 2,
        NumericWithSymbols = 3,
        DateMMDDYY = 4,
        TimeHHMM = 5,
        CurrencySys = 6,
        CurrenyWithSymbol = 7,
        Percent = 8,
        Uppercase = 9,
        Lowercase = 10,
        DateSys = 11,
        CurrencyDec = 12,
    };
    enum enmDecimals {
        DecNone = 0,
        DecOne = 1,
        DecTwo = 2,
        DecThree = 3,
        DecFour = 4,
        DecFive = 5,
        DecSix = 6,
        DecUnlimited = 7,
    };
    enum enmBorderStyle { BorderNone = 0, BorderFixedSingle = 1 };

    explicit TeskEditbox(QWidget* parent = nullptr);
    ~TeskEditbox() override;

    // The control's own properties. EditType and Decimals store any value (outside the
    // enumerations a box acts as "Normal" / formats nothing) and never reformat the text.
    int EditType() const { return m_editType; }
    void setEditType(int value) { m_editType = value; }
    int Decimals() const { return m_decimals; }
    void setDecimals(int value) { m_decimals = value; }
    // Two-digit-year pivot 0-99; another value shows a warning and is not taken.
    int CenturyYear() const { return m_centuryYear; }
    void setCenturyYear(int value);
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool value) { m_autoSelect = value; }
    bool AutoFocus() const { return m_autoFocus; }
    void setAutoFocus(bool value) { m_autoFocus = value; }
    QColor BackColor_GotFocus() const { return m_backColorGotFocus; }
    void setBackColor_GotFocus(const QColor& value) { m_backColorGotFocus = value; }
    QColor BackColor_Normal() const { return m_backColorNormal; }
    void setBackColor_Normal(const QColor& value) { m_backColorNormal = value; }
    QString DefaultText() const { return m_defaultText; }
    void setDefaultText(const QString& value) { m_defaultText = value; }
    bool UseDefaultText() const { return m_useDefaultText; }
    void setUseDefaultText(bool value) { m_useDefaultText = value; }

    // The line edit's properties under their old names and meanings.
    QColor BackColor() const;
    void setBackColor(const QColor& value);
    int SelStart() const;
    void setSelStart(int value);
    int SelLength() const;
    void setSelLength(int value);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int value) { m_maxLength = value < 0 ? 0 : value; }
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool value) { setReadOnly(value); }
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& value);
    int BorderStyle() const { return hasFrame() ? BorderFixedSingle : BorderNone; }
    void setBorderStyle(int value) { setFrame(value != BorderNone); }

    // Selects the whole text.
    void HighlightText();
    // The text now shown becomes the one Escape puts back, and the box counts as untouched, as
    // when it gets the focus. For a host that moves the focused box to another value (a grid's
    // cell editor).
    void beginVisit();
    // The box is writing a text of its own: the date hint as it gets the focus, or its completion
    // and format as it is left.
    bool isCompleting() const { return m_bolCompleting; }

    // The pivot a new box starts with: the last two digits of the current year plus 50.
    static int defaultCenturyYear();

signals:
    void Change();
    void Click();
    void DblClick();
    void EntryTimedOut(); // declared for hosts; never raised
    // After the box handled the key: the key as taken or converted, 0 when refused. What a
    // handler leaves in KeyAscii has no effect on the box.
    void KeyPress(int& KeyAscii);
    // Key codes and shift states as in ui/Keys.h. A KeyDown handler that sets KeyCode to 0
    // keeps the box from acting on a non-character key (arrows, Delete, ...).
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    // Emitted with every beep of the box (a refused key, a restored paste, a refused leave).
    void beeped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Typed-input filter (TeskEditbox_keys.cpp).
    void handleKeyAscii(int keyAscii);
    int filterByEditType(QChar key, const QString& before, const QString& after);
    int filterNumeric(QChar key, const QString& before, const QString& after, bool signedKind);
    int filterNumericWithSymbols(QChar key, const QString& before, const QString& after);
    int filterDate(QChar key, const QString& before);
    int filterTime(QChar key, const QString& before, const QString& after);
    int filterCurrency(QChar key, const QString& before, const QString& after);
    int filterPercent(QChar key, const QString& before, const QString& after);
    int currencyDecimals() const;
    // The numeric, date, time, currency and percent kinds refuse a control key as any other key.
    bool refusesControlKeys() const;
    // Writes a text the filter accepted; false (nothing written) when a "Normal" box's text
    // would exceed MaxLength. The other kinds write it whatever MaxLength says.
    bool putText(const QString& text, int caret);

    // Formatting on leave (TeskEditbox_leave.cpp); false refuses the leave.
    bool leaveCheck();
    bool formatOnLeave();

    // Focus, change and mouse (TeskEditbox.cpp).
    void onTextChanged();
    void testPastedText();
    void restoreText();
    void readLocale();
    void writeText(const QString& text);
    void setCaret(int position);
    void beep();
    void mouseEventArgs(QMouseEvent* event, int& button, int& shift, float& x, float& y) const;

    int m_editType = Normal;
    int m_decimals = DecNone;
    int m_centuryYear = 0;
    bool m_autoSelect = true;
    bool m_autoFocus = false;
    QColor m_backColorGotFocus{0x00, 0xFF, 0xFF};
    QColor m_backColorNormal{0xFF, 0xFF, 0xFF};
    QString m_defaultText;
    bool m_useDefaultText = true;
    int m_maxLength = 0;
    QString m_passwordChar;

    QString m_strRestoreText;
    QString m_prevText; // the text before the latest change, to undo an over-long paste
    int m_intSelStart = 0;
    bool m_bolClipKeys = false;
    bool m_bolMouseDown = false;
    bool m_bolClickSelect = false;
    bool m_bolChanged = false;
    bool m_bolBusy = false;
    bool m_bolCompleting = false;
    bool m_pressedInside = false;
    int m_intCurrDigits = 2;
    QString m_strCurrSymbol;
    QString m_strShortDate;
    QString m_strDateSep = QStringLiteral("/");
};
