#pragma once
#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>

// What a finder's paged grid shows: a result it can count and read a page of, without holding
// all of it. The finder that owns the search decides how a page is read (keyset or offset).
namespace finder {

class PageSource {
public:
    virtual ~PageSource() = default;

    // Records in the result, counted no further than limit (all of them when limit is
    // negative): a large result is not read whole only to learn that it is large.
    virtual qint64 count(qint64 limit) = 0;
    // The cell texts of at most rows records from the 1-based position first on, in order.
    virtual QList<QStringList> fetch(qint64 first, int rows) = 0;
    // The first rows records, read before any count: a result that ends within them needs
    // none. Throws what count throws.
    virtual QList<QStringList> firstRows(int rows) { return fetch(1, rows); }
};

// A result already held in memory (pick lists, tests).
class ListSource : public PageSource {
public:
    explicit ListSource(QList<QStringList> rows) : m_rows(std::move(rows)) {}

    qint64 count(qint64 limit) override {
        return limit < 0 ? m_rows.size() : std::min<qint64>(m_rows.size(), limit);
    }
    QList<QStringList> fetch(qint64 first, int rows) override;

private:
    QList<QStringList> m_rows;
};

} // namespace finder
