/*
 * Edits one address record in a modal dialog whose result is an address id. Edit_Address() builds
 * the window, the first show event picks the record and fills the boxes, and OK writes them back
 * if something was typed. The mode decides the layout, the st or bt column prefix and the id
 * column read after saving. m_bolLoaded separates filling from typing: text changes count as edits
 * only once it is set. m_rsAddress is kept from load to save, so the save goes to the record that
 * was shown.
 */
#include "frmShipBillTo.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "platform/runtime/Null.h"
#include "platform/ui/MaskedText.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Digits and the trailing x positions are optional in a Qt input mask, so a short number or one
// with an extension can be typed.
const QString kPhoneMask = QStringLiteral("(000) 000-0000xxxxxxxxxxxxxxx;_");

// One address box: its column stem ("Name" makes stName / btName), label and place. The boxes
// take any length; the write refuses what its column cannot hold.
struct Box {
    const char* stem;
    const char* label;
    int top;
    int left;
    int width;
};
// Boxes start right of labels wide enough for their texts.
constexpr Box kBoxes[] = {
    {"Name", "Name", 600, 1440, 4815},
    {"Address1", "Address 1", 960, 1440, 4815},
    {"Address2", "Address 2", 1320, 1440, 4815},
    {"Address3", "Address 3", 1680, 1440, 4815},
    {"Address4", "Address 4", 2040, 1440, 4815},
    {"City", "City", 2400, 1440, 1815},
    {"ProvState", "Province/State", 2400, 4620, 1635},
    {"Country", "Country", 2760, 1440, 1815},
    {"PCZip", "Postal/Zip Code", 2760, 4620, 1635},
    {"Phone", "Phone Number", 3240, 1440, 2655},
    {"Fax", "Fax Number", 3600, 1440, 2655},
    {"Contact", "Contact Name", 3960, 1440, 4815},
};

} // namespace

frmShipBillTo::frmShipBillTo(int mode, int id, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_mode(mode), m_id(id) {
    setObjectName(QStringLiteral("frmShipBillTo"));
    setWindowTitle(QStringLiteral("Ship To and Bill To"));
    // The tops in kBoxes are those of bill-to mode. Ship-to mode moves everything up by 480 twips,
    // so the name box goes from 600 to 120.
    const int shift = mode == ShipTo ? 480 : 0; // no customer row in ship-to mode
    const auto label = [&](const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        ui::placeTwips(*l, left, top - shift + 30, 1290, 255);
        m_labels << l;
        return l;
    };
    const auto box = [&](const char* name, int left, int top, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        ui::placeTwips(*b, left, top - shift, width, 315);
        connect(b, &QLineEdit::textChanged, this, [this] {
            if (m_bolLoaded) m_bolAddressChanged = true;
        });
        return b;
    };
    if (mode == BillTo) {
        label(QStringLiteral("Customer"), 120, 120);
        // Shown only: no change of it is an edit of the address.
        txtCustomerID = new QLineEdit(this);
        txtCustomerID->setObjectName(QStringLiteral("txtCustomerID"));
        ui::placeTwips(*txtCustomerID, 1440, 120, 1815, 315);
        txtCustomerID->setEnabled(false);
        txtCustomerID->setFocusPolicy(Qt::NoFocus);
    }
    // Same order as kBoxes, because the loop pairs them by index; the arrays in Display_Address()
    // and Save_Address() must follow it too.
    QLineEdit** targets[] = {&txtName,       &txtAddress[0], &txtAddress[1], &txtAddress[2],
                             &txtAddress[3], &txtCity,       &txtProvState,  &txtCountry,
                             &txtPCZip,      &txtPhone,      &txtFax,        &txtContact};
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        const Box& b = kBoxes[i];
        const bool name = i == 0;
        label(name ? (mode == ShipTo ? QStringLiteral("Ship To Name")
                                     : QStringLiteral("Bill To Name"))
                   : QLatin1String(b.label),
              b.left == 1440 ? 120 : 3300, b.top);
        *targets[i] = box((QStringLiteral("txt") + QLatin1String(b.stem)).toLatin1().constData(),
                          b.left, b.top, b.width);
    }
    // These lie exactly over txtPhone and txtFax; Form_Load() shows one pair and hides the other.
    mebPhone = box("mebPhone", 1440, 3240, 2655);
    mebFax = box("mebFax", 1440, 3600, 2655);
    for (QLineEdit* masked : {mebPhone, mebFax})
        masked->setInputMask(kPhoneMask);
    // In ship-to mode this is 4680, just below the instructions box, which ends at 3960 + 615 =
    // 4575. Bill-to mode replaces it with 4365, below the contact box ending at 4275.
    int buttonTop = 5160 - shift;
    if (mode == ShipTo) {
        label(QStringLiteral("Instructions"), 120, 4440);
        txtInstructions = new QPlainTextEdit(this);
        txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
        ui::placeTwips(*txtInstructions, 1440, 4440 - shift, 4815, 615);
        connect(txtInstructions, &QPlainTextEdit::textChanged, this, [this] {
            if (m_bolLoaded) m_bolAddressChanged = true;
        });
    } else {
        buttonTop = 4365;
    }
    gkbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::placeTwips(*gkbCancel, 4200, buttonTop, 975, 375);
    gkbOK = new QPushButton(QStringLiteral("O&K"), this);
    ui::placeTwips(*gkbOK, 5280, buttonTop, 975, 375);
    ui::resizeTwips(*this, 6390, buttonTop + 375 + 120);
    setFixedSize(size());
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { done(0); });
    modGeneral::Set_ButtonStyle(*this);
}

