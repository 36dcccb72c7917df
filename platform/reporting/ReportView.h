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

private:
    class Pages;
    Document m_document;
    int m_zoom = 100;
    Pages* m_pages;
};

} // namespace reporting
