#pragma once
// Internal to the data-access layer: the statements a connection keeps prepared, by their text.
// A statement run again skips its preparing: on PostgreSQL the round trip to prepare it and the
// one to free it again, on SQLite the parsing.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <memory>
#include <vector>

namespace adodb::detail {

class StatementCache {
public:
    struct Entry {
        QString sql;
        QSqlQuery query; // prepared, forward only
        bool lent = false;
    };

    explicit StatementCache(int capacity) : m_capacity(capacity) {}

    // The kept statement of that text, now the most recently used; null when none is kept.
    std::shared_ptr<Entry> find(const QString& sql);
    // Keeps a statement just prepared; the least recently used one beyond the capacity is set
    // aside to be freed (see freeSetAside).
    void keep(std::shared_ptr<Entry> entry);
    // Stops keeping a statement (it failed in a way that may be its own); it is set aside.
    void forget(const std::shared_ptr<Entry>& entry);
    // Frees the statements set aside that no reader holds any more. On PostgreSQL each costs a
    // round trip, and fails inside a failed transaction: call it where the server takes
    // statements.
    void freeSetAside();
    // Sets every statement aside, as after a change of the schema.
    void setAllAside();
    // Lets go of every statement without freeing it: for a connection being closed, once its
    // driver has gone (the server frees them with the session).
    void dropAll();

    int size() const { return int(m_byText.size()); }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);

private:
    using Order = std::list<std::shared_ptr<Entry>>; // most recently used first
    void trim();
    int m_capacity;
    Order m_order;
    QHash<QString, Order::iterator> m_byText;
    std::vector<std::shared_ptr<Entry>> m_setAside;
};

} // namespace adodb::detail
