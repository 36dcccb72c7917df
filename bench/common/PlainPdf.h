#pragma once
// The bare baseline of a report's layout and PDF: the same pages written by Qt alone. Each text,
// line, box and image of a laid-out document is drawn where it stands, with its font, by the
// painter's own calls into a PDF of the same size and resolution, with nothing laid out and
// nothing kept between two texts: what writing that document costs at least.
#include "bench/common/BestOf.h"
#include "platform/db/Recordset.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Export.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace bench {

inline void writePlainPdf(const reporting::Document& document, const QString& file) {
    constexpr int kDpi = 600; // as the report's own PDF
    constexpr double kScale = kDpi / 72.0;
    QPdfWriter writer(file);
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int page = 0; page < document.pages.size(); ++page) {
        if (page > 0) writer.newPage();
        for (const reporting::PlacedBand& band : document.pages[page].bands) {
            for (const reporting::Placed& item : band.items) {
                const QRectF at = item.rect.translated(band.rect.topLeft());
                const QRectF rect(at.x() * kScale, at.y() * kScale, at.width() * kScale,
                                  at.height() * kScale);
                painter.setPen(QPen(Qt::black, item.penWidth * kScale));
                painter.setFont(item.font);
                switch (item.kind) {
                case reporting::Placed::Kind::Text:
                    painter.drawText(rect, int(item.align | Qt::AlignTop | Qt::TextWordWrap),
                                     item.text);
                    break;
                case reporting::Placed::Kind::Line:
                    painter.drawLine(rect.topLeft(), rect.bottomRight());
                    break;
                case reporting::Placed::Kind::Box:
                    painter.drawRect(rect);
                    break;
                case reporting::Placed::Kind::Image:
                    painter.drawImage(rect, item.image);
                    break;
                case reporting::Placed::Kind::Chart:
                    painter.drawRect(rect); // a chart's bars are no text to lay out
                    break;
                }
            }
        }
    }
}

// The report's layout and PDF of the rows, against the same pages written plainly, taken in turn
// (the files go into folder); the document laid out.
struct LayoutFigures {
    double reportMs = 0;
    double plainMs = 0;
    reporting::Document document;
};

inline LayoutFigures measureLayoutAndPdf(int rounds, const reporting::Definition& definition,
                                         adodb::Recordset& rows, const QString& folder) {
    LayoutFigures out;
    const PairInTurn median = medianInTurn(
        rounds, [&] { rows.moveFirst(); },
        [&] {
            out.document = reporting::layout(definition, rows);
            reporting::exportDocument(out.document, reporting::ExportFormat::Pdf,
                                      folder + "/report.pdf");
        },
        [] {}, [&] { writePlainPdf(out.document, folder + "/plain.pdf"); });
    out.reportMs = median.first;
    out.plainMs = median.second;
    return out;
}

} // namespace bench