frmShipBillTo::~frmShipBillTo() = default;

int frmShipBillTo::Edit_Address(QWidget* owner, int mode, int id, const QString& customer) {
    frmShipBillTo window(mode, id, owner);
    // Set before the window is shown, because Form_Load() copies it into txtCustomerID during the
    // show event.
    window.m_strCustomer = customer;
    return ui::showModal(window);
}

void frmShipBillTo::showEvent(QShowEvent* event) {
    // Loads once; a later show event would otherwise fetch the address again over what was typed.
    if (!m_bolLoaded) Form_Load();
    QDialog::showEvent(event);
}

// The close box hands back the id the window was given, as OK without an edit does; only
// Cancel (and Escape) gives 0.
void frmShipBillTo::closeEvent(QCloseEvent* event) {
    // The base class is not called: QDialog's own closeEvent goes through reject() and would end
    // with 0 instead of the id.
    event->accept();
    done(m_id);
}

QString frmShipBillTo::column(const char* stem) const {
    return QLatin1String(m_mode == ShipTo ? "st" : "bt") + QLatin1String(stem);
}

// Loading and saving both go through this choice, so the hidden pair is neither filled nor read.
// It depends on m_bolFormatPhone, which Form_Load() sets first.
QLineEdit* frmShipBillTo::phoneBox(bool fax) const {
    if (m_bolFormatPhone) return fax ? mebFax : mebPhone;
    return fax ? txtFax : txtPhone;
}

// A nonzero id fetches that saved row. Otherwise CustFrom decides: nonzero takes the default
// address under CustomerID, 0 the ERP address under AccPacID. For example, id 0 and CustFrom 0 in
// ship-to mode fetch the ERP location named by quShipToLoc.
void frmShipBillTo::Form_Load() {
    m_bolFormatPhone = currentSession().company().phoneFormat != 0;
    mebPhone->setVisible(m_bolFormatPhone);
    mebFax->setVisible(m_bolFormatPhone);
    txtPhone->setVisible(!m_bolFormatPhone);
    txtFax->setVisible(!m_bolFormatPhone);
    const bvQuoteInformation& q = g_udtQuote;
    if (m_mode == ShipTo) {
        setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Ship To"));
        if (m_id != 0)
            modGeneral::Fetch_BVShipTo(m_rsAddress, m_id);
        else if (q.CustFrom != 0)
            modGeneral::Fetch_BVSDefaultAddress(q.CustomerID, m_rsAddress);
        else
            modGeneral::Fetch_ACCPACShipTo(q.AccPacID, m_rsAddress, q.quShipToLoc.trimmed());
    } else {
        setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Bill To"));
        txtCustomerID->setText(m_strCustomer);
        if (m_id != 0)
            modGeneral::Fetch_BVBillTo(m_rsAddress, m_id);
        else if (q.CustFrom != 0)
            modGeneral::Fetch_BVBDefaultAddress(q.CustomerID, m_rsAddress);
        else
            modGeneral::Fetch_ACCPACBillTo(q.AccPacID, m_rsAddress);
    }
    Display_Address();
    m_bolLoaded = true;
    m_bolAddressChanged = false;
}

