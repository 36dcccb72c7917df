// The item number box: the structure's mask, separators, look-up by number, and the checks of a
// new item's number (duplicates, segment codes).
#include "frmItem.h"

#include "ItemNumberBox.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Takes an item number from the keyboard, shapes it by the mask of the item's structure, and
// either looks the number up or checks it as a new one. Keys pass through KeyDown and KeyPress;
// Enter and leaving the box then lead to Get_ItemInfo for a look-up, or to the duplicate and
// segment checks for a new item. m_bolTyped links these steps: it says whether the content still
// needs that work. Fetch_StructureCodeInfo has to run before Set_ItemMask and before the segment
// check has anything to compare, because both read m_objStructure. ERP views are opened for each
// call and failures go through the reporter.
const char* const kSeparatorFlags[][2] = {{"-", "HYHEN"},     {"/", "FWDSLASH"}, {"\\", "BCKSLASH"},
                                          {"*", "ASTERISK"},  {".", "PERIOD"},   {"(", "LFTPARENS"},
                                          {")", "RGTPARENS"}, {"#", "POUNDSGN"}};

// Indexed by n - 1 in Validate_SegmentCode, so there must be a word for each of the ten positions:
// position 3 takes entry 2, "third".
const char* const kOrdinals[] = {"first", "second",  "third", "fourth", "fifth",
                                 "sixth", "seventh", "eigth", "ninth",  "tenth"};

} // namespace

void frmItem::buildNumberBox() {
    mebItem = new itemwindow::ItemNumberBox(this);
    mebItem->setMaxLength(30);
    gkbItem = new QPushButton("...", this);
    gkbItem->setFixedWidth(24);
    gkbItem->setToolTip("Item Finder");
    // Both key handlers get the key by reference; setting it to 0 is how they mark it as used up.
    connect(mebItem, &itemwindow::ItemNumberBox::KeyDown, this,
            [this](int& key, int shift) { mebItem_KeyDown(key, shift); });
    connect(mebItem, &itemwindow::ItemNumberBox::KeyPress, this,
            [this](int& ascii) { mebItem_KeyPress(ascii); });
    ui::LeaveGuard::addValidator(mebItem, this, [this] { return mebItem_Validate(); });
    connect(gkbItem, &QPushButton::clicked, this, [this] { gkbItem_Click(); });
    mebItem->installEventFilter(this);
}

// Both flags work once: the one found set is cleared and the rest of the entry is skipped. If both
// are set, the second waits for the next focus. m_bolTyped is reset before either is looked at, so
// leaving the box without typing starts no look-up or check.
void frmItem::mebItem_GotFocus() {
    m_bolTyped = false;
    if (m_bolKeyFocus) {
        m_bolKeyFocus = false;
        return;
    }
    if (m_bolSkipFocus) {
        m_bolSkipFocus = false;
        return;
    }
    mebItem->selectAll();
    setStatus("Type in the Item Number and press 'Enter'.");
    parkCurrentGrid();
    mnuFileSub[7]->setEnabled(false);
    // Page 0 has the header in the tab order and no key preview; the other pages start in grid
    // mode, the state that Reset_TabStops later undoes.
    const bool general = sstItems->currentIndex() == 0;
    Set_HeaderTabStops(general);
    m_bolKeyPreview = !general;
}

void frmItem::mebItem_KeyDown(int& keyCode, int shift) {
    // Shift+Tab goes back into the grid, to the first row under the header row. On a page without
    // a grid editor the key is left as it is, so the usual focus change follows.
    if (keyCode == 9 && shift == 1) {
        if (ui::GridEditor* editor = currentEditor()) {
            editor->editCell(1, 0);
            keyCode = 0;
        }
    } else if (keyCode == 9) {
        // Whatever the tab order: the header may be out of it in grid mode. A greyed finder (a
        // new item) takes no focus: Tab then goes on as usual.
        if (gkbItem->isEnabled()) {
            gkbItem->setFocus(Qt::TabFocusReason);
            keyCode = 0;
        }
    } else if (keyCode == 116) {
        // 116 is F5, which opens the finder just as a click on its button does.
        gkbItem_Click();
        keyCode = 0;
    } else if (keyCode != 9) {
        // Typing puts the box back among the focusable controls, as grid mode may have taken the
        // header out of the tab order.
        mebItem->setFocusPolicy(Qt::StrongFocus);
    }
}

