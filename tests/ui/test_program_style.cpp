// The program's style draws edit boxes from copies of their frames and the texts of labels,
// headers and buttons from laid-out lines: every one must look exactly as the platform's own
// style draws it, whatever its size, state, alignment or colours.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage shot(QWidget& box) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    box.render(&image);
    return image;
}

// The same box drawn by the program's style and by the plain platform style.
void expectLooksPlain(QWidget& box, const char* what) {
    const QImage drawn = shot(box);
    const auto* program = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(program) << "the tests run with the program's style";
    std::unique_ptr<QStyle> plain(QStyleFactory::create(program->baseStyle()->name()));
    ASSERT_TRUE(plain);
    box.setStyle(plain.get());
    const QImage reference = shot(box);
    box.setStyle(nullptr);
    EXPECT_TRUE(drawn == reference) << what;
}

} // namespace

TEST(ProgramStyle, EditBoxesLookAsThePlatformDrawsThem) {
    QLineEdit box;
    box.setText("Corvanel 42");
    struct Case {
        const char* what;
        QSize size;
        bool enabled;
        bool readOnly;
        QColor base;
    } cases[] = {
        {"plain", {120, 22}, true, false, {}},
        {"another size", {57, 31}, true, false, {}},
        {"disabled", {120, 22}, false, false, {}},
        {"read-only", {120, 22}, true, true, {}},
        {"highlighted", {120, 22}, true, false, QColor(249, 220, 123)},
        {"plain again after the highlight", {120, 22}, true, false, {}},
    };
    for (const Case& c : cases) {
        box.resize(c.size);
        box.setEnabled(c.enabled);
        box.setReadOnly(c.readOnly);
        QPalette palette = QApplication::palette(&box);
        if (c.base.isValid()) palette.setColor(QPalette::Base, c.base);
        box.setPalette(palette);
        expectLooksPlain(box, c.what);
        // Drawn a second time, from the copy.
        expectLooksPlain(box, c.what);
    }
}

TEST(ProgramStyle, ItemTextsLookAsThePlatformDrawsThem) {
    QLabel left("Quote Number"), bottomRight("1,234.50"), centred("Items Subtotal"),
        disabled("Expiration Date"), mnemonic("&Customer"), cut("A label wider than its room"),
        wrapped("A label long enough to wrap over two lines");
    bottomRight.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    centred.setAlignment(Qt::AlignCenter);
    disabled.setEnabled(false);
    wrapped.setWordWrap(true);
    QPalette red = left.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    centred.setPalette(red);
    QPushButton button("Calculate");
    QCheckBox check("Transfer Quote comments to OE Order Notes");
    QTableWidget table(2, 3);
    table.setHorizontalHeaderLabels({"Description", "Quantity", "Unit Price"});
    table.horizontalHeaderItem(1)->setForeground(Qt::blue); // drawn in a colour of its own
    table.resize(320, 100);
    table.show();
    QApplication::processEvents();
    const struct {
        const char* what;
        QWidget* widget;
        QSize size;
    } cases[] = {
        {"label", &left, {120, 22}},
        {"label at the bottom right", &bottomRight, {90, 31}},
        {"centred label in red", &centred, {131, 27}},
        {"disabled label", &disabled, {110, 22}},
        {"label with a mnemonic", &mnemonic, {90, 22}},
        {"label cut short", &cut, {60, 9}},
        {"label wrapped", &wrapped, {120, 40}},
        {"button", &button, {90, 26}},
        {"check box", &check, {260, 20}},
        {"header", table.horizontalHeader(), {}},
    };
    for (const auto& c : cases) {
        if (!c.size.isEmpty()) c.widget->resize(c.size);
        expectLooksPlain(*c.widget, c.what);
        expectLooksPlain(*c.widget, c.what); // drawn again, from the laid-out lines
    }
}
