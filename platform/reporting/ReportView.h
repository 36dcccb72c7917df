#pragma once
#include "Document.h"

#include <QScrollArea>

// The preview of a laid-out report: its pages one under the other, at a zoom in percent of
// their printed size.
namespace reporting {

class ReportView : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    void setDocument(Document document);
    const Document& document() const { return m_document; }
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    // The zoom at which a page's width, or the whole page, fills the view.
    int pageWidthZoom() const;
    int wholePageZoom() const;

    int pageCount() const { return int(m_document.pages.size()); }
    // The page at the top of the view, from 0.
    int currentPage() const;
    // Scrolls the page's top to the top of the view.
    void showPage(int page);

signals:
    // The page at the top of the view or the zoom changed.
    void viewChanged();

private:
    class Pages;
    Document m_document;
    int m_zoom = 100;
    Pages* m_pages;
};

} // namespace reporting