void frmItem::mebItem_KeyPress(int& keyAscii) {
    // Letters a to z are stored as capitals: 'a' is 97 and becomes 65, 'A'. Other characters keep
    // their code.
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
    if (keyAscii == 13) {
        keyAscii = 0;
        // The old value is read before the flag is set. Right after focus the first Enter
        // therefore just sets m_bolTyped, and a second Enter acts; once a character has been
        // typed, the first Enter acts.
        const bool typed = m_bolTyped;
        m_bolTyped = true;
        if (typed) mebItem_Enter();
        return;
    }
    if (keyAscii == 9) {
        // Under a mask the separators come from the structure, so a typed one is dropped with a
        // beep. Without a mask they are accepted as part of the number.
        keyAscii = 0;
    } else if (mebItem->content().hasMask() && Valid_Separators(QString(QChar(keyAscii)))) {
        keyAscii = 0;
        QApplication::beep();
    }
    m_bolTyped = true;
}

// Enter looks the number up. A new item's own number is no look-up (it would find nothing and
// clear the item): it is checked as on leaving the box. No edit is lost: a changed stored item
// is saved before another is shown.
void frmItem::mebItem_Enter() {
    if (state() == itemwindow::ItemState::New) {
        const QString number = mebItem->content().number();
        // An empty or unused number stays with the new item and is validated. One that
        // Check_BVItemNumber finds is treated as a look-up and leads away from the new item.
        if (number.isEmpty() || modGeneral::Check_BVItemNumber(number) == 0) {
            mebItem_Validate();
            return;
        }
        Get_ItemInfo(false, 0, 0);
        return;
    }
    // A save that is refused or fails keeps the present item and its edits on the screen; the
    // look-up is not started.
    if (m_bolChanged && !Save_ItemInfo()) return;
    Get_ItemInfo(false, 0, 0);
}

// Returns false to refuse the number, true when there is nothing to check or the check passed. A
// number not typed since the last focus or check is accepted without reading any database.
bool frmItem::mebItem_Validate() {
    const QString number = mebItem->content().number();
    if (number.isEmpty() || !m_bolTyped || !modGeneral::Records_Exist(m_rsItem)) return true;
    if (itemId() != 0) {
        if (m_bolChanged && !Save_ItemInfo()) return false;
        // For a stored item the typed number is a look-up, and the current page is handed on so
        // the user stays on it. Get_ItemInfo clears m_bolTyped when it finds the item.
        Get_ItemInfo(false, 0, sstItems->currentIndex());
        return true;
    }
    // The number must be free in both places: the ERP, compared without separators, and the quote
    // database. The ERP is asked first, and a match there skips the second query.
    if (Check_APItemNumber(number) || modGeneral::Check_BVItemNumber(number) != 0) {
        ui::MsgBox("This entered Item Number already exists.\r\nPlease enter a new unique Item "
                   "Number.",
                   ui::vbOKOnly | ui::vbExclamation, "Duplicate Item Number");
        mebItem->clearAll();
        // The mask is laid again after the clearing, with no old characters left to carry over.
        // m_bolTyped goes to false because the box is now empty.
        Set_ItemMask();
        mebItem->setCursorPosition(0);
        m_bolTyped = false;
        return false;
    }
    // Here m_bolTyped stays true, so the same number is checked again at the next attempt to
    // leave.
    if (!Validate_SegmentCode(number)) {
        mebItem->selectAll();
        return false;
    }
    m_bolTyped = false;
    // The focus move is queued so that it runs after the focus change now in progress; setting it
    // directly would interfere with that change.
    if (txtDescription->isEnabled())
        QMetaObject::invokeMethod(txtDescription, "setFocus", Qt::QueuedConnection);
    else
        Get_ItemInfo(false, 0, 0);
    return true;
}

