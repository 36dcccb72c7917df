// The shipped report definitions read apart: two texts printed side by side on one line of a
// band keep at least a blank between them, so headings such as "Owed" and "Unit" never run
// together.
#include "platform/reporting/Definition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

namespace {

// The font's measures in points.
QFontMetricsF pointMetrics(const QFont& font) {
    static const QImage points = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &points);
}

// Where the text's ink stands across its box, in points.
std::pair<double, double> inkSpan(const reporting::Item& item) {
    const double width = pointMetrics(item.font).horizontalAdvance(item.text.trimmed());
    const QRectF& box = item.rect;
    if (item.align & Qt::AlignRight) return {box.right() - width, box.right()};
    if (item.align & Qt::AlignHCenter)
        return {box.center().x() - width / 2, box.center().x() + width / 2};
    return {box.left(), box.left() + width};
}

double blank(const reporting::Item& item) {
    return pointMetrics(item.font).horizontalAdvance(QLatin1Char(' '));
}

// The two texts print on one line: their first lines share more than half their height.
bool oneLine(const reporting::Item& a, const reporting::Item& b) {
    const double aHeight = pointMetrics(a.font).height();
    const double bHeight = pointMetrics(b.font).height();
    const double shared = std::min(a.rect.top() + aHeight, b.rect.top() + bHeight) -
                          std::max(a.rect.top(), b.rect.top());
    return shared > std::min(aHeight, bHeight) / 2;
}

// Both can print on one row: neither has a condition the other's rules out.
bool shownTogether(const reporting::Item& a, const reporting::Item& b) {
    if (a.showField.isEmpty() || b.showField.isEmpty() || a.showField != b.showField) return true;
    return a.hides == b.hides && a.showValue == b.showValue;
}

QStringList textsThatMeet(const reporting::Band& band) {
    QStringList found;
    QList<const reporting::Item*> texts;
    for (const reporting::Item& item : band.items)
        if (item.kind == reporting::Item::Kind::Text && !item.text.trimmed().isEmpty())
            texts << &item;
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const reporting::Item& a = *texts[i];
            const reporting::Item& b = *texts[j];
            if (!oneLine(a, b) || !shownTogether(a, b)) continue;
            const auto [aLeft, aRight] = inkSpan(a);
            const auto [bLeft, bRight] = inkSpan(b);
            const double gap = std::max(bLeft - aRight, aLeft - bRight);
            if (gap < std::min(blank(a), blank(b)))
                found << QStringLiteral("\"%1\" and \"%2\" (%3 pt apart)")
                             .arg(a.text.trimmed(), b.text.trimmed())
                             .arg(gap, 0, 'f', 1);
        }
    return found;
}

} // namespace

TEST(ShippedDefinitions, TextsSideBySideKeepABlankBetweenThem) {
    const QDir folder(QStringLiteral(BV_SAMPLE_REPORTS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const reporting::Definition d = reporting::loadDefinition(folder.filePath(file));
        QList<const reporting::Band*> bands = {&d.reportHeader, &d.pageHeader, &d.pageFooter,
                                               &d.reportFooter};
        for (const reporting::Group& g : d.groups)
            bands << &g.header << &g.footer;
        for (const reporting::Band& detail : d.details)
            bands << &detail;
        QStringList found;
        for (const reporting::Band* band : bands)
            found << textsThatMeet(*band);
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    }
}
