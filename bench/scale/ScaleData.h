#pragma once
// The quote database of a company that makes 100,000 quotes a year, at a chosen size: the newest
// `quotes` of its history, 274 a day (about 8,300 a month) up to the day it was made. Each quote
// has five ERP item lines, every second one a freight charge, every tenth its own bill-to and
// ship-to address; its customer is one of 300 ERP customers. Statuses go by age: of the last 30
// days most are open, some on hold, won or lost; older ones are won, lost, expired or revised,
// never open. Won quotes are transferred; a fifth of those of the last 30 days still have lines
// to deliver. A lost quote has its lost record. So whatever concerns the last 30 days, a status's
// open quotes or one quote is the same at every size; only the history behind it grows. The
// company's own customers and items grow with the history too: one of each for every hundred
// quotes, every second one not yet exported (the finders list those), a seventh of the customers
// without a contact.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <functional>

namespace scale {

// Bumped whenever what makeQuotes makes changes, so a database made before is made again.
inline constexpr int kMixVersion = 2;
inline constexpr int kQuotesPerDay = 274;
inline constexpr int kCustomers = 300;
inline const QString kCompany = QStringLiteral("SAMINC");

// The ERP customer of a quote's customer number n (1 .. kCustomers): "C0001" ...
QString customerNumber(int n);

// The mark a finished database carries: the mix and the size it was made with.
QString madeMark(int quotes);
// The mark of the database, empty when it has none (not made, or made only in part).
QString markOf(adodb::Connection& db);

// Fills a database that has the quote schema and nothing else; the last day is `end`. One
// transaction, ending with the mark; progress gets a line per step.
void makeQuotes(adodb::Connection& db, int quotes, const QDate& end,
                const std::function<void(const QString&)>& progress);

// The company's settings the steps work with: its numbering goes on after the history, a revision
// is numbered by its family's first number and "-1", "-2" ..., nothing asks for a credit approval.
void setCompany(adodb::Connection& db, int quotes);

// The last day of the history: the newest quote's entry day.
QDate lastDay(adodb::Connection& db);

// Makes the demo ERP company with the 300 customers of the mix in folder, from the demo data
// folder; the company file.
QString makeErpCompany(const QString& folder, const QString& demoData);

} // namespace scale