// ---- The structure and its mask

void frmItem::Fetch_StructureCodeInfo(const QString& structureCode) {
    // Cleared before the view is opened: if opening fails, the previous structure can no longer
    // pass for the current one.
    m_bolStructureFetched = false;
    modGeneral::reporter().run("frmItem.Fetch_StructureCodeInfo", [&] {
        auto view = currentSession().openView("IC0320", "IC");
        // The view is the structure from here on, read or not: a code the ERP lacks leaves it
        // on its cleared record, whose delimiter codes (0) build no mask.
        m_objStructure = itemwindow::Structure::cleared();
        m_bolStructureFetched = true;
        const QString code = structureCode.trimmed();
        // A code too long or otherwise unfit for the key field is handled like one the ERP lacks.
        if (!view->canHold("ITEMBRKID", code)) return;
        view->put("ITEMBRKID", code);
        if (!view->read()) return;
        // Filled as a local and assigned at the very end, so an error halfway through the fields
        // leaves the cleared record and not a mixture.
        itemwindow::Structure s;
        s.code = code;
        // A field this view does not have counts as 0.
        auto number = [&](const QString& field) {
            return view->hasField(field) ? int(runtime::toLong(view->get(field))) : 0;
        };
        // The codes are taken as they are: building the mask refuses one outside 1-9.
        s.delimiter0 = number("DELIM0");
        // The ERP numbers its fields from 1, the array from 0: SEGMENT3, LENGTH3 and OFFSET3 go to
        // positions[2].
        for (int n = 1; n <= 10; ++n) {
            itemwindow::Structure::Position& p = s.positions[size_t(n - 1)];
            p.segment = number(QString("SEGMENT%1").arg(n));
            p.length = number(QString("LENGTH%1").arg(n));
            p.offset = number(QString("OFFSET%1").arg(n));
            p.validate = number(QString("VALIDATE%1").arg(n)) != 0;
            p.delimiter = number(QString("DELIM%1").arg(n));
        }
        view->close();
        m_objStructure = s;
    });
}

void frmItem::Set_ItemMask() {
    modGeneral::reporter().run("frmItem.Set_ItemMask", [&] {
        // Without a fetched structure this is an error that goes to the reporter, and the box
        // keeps its old mask.
        if (!m_bolStructureFetched) throw runtime::Error::standard(runtime::errObjectNotSet);
        const QString mask = itemwindow::buildMask(m_objStructure);
        // What was typed survives a change of structure: the characters kept from the old content
        // are put into the places of the new mask.
        const QString kept =
            itemwindow::keptCharacters(mebItem->content().clipText(),
                                       [this](QChar c) { return Valid_Separators(QString(c)); });
        mebItem->setMask(mask, itemwindow::filledPlaces(mask, kept));
    });
}

// The table is searched first, so a letter or digit returns false without an ERP call. For "-" the
// option HYHEN decides; an option that is missing, or a view that cannot be read, means the
// character is no separator.
bool frmItem::Valid_Separators(const QString& character) {
    if (character.size() != 1) return false;
    const char* flag = nullptr;
    for (const auto& entry : kSeparatorFlags)
        if (character == QLatin1String(entry[0])) flag = entry[1];
    if (!flag) return false;
    return modGeneral::reporter().run("frmItem.Valid_Separators", false, [&] {
        auto options = currentSession().openView("IC0380", "IC");
        bool allowed = false;
        if (options->read() && options->hasField(flag))
            allowed = runtime::toBool(options->get(flag));
        options->close();
        return allowed;
    });
}

QString frmItem::TrimX(QString& text, int& count) {
    return itemwindow::TrimX(text, count, [this](QChar c) { return Valid_Separators(QString(c)); });
}

