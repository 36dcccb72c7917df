#pragma once
#include <QString>

// One company slot of the machine settings, in memory.
struct bvCompanyInformation {
    QString APDB;        // ERP company id; empty for a free slot
    QString BVDB;        // quote database name
    QString DSN;         // data source of the quote database
    short Number = 0;    // slot number 1-5
    int WhichEngine = 0; // engine code (adodb::Engine)
};
