// The program's style draws edit boxes from copies of their frames: every box must look
// exactly as the platform's own style draws it, whatever its size, state or colours.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage shot(QLineEdit& box) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    box.render(&image);
    return image;
}

// The same box drawn by the program's style and by the plain platform style.
void expectLooksPlain(QLineEdit& box, const char* what) {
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