void frmShipBillTo::Display_Address() {
    const QString procedure = m_mode == ShipTo ? QStringLiteral("frmShipBillTo.Display_ShipTo")
                                               : QStringLiteral("frmShipBillTo.Display_BillTo");
    modGeneral::reporter().run(procedure, [&] {
        if (!m_rsAddress.isOpen() || m_rsAddress.eof()) return;
        const auto value = [&](const char* stem) {
            return runtime::toText(m_rsAddress.value(column(stem))).trimmed();
        };
        // The two null entries are phone and fax, which need phoneBox() and are handled after the
        // loop.
        QLineEdit* boxes[] = {txtName,       txtAddress[0], txtAddress[1], txtAddress[2],
                              txtAddress[3], txtCity,       txtProvState,  txtCountry,
                              txtPCZip,      nullptr,       nullptr,       txtContact};
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            if (boxes[i]) boxes[i]->setText(value(kBoxes[i].stem));
        // An empty number is not set in a masked box, which stays as it was; the plain box takes
        // the stored text in either case.
        for (bool fax : {false, true}) {
            QString stored = value(fax ? "Fax" : "Phone");
            if (m_bolFormatPhone && !stored.isEmpty())
                phoneBox(fax)->setText(stored);
            else if (!m_bolFormatPhone)
                phoneBox(fax)->setText(stored);
        }
        if (m_mode == ShipTo) txtInstructions->setPlainText(value("Instructions"));
    });
}

bool frmShipBillTo::Save_Address() {
    return modGeneral::reporter().run(QStringLiteral("frmShipBillTo.Save_Address"), [&] {
        // Raised inside run(), so it is reported and makes Save_Address() false, which keeps the
        // window open.
        if (!m_rsAddress.isOpen()) throw runtime::Error(91, QStringLiteral("No address record."));
        QLineEdit* boxes[] = {txtName,       txtAddress[0], txtAddress[1], txtAddress[2],
                              txtAddress[3], txtCity,       txtProvState,  txtCountry,
                              txtPCZip,      nullptr,       nullptr,       txtContact};
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            if (boxes[i]) m_rsAddress.setValue(column(kBoxes[i].stem), boxes[i]->text().trimmed());
        // The text() of a masked QLineEdit keeps the mask's literal characters, so an untouched
        // box would give "() -" rather than nothing; masked boxes are therefore read through
        // ui::typedText.
        for (bool fax : {false, true}) {
            QLineEdit* box = phoneBox(fax);
            m_rsAddress.setValue(column(fax ? "Fax" : "Phone"),
                                 m_bolFormatPhone ? ui::typedText(*box) : box->text().trimmed());
        }
        if (m_mode == ShipTo)
            m_rsAddress.setValue(column("Instructions"), txtInstructions->toPlainText().trimmed());
        m_rsAddress.update();
        // Cleared after update() has returned, so a failed write leaves the edit pending and the
        // next OK tries again.
        m_bolAddressChanged = false;
    });
}

void frmShipBillTo::gkbOK_Click() {
    // With id 0 and a pre-filled address, OK without an edit gives 0 and writes no row.
    if (!m_bolAddressChanged) {
        done(m_id);
        return;
    }
    // A failed save was reported; the window stays with the address typed.
    if (!Save_Address()) return;
    // Read after the update, so that a new row gives the id it was saved under and not the 0 the
    // window was opened with.
    done(m_rsAddress.field(m_mode == ShipTo ? "ShipToID" : "BillToID").toInt());
}