bool frmItem::Check_APItemNumber(const QString& itemNumber) {
    // The ERP is searched by the bare number, so two numbers that differ just in their separators
    // count as the same item.
    const QString bare = modGeneral::Remove_Separators(itemNumber);
    if (bare.isEmpty()) return false;
    return modGeneral::reporter().run("frmItem.Check_APItemNumber", false, [&] {
        auto view = currentSession().openView("IC0310", "IC");
        if (!view->canHold("ITEMNO", bare)) return false;
        view->put("ITEMNO", bare);
        const bool found = view->read();
        view->close();
        return found;
    });
}

// Goes through every position marked for validation and offers a finder for each unknown code.
// Values are read from itemNumber as entered, while replacements collect in working. True means
// that each checked segment was found or replaced.
bool frmItem::Validate_SegmentCode(const QString& itemNumber) {
    if (!m_bolStructureFetched) return true;
    bool result = true;
    QString working = itemNumber;
    const bool ran = modGeneral::reporter().run("frmItem.Validate_SegmentCode", [&] {
        auto view = currentSession().openView("IC0620", "IC");
        for (int n = 1; n <= 10; ++n) {
            const itemwindow::Structure::Position& p = m_objStructure.positions[size_t(n - 1)];
            if (!p.validate || p.segment == 0) continue;
            const QString value = itemwindow::segmentValue(itemNumber, n, p);
            view->put("SEGMENT", p.segment);
            bool found = false;
            // A value the field cannot hold is unknown without a read.
            if (view->canHold("SEGVAL", value.trimmed())) {
                view->put("SEGVAL", value.trimmed());
                found = view->read();
            }
            // One view serves all positions, so the record is cancelled before the next key is put
            // in.
            view->cancel();
            if (found) continue;
            const QString question =
                QString("The %1 Segment of the Item Structure code\r\ndoes not match a valid Sage "
                        "Accpac ERP Segment code. Please\r\ncheck your Sage Accpac ERP Segment "
                        "codes and ensure that\r\nyou are using a valid Segment code.\r\n\n"
                        "Do you want to use a finder to select a valid Segment Code?")
                    .arg(kOrdinals[n - 1]);
            if (ui::MsgBox(question, ui::vbYesNo | ui::vbExclamation, "Invalid Segment Code") !=
                ui::vbYes) {
                // One refusal settles the result, but the loop goes on, so the user hears of every
                // bad segment in one pass.
                result = false;
                continue;
            }
            const QString code = segmentFinder(QString::number(p.segment)).trimmed();
            if (code.isEmpty()) {
                result = false;
                continue;
            }
            // A code of another length does not fit the mask: the check ends there, the box
            // keeping the codes chosen before.
            if (code.size() != p.length)
                throw runtime::Error::standard(runtime::errInvalidPropertyValue);
            // The code takes the value's place; a value it cannot replace leaves it refused.
            const QString spliced =
                itemwindow::spliceSegment(working, n == 1 ? 0 : p.offset, value, code);
            // Position 1 is spliced at 0 whatever its offset says. An unchanged text means
            // failure, unless the chosen code equals the old value: "XX" replaced by "AB" must
            // alter working, "AB" by "AB" need not.
            if (spliced == working && value != code) result = false;
            working = spliced;
            // Shown after each replacement, so codes already chosen stay in the box if a later
            // position ends the check.
            mebItem->setMask(mebItem->content().mask(), mebItem->content().placesOf(working));
        }
        view->close();
    });
    // An exception, such as the one for a code of the wrong length, makes ran false and refuses
    // the number.
    return ran && result;
}

QString frmItem::Return_SegmentCode(const QString& segment) {
    ui::HourglassGuard hourglass;
    // An empty string comes back when the finder fails.
    return modGeneral::reporter().run("frmItem.Return_SegmentCode", QString(), [&] {
        BV_APF finder;
        finder.FindAP_SegmentCode(currentSession(), modGeneral::kAppName, g_bolWinXP, segment);
        return finder.Result1().trimmed();
    });
}
